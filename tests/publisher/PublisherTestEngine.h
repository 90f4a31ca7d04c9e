#pragma once
/// The publisher tests' base fixture: the headless fixture with a fixed step of 0.25 s (exact in binary,
/// so delays and clock comparisons land on whole frames) and the test's temporary folder as the user data
/// folder for publisher.json, remote_config.json and ad_network.json.

#include "tests/testing/HeadlessFixture.h"

#include <optional>
#include <string>

namespace publisher_testing
{

class PublisherTestEngine : public testing_support::HeadlessFixture
{
protected:
    /// Seconds of one frame.
    static constexpr float kFrameStep = 0.25f;

    /// Every engine of the test runs at kFrameStep on the temporary data folder.
    PublisherTestEngine()
        : HeadlessFixture(testing_support::TestEngineOptions{
              .mStep = kFrameStep, .mDataFolder = testing_support::DataFolder::Temporary})
    {
    }

    /// The publisher int preference pKey as stored (with its prefix).
    std::optional<int> PrefInt(const std::string& pKey)
    {
        return GetEngine().GetPreferences().GetInt("Ravlo_" + pKey);
    }
    /// The publisher text preference pKey as stored (with its prefix).
    std::optional<std::string> PrefString(const std::string& pKey)
    {
        return GetEngine().GetPreferences().GetString("Ravlo_" + pKey);
    }
};

} // namespace publisher_testing
