# SPDX-FileCopyrightText: 2026 The Alvora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the install and package checks: a scratch folder removed at the
# end, failure reporting, and the checks of an installed tree.

scratch="$(mktemp -d "${TMPDIR:-/tmp}/alvora-install-test.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

need_tool() {
    command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (scripts/bootstrap installs $2)" >&2; exit 1; }
}

# Runs a program with no display at all: neither X, nor Wayland, nor Qt's
# offscreen platform.
without_display() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"
}

# check_tree ROOT: the files an installation under ROOT (a prefix) must hold.
check_tree() {
    local root="$1"
    local f
    for f in bin/alvora \
             share/alvora/sharedb.dat share/alvora/wlist.res share/alvora/help.html share/alvora/qhelp.html \
             share/applications/alvora.desktop \
             share/metainfo/org.alvora.Alvora.metainfo.xml \
             share/icons/hicolor/scalable/apps/alvora.svg \
             share/man/man1/alvora.1.gz share/doc/alvora/copyright share/doc/alvora/changelog.gz; do
        [ -f "$root/$f" ] || fail "$f is missing"
    done
    [ -x "$root/bin/alvora" ] || fail "bin/alvora is not executable"
    [ ! -e "$root/bin/Resources" ] || fail "the data files are still installed in bin/Resources"

    local size info
    for size in 48 128 256; do
        f="share/icons/hicolor/${size}x${size}/apps/alvora.png"
        if [ ! -f "$root/$f" ]; then
            fail "$f is missing"
            continue
        fi
        info="$(file -b "$root/$f")"
        case "$info" in
            "PNG image data, $size x $size,"*) ;;
            *) fail "$f is not a $size pixel PNG: $info" ;;
        esac
    done

    # The pieces name each other: the launcher runs the installed program
    # and shows the installed icon, the metainfo names the launcher.
    local desktop="$root/share/applications/alvora.desktop"
    local metainfo="$root/share/metainfo/org.alvora.Alvora.metainfo.xml"
    local exec icon launchable
    exec="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
    icon="$(sed -n 's/^Icon=//p' "$desktop")"
    [ -x "$root/bin/$exec" ] || fail "the launcher runs '$exec', which is not in bin/"
    [ -f "$root/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the launcher's icon '$icon' is not installed"
    launchable="$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")"
    [ -f "$root/share/applications/$launchable" ] || fail "the metainfo names '$launchable', which is not installed"

    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the launcher"
    appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 || {
        cat "$scratch/appstream.log" >&2
        fail "appstreamcli refuses the metainfo"
    }

    # --version with no display, and the newest release the metainfo lists
    # is the program's own version.
    local version release
    if version="$(without_display "$root/bin/alvora" --version 2>"$scratch/version.err")"; then
        [ "${version%% *}" = "Alvora" ] || fail "--version answers '$version'"
        release="$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)"
        [ "$version" = "Alvora $release" ] || fail "--version answers '$version', the metainfo's release is '$release'"
    else
        cat "$scratch/version.err" >&2
        fail "the installed program does not answer --version without a display"
    fi
}
