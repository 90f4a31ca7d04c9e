#pragma once
/// A fixture for the ad manager, adapter, hub and local ad network tests: a fresh headless engine per test
/// with a fixed step of 0.25 s (exact in binary, so the network's delays land on whole frames), a fixed
/// device and its own temporary user data folder for publisher.json and ad_network.json.

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/device/Device.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/ComponentRegistry.h"
#include "publisher/RavloAdManager.h"
#include "publisher/RavloUtilsInner.h"
#include "publisher/backends/AnalyticsEventStore.h"
#include "publisher/backends/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ad_testing
{

class AdTestEngine : public ::testing::Test
{
protected:
    static constexpr float kStep = 0.25f;

    void SetUp() override
    {
        mLogs = std::make_unique<engine::LogCapture>();
        engine::Debug::SetConsoleEnabled(false);
        engine::RegisterEngineComponents();
        std::string pattern = (std::filesystem::temp_directory_path() / "fortdig_ads_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mDataDir = pattern;
        Rebuild();
    }

    void TearDown() override
    {
        mEngine.reset();
        mLogs.reset();
        std::error_code ignored;
        std::filesystem::remove_all(mDataDir, ignored);
    }

    /// A new engine on the same data folder (preferences start empty).
    void Rebuild()
    {
        mEngine.reset();
        auto services = engine::EngineServices::Headless(std::make_unique<engine::MemoryFileSystem>(), 1);
        services.mClock = std::make_unique<engine::FixedStepClock>(kStep);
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

    engine::Engine& GetEngine() { return *mEngine; }
    engine::FixedDevice& Device() { return *mDevice; }
    engine::LogCapture& Logs() { return *mLogs; }
    game::LocalAdNetwork& Network() { return game::LocalAdNetwork::Instance(); }
    game::RavloAdManager& Manager() { return game::RavloAdManager::Instance(); }
    bool AudioPaused() { return mEngine->GetAudio().IsPaused(); }

    void StepFrames(long pFrames) { mEngine->RunFrames(pFrames); }
    /// Runs the frames of pSeconds of unscaled time.
    void StepSeconds(float pSeconds) { StepFrames(std::lround(pSeconds / kStep)); }

    /// Names of the events one analytics service received, in order.
    std::vector<std::string> EventNames(const char* pService) const
    {
        std::vector<std::string> names;
        for (const game::AnalyticsEvent& event : game::AnalyticsEventStore::Current().EventsOf(pService))
        {
            names.push_back(event.mName);
        }
        return names;
    }
    /// Events one analytics service received, in order.
    std::vector<game::AnalyticsEvent> Events(const char* pService) const
    {
        return game::AnalyticsEventStore::Current().EventsOf(pService);
    }
    /// Index of the first log line containing pFragment at or after pFrom; -1 when none.
    int LogIndex(const std::string& pFragment, int pFrom = 0) const
    {
        const auto& lines = mLogs->Lines();
        for (int i = pFrom; i < static_cast<int>(lines.size()); ++i)
        {
            if (lines[static_cast<std::size_t>(i)].mText.find(pFragment) != std::string::npos)
            {
                return i;
            }
        }
        return -1;
    }

    /// The publisher int preference pKey as stored (with its prefix).
    std::optional<int> PrefInt(const std::string& pKey) const
    {
        return mEngine->GetPreferences().GetInt("Ravlo_" + pKey);
    }

private:
    std::unique_ptr<engine::LogCapture> mLogs;
    std::string mDataDir;
    engine::FixedDevice* mDevice = nullptr; // owned by the engine
    std::unique_ptr<engine::Engine> mEngine;
};

} // namespace ad_testing
