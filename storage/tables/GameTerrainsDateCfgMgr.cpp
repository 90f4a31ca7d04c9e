/*
 * Loads the terrain table from a packet and hands out copies of its rows by id. Rows gather in a
 * local map that replaces the member only after the last one has parsed. The packet's place label
 * is set before each read, so a failure can name where it happened.
 */
#include "storage/tables/GameTerrainsDateCfgMgr.h"

#include "engine/core/Engine.h"

#include <fmt/format.h>

#include <memory>

namespace game
{

namespace
{
/// The engine-owned home of the table.
struct TableSlot
{
    std::unique_ptr<GameTerrainsDateCfgMgr> mTable;
};
} // namespace

GameTerrainsDateCfgMgr& GameTerrainsDateCfgMgr::Instance()
{
    std::unique_ptr<GameTerrainsDateCfgMgr>& table = engine::Engine::Get().State<TableSlot>().mTable;
    if (!table)
    {
        table = std::make_unique<GameTerrainsDateCfgMgr>(Key());
    }
    return *table;
}

bool GameTerrainsDateCfgMgr::Deserialize(DynamicPacket& pPacket)
{
    pPacket.SetWhere("the row count of the terrain table");
    // Taken before the read, so a negative count is reported where the count starts rather than
    // after it.
    const std::size_t countOffset = pPacket.Offset();
    const std::optional<std::int32_t> count = pPacket.PackReadInt32();
    if (!count.has_value())
    {
        return false;
    }
    if (*count < 0)
    {
        pPacket.FailAt(PacketFailure::Kind::NegativeLength, countOffset, *count);
        return false;
    }
    // Rejects an impossible count before looping over it.
    const auto rows = static_cast<std::size_t>(*count);
    // Dividing the remaining bytes gives the most rows that could fit: with 20 bytes left, 20 / 8
    // = 2, so a count of 3 fails here.
    if (rows > pPacket.Remaining() / MinRowBytes)
    {
        pPacket.SetWhere(fmt::format("the terrain table of {} rows", rows));
        pPacket.FailAt(PacketFailure::Kind::Truncated, pPacket.Offset(),
                       static_cast<std::int64_t>(rows * MinRowBytes));
        return false;
    }

    std::map<std::int32_t, GameTerrainsDateCfg> dict;
    for (std::size_t i = 0; i < rows; ++i)
    {
        pPacket.SetWhere(fmt::format("row {} of the terrain table", i + 1));
        GameTerrainsDateCfg row;
        if (!row.Deserialize(pPacket))
        {
            return false;
        }
        const std::int32_t id = row.ID;
        dict.insert_or_assign(id, std::move(row));
    }
    // Keeps the last row's label from lingering on the packet after a successful load.
    pPacket.SetWhere({});
    mDict.swap(dict);
    return true;
}

std::optional<GameTerrainsDateCfg> GameTerrainsDateCfgMgr::GetDataByID(std::int32_t pId) const
{
    const auto it = mDict.find(pId);
    if (it == mDict.end())
    {
        return std::nullopt;
    }
    return it->second;
}

} // namespace game
