// UIToggleSwap: the signs follow the value, every set is announced (changed or not), and a click flips it.

#include "ui/widgets/UIToggleSwap.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/RectTransform.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace game;

namespace
{

// The fixture keeps the two signs and a record of each OnSwitch call, so tests can check how often
// the listener ran as well as the values it got.
class UIToggleSwapTest : public testing_support::HeadlessFixture
{
protected:
    /// A switch with a button and both signs, first activated after it is wired.
    UIToggleSwap& MakeSwitch(bool pWithSigns = true, bool pWithButton = true)
    {
        GameObject* go = NewObject("TglSound");
        go->SetActive(false);
        go->AddComponent<RectTransform>();
        if (pWithButton)
        {
            go->AddComponent<Button>();
        }
        auto* toggle = go->AddComponent<UIToggleSwap>();
        if (pWithSigns)
        {
            mOn = GameObject::Create("SignOn", go->GetTransform());
            mOff = GameObject::Create("SignOff", go->GetTransform());
            toggle->mSignOn = Handle<GameObject>(mOn);
            toggle->mSignOff = Handle<GameObject>(mOff);
        }
        // Assigned before activation, so a report made while the toggle starts up would also land
        // in mHeard and upset the exact comparisons.
        toggle->OnSwitch = [this](bool pIsOn) { mHeard.push_back(pIsOn); };
        go->SetActive(true);
        return *toggle;
    }

    GameObject* mOn = nullptr;
    GameObject* mOff = nullptr;
    std::vector<bool> mHeard;
};

TEST_F(UIToggleSwapTest, EachSetShowsItsSignAndIsHeardEvenWithoutAChange)
{
    UIToggleSwap& toggle = MakeSwitch();
    EXPECT_FALSE(toggle.IsOn());
    // The switch starts off, so only the first, third and fifth sets change the value. Five
    // entries must still be heard, which a toggle that skips equal values would fail.
    const std::vector<bool> sets{true, true, false, false, true};
    for (const bool value : sets)
    {
        SCOPED_TRACE(value);
        toggle.SetIsOn(value);
        EXPECT_EQ(toggle.IsOn(), value);
        EXPECT_EQ(mOn->ActiveSelf(), value);
        // The signs are exclusive: exactly one is active after each set.
        EXPECT_EQ(mOff->ActiveSelf(), !value);
    }
    EXPECT_EQ(mHeard, sets);
}

TEST_F(UIToggleSwapTest, AClickFlipsTheValue)
{
    UIToggleSwap& toggle = MakeSwitch();
    Button& button = *toggle.GetComponent<Button>();
    button.Click();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mOn->ActiveSelf());
    EXPECT_FALSE(mOff->ActiveSelf());
    // The second click has to return to off, which tells flipping from simply switching on. The
    // listener hears true, then false.
    button.Click();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_TRUE(mOff->ActiveSelf());
    EXPECT_EQ(mHeard, (std::vector<bool>{true, false}));
    EXPECT_EQ(button.mOnClick.ListenerCount(), 1u) << "one listener, added once";
}

TEST_F(UIToggleSwapTest, ReassigningTheListenerReplacesIt)
{
    UIToggleSwap& toggle = MakeSwitch();
    int second = 0;
    // OnSwitch holds a single callback, so assigning it drops the fixture's recorder and mHeard
    // stays empty.
    toggle.OnSwitch = [&second](bool) { ++second; };
    toggle.SetIsOn(true);
    EXPECT_TRUE(mHeard.empty());
    EXPECT_EQ(second, 1);
}

TEST_F(UIToggleSwapTest, SignsAndButtonAreOptional)
{
    // With neither signs nor button the value is still stored and announced, and the missing parts
    // log no error.
    UIToggleSwap& toggle = MakeSwitch(false, false);
    toggle.SetIsOn(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(mHeard, (std::vector<bool>{true}));
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

} // namespace
