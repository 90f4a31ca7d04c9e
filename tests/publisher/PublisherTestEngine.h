#pragma once
/// The publisher tests' base fixture: a fresh headless engine per test with a fixed step of 0.25 s
/// (exact in binary, so delays and clock comparisons land on whole frames), a fixed device, in-memory
/// asset files and its own temporary user data folder for publisher.json, remote_config.json and
/// ad_network.json.

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/device/Device.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/ComponentRegistry.h"
#include "storage/PlayerDataEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace publisher_testing
{

class PublisherTestEngine : public ::testing::Test
{
protected:
    /// Seconds of one frame.
    static constexpr float FrameStep = 0.25f;

    /// A temporary data folder and an engine on it.
    void SetUp() override
    {
        mLogs = std::make_unique<engine::LogCapture>();
        engine::Debug::SetConsoleEnabled(false);
        engine::RegisterEngineComponents();
        std::string pattern = (std::filesystem::temp_directory_path() / "fortdig_publisher_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mDataDir = pattern;
        Rebuild();
    }

    /// Ends the engine and removes the folder.
    void TearDown() override
    {
        mEngine.reset();
        mLogs.reset();
        std::error_code ignored;
        std::filesystem::remove_all(mDataDir, ignored);
    }

    /// A new engine on the same data folder (memory preferences start empty; asset files are kept).
    void Rebuild()
    {
        auto files = std::make_unique<engine::MemoryFileSystem>();
        if (mFiles != nullptr)
        {
            *files = *mFiles;
        }
        mEngine.reset();
        mFiles = files.get();
        auto services = engine::EngineServices::Headless(std::move(files), 1);
        services.mClock = std::make_unique<engine::FixedStepClock>(FrameStep);
        auto device = std::make_unique<engine::FixedDevice>();
        mDevice = device.get();
        services.mDevice = std::move(device);
        services.mDataDir = mDataDir;
        mEngine = std::make_unique<engine::Engine>(std::move(services));
    }

    /// Writes pText to pName in the user data folder (before the reader's first use).
    void WriteDataFile(const std::string& pName, const std::string& pText)
    {
        std::ofstream out(std::filesystem::path(mDataDir) / pName, std::ios::binary | std::ios::trunc);
        out << pText;
    }

    /// The engine of the running test.
    engine::Engine& GetEngine() { return *mEngine; }
    /// The engine's device (the clock, the recorded vibrations).
    engine::FixedDevice& Device() { return *mDevice; }
    /// Asset files the engine reads; add before first load.
    engine::MemoryFileSystem& Files() { return *mFiles; }
    /// Every log line since the test started or the last Clear().
    engine::LogCapture& Logs() { return *mLogs; }
    /// The user data folder.
    const std::string& DataDir() const { return mDataDir; }
    /// Runs pFrames frames.
    void StepFrames(long pFrames) { mEngine->RunFrames(pFrames); }

    /// The publisher int preference pKey as stored (with its prefix).
    std::optional<int> PrefInt(const std::string& pKey) const
    {
        return mEngine->GetPreferences().GetInt("Ravlo_" + pKey);
    }
    /// The publisher text preference pKey as stored (with its prefix).
    std::optional<std::string> PrefString(const std::string& pKey) const
    {
        return mEngine->GetPreferences().GetString("Ravlo_" + pKey);
    }

private:
    std::unique_ptr<engine::LogCapture> mLogs;
    std::string mDataDir;
    engine::MemoryFileSystem* mFiles = nullptr; // owned by the engine
    engine::FixedDevice* mDevice = nullptr;     // owned by the engine
    std::unique_ptr<engine::Engine> mEngine;
};

} // namespace publisher_testing
