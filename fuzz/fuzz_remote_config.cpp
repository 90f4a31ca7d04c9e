// Feeds arbitrary bytes as remote_config.json in the user data folder and reads remote values through
// RemoteConfigPlugin, as the publisher layer does. Nothing may crash, leak or trip a sanitizer.

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "publisher/backends/RemoteConfigPlugin.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

struct Harness
{
    std::filesystem::path mFolder;
    std::filesystem::path mFile;
    std::filesystem::file_time_type mTime;
    std::unique_ptr<engine::Engine> mEngine;

    Harness()
    {
        // One warning line per bad input would drown the fuzzer's own output.
        engine::Debug::SetConsoleEnabled(false);
        std::string folder = (std::filesystem::temp_directory_path() / "fuzz_remote_config.XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr)
        {
            std::abort();
        }
        mFolder = folder;
        mFile = mFolder / game::RemoteConfigPlugin::kFileName;
        mTime = std::filesystem::file_time_type::clock::now();
        auto services = engine::EngineServices::Headless(std::make_unique<engine::MemoryFileSystem>(), 1);
        services.mDataDir = mFolder.string();
        mEngine = std::make_unique<engine::Engine>(std::move(services));
    }

    ~Harness()
    {
        mEngine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    /// Writes pBytes as the file with a modification time of its own, so the plug-in reads it again even
    /// when an earlier input had the same size within the file system's clock tick.
    void Write(const char* pBytes, std::size_t pSize)
    {
        {
            std::ofstream out(mFile, std::ios::binary | std::ios::trunc);
            out.write(pBytes, static_cast<std::streamsize>(pSize));
        }
        mTime += std::chrono::seconds(1);
        std::error_code ignored;
        std::filesystem::last_write_time(mFile, mTime, ignored);
    }
};

Harness& GetHarness()
{
    static Harness harness;
    return harness;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    Harness& harness = GetHarness();
    harness.Write(reinterpret_cast<const char*>(pData), pSize);
    for (const char* key : {"", "NewUserAdsCount", "IV1_PreTimesN", "IV1_PerM", "a"})
    {
        (void)game::RemoteConfigPlugin::GetValueByKey(key);
    }
    return 0;
}
