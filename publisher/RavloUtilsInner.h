#pragma once
/// RavloUtilsInner: the first-day status of this launch and the record of the first launch.

#include "engine/core/Component.h"
#include "publisher/RavloSingleton.h"

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
class RavloUtilsInner : public RavloSingletonComponent<RavloUtilsInner>
{
    ENGINE_COMPONENT(RavloUtilsInner)
public:
    /// Decided once per launch by Check2DaysLogin; read by the ad show counting.
    bool isFirstDayLogin = false;

    /// Called once per launch by the analytics start-up; counts launch days and sends "next_day_login"
    /// on the first launch of the day after the first launch day.
    void Check2DaysLogin();
    /// Called once per launch after Check2DaysLogin; records the first launch time once.
    void SaveFirstLoginTime();
};
// NOLINTEND(readability-identifier-naming)

} // namespace game
