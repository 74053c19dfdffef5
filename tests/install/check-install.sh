#!/usr/bin/env bash
# Installs the built tree into a temporary prefix and checks the layout, the
# validators' verdict on the installed files and that the installed program
# seeds the donor's data folder from share/alvora.
#
#   check-install.sh BUILD-FOLDER
set -euo pipefail
build="$1"
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
need_tool desktop-file-validate desktop-file-utils
need_tool appstreamcli appstream
need_tool file file

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || {
    cat "$scratch/install.log" >&2
    echo "FAIL: cmake --install failed" >&2
    exit 1
}
check_tree "$prefix"

# A first start of the installed program copies the shipped files into the
# donor's own folder; a second start keeps what the donor changed.
home="$scratch/home"
data="$home/.local/share/Varno/Alvora/Resources"
mkdir -p "$home"
start() {
    HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen \
        "$prefix/bin/alvora" --quit-after-load --settings-dir "$home/settings" --service-url http://127.0.0.1:9/ \
        >"$scratch/start.log" 2>&1
}
if start; then
    for f in sharedb.dat wlist.res help.html qhelp.html; do
        cmp -s "$prefix/share/alvora/$f" "$data/$f" || fail "$f was not seeded into the data folder"
    done
    echo "; the donor's copy" >>"$data/help.html"
    start || fail "the second start failed"
    grep -q "the donor's copy" "$data/help.html" || fail "a second start overwrote the donor's file"
else
    cat "$scratch/start.log" >&2
    fail "the installed program did not start and load"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install layout: all checks passed"
