#!/usr/bin/env bash
# The set-up's advice for a build folder another user left (an earlier run as
# root): it names the highest folder in the way, and once that is removed as
# the advice says, the next run can make its build folder and write in it.
#   build_folder_test.sh <path of scripts/bootstrap.sh>
# Run as root, the user without rights is "nobody" and the folders of
# "another user" are root's; run as anyone else, folders made read-only
# stand for another user's.
set -euo pipefail

BOOTSTRAP="$1"
WORK="$(mktemp -d)"
trap 'chmod -R u+w "$WORK" 2>/dev/null || true; rm -rf "$WORK"' EXIT
chmod 755 "$WORK"

if [ "$(id -u)" -eq 0 ]; then
  as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"; }
else
  as_user() { "$@"; }
fi

# The checkout of a user: scripts/bootstrap.sh and what the case lays out.
new_checkout() {
  chmod -R u+w "$WORK/tree" 2>/dev/null || true
  rm -rf "$WORK/tree"
  mkdir -p "$WORK/tree/scripts"
  cp "$BOOTSTRAP" "$WORK/tree/scripts/bootstrap.sh"
  [ "$(id -u)" -ne 0 ] || chown -R nobody:nogroup "$WORK/tree"
}
# Makes folder (or file, ending in .txt) `rel` of the checkout, and the
# folders above it that are not there yet, the user's.
mine() {
  local p="$WORK/tree" part
  local IFS=/
  for part in $1; do
    p="$p/$part"
    [ -e "$p" ] && continue
    case "$part" in *.txt) touch "$p" ;; *) mkdir "$p" ;; esac
    [ "$(id -u)" -ne 0 ] || chown nobody:nogroup "$p"
  done
}
# Makes `rel`, laid out already, another user's: it cannot be written by the
# user.
foreign() {
  local p="$WORK/tree/$1"
  if [ "$(id -u)" -eq 0 ]; then chown root:root "$p"; chmod 755 "$p" 2>/dev/null; else chmod a-w "$p"; fi
}
# What the set-up's advice says to remove before building in `dir`
# (relative), as the user reads it; nothing when it lets the build go on.
in_way() {
  { as_user bash -c 'source "$1/scripts/bootstrap.sh"; check_build_folder "$1/$2"' _ "$WORK/tree" "$1" 2>&1 ||
    true; } | sed -n "s#.*sudo rm -rf '$WORK/tree/\([^']*\)'.*#\1#p"
}
# As the advice says: sudo rm -rf the folder named.
remove() {
  chmod -R u+w "$WORK/tree/$1" 2>/dev/null || true
  rm -rf "${WORK:?}/tree/$1"
}
# The run after that: the folder can be made (or is there) and written.
builds() {
  as_user bash -c 'mkdir -p "$1" && touch "$1/CMakeCache.txt"' _ "$WORK/tree/$1"
}

failures=0
# name | folder the run builds in | folders and files of another user | the user's own | named
while IFS='|' read -r name dir theirs ours named; do
  new_checkout
  # Everything is laid out first; the deepest is given away first, so that
  # a folder made read-only is not one still to be made inside.
  for p in $ours $theirs; do mine "$p"; done
  for p in $(printf '%s\n' $theirs | sort -r); do foreign "$p"; done
  got="$(in_way "$dir")"
  if [ "$got" != "$named" ]; then
    echo "FAIL $name: names '$got', expected '$named'"
    failures=$((failures + 1))
    continue
  fi
  if [ -n "$named" ]; then
    remove "$named"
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
build/ and build/release left by another user|build/release|build build/release||build
only build/release left by another user|build/release|build/release|build|build/release
build/ left by another user, build/release not yet made|build/release|build||build
a file of another user's inside build/release|build/release|build/release/CMakeCache.txt|build/release|build/release
all the user's own|build/release||build/release/CMakeCache.txt|
nothing built yet|build/release|||
another build folder of another user's|build/release|build/asan|build|
build/ another user's, build/asan the user's own|build/asan|build|build/asan/x.txt|
a corpus of another user's inside build/fuzz|build/fuzz|build/fuzz/corpus/decode|build/fuzz|build/fuzz
build/ and build/tsan left by another user|build/tsan|build build/tsan||build
CASES

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
