#!/usr/bin/env bash
# Renders the gallery of every look to a PNG:  tools/gallery.sh [OUT.png] [WxH] [SCENE.json]
# SCENE.json defaults to assets/scenes/Gallery.json; any scene file that uses the resources folder
# works (a close-up of a few looks, say). Uses the display when there is one, else a virtual one
# (xvfb-run), with Mesa's software renderer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/docs/gallery.png}")"
size="${2:-1920x1080}"
scene="$(realpath "${3:-$root/assets/scenes/Gallery.json}")"
spider="${SPIDER_EXE:-$root/build/release/app/spider}"
[ -x "$spider" ] || spider="$root/build/debug/app/spider"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The scene is no part of the game's build list, so it gets a resources folder of its own.
mkdir -p "$work/assets/scenes"
for part in templates data sounds fonts; do
  [ -e "$root/assets/$part" ] && ln -s "$root/assets/$part" "$work/assets/$part"
done
ln -s "$scene" "$work/assets/scenes/Shown.json"
echo '{"scenes": [{"index": 0, "name": "Shown", "file": "scenes/Shown"}]}' > "$work/assets/build.json"
wrap=()
[ -n "${DISPLAY:-}" ] || wrap=(xvfb-run -a)
mkdir -p "$(dirname "$out")"
env LIBGL_ALWAYS_SOFTWARE=1 "${wrap[@]}" "$spider" --assets "$work/assets" --data-dir "$work/data" --scene Shown \
  --size "$size" --screenshot "$out" --at "${AT:-0.5}"
echo "$out"
