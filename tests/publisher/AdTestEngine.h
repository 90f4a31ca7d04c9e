#pragma once
/// A fixture for the ad manager, adapter, hub and local ad network tests: the publisher base fixture plus
/// access to the ad layer and to what the analytics stand-ins received.

#include "publisher/RavloAdManager.h"
#include "publisher/RavloUtilsInner.h"
#include "publisher/backends/AnalyticsEventStore.h"
#include "publisher/backends/LocalAdNetwork.h"
#include "tests/publisher/PublisherTestEngine.h"

#include <string>
#include <vector>

namespace ad_testing
{

class AdTestEngine : public publisher_testing::PublisherTestEngine
{
protected:
    game::LocalAdNetwork& Network() { return game::LocalAdNetwork::Instance(); }
    game::RavloAdManager& Manager() { return game::RavloAdManager::Instance(); }
    bool AudioPaused() { return GetEngine().GetAudio().IsPaused(); }

    /// Names of the events one analytics service received, in order.
    std::vector<std::string> EventNames(const char* pService) const
    {
        std::vector<std::string> names;
        for (const game::AnalyticsEvent& event : Events(pService))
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
    int LogIndex(const std::string& pFragment, int pFrom = 0)
    {
        const auto& lines = Logs().Lines();
        for (int i = pFrom; i < static_cast<int>(lines.size()); ++i)
        {
            if (lines[static_cast<std::size_t>(i)].mText.find(pFragment) != std::string::npos)
            {
                return i;
            }
        }
        return -1;
    }
};

} // namespace ad_testing
