#include "game/replay/ReplayRules.h"

#include "engine/input/ReplayFile.h"

#include <fmt/format.h>

namespace game
{

std::string ReplayRules(const engine::IFileSystem& pFiles)
{
    std::uint64_t hash = engine::ReplayHash({});
    for (const char* path : {"Resources/GameConfig.json", "Resources/LevelData.json"})
    {
        // A missing file hashes as its name alone: the run would fail the same way again.
        hash = engine::ReplayHash(path, hash);
        hash = engine::ReplayHash(pFiles.ReadText(path).value_or(""), hash);
    }
    return fmt::format("{}-{:016x}", kReplayRulesVersion, hash);
}

} // namespace game
