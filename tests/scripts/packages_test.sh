#!/usr/bin/env bash
# What each command of the set-up installs on a machine that has nothing yet:
# `run` what builds and starts the program, `fuzz` what builds the fuzz
# targets, `test` all of that and what the tests run with; a mistyped command
# installs nothing. The set-up runs as typed, with apt-get, dpkg-query and sudo
# of a sandbox (nothing is installed) and a cmake that fails, so that it stops
# once it has installed.
#   packages_test.sh <path of scripts/bootstrap.sh>
set -euo pipefail

BOOTSTRAP="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

mkdir -p "$WORK/bin" "$WORK/tree/scripts"
cp "$BOOTSTRAP" "$WORK/tree/scripts/bootstrap.sh"
# Nothing is installed.
printf '#!/bin/sh\nexit 1\n' >"$WORK/bin/dpkg-query"
# apt-get notes what it is asked, one request a line.
printf '#!/bin/sh\necho "$*" >>"$APT_LOG"\n' >"$WORK/bin/apt-get"
# sudo runs the command after its VAR=value words.
cat >"$WORK/bin/sudo" <<'EOF'
#!/usr/bin/env bash
while [[ "${1:-}" == *=* ]]; do shift; done
exec "$@"
EOF
printf '#!/bin/sh\necho "cmake of the sandbox"\nexit 1\n' >"$WORK/bin/cmake"
chmod 755 "$WORK/bin/"*

# The packages `bootstrap.sh ARGS...` installs, one a line, sorted; then its
# exit status.
installs() {
  local status=0
  : >"$WORK/apt.log"
  env -u SUDO_USER -u DISPLAY -u WAYLAND_DISPLAY APT_LOG="$WORK/apt.log" PATH="$WORK/bin:$PATH" \
    bash "$WORK/tree/scripts/bootstrap.sh" "$@" >/dev/null 2>&1 || status=$?
  sed -n 's/^install //p' "$WORK/apt.log" | tr ' ' '\n' | grep -v '^-' | grep . | sort || true
  echo "exit $status"
}

# Packages by what they are for; the cases name them by these words.
declare -A GROUP=(
  [build]="qtbase5-dev qtbase5-dev-tools libasio-dev picojson-dev cmake ninja-build"
  [shown]="fonts-wqy-microhei fonts-noto-cjk qttranslations5-l10n"
  [clang]="clang libclang-rt-14-dev"
  [test-libs]="libgtest-dev libbenchmark-dev"
  [display]="xvfb openbox x11-utils"
)
packages() { # words of a case
  local w
  for w in "$@"; do
    if [ -n "${GROUP[$w]:-}" ]; then printf '%s\n' ${GROUP[$w]}; else echo "$w"; fi
  done
}
one_line() { tr '\n' ' ' | sed 's/ $//'; }

failures=0
# command | installs (among others) | installs not
while IFS='|' read -r args needs needs_not; do
  read -ra argv <<<"$args"
  got="$(installs "${argv[@]}")"
  status="$(tail -n 1 <<<"$got")"
  got="$(sed '$d' <<<"$got")"
  case_failed=0
  for p in $(packages $needs); do
    if ! grep -qxF -- "$p" <<<"$got"; then
      echo "FAIL bootstrap.sh $args: does not install $p"
      case_failed=1
    fi
  done
  for p in $(packages $needs_not); do
    if grep -qxF -- "$p" <<<"$got"; then
      echo "FAIL bootstrap.sh $args: installs $p, which it does not use"
      case_failed=1
    fi
  done
  if [ -z "$needs" ] && { [ -n "$got" ] || [ "$status" != "exit 2" ]; }; then
    echo "FAIL bootstrap.sh $args: $status, installs: $(one_line <<<"$got")"
    case_failed=1
  fi
  if [ "$case_failed" -eq 0 ]; then echo "ok   bootstrap.sh $args"; fi
  failures=$((failures + case_failed))
done <<'CASES'
run|build g++ shown|display test-libs clang
fuzz 5|build clang|display test-libs shown
test|build g++ shown clang test-libs display|
fuzz 0||
fuzz soon||
tset||
CASES

# The test command builds the program and runs the fuzz targets: it installs
# whatever the other two do.
test_list="$(installs test | sed '$d')"
for mode in run fuzz; do
  extra="$(comm -23 <(installs "$mode" | sed '$d') <(echo "$test_list"))"
  if [ -n "$extra" ]; then
    echo "FAIL bootstrap.sh test: does not install what $mode does: $(one_line <<<"$extra")"
    failures=$((failures + 1))
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
