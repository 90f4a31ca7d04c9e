// The window's mouse, as the system delivers it, drives the game: a drag from the blue fort to the red
// fort of level 1 digs a road.

#include "tests/window/WindowFixture.h"

#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/roads/Road.h"
#include "engine/input/Input.h"

using namespace engine;
using namespace window_testing;

namespace
{

class WindowPointerTest : public WindowFixture
{
protected:
    static game::FortBase* FortOf(game::FortCamp pCamp)
    {
        for (const Handle<game::FortBase>& fort : game::MapManager::Instance()->FortList())
        {
            if (fort && fort->Camp() == pCamp)
            {
                return fort.Get();
            }
        }
        return nullptr;
    }
};

TEST_F(WindowPointerTest, ADragFromTheBlueFortToTheRedFortDigsARoad)
{
    StartGame(5);
    StartLevel(1);
    // The match gives the player control once its start has played.
    Step(120, false);
    ASSERT_NE(game::MapManager::Instance(), nullptr);
    game::FortBase* blue = FortOf(game::FortCamp::Blue);
    game::FortBase* red = FortOf(game::FortCamp::Red);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(red, nullptr);
    ASSERT_TRUE(game::MapManager::Instance()->mRoadList.empty());
    const Vector2 from = ScreenOf(blue->GetTransform().Position());
    const Vector2 to = ScreenOf(red->GetTransform().Position());

    Input().PushMouse(PointerQueue::Kind::Press, from);
    Step(1);
    EXPECT_TRUE(engine::Input::PointerHeld());
    EXPECT_NEAR(engine::Input::PointerPosition().x, from.x, 1.0f);
    EXPECT_NEAR(engine::Input::PointerPosition().y, from.y, 1.0f);
    constexpr int kMoves = 40;
    for (int i = 1; i <= kMoves; ++i)
    {
        Input().PushMouse(PointerQueue::Kind::Move, glm::mix(from, to, static_cast<float>(i) / kMoves));
        Step(1, i % 10 == 0);
    }
    Input().PushMouse(PointerQueue::Kind::Release, to);
    Step(1);
    EXPECT_TRUE(engine::Input::PointerReleased());
    Step(5);

    const std::vector<std::shared_ptr<game::Road>>& roads = game::MapManager::Instance()->mRoadList;
    ASSERT_EQ(roads.size(), 1u);
    EXPECT_EQ(roads[0]->mStartFort.Get(), blue);
    EXPECT_EQ(roads[0]->mEndFort.Get(), red);
}

TEST_F(WindowPointerTest, TheRealMouseOfTheDisplayLeavesAPushedPointerAlone)
{
    // Window tests share one display: other tests' windows opening under the real pointer send this
    // window real motion, which must not move the pointer a test pushes between its press and release.
    StartGame(5);
    Step(2, false);
    const Vector2 size = mWindow->WindowSize();
    const Vector2 drawable = mWindow->DrawableSize();

    // First, that moving the real mouse reaches this window at all: while it counts, it moves the
    // pointer. Another test's window over this one can take the motion, so a few places are tried.
    Input().IgnoreRealMouse(false);
    bool reached = false;
    for (int attempt = 0; attempt < 5 && !reached; ++attempt)
    {
        mWindow->Raise();
        Step(1, false);
        const Vector2 before = engine::Input::PointerPosition();
        mWindow->WarpMouse({size.x * (0.3f + 0.1f * static_cast<float>(attempt)), size.y * 0.7f});
        Step(2, false);
        reached = engine::Input::PointerPosition() != before;
    }
    Input().IgnoreRealMouse(true);
    if (!reached)
    {
        GTEST_SKIP() << "the display gave this window none of the real mouse's motion";
    }

    const Vector2 pushed(drawable.x * 0.25f, drawable.y * 0.25f);
    mWindow->Raise();
    Input().PushMouse(PointerQueue::Kind::Press, pushed);
    Step(1, false);
    ASSERT_TRUE(engine::Input::PointerHeld());
    mWindow->WarpMouse({size.x * 0.75f, size.y * 0.5f});
    Step(2, false);
    EXPECT_EQ(engine::Input::PointerPosition(), pushed) << "the real mouse's motion was ignored";
    Input().PushMouse(PointerQueue::Kind::Release, pushed);
    Step(1, false);
    EXPECT_TRUE(engine::Input::PointerReleased());
}

TEST_F(WindowPointerTest, TheEngineScreenIsTheWindowsDrawable)
{
    StartGame(5);
    EXPECT_EQ(GetEngine().ScreenSize(), mWindow->DrawableSize());
    EXPECT_GE(mWindow->DrawableSize().x, 540.0f);
    EXPECT_GE(mWindow->DrawableSize().y, 960.0f);
}

} // namespace
