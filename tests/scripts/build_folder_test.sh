#!/usr/bin/env bash
# The set-up's advice for a build folder another user left (an earlier run as
# root): it names the highest folder in the way, with a command that, typed as
# printed, removes that folder and nothing else, whatever the checkout's path
# holds (blanks, quotes); once it ran, the next run can make its build folder
# and write in it. What is the user's own, read-only or not, is named never.
#   build_folder_test.sh <path of scripts/bootstrap.sh>
# Run as root, the user without rights is "nobody" and the folders of
# "another user" are root's. Run as anyone else, no file of another user can
# be laid out: those cases are skipped.
set -euo pipefail

BOOTSTRAP="$1"
# shellcheck source=user_sandbox.sh
source "$(dirname "${BASH_SOURCE[0]}")/user_sandbox.sh"

# The printed command is run as typed, from a folder of its own, with a sudo
# that, given SUDO_DRY, says what it was asked (one word a line) instead.
mkdir -p "$WORK/bin" "$WORK/cwd"
cat >"$WORK/bin/sudo" <<'EOF'
#!/usr/bin/env bash
if [ -n "${SUDO_DRY:-}" ]; then printf '%s\n' "$@"; exit 0; fi
exec "$@"
EOF
chmod 755 "$WORK/bin/sudo"

