/*
 * Takes both fields into locals before assigning either, so a failed read of the second cannot
 * leave a half-updated row.
 */
#include "storage/tables/GameTerrainsDateCfg.h"

namespace game
{

bool GameTerrainsDateCfg::Deserialize(DynamicPacket& pPacket)
{
    const std::optional<std::int32_t> id = pPacket.PackReadInt32();
    std::optional<std::string> text = pPacket.PackReadString();
    if (!id.has_value() || !text.has_value())
    {
        return false;
    }
    ID = *id;
    SceneTerrainsDate = std::move(*text);
    return true;
}

} // namespace game
