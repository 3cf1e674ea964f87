#!/usr/bin/env bash
# The shape the code keeps, checked on every test run: no source file of Engine/src over 500 lines,
# no include from an engine folder of the game's or the editor's headers (the build refuses them
# too; this names the file), and a game binary without the test doubles.
# Usage: check.sh <repository root> <game binary>
set -euo pipefail
root="$1"
binary="$2"
status=0

while IFS= read -r -d '' file; do
  lines=$(wc -l < "$file")
  if [ "$lines" -gt 500 ]; then
    echo "${file#"$root"/}: $lines lines, more than 500"
    status=1
  fi
done < <(find "$root/Engine/src" \( -name '*.cpp' -o -name '*.h' -o -name '*.inl' \) -print0)

for folder in Audio Composition Core Graphics Logic Math Physics Platform QEZFont Resources Scene Utilities; do
  if grep -rnE '#include "(Components|Editor)/' "$root/Engine/src/$folder"; then
    echo "Engine/src/$folder reaches up into the game or the editor"
    status=1
  fi
done
if grep -rn '#include "Editor/' "$root/Engine/src/Components"; then
  echo "Engine/src/Components reaches up into the editor"
  status=1
fi

doubles=$(nm -C "$binary" | grep -cE 'platform::FakeBackend|QEZ::FakeAudioBackend' || true)
if [ "$doubles" -gt 0 ]; then
  echo "${binary}: holds $doubles symbols of the test doubles"
  status=1
fi

[ "$status" -eq 0 ] && echo "layout: clean"
exit "$status"
