#pragma once
/// RavloVideoPlace: where a rewarded video was asked for, shown and rewarded.

#include <string>
#include <utility>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer.
class RavloVideoPlace
{
public:
    /// Built by the facade for every rewarded request; the three places are set in this order.
    RavloVideoPlace(std::string clickPlace, std::string showPlace, std::string rewardPlace)
        : ClickPlace(std::move(clickPlace)), ShowPlace(std::move(showPlace)),
          RewardPlace(std::move(rewardPlace))
    {
    }

    /// Where the video was asked for; the one the ad events report.
    std::string ClickPlace;
    /// Where the video was shown.
    std::string ShowPlace;
    /// Where the reward is granted.
    std::string RewardPlace;
};
// NOLINTEND(readability-identifier-naming)

} // namespace game
