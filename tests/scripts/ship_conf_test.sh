#!/usr/bin/env bash
# The build's copies of conf/ beside the executable: made from a checkout whose
# files are read-only (as some exports leave them), they are the user's to
# write, with the rest of their source's mode; a copy already there keeps its
# text, and one left read-only by an earlier build gains the owner's writing.
# A copy of another user's (root runs as "nobody") leaves the build going.
#   ship_conf_test.sh <cmake> <path of cmake/ShipConf.cmake>
set -euo pipefail

CMAKE="$1"
SHIP="$2"
# shellcheck source=user_sandbox.sh
source "$(dirname "${BASH_SOURCE[0]}")/user_sandbox.sh"

SRC="$WORK/src" DST="$WORK/build/app/conf"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ship() {
  as_user "$CMAKE" -DSRC="$SRC" -DDST="$DST" -P "$SHIP" || fail "shipping ended with $?"
}
# mode | text of `rel` in the build
expect() { # rel, mode, text
  local got
  got="$(stat -c %a "$DST/$1" 2>/dev/null || echo missing)"
  [ "$got" = "$2" ] || fail "$1: mode $got, expected $2"
  if [ -e "$DST/$1" ]; then
    got="$(cat "$DST/$1")"
    [ "$got" = "$3" ] || fail "$1: holds '$got', expected '$3'"
  fi
}

# A checkout exported read-only, its files with modes of their own.
mkdir -p "$SRC/model" "$SRC/prop" "$WORK/build"
echo '{"port": 8080}' >"$SRC/conf.json"
echo '{"model": 1}' >"$SRC/model/a.json"
echo '{"flow": 1}' >"$SRC/prop/b.json"
chmod 444 "$SRC/conf.json"
chmod 440 "$SRC/model/a.json"
chmod 644 "$SRC/prop/b.json"
chmod 555 "$SRC" "$SRC/model" "$SRC/prop"
give "$SRC" "$WORK/build"

# First build: every copy the user's to write, the other bits as the source's.
ship
expect conf.json 644 '{"port": 8080}'
expect model/a.json 640 '{"model": 1}'
expect prop/b.json 644 '{"flow": 1}'
# shellcheck disable=SC2016 # expanded by the inner shell
as_user sh -c 'echo "{\"port\": 9}" >"$1"' _ "$DST/conf.json" 2>/dev/null ||
  fail "conf.json cannot be written by the user after the build"

# The user saved a setting, another copy was left read-only by an earlier
# build (text edited before), the checkout gained a file and changed one.
chmod u+w "$SRC" "$SRC/model"
echo '{"model": 2}' >"$SRC/model/c.json"
chmod 444 "$SRC/model/c.json"
chmod u+w "$SRC/conf.json"; echo '{"port": 1}' >"$SRC/conf.json"; chmod 444 "$SRC/conf.json"
give "$SRC"
echo '{"model": "edited"}' >"$DST/model/a.json"
chmod 440 "$DST/model/a.json"
ship
expect conf.json 644 '{"port": 9}'
expect model/a.json 640 '{"model": "edited"}'
expect model/c.json 644 '{"model": 2}'
expect prop/b.json 644 '{"flow": 1}'

# A copy of another user's, read-only to the user: kept as it is, and the
# build goes on.
if [ "$(id -u)" -eq 0 ]; then
  chown root:root "$DST/prop/b.json"
  chmod 444 "$DST/prop/b.json"
  ship
  expect prop/b.json 444 '{"flow": 1}'
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "ok"
