#pragma once
/// What the ad layer reports about a rewarded video or an interstitial show.

#include <cstdint>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
/// Reported to a rewarded video's requester: SHOW, then CLOSE followed at once by SUCCESS or CANCEL; or FAIL.
enum class RavloVideoStatus : std::int32_t
{
    SUCCESS = 0,
    FAIL = 1,
    CANCEL = 2,
    SHOW = 3,
    CLOSE = 4,
};

/// Reported to an interstitial's requester: SHOW then CLOSE, or FAIL.
enum class RavloIntersitialStatus : std::int32_t
{
    SHOW = 0,
    FAIL = 1,
    CLOSE = 2,
};
// NOLINTEND(readability-identifier-naming)

} // namespace game
