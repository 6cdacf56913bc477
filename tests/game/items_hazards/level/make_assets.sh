#!/bin/sh
# Makes an assets folder for the door level (the same one the tests make):
#   tests/game/items_hazards/level/make_assets.sh /tmp/door-assets
#   build/tests/game/items_hazards/pinfold_door_level --assets /tmp/door-assets shot Level03 --at 3 --out level03.png
set -eu
root=$1
src=$(cd "$(dirname "$0")/../../../.." && pwd)
rm -rf "$root"
mkdir -p "$root/scenes" "$root/templates"
for d in art skeletons audio Localize; do ln -s "$src/assets/$d" "$root/$d"; done
ln -s "$src/tests/fixtures/levels/Data" "$root/Data"
# the stand-in hero replaces the game's
for f in "$src"/assets/templates/*.json; do [ "$(basename "$f")" = Hero.json ] || ln -s "$f" "$root/templates/"; done
ln -s "$src/tests/game/items_hazards/level/Hero.json" "$root/templates/Hero.json"
ln -s "$src/tests/fixtures/levels/scenes/GamePlay.json" "$root/scenes/GamePlay.json"
ln -s "$src/tests/fixtures/assets/scenes/Level03.json" "$root/scenes/Level03.json"
sed -e 's/"name": "EnemyBase"/"name": "TestBrute"/' -e 's/{"type": "EnemyBase"/{"type": "TestBrute"/' \
  "$src/assets/templates/EnemyBase.json" > "$root/templates/TestBrute.json"
