#pragma once
/// Holds the rows of the terrain table by id. A load either replaces the whole table or, when the
/// data is bad, leaves it exactly as it was.

#include "storage/tables/DynamicPacket.h"
#include "storage/tables/GameTerrainsDateCfg.h"

#include <cstdint>
#include <map>
#include <optional>

namespace game
{

/// The terrain table, loaded by ConfigManager and read by id.
class GameTerrainsDateCfgMgr
{
public:
    /// The current engine's manager, created on first call and destroyed with the engine.
    static GameTerrainsDateCfgMgr& Instance();

    /// Only Instance() can name a Key, so only it makes managers.
    class Key
    {
        friend class GameTerrainsDateCfgMgr;
        Key() = default;
    };
    /// Made by Instance() alone (see Key).
    explicit GameTerrainsDateCfgMgr(Key /*pKey*/) {}

    /// Reads a row count then that many rows; a later row replaces an earlier one with the same id.
    /// On success the table becomes exactly those rows; on failure (the packet says why) nothing changes.
    bool Deserialize(DynamicPacket& pPacket);
    /// Every row by id.
    const std::map<std::int32_t, GameTerrainsDateCfg>& Dict() const { return mDict; }
    /// A copy of the row with id pId, or nothing; unaffected by later loads.
    std::optional<GameTerrainsDateCfg> GetDataByID(std::int32_t pId) const;
    /// Forgets every row (tests start from an empty table).
    void Clear() { mDict.clear(); }

    /// The smallest row on disk: an id and a string length.
    static constexpr std::size_t MinRowBytes = 8;

private:
    std::map<std::int32_t, GameTerrainsDateCfg> mDict;
};

} // namespace game
