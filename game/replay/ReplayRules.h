#pragma once
/// The rules a replay is played under: a number raised whenever a change of code alters how a match plays,
/// joined to a hash of the tuning and level assets, so that a replay recorded before either changed is
/// refused instead of drifting apart.

#include "engine/core/FileSystem.h"

#include <string>

namespace game
{

/// Raise it with every change that alters a match: another event log from the same seed and input.
constexpr int kReplayRulesVersion = 2;

/// "<version>-<16 hex digits>" for the assets in pFiles.
std::string ReplayRules(const engine::IFileSystem& pFiles);

} // namespace game
