// The battle folder's component types can be created by name once registered.

#include "battle/BattleRegistration.h"
#include "battle/timers/TimerManager.h"
#include "engine/resources/ComponentRegistry.h"

#include <gtest/gtest.h>

namespace
{

TEST(BattleRegistrationTest, TimerManagerIsCreatableByName)
{
    game::RegisterBattleComponents();
    game::RegisterBattleComponents();
    EXPECT_TRUE(engine::ComponentRegistry::IsRegistered("TimerManager"));
    const auto component = engine::ComponentRegistry::Create("TimerManager");
    ASSERT_NE(component, nullptr);
    EXPECT_NE(dynamic_cast<game::TimerManager*>(component.get()), nullptr);
}

} // namespace
