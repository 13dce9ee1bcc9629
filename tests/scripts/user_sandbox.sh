# Sourced by the tests of the set-up: WORK, a folder removed when the test
# ends; `as_user COMMAND...`, run as a user without rights ("nobody" when the
# test runs as root, the test's own user otherwise); `give PATH...`, which
# makes paths that user's.
WORK="$(mktemp -d)"
trap 'chmod -R u+w "$WORK" 2>/dev/null || true; rm -rf "$WORK"' EXIT
chmod 755 "$WORK"

if [ "$(id -u)" -eq 0 ]; then
  as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"; }
  give() { chown -R nobody:nogroup "$@"; }
else
  as_user() { "$@"; }
  give() { :; }
fi
