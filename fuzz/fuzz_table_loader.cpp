// Feeds arbitrary bytes to the designer-table loader, as a table file and as a bare packet (the cell
// parsers have their own target, fuzz_table_cells). Beyond "no crash, leak or UB" it checks that a failed
// load leaves the table exactly as it was and that a successful one holds only rows the file really
// contains.

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/log/Debug.h"
#include "fuzz/FuzzCheck.h"
#include "storage/tables/ConfigManager.h"
#include "storage/tables/DynamicPacket.h"
#include "storage/tables/GameTerrainsDateCfgMgr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace
{

constexpr std::string_view FuzzPath = "Tables/Fuzz.bytes";

struct Harness
{
    engine::MemoryFileSystem* mFiles = nullptr; // owned by mEngine
    std::unique_ptr<engine::Engine> mEngine;

    Harness()
    {
        // One error line per bad input would drown the fuzzer's own output.
        engine::Debug::SetConsoleEnabled(false);
        auto files = std::make_unique<engine::MemoryFileSystem>();
        mFiles = files.get();
        mEngine = std::make_unique<engine::Engine>(engine::EngineServices::Headless(std::move(files), 1));
    }
};

Harness& GetHarness()
{
    static Harness harness;
    return harness;
}

void FuzzLoader(std::string_view pBytes)
{
    Harness& harness = GetHarness();
    game::GameTerrainsDateCfgMgr& table = game::GameTerrainsDateCfgMgr::Instance();
    const std::map<std::int32_t, game::GameTerrainsDateCfg> before = table.Dict();

    harness.mFiles->Add(std::string(FuzzPath), std::string(pBytes));
    if (!game::ConfigManager::LoadConfig(FuzzPath))
    {
        fuzzing::Check(table.Dict() == before);
    }
    else
    {
        // Every row costs at least its fixed part, so a table can never outgrow its file.
        fuzzing::Check(table.Dict().size() * game::GameTerrainsDateCfgMgr::MinRowBytes <= pBytes.size());
    }

    // The same bytes as a packet with no stamp, read field by field.
    game::DynamicPacket packet(pBytes);
    while (!packet.Failed() && packet.Remaining() > 0)
    {
        const std::size_t remaining = packet.Remaining();
        const auto text = packet.PackReadString();
        fuzzing::Check(text.has_value() ? packet.Remaining() == remaining - 4 - text->size()
                                        : packet.Remaining() == remaining);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    const std::string_view bytes(reinterpret_cast<const char*>(pData), pSize);
    FuzzLoader(bytes);
    return 0;
}
