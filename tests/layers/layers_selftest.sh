#!/usr/bin/env bash
# The layer guard on a small made-up tree: it names each crossing include as file:line -> target, fails
# on them, and lets the allowed ones (downward, guarded back-ends from their own users, the exempt
# folders) pass.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

put() { mkdir -p "$(dirname "$tree/$1")"; printf '%s\n' "${@:2}" > "$tree/$1"; }
put battle/forts/Fort.cpp '#include "battle/forts/Fort.h"' '#include <vector>' '#include "game/flow/GameManager.h"'
put ui/Panel.h '#pragma once' '#include "engine/backends/SdlWindow.h"'
put game/back/Key.cpp '#include "publisher/RavloSDKManager.h"' '#include "publisher/backends/LocalAdNetwork.h"'
put engine/core/Engine.cpp '#include "engine/backends/SdlDevice.h"'
put storage/Record.cpp '#include "ui/Panel.h"'
put app/main.cpp '#include "engine/backends/SdlWindow.h"' '#include "publisher/backends/LocalAdNetwork.h"' \
    '#include "game/flow/GameManager.h"'
put publisher/Ads.cpp '#include "publisher/backends/LocalAdNetwork.h"' '#include "storage/Record.h"'
put engine/backends/SdlWindow.cpp '#include "engine/backends/SdlDevice.h"' '#include "engine/core/Engine.h"'
put game/flow/GameManager.cpp '#include "battle/forts/Fort.h"' '#  include "engine/core/Engine.h"' 'Local.h'
put tests/game/KeyTest.cpp '#include "publisher/backends/LocalAdNetwork.h"' '#include "app/main.h"'
put bench/bench.cpp '#include "engine/backends/SdlWindow.h"'

set +e
out="$(python3 "$check" "$tree")"
rc=$?
set -e
printf '%s\n' "$out"
[[ $rc -eq 1 ]] || { echo "FAIL: exit $rc, expected 1"; exit 1; }
expected=(
    "battle/forts/Fort.cpp:3 -> game/flow/GameManager.h"
    "engine/core/Engine.cpp:1 -> engine/backends/SdlDevice.h"
    "game/back/Key.cpp:2 -> publisher/backends/LocalAdNetwork.h"
    "storage/Record.cpp:1 -> ui/Panel.h"
    "ui/Panel.h:2 -> engine/backends/SdlWindow.h"
)
for line in "${expected[@]}"; do
    grep -qF -- "$line (" <<< "$out" || { echo "FAIL: not reported: $line"; exit 1; }
done
reported=$(grep -c ' -> ' <<< "$out")
[[ $reported -eq ${#expected[@]} ]] || { echo "FAIL: $reported lines reported, expected ${#expected[@]}"; exit 1; }
echo "the guard reports exactly the crossing includes"
