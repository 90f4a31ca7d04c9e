#pragma once
/// What the ad layer reports about a rewarded video or an interstitial show.

#include <cstdint>
#include <string_view>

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

/// The value's name as logs and tests write it ("SUCCESS"); "UNKNOWN" for a value outside the enum.
constexpr std::string_view StatusName(RavloVideoStatus pStatus)
{
    switch (pStatus)
    {
    case RavloVideoStatus::SUCCESS:
        return "SUCCESS";
    case RavloVideoStatus::FAIL:
        return "FAIL";
    case RavloVideoStatus::CANCEL:
        return "CANCEL";
    case RavloVideoStatus::SHOW:
        return "SHOW";
    case RavloVideoStatus::CLOSE:
        return "CLOSE";
    }
    return "UNKNOWN";
}

/// The value's name as logs and tests write it ("CLOSE"); "UNKNOWN" for a value outside the enum.
constexpr std::string_view StatusName(RavloIntersitialStatus pStatus)
{
    switch (pStatus)
    {
    case RavloIntersitialStatus::SHOW:
        return "SHOW";
    case RavloIntersitialStatus::FAIL:
        return "FAIL";
    case RavloIntersitialStatus::CLOSE:
        return "CLOSE";
    }
    return "UNKNOWN";
}

} // namespace game
