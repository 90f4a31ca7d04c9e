#pragma once
/// Loads the designers' binary table file and hands it to every table manager.
///
/// File layout, all integers little-endian:
///   offset 0, 4 bytes: the exporter's stamp; reserved, never checked, so any export loads;
///   offset 4, int32 n: rows of the terrain table (GameTerrainsDateCfgMgr), then n rows of
///   int32 ID and a string (int32 byte length L, then L bytes of UTF-8; L = 0 is "").
/// Bytes after the last table are left for tables a newer exporter adds; a warning names them.
/// The file is DefaultPath under the assets folder; nothing in the game loads it yet, so no file ships.

#include "storage/tables/DynamicPacket.h"

#include <cstddef>
#include <string_view>

namespace game
{

/// Entry point of the table loader; holds no state of its own.
class ConfigManager
{
public:
    /// Where the exported table file goes, relative to the assets folder.
    static constexpr std::string_view DefaultPath = "Tables/Config.bytes";
    /// Size of the stamp before the first table.
    static constexpr std::size_t HeaderBytes = 4;

    /// Reads pCfgDataPath from the current engine's assets, drops the stamp and deserialises every table.
    /// Returns false and logs one error line (file, what was wrong, byte offset) when the file is
    /// missing, shorter than the stamp or bad anywhere; then every table keeps its previous rows.
    static bool LoadConfig(std::string_view pCfgDataPath);
    /// Hands pPacket to every table manager in turn; false at the first that fails (the packet says why).
    static bool Deserialize(DynamicPacket& pPacket);
};

} // namespace game
