#!/usr/bin/env bash
# Makes the README's pictures again from their scripts, with the headless host:
#   docs/make-pictures.sh [BUILD_DIR]      (default: build)
# A test (docs.picture.NAME) fails while a picture differs from what its
# script gives, so run this after a change to how the programs look.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for pair in demo:"$build/demo/kirra-demo" example:"$build/examples/kirra-example" \
    gallery:"$build/examples/gallery/kirra-gallery" gallery-more:"$build/examples/gallery/kirra-gallery" \
    gallery-tabs:"$build/examples/gallery/kirra-gallery" gallery-menus:"$build/examples/gallery/kirra-gallery" \
    editor:"$build/examples/editor/kirra-editor"; do
    name=${pair%%:*}
    program=${pair#*:}
    "$program" --headless --script "docs/pictures/$name.txt" --screenshot "docs/pictures/$name.png"
    echo "docs/pictures/$name.png"
done
# A classic program: its options come through KIRRA_OPTIONS.
KIRRA_OPTIONS="--headless --script docs/pictures/classic.txt --screenshot docs/pictures/classic.png" \
    "$build/tests/bgi/kirra-bgi-fonts" tests/bgi/programs/MINE.CHR
echo "docs/pictures/classic.png"
