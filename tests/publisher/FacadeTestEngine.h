#pragma once
/// A fixture for the ad facade, pacing, online parameter and vibration tests: a fresh headless engine per
/// test with a fixed step of 0.25 s (exact in binary, so clock comparisons are exact), a fixed device and
/// its own temporary user data folder, where remote_config.json can be written.

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/device/Device.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/ComponentRegistry.h"
#include "storage/PlayerDataEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace facade_testing
{

class FacadeTestEngine : public ::testing::Test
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
        std::string pattern = (std::filesystem::temp_directory_path() / "fortdig_facade_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mDataDir = pattern;
        Rebuild();
    }

    /// Clears the player data hooks, ends the engine and removes the folder.
    void TearDown() override
    {
        game::PlayerDataEvents::Current() = game::PlayerDataEvents{};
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

    /// The engine of the running test.
    engine::Engine& GetEngine() { return *mEngine; }
    /// The engine's device (the clock, the recorded vibrations).
    engine::FixedDevice& Device() { return *mDevice; }
    /// Asset files the engine reads; add before first load.
    engine::MemoryFileSystem& Files() { return *mFiles; }
    /// Every log line since the test started or the last Clear().
    engine::LogCapture& Logs() { return *mLogs; }
    /// Runs pFrames frames.
    void StepFrames(long pFrames) { mEngine->RunFrames(pFrames); }
    /// Runs frames until pSeconds of game clock (at time scale 1) have passed.
    void StepSeconds(float pSeconds) { StepFrames(static_cast<long>(pSeconds / FrameStep)); }

    /// Replaces the remote values; each version gets its own modification time so the plug-in sees it.
    void WriteRemote(const nlohmann::json& pValues)
    {
        const std::filesystem::path path = std::filesystem::path(mDataDir) / "remote_config.json";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << pValues.dump();
        }
        ++mRemoteVersion;
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() +
                                                   std::chrono::seconds(mRemoteVersion));
    }
    /// Removes every remote value.
    void RemoveRemote()
    {
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(mDataDir) / "remote_config.json", ignored);
    }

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
    int mRemoteVersion = 0;
};

} // namespace facade_testing
