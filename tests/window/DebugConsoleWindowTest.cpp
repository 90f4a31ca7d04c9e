// The debug console in a real window: F1 shows it over the home screen, its button works with the window's
// mouse, and presses or touches on it do not reach the game.

#include "tests/window/WindowFixture.h"

#include "engine/backends/DebugConsole.h"
#include "engine/backends/FontLookup.h"
#include "engine/input/Input.h"
#include "game/debug/DebugOptions.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"

#include <cstdlib>

using namespace engine;
using namespace window_testing;

namespace
{

class DebugConsoleWindowTest : public WindowFixture
{
protected:
    void TearDown() override
    {
        mConsole.reset();
        WindowFixture::TearDown();
    }

    /// Starts the game at home with the console attached (closed).
    void StartWithConsole()
    {
        StartGame(3);
        game::DebugOptions::OnStartup();
        std::string error;
        mConsole = DebugConsole::Create(mWindow, error);
        ASSERT_TRUE(mConsole) << error;
        DebugConsole::Attach(mConsole, Renderer(), Input());
        Step(2);
    }

    /// Presses and releases pKey, as the keyboard does, in one frame.
    void Tap(KeyCode pKey)
    {
        Input().PushKey(pKey, true);
        Input().PushKey(pKey, false);
        Step(1);
    }

    /// Moves to pAt, presses and releases there, a frame each; whether the game saw the press.
    bool Click(Vector2 pAt)
    {
        Input().PushMouse(PointerQueue::Kind::Move, pAt);
        Step(1);
        Input().PushMouse(PointerQueue::Kind::Press, pAt);
        Step(1);
        const bool seen = engine::Input::PointerPressed();
        Input().PushMouse(PointerQueue::Kind::Release, pAt);
        Step(1);
        // A button fires as it is drawn on release; the game hears it at the next input stage.
        Step(1);
        return seen;
    }

    /// Puts a finger down at pAt and lifts it, a frame each; whether the game saw the touch.
    bool Touch(Vector2 pAt)
    {
        Input().PushFinger(PointerQueue::Kind::Press, pAt);
        Step(1, false);
        const bool seen = engine::Input::PointerPressed();
        Input().PushFinger(PointerQueue::Kind::Release, pAt);
        Step(1, false);
        return seen;
    }

    std::shared_ptr<DebugConsole> mConsole;
};

/// Pixels of pRect that differ clearly between pA and pB.
int Changed(const Screenshot& pA, const Screenshot& pB, Rect pRect)
{
    int count = 0;
    for (int y = static_cast<int>(pRect.mY); y < static_cast<int>(pRect.mY + pRect.mHeight); ++y)
    {
        for (int x = static_cast<int>(pRect.mX); x < static_cast<int>(pRect.mX + pRect.mWidth); ++x)
        {
            const Color32 a = pA.At(x, y);
            const Color32 b = pB.At(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30)
            {
                ++count;
            }
        }
    }
    return count;
}

TEST_F(DebugConsoleWindowTest, FOneShowsTheConsoleAndClicksOnItStayWithIt)
{
    StartWithConsole();
    ASSERT_FALSE(mConsole->IsOpen());
    const Screenshot closed = Shoot();
    EXPECT_EQ(mConsole->LastRect().mWidth, 0.0f);

    Tap(KeyCode::F1);
    EXPECT_TRUE(mConsole->IsOpen());
    if (FindCjkFont())
    {
        EXPECT_TRUE(mConsole->HasCjkFont()) << "the installed CJK face draws the Chinese names";
    }
    EXPECT_FALSE(engine::Input::GetKeyDown(KeyCode::F1)) << "the console takes its key";
    const Screenshot open = Shoot();
    const Rect rect = mConsole->LastRect();
    ASSERT_GT(rect.mWidth, 100.0f);
    ASSERT_GT(rect.mHeight, 60.0f);
    const int area = static_cast<int>(rect.mWidth) * static_cast<int>(rect.mHeight);
    EXPECT_GT(Changed(closed, open, rect), area / 2) << "the console is drawn where it says it is";
    const Rect below{rect.mX, 0.0f, rect.mWidth, rect.mY - 40.0f};
    EXPECT_LT(Changed(closed, open, below), static_cast<int>(below.mWidth * below.mHeight) / 50)
        << "and nowhere else";

    // The unlock button is the console's last line, at its left edge.
    const std::vector<int> all = game::GameConfig::Instance().AllMonsterSkin;
    EXPECT_FALSE(Click({rect.mX + 30.0f, rect.mY + 18.0f})) << "the game does not see a press on the console";
    EXPECT_EQ(game::PlayerData::Instance().OwnedMonsterSkins(), all);
    EXPECT_EQ(game::PlayerData::Instance().CurMonsterSkin(), all.back());

    EXPECT_TRUE(Click({rect.mX + rect.mWidth * 0.5f, rect.mY - 150.0f}))
        << "a press beside it reaches the game";

    EXPECT_FALSE(Touch({rect.mX + rect.mWidth * 0.5f, rect.mY + rect.mHeight * 0.5f}))
        << "nor a finger on it";
    EXPECT_TRUE(Touch({rect.mX + rect.mWidth * 0.5f, rect.mY - 150.0f}))
        << "a finger beside it reaches the game";

    Tap(KeyCode::Backquote);
    EXPECT_FALSE(mConsole->IsOpen());
    EXPECT_TRUE(Click({rect.mX + 30.0f, rect.mY + 18.0f})) << "a closed console takes nothing";
}

TEST_F(DebugConsoleWindowTest, AConsoleNeverOpenedSetsNothingUp)
{
    // ImGui's back-ends and the 20 MB face wait for the first opening: most runs never open the console.
    StartWithConsole();
    Step(3);
    EXPECT_FALSE(mConsole->IsStarted());
    EXPECT_FALSE(mConsole->HasCjkFont());

    Tap(KeyCode::F1);
    EXPECT_TRUE(mConsole->IsStarted());
    EXPECT_TRUE(mConsole->IsOpen());
    Tap(KeyCode::F1);
    EXPECT_FALSE(mConsole->IsOpen());
    EXPECT_TRUE(mConsole->IsStarted()) << "closing keeps what was set up for the next opening";
}

} // namespace
