#pragma once
/// Test support of the publisher utilities, analytics and bridge tests: the headless fixture on a fixed
/// device with a preference store that tells which changes were flushed, optionally on a user data folder.

#include "engine/device/Device.h"
#include "engine/storage/PreferenceStore.h"
#include "publisher/backends/AnalyticsEventStore.h"
#include "tests/testing/HeadlessFixture.h"

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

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
    /// As the interface says, over a store in memory.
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

class PublisherEngineTest : public testing_support::HeadlessFixture
{
protected:
    /// Every engine of the test runs on a device of build "1.2.3" with a new FlushTrackingPreferences.
    PublisherEngineTest()
        : HeadlessFixture(testing_support::TestEngineOptions{
              .mBuild = "1.2.3",
              .mPreferences = [] { return std::make_unique<FlushTrackingPreferences>(); },
          })
    {
    }

    /// Replaces the engine with one on the test's temporary data folder; other options stay.
    void StartOnDataFolder()
    {
        testing_support::TestEngineOptions options = Options();
        options.mDataFolder = testing_support::DataFolder::Temporary;
        Restart(std::move(options));
    }

    /// Every event the analytics stand-ins stored, in order.
    std::vector<game::AnalyticsEvent> Events() const { return game::AnalyticsEventStore::Current().Events(); }
    /// The running engine's preference store.
    FlushTrackingPreferences& Preferences()
    {
        return static_cast<FlushTrackingPreferences&>(GetEngine().GetPreferences());
    }
};

} // namespace publisher_testing
