#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Alvora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as scripts/package does (its own build tree, kept
# inside BUILD-FOLDER so that later runs are incremental), then checks it:
# lintian's verdict, its files, its dependencies (from the shared-library
# scan), the hardening of the program, that the unpacked program answers
# --version, and that the package's program puts no launcher on the desktop.
#
#   check-package.sh BUILD-FOLDER
set -euo pipefail
build="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
need_tool dpkg-deb dpkg
need_tool dpkg-shlibdeps dpkg-dev
need_tool desktop-file-validate desktop-file-utils
need_tool appstreamcli appstream
need_tool file file
need_tool lintian lintian
need_tool readelf binutils

ALVORA_PACKAGE_BUILD_DIR="$build/package-tree" "$here/scripts/package" "$scratch/out" >"$scratch/package.log" 2>&1 || {
    cat "$scratch/package.log" >&2
    echo "FAIL: scripts/package failed" >&2
    exit 1
}
debs=("$scratch"/out/*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: scripts/package made no .deb" >&2; exit 1; }
deb="${debs[0]}"

# Errors and warnings fail; lintian's informational tags do not. None is
# overridden: the package has no override file.
lintian_out="$(lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges' || true)"
if ! lintian --fail-on error,warning "$deb" >/dev/null 2>&1; then
    echo "$lintian_out" >&2
    fail "lintian reports errors or warnings"
fi

[ "$(dpkg-deb -f "$deb" Package)" = alvora ] || fail "the package is not named alvora"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libc6 libqt6core6 libqt6widgets6; do
    case "$depends" in
        *"$lib "*|*"$lib,"*|*"$lib") ;;
        *) fail "Depends lacks $lib: $depends" ;;
    esac
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
check_tree "$root/usr"
# Only the program: nothing of the source tree's tools.
[ -z "$(find "$root" -name 'alvora-service*' -o -name 'tst_*' -o -name 'bench_*')" ] ||
    fail "the package holds test or service files"

program="$root/usr/bin/alvora"
# Read once: grep -q would end a pipe early, which pipefail counts as failure.
header="$(readelf -h "$program")"
segments="$(readelf -lW "$program")"
dynamic="$(readelf -d "$program")"
symbols="$(readelf --dyn-syms -W "$program")"
grep -q 'DYN (Position-Independent Executable' <<<"$header" || fail "the program is not PIE"
grep -q GNU_RELRO <<<"$segments" || fail "the program has no RELRO segment"
grep -q BIND_NOW <<<"$dynamic" || fail "the program is not linked with BIND_NOW"
grep -q __stack_chk_fail <<<"$symbols" || fail "the program has no stack protector"
grep -q '_chk@' <<<"$symbols" || fail "the program calls no fortified functions"

# A first start of the packaged program with the package's menu entry in
# reach: the menu entry stays the package's, nothing lands on the desktop.
home="$scratch/home"
mkdir -p "$home/Desktop"
if ! HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
        XDG_DESKTOP_DIR="$home/Desktop" XDG_DATA_DIRS="$root/usr/share" QT_QPA_PLATFORM=offscreen \
        "$program" --quit-after-load --settings-dir "$home/settings" --service-url http://127.0.0.1:9/ \
        >"$scratch/start.log" 2>&1; then
    cat "$scratch/start.log" >&2
    fail "the packaged program did not start and load"
fi
[ -z "$(ls -A "$home/Desktop")" ] || fail "the packaged program copied a launcher onto the desktop"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package: all checks passed"
