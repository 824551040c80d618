#!/usr/bin/env bash
# Makes the Debian package with packaging/make-package.sh in OUTPUT_DIR and checks it: name, section
# and dependencies; that it holds the three games in /usr/games with their data, menu entries, icons,
# metainfo, copyright and changelog; that the changelog is of the version packaged; and that its menu
# entries, unpacked into a scratch root, run the programs there.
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

[[ $failures -eq 0 ]] && echo "$(basename "$deb") holds the three games."
exit $((failures > 0))
