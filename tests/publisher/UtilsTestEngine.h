#pragma once
/// Test support of the publisher utilities, analytics and bridge tests: an engine per test on a fixed device
/// and a preference store that tells which changes were flushed, optionally with a user data folder.

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/ComponentRegistry.h"
#include "publisher/backends/AnalyticsEventStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace publisher_testing
{

/// A preference store in memory that records which keys were set and which still wait for a flush.
class FlushTrackingPreferences final : public engine::IPreferenceStore
{
public:
    /// As the interface says, over a store in memory.
    std::optional<int> GetInt(std::string_view pKey) const override { return mLive.GetInt(pKey); }
    /// As the interface says, over a store in memory.
    std::optional<float> GetFloat(std::string_view pKey) const override { return mLive.GetFloat(pKey); }
    std::optional<std::string> GetString(std::string_view pKey) const override
    {
        return mLive.GetString(pKey);
    }
    /// As the interface says, over a store in memory; marks pKey as waiting for a flush.
    void SetInt(std::string_view pKey, int pValue) override
    {
        mLive.SetInt(pKey, pValue);
        Touch(pKey);
    }
    /// As the interface says, over a store in memory; marks pKey as waiting for a flush.
    void SetFloat(std::string_view pKey, float pValue) override
    {
        mLive.SetFloat(pKey, pValue);
        Touch(pKey);
    }
    /// As the interface says, over a store in memory; marks pKey as waiting for a flush.
    void SetString(std::string_view pKey, std::string pValue) override
    {
        mLive.SetString(pKey, std::move(pValue));
        Touch(pKey);
    }
    /// As the interface says, over a store in memory.
    bool HasKey(std::string_view pKey) const override { return mLive.HasKey(pKey); }
    /// As the interface says, over a store in memory; marks pKey as waiting for a flush.
    void DeleteKey(std::string_view pKey) override
    {
        mLive.DeleteKey(pKey);
        Touch(pKey);
    }
    /// As the interface says, over a store in memory; nothing waits afterwards.
    bool Flush() override
    {
        mPending.clear();
        return mLive.Flush();
    }

    /// Every key ever set.
    const std::set<std::string>& Keys() const { return mKeys; }
    /// Keys changed since the last flush.
    const std::set<std::string>& Pending() const { return mPending; }

private:
    void Touch(std::string_view pKey)
    {
        mKeys.emplace(pKey);
        mPending.emplace(pKey);
    }

    engine::MemoryPreferenceStore mLive;
    std::set<std::string> mKeys;
    std::set<std::string> mPending;
};

/// Local date and time from its parts.
inline engine::LocalTime At(int pYear, unsigned pMonth, unsigned pDay, int pHour = 0, int pMinute = 0,
                            int pSecond = 0)
{
    return engine::LocalTime{std::chrono::local_days{std::chrono::year{pYear} / pMonth / pDay}} +
           std::chrono::hours{pHour} + std::chrono::minutes{pMinute} + std::chrono::seconds{pSecond};
}

class PublisherEngineTest : public ::testing::Test
{
protected:
    /// As the interface says, over a store in memory; marks pKey as waiting for a flush.
    void SetUp() override
    {
        mLogs = std::make_unique<engine::LogCapture>();
        engine::Debug::SetConsoleEnabled(false);
        engine::RegisterEngineComponents();
        Build("");
    }

    /// As the interface says, over a store in memory.
    void TearDown() override
    {
        mEngine.reset();
        mLogs.reset();
        if (!mTempDir.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(mTempDir, ignored);
        }
    }

    /// Replaces the engine with one on pDataDir ("" keeps nothing on disk) and a fixed step of pStep seconds.
    void Build(const std::string& pDataDir, float pStep = 1.0f / 60.0f, std::string pLanguage = "en")
    {
        mEngine.reset();
        auto services = engine::EngineServices::Headless(std::make_unique<engine::MemoryFileSystem>(), 1);
        auto device = std::make_unique<engine::FixedDevice>(std::move(pLanguage), "1.2.3");
        mDevice = device.get();
        services.mDevice = std::move(device);
        auto preferences = std::make_unique<FlushTrackingPreferences>();
        mPreferences = preferences.get();
        services.mPreferences = std::move(preferences);
        services.mClock = std::make_unique<engine::FixedStepClock>(pStep);
        services.mDataDir = pDataDir;
        mEngine = std::make_unique<engine::Engine>(std::move(services));
    }

    /// A fresh folder for this test, removed after it.
    const std::string& TempDir()
    {
        if (mTempDir.empty())
        {
            static std::atomic<int> counter{0};
            mTempDir = (std::filesystem::temp_directory_path() /
                        ("fortdig-publisher-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                           .string();
            std::filesystem::remove_all(mTempDir);
            std::filesystem::create_directories(mTempDir);
        }
        return mTempDir;
    }

    /// Writes pText to pName in the test's folder.
    void WriteFile(const std::string& pName, const std::string& pText)
    {
        std::ofstream out(std::filesystem::path(TempDir()) / pName, std::ios::binary | std::ios::trunc);
        out << pText;
    }

    std::vector<game::AnalyticsEvent> Events() const { return game::AnalyticsEventStore::Current().Events(); }

    engine::Engine& GetEngine() { return *mEngine; }
    engine::FixedDevice& Device() { return *mDevice; }
    FlushTrackingPreferences& Preferences() { return *mPreferences; }
    engine::LogCapture& Logs() { return *mLogs; }

private:
    std::unique_ptr<engine::LogCapture> mLogs;
    std::unique_ptr<engine::Engine> mEngine;
    engine::FixedDevice* mDevice = nullptr;           // owned by the engine
    FlushTrackingPreferences* mPreferences = nullptr; // owned by the engine
    std::string mTempDir;
};

} // namespace publisher_testing
