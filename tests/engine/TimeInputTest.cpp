/*
 * Steps the engine a fixed number of frames and checks its clocks and the scripted input that
 * components see. The pointer tests install a script, add a PointerProbe and then step; the probe
 * turns each frame's state into one string, and the whole list is compared. The script parser is
 * tested separately without the engine fixture, through its events and error texts.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/input/ScriptedInput.h"

#include <gmock/gmock.h>

using namespace engine;

namespace
{

class TimeInputTest : public testing_support::HeadlessFixture
{
};

TEST_F(TimeInputTest, ScaledAndUnscaledClocks)
{
    UseStep(0.25f);
    StepFrames(2);
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.5);
    // A zero scale stops scaled time but not the frames: after four steps of 0.25 the scaled clock
    // stays at 0.5 and the unscaled one reaches 1.0.
    Time::SetTimeScale(0.0f);
    StepFrames(2);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.5);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.0);
    Time::SetTimeScale(2.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    // A negative scale is limited to 0, so scaled time cannot run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    Time::SetTargetFrameRate(60);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
}

/// Writes down the pointer state it sees every frame.
class PointerProbe : public Component
{
    ENGINE_COMPONENT(PointerProbe)
public:
    void Update() override
    {
        // Builds "frame:flags@x", as in "2:PH@10". A press frame shows both P and H, a release
        // frame only R.
        std::string s = std::to_string(Time::FrameCount()) + ":";
        s += Input::PointerPressed() ? "P" : "";
        s += Input::PointerHeld() ? "H" : "";
        s += Input::PointerReleased() ? "R" : "";
        s += '@';
        // The cast drops the fraction, which keeps the expected strings free of decimals.
        s += std::to_string(static_cast<int>(Input::PointerPosition().x));
        s += Input::GetKeyDown(KeyCode::Space) ? "+space" : "";
        mSeen.push_back(s);
    }
    std::vector<std::string> mSeen;
};

TEST_F(TimeInputTest, ScriptedPointerPressHoldMoveRelease)
{
    // Each event names its frame first. The position lasts until the next event, so frame 5 still
    // reports x = 30 after the release.
    UseInput(
        ScriptedInput().Press(2, {10, 5}).Move(3, {20, 5}).Release(4, {30, 5}).KeyDown(5, KeyCode::Space));
    auto* probe = NewObject("Probe")->AddComponent<PointerProbe>();
    StepFrames(5);
    // Frame 1 is the probe's Start frame, so its first Update is frame 2... Start runs before Update in the
    // same frame, so every frame from 1 is seen.
    EXPECT_THAT(probe->mSeen, testing::ElementsAre("1:@0", "2:PH@10", "3:H@20", "4:R@30", "5:@30+space"));
}

TEST_F(TimeInputTest, DragMovesEveryFrame)
{
    // Frame 1 presses, frame 5 releases, and the four steps between them divide the distance
    // evenly: 40 / 4 = 10 per frame.
    UseInput(ScriptedInput().Drag(1, 5, {0, 0}, {40, 0}));
    auto* probe = NewObject("Probe")->AddComponent<PointerProbe>();
    StepFrames(5);
    EXPECT_THAT(probe->mSeen, testing::ElementsAre("1:PH@0", "2:H@10", "3:H@20", "4:H@30", "5:R@40"));
}

TEST(ScriptedInputParse, ReadsEventsAndReportsTheBadLine)
{
    std::string error;
    auto script = ScriptedInput::Parse(
        "# a drag\n3 press 10 20\n4 move 11.5 20\n5 release 12 20\n6 keydown space\n", error);
    ASSERT_TRUE(script.has_value()) << error;
    // The "#" line gives no event, so index 1 is the move.
    ASSERT_EQ(script->Events().size(), 4u);
    EXPECT_EQ(script->Events()[1].mPoint, Vector2(11.5f, 20.0f));

    // Blank lines count towards the reported line number, frame 0 is refused because frames start
    // at 1, and "nan" is not accepted as a coordinate.
    const std::pair<const char*, const char*> bad[] = {
        {"1 press 10\n", "line 1: press needs exactly two numbers X Y"},
        {"\n0 press 1 1\n", "line 2: expected a frame number"},
        {"2 jump 1 1\n", "line 1: unknown action \"jump\""},
        {"2 keydown tab\n", "line 1: unknown key \"tab\""},
        {"2 press 1 nan\n", "line 1: press needs exactly two numbers"},
    };
    for (const auto& [text, message] : bad)
    {
        std::string why;
        EXPECT_FALSE(ScriptedInput::Parse(text, why).has_value()) << text;
        EXPECT_THAT(why, testing::HasSubstr(message)) << text;
    }
}

} // namespace
