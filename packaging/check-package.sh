#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package with packaging/make-package.sh in OUTPUT_DIR and checks it: name, section
# and dependencies; that it holds the three games in /usr/games with their data, menu entries, icons,
# metainfo, copyright and changelog; that the changelog is of the version packaged; and that its menu
# entries, unpacked into a scratch root, run the programs there; and that lintian finds nothing to say.
#   check-package.sh OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
output=$(mkdir -p "$1" && cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$here/make-package.sh" "$output" >"$scratch/make.log" 2>&1 || { cat "$scratch/make.log" >&2; exit 1; }
packages=("$output"/skarvel-games_*.deb)
[[ -f ${packages[0]} ]] || { echo "FAIL: no skarvel-games package was made" >&2; exit 1; }
deb=${packages[0]}

[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the package is not in the games section"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 fonts-liberation2; do
    [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done

dpkg-deb -c "$deb" | awk '{print $6}' >"$scratch/contents"
source "$here/installed-files.sh"
for file in $(installed_files games) share/doc/skarvel-games/changelog.Debian.gz \
    share/lintian/overrides/skarvel-games; do
    grep -qx "./usr/$file" "$scratch/contents" || fail "the package lacks /usr/$file"
done
# Nothing of the build's own: no tests, benchmarks or tools, and no program outside /usr/games.
if grep -E '_tests$|_bench$|/sk2pack$|/fuzz_|_shots$' "$scratch/contents"; then fail "the package holds build tools"; fi
if grep -E '^\./usr/bin/.' "$scratch/contents"; then fail "the package has programs outside /usr/games"; fi

# The changelog speaks of the version packaged.
version=$(dpkg-deb -f "$deb" Version)
root=$scratch/root
dpkg-deb -x "$deb" "$root"
logged=$(gzip -dc "$root/usr/share/doc/skarvel-games/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)
[[ $logged == "$version" ]] || fail "the changelog's newest entry is $logged, the package $version"

# The menu entries name the programs at their place in the package.
for game in "${games[@]}"; do
    check_menu_entry "$root/usr/share/applications/org.skarvel.$game.desktop" "/usr/games/$game"
    [[ -x $root/usr/games/$game ]] || fail "the package's $game is not a program"
done

# lintian, pedantic: no error and no warning; a pedantic tag only where PEDANTIC_ALLOWED says why.
# (The one tag that does not fit a package made outside the Debian archive is overridden in the
# package itself, packaging/lintian-overrides.)
PEDANTIC_ALLOWED=()
status=0
lintian --pedantic "$deb" >"$scratch/lintian" 2>"$scratch/lintian.err" || status=$?
if [[ $status -gt 1 ]]; then
    fail "lintian could not check the package:"
    cat "$scratch/lintian.err" >&2
fi
while read -r line; do
    tag=$(awk '{print $3}' <<<"$line")
    case $line in
    E:* | W:*) fail "lintian: $line" ;;
    P:*) [[ " ${PEDANTIC_ALLOWED[*]} " == *" $tag "* ]] || fail "lintian: $line" ;;
    esac
done <"$scratch/lintian"

[[ $failures -eq 0 ]] && echo "$(basename "$deb") holds the three games."
exit $((failures > 0))
