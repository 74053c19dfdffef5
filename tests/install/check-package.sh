#!/usr/bin/env bash
# Makes the Debian package from the built tree, unpacks it into a scratch
# root and checks its files, its dependencies (from the shared-library scan)
# and that the unpacked program answers --version.
#
#   check-package.sh BUILD-FOLDER
set -euo pipefail
build="$1"
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
need_tool dpkg-deb dpkg
need_tool dpkg-shlibdeps dpkg-dev
need_tool desktop-file-validate desktop-file-utils
need_tool appstreamcli appstream
need_tool file file

(cd "$build" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack failed" >&2
    exit 1
}
debs=("$scratch"/out/*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: cpack made no .deb" >&2; exit 1; }
deb="${debs[0]}"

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

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package: all checks passed"