# The checkout of a user at `TREE`: scripts/bootstrap.sh and what the case
# lays out.
new_checkout() {
  chmod -R u+w "$WORK/trees" 2>/dev/null || true
  rm -rf "$WORK/trees" "$WORK/cwd"
  mkdir -p "$TREE/scripts" "$WORK/cwd"
  chmod -R 755 "$WORK/trees"
  cp "$BOOTSTRAP" "$TREE/scripts/bootstrap.sh"
  give "$TREE"
}
# Makes folder (or file, ending in .txt) `rel` of the checkout, and the
# folders above it that are not there yet, the user's.
mine() {
  local p="$TREE" part
  local IFS=/
  for part in $1; do
    p="$p/$part"
    [ -e "$p" ] && continue
    case "$part" in *.txt) touch "$p" ;; *) mkdir "$p" ;; esac
    give "$p"
  done
}
# Makes `rel`, laid out already, another user's: it cannot be written by the
# user.
foreign() {
  chown root:root "$TREE/$1"
  chmod 755 "$TREE/$1" 2>/dev/null
}
# The advice the set-up gives before building in `dir` (relative), as the
# user reads it.
advice() {
  as_user bash -c 'source "$1/scripts/bootstrap.sh"; check_build_folder "$1/$2"' _ "$TREE" "$1" 2>&1 || true
}
# The command the advice says to type.
command_of() {
  sed -n 's/^   Remove it once (\(.*\)) and run this again\.$/\1/p'
}
# What the advice's command would remove, relative to the checkout, as the
# shell reads it; nothing when the advice lets the build go on; what is wrong
# when the command is no `sudo rm -rf` of one folder of the checkout.
in_way() {
  local text cmd said words
  text="$(advice "$1")"
  cmd="$(command_of <<<"$text")"
  if [ -z "$cmd" ]; then
    if [ -n "$text" ]; then echo "no command in: $text"; fi
    return
  fi
  if ! said="$(cd "$WORK/cwd" && SUDO_DRY=1 PATH="$WORK/bin:$PATH" bash -c "$cmd" 2>&1)"; then
    echo "[$cmd] fails as typed: $said"
    return
  fi
  mapfile -t words <<<"$said"
  if [ "${#words[@]}" -ne 3 ] || [ "${words[0]} ${words[1]}" != "rm -rf" ] ||
      [[ "${words[2]}" != "$TREE"/* ]]; then
    echo "[$cmd] reads as: ${words[*]}"
    return
  fi
  echo "${words[2]#"$TREE"/}"
}
# Everything under the work folder but `rel` of the checkout and what it holds.
all_but() {
  find "$WORK" -path "$TREE/$1" -prune -o -print | sort
}
# As the advice says: its command, as typed. Says what else it removed.
remove() {
  local cmd said before after
  cmd="$(advice "$1" | command_of)"
  chmod -R u+w "$TREE/$2" 2>/dev/null || true
  before="$(all_but "$2")"
  if ! said="$(cd "$WORK/cwd" && PATH="$WORK/bin:$PATH" bash -c "$cmd" 2>&1)"; then
    echo "[$cmd] fails as typed: $said"
  fi
  after="$(find "$WORK" | sort)"
  if [ -e "$TREE/$2" ]; then echo "[$cmd] left $2"; fi
  comm -23 <(echo "$before") <(echo "$after") | sed "s#^#[$cmd] also removed #"
}
# The run after that: the folder can be made (or is there) and written.
builds() {
  as_user bash -c 'mkdir -p "$1" && touch "$1/CMakeCache.txt"' _ "$TREE/$1"
}

# The paths a checkout is tried at. With quotes in it, a command quoted
# carelessly fails as typed, or with two of them and a blank between, removes
# paths beside the one named: those are laid out as decoys.
TREES=("$WORK/trees/plain/tree" "$WORK/trees/o'brien/tree" "$WORK/trees/it's a'b/tree")
mkdir -p "$WORK/trees"
decoys() {
  mkdir -p "$WORK/trees/its" "$WORK/cwd/ab/tree/build"
}

failures=0
skipped=0
for TREE in "${TREES[@]}"; do
# name | folder the run builds in | folders and files of another user | the user's own | named |
# the user's own, made read-only
while IFS='|' read -r name dir theirs ours named readonly; do
  name="$name (at ${TREE#"$WORK"/})"
  if [ -n "$theirs" ] && [ "$(id -u)" -ne 0 ]; then
    skipped=$((skipped + 1))
    continue
  fi
  new_checkout
  decoys
  # Everything is laid out first; the deepest is given away first, so that
  # a folder made read-only is not one still to be made inside.
  for p in $ours $readonly $theirs; do mine "$p"; done
  for p in $(printf '%s\n' $theirs | sort -r); do foreign "$p"; done
  for p in $(printf '%s\n' $readonly | sort -r); do chmod a-w "$TREE/$p"; done
  got="$(in_way "$dir")"
  if [ "$got" != "$named" ]; then
    echo "FAIL $name: names '$got', expected '$named'"
    failures=$((failures + 1))
    continue
  fi
  if [ -n "$named" ]; then
    wrong="$(remove "$dir" "$named")"
    if [ -n "$wrong" ]; then
      echo "FAIL $name: $wrong"
      failures=$((failures + 1))
      continue
    fi
    again="$(in_way "$dir")"
    if [ -n "$again" ]; then
      echo "FAIL $name: after removing $named it names '$again'"
      failures=$((failures + 1))
      continue
    fi
  fi
  if ! builds "$dir" 2>/dev/null; then
    echo "FAIL $name: $dir cannot be made and written after the advice"
    failures=$((failures + 1))
    continue
  fi
  echo "ok   $name"
done <<'CASES'
build/ and build/release left by another user|build/release|build build/release||build|
only build/release left by another user|build/release|build/release|build|build/release|
build/ left by another user, build/release not yet made|build/release|build||build|
a file of another user's inside build/release|build/release|build/release/CMakeCache.txt|build/release|build/release|
all the user's own|build/release||build/release/CMakeCache.txt||
nothing built yet|build/release||||
another build folder of another user's|build/release|build/asan|build||
build/ another user's, build/asan the user's own|build/asan|build|build/asan/x.txt||
a corpus of another user's inside build/fuzz|build/fuzz|build/fuzz/corpus/decode|build/fuzz|build/fuzz|
build/ and build/tsan left by another user|build/tsan|build build/tsan||build|
copies of conf/ the user's own but read-only|build/release||build/release/app||build/release/app/conf/conf.txt build/release/app/conf/model/a.txt
a folder of the user's own made read-only|build/release||build/release||build/release/app/conf
CASES
done

if [ "$skipped" -ne 0 ]; then
  echo "skipped $skipped case(s) that need another user's files: run as root to try them"
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
