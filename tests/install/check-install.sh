#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Alvora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built tree into a temporary prefix and checks the layout, the
# validators' verdict on the installed files, and that the installed program
# reads share/alvora in place: a newer package's files reach a donor who has
# run the program before, whose own files stay as they are.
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

# The installed program reads its shipped files from share/alvora and keeps
# only the donor's own files in the donor's folder. A newer package's
# catalogue reaches a donor who has run the program before, and the donor's
# history stays.
home="$scratch/home"
data="$home/.local/share/Varno/Alvora/Resources"
mkdir -p "$home"
start() {
    HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen \
        "$prefix/bin/alvora" --quit-after-load --service-url "${service_url:-http://127.0.0.1:9/}" "$@" \
        >"$scratch/start.log" 2>&1 || {
        cat "$scratch/start.log" >&2
        fail "the installed program did not start and load ($*)"
        return 1
    }
}

# The reference service answers the catalogue version check (its site
# publishes a catalogue one step newer than the one shipped).
service="$build/service/alvora-service"
[ -x "$service" ] || { echo "FAIL: the reference service was not built ($service)" >&2; exit 1; }
"$service" --root "$(dirname "${BASH_SOURCE[0]}")/../../service/site" --port 0 --host 127.0.0.1 \
    --log "$scratch/service-log" >"$scratch/service.out" 2>"$scratch/service.err" &
service_pid=$!
trap 'kill -TERM "$service_pid" 2>/dev/null; wait "$service_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
port=""
for _ in $(seq 100); do
    if line="$(head -n 1 "$scratch/service.out" 2>/dev/null)" && [[ "$line" =~ ^listening\ on\ port\ ([0-9]+)$ ]]; then
        port="${BASH_REMATCH[1]}"
        break
    fi
    kill -0 "$service_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$port" ] || { cat "$scratch/service.err" >&2; echo "FAIL: the reference service did not start" >&2; exit 1; }

# Without a settings folder the stores are the platform's; the machine-wide
# one (/etc/xdg) is never written, not even by root.
system_ini=/etc/xdg/Varno/Alvora.ini
system_ini_before="$( [ -e "$system_ini" ] && cksum <"$system_ini" || echo none)"
if start; then
    for f in sharedb.dat wlist.res help.html qhelp.html; do
        [ ! -e "$data/$f" ] || fail "$f was copied into the donor's folder"
    done
    grep -q 'Alvora\\TimeOut=5$' "$home/.config/Varno/Alvora.ini" 2>/dev/null ||
        fail "the first run's TimeOut is not in the donor's own settings"
fi
[ "$( [ -e "$system_ini" ] && cksum <"$system_ini" || echo none)" = "$system_ini_before" ] ||
    fail "the program wrote the machine-wide settings $system_ini"

# An upgrade: the donor has a history, and a catalogue that an earlier
# version copied into the donor's folder (as old as the package it came
# with); the new package ships a newer catalogue than the service's.
printf 'the donor'"'"'s gifts\r\n' >"$data/history.dat"
cp "$prefix/share/alvora/sharedb.dat" "$data/sharedb.dat"
cp "$data/sharedb.dat" "$scratch/earlier-sharedb.dat"
{ printf ';VARNO1.5000\r\n'; tail -n +2 "$prefix/share/alvora/sharedb.dat"; } >"$scratch/newer-sharedb.dat"
chmod u+w "$prefix/share/alvora/sharedb.dat"
cp "$scratch/newer-sharedb.dat" "$prefix/share/alvora/sharedb.dat"
# With the newer shipped catalogue in use the service's (older) one is not
# fetched; had the earlier copy been used, the start would replace it.
service_url="http://127.0.0.1:$port/" start --settings-dir "$home/settings" || true
cmp -s "$data/sharedb.dat" "$scratch/earlier-sharedb.dat" ||
    fail "the start fetched the service's catalogue: the newer shipped one was not used"
[ ! -e "$data/\$shrdb.dat" ] || fail "the start downloaded a catalogue older than the shipped one"
grep -q "the donor's gifts" "$data/history.dat" || fail "the upgrade changed the donor's history"
cmp -s "$prefix/share/alvora/sharedb.dat" "$scratch/newer-sharedb.dat" || fail "the start changed the shipped catalogue"

# An empty --data-dir starts like a first run: the shipped files come from
# share/alvora, and the folder gets only the donor's own files.
mkdir -p "$scratch/empty-data"
if start --settings-dir "$scratch/empty-settings" --data-dir "$scratch/empty-data"; then
    [ -z "$(find "$scratch/empty-data" -name 'sharedb.dat' -o -name 'wlist.res' -o -name '*.html')" ] ||
        fail "shipped files were copied into the --data-dir folder"
fi
start --settings-dir "$scratch/new-settings" --data-dir "$scratch/new-data/below" &&
    [ -d "$scratch/new-data/below" ] || fail "a new --data-dir folder was not made"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install layout: all checks passed"
