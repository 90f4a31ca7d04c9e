#include "storage/tables/ConfigManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "storage/tables/GameTerrainsDateCfgMgr.h"

#include <optional>
#include <string>

namespace game
{

using namespace engine;

namespace
{

std::string Describe(std::string_view pPath, const PacketFailure& pFailure)
{
    const std::string where = pFailure.mWhere.empty() ? std::string("a field") : pFailure.mWhere;
    if (pFailure.mKind == PacketFailure::Kind::NegativeLength)
    {
        return fmt::format("Table file \"{}\" is malformed: {} has the negative size {} at offset {}.", pPath,
                           where, pFailure.mNeeded, pFailure.mOffset);
    }
    return fmt::format("Table file \"{}\" is truncated: {} needs {} bytes at offset {}, {} left.", pPath,
                       where, pFailure.mNeeded, pFailure.mOffset, pFailure.mLeft);
}

} // namespace

bool ConfigManager::LoadConfig(std::string_view pCfgDataPath)
{
    const std::optional<std::string> file = Engine::Get().GetFiles().ReadText(pCfgDataPath);
    if (!file.has_value())
    {
        Debug::LogError("Table file \"{}\" cannot be read.", pCfgDataPath);
        return false;
    }
    if (file->size() < HeaderBytes)
    {
        Debug::LogError("Table file \"{}\" is truncated: the header needs {} bytes at offset 0, {} left.",
                        pCfgDataPath, HeaderBytes, file->size());
        return false;
    }
    DynamicPacket packet(std::string_view(*file).substr(HeaderBytes), HeaderBytes);
    if (!Deserialize(packet))
    {
        // A manager that fails without a packet failure would be a bug; still say something useful.
        Debug::LogError(packet.Failure().has_value()
                            ? Describe(pCfgDataPath, *packet.Failure())
                            : fmt::format("Table file \"{}\" is malformed.", pCfgDataPath));
        return false;
    }
    if (packet.Remaining() > 0)
    {
        Debug::LogWarning("Table file \"{}\" has {} unread bytes after the last table at offset {}.",
                          pCfgDataPath, packet.Remaining(), packet.Offset());
    }
    return true;
}

bool ConfigManager::Deserialize(DynamicPacket& pPacket)
{
    // With a second table, read every table into a scratch copy first and commit them together, so
    // that a bad second table cannot leave the first one replaced.
    return GameTerrainsDateCfgMgr::Instance().Deserialize(pPacket);
}

} // namespace game
