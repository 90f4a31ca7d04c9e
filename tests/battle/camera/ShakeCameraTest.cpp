// The camera shake: its beat and length, the request it clears and merges, its one heavy vibration, and
// the time it counts.

#include "battle/camera/ShakeCamera.h"
#include "battle/BattleRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/random/RandomSource.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "publisher/NativeTool.h"
#include "publisher/VibrateType.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace game;

namespace
{

// Half a second of 1/60 s frames.
constexpr long kShakeFrames = 30;
const Rect kFullView{0.0f, 0.0f, 1.0f, 1.0f};

/// Frames 1 to pLast.
std::vector<long> FramesFrom1To(long pLast)
{
    std::vector<long> frames;
    for (long frame = 1; frame <= pLast; ++frame)
    {
        frames.push_back(frame);
    }
    return frames;
}

int HeavyMilliseconds()
{
    return static_cast<int>(NativeTool::DurationMilliseconds(static_cast<int>(VibrateType::Heavy), 1.0f));
}

class ShakeCameraTest : public testing_support::HeadlessFixture
{
protected:
    /// A camera object with a ShakeCamera, as the battle scene has it.
    ShakeCamera& NewShakeCamera()
    {
        GameObject* go = NewObject("Main Camera");
        go->SetTag("MainCamera");
        mCamera = go->AddComponent<Camera>();
        return *go->AddComponent<ShakeCamera>();
    }

    /// The viewport a jump of shake level pLevel gives when the services stream pDraws draws r1 then r2
    /// next.
    static Rect ExpectedJump(RandomSource& pDraws, float pLevel = 3.0f)
    {
        const float r1 = pDraws.Range(0.0f, 1.0f);
        const float r2 = pDraws.Range(0.0f, 1.0f);
        return {0.005f * (pLevel * r1 - 1.0f), 0.005f * (pLevel * r2 - 1.0f), 1.0f, 1.0f};
    }

    /// Steps one frame at a time until the request is cleared; answers the frames run (at most pMax).
    long FramesUntilCleared(long pMax = 600)
    {
        long frames = 0;
        while (ShakeCamera::isshakeCamera() && frames < pMax)
        {
            StepFrames(1);
            ++frames;
        }
        return frames;
    }

    Camera* mCamera = nullptr;
};

TEST_F(ShakeCameraTest, WithoutARequestTheCameraStaysArmedAndLeavesTheViewAlone)
{
    ShakeCamera& shake = NewShakeCamera();
    EXPECT_FLOAT_EQ(shake.shakeLevel, 3.0f);
    EXPECT_FLOAT_EQ(shake.setShakeTime, 0.5f);
    EXPECT_FLOAT_EQ(shake.shakeFps, 45.0f);
    EXPECT_FALSE(ShakeCamera::isshakeCamera());
    shake.shakeFps = 30.0f;
    shake.setShakeTime = 0.75f;
    const Rect designed{0.1f, 0.2f, 0.5f, 0.6f};
    mCamera->mViewportRect = designed;
    RandomSource services = GetEngine().GetServiceRandom();
    RandomSource game = GetEngine().GetRandom();

    StepFrames(20);
    EXPECT_EQ(shake.selfCamera.Get(), mCamera);
    EXPECT_FLOAT_EQ(shake.fps, 30.0f);
    EXPECT_FLOAT_EQ(shake.shakeTime, 0.75f);
    EXPECT_FLOAT_EQ(shake.frameTime, 0.03f);
    EXPECT_FLOAT_EQ(shake.shakeDelta, 0.005f);
    EXPECT_FALSE(shake.mHasVibrated);
    EXPECT_EQ(mCamera->mViewportRect, designed);
    EXPECT_TRUE(Device().Vibrations().empty());
    EXPECT_EQ(GetEngine().GetServiceRandom().NextU64(), services.NextU64()) << "no draw";
    EXPECT_EQ(GetEngine().GetRandom().NextU64(), game.NextU64()) << "no draw";
}

TEST_F(ShakeCameraTest, AShakeJumpsOnItsBeatForHalfASecondThenResetsTheViewAndClearsTheRequest)
{
    NewShakeCamera();
    StepFrames(1);
    RandomSource draws = GetEngine().GetServiceRandom();
    RandomSource game = GetEngine().GetRandom();
    ShakeCamera::isshakeCamera() = true;

    Rect expected = kFullView;
    for (long frame = 1; frame <= kShakeFrames; ++frame)
    {
        SCOPED_TRACE(frame);
        StepFrames(1);
        // frameTime starts at 0.03, over 1/45, so the first frame jumps; then one frame (1/60) stays
        // under 1/45 and two frames pass it: a jump every second frame.
        if (frame % 2 == 1)
        {
            expected = ExpectedJump(draws);
            EXPECT_GE(expected.mX, -0.005f);
            EXPECT_LE(expected.mX, 0.01f);
            EXPECT_GE(expected.mY, -0.005f);
            EXPECT_LE(expected.mY, 0.01f);
        }
        if (frame < kShakeFrames)
        {
            EXPECT_EQ(mCamera->mViewportRect, expected);
            EXPECT_TRUE(ShakeCamera::isshakeCamera());
        }
        EXPECT_EQ(Device().Vibrations(), std::vector<int>{HeavyMilliseconds()})
            << "one heavy vibration, at once";
    }
    EXPECT_EQ(mCamera->mViewportRect, kFullView);
    EXPECT_FALSE(ShakeCamera::isshakeCamera());
    EXPECT_EQ(GetEngine().GetServiceRandom().NextU64(), draws.NextU64()) << "two draws a jump, no more";
    EXPECT_EQ(GetEngine().GetRandom().NextU64(), game.NextU64()) << "the match's stream is not touched";

    StepFrames(30);
    EXPECT_EQ(mCamera->mViewportRect, kFullView);
    EXPECT_EQ(Device().Vibrations().size(), 1u);
}

TEST_F(ShakeCameraTest, RequestsDuringAShakeMergeIntoItWithoutLengtheningIt)
{
    struct Case
    {
        const char* mName;
        std::vector<long> mRequestFrames; // frames of the shake after which a further request is raised
    };
    const Case cases[] = {
        {"a second hit 0.2 s later", {12}},
        {"a hit in the shake's second-to-last frame", {29}},
        {"a hit every frame", FramesFrom1To(kShakeFrames - 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Rebuild();
        NewShakeCamera();
        StepFrames(1);
        ShakeCamera::isshakeCamera() = true;
        long frame = 0;
        while (ShakeCamera::isshakeCamera() && frame < 600)
        {
            StepFrames(1);
            ++frame;
            for (long request : c.mRequestFrames)
            {
                if (request == frame)
                {
                    ShakeCamera::isshakeCamera() = true;
                }
            }
        }
        EXPECT_EQ(frame, kShakeFrames);
        EXPECT_EQ(Device().Vibrations().size(), 1u);
        EXPECT_EQ(mCamera->mViewportRect, kFullView);

        // The next hit, after a frame without one, is a shake of its own with its own vibration.
        StepFrames(1);
        ShakeCamera::isshakeCamera() = true;
        EXPECT_EQ(FramesUntilCleared(), kShakeFrames);
        EXPECT_EQ(Device().Vibrations().size(), 2u);
    }
}

TEST_F(ShakeCameraTest, TheCameraRearmsOnlyInAFrameWithoutARequest)
{
    NewShakeCamera();
    StepFrames(1);
    ShakeCamera::isshakeCamera() = true;
    ASSERT_EQ(FramesUntilCleared(), kShakeFrames);
    RandomSource draws = GetEngine().GetServiceRandom();

    // Raised again before the camera has seen a frame without it: its time is spent, so the request
    // vibrates and is cleared in its first frame without moving the view.
    ShakeCamera::isshakeCamera() = true;
    StepFrames(1);
    EXPECT_FALSE(ShakeCamera::isshakeCamera());
    EXPECT_EQ(mCamera->mViewportRect, kFullView);
    EXPECT_EQ(Device().Vibrations().size(), 2u);
    EXPECT_EQ(GetEngine().GetServiceRandom().NextU64(), draws.NextU64()) << "no jump";

    StepFrames(1);
    ShakeCamera::isshakeCamera() = true;
    EXPECT_EQ(FramesUntilCleared(), kShakeFrames);
    EXPECT_EQ(Device().Vibrations().size(), 3u);
}

TEST_F(ShakeCameraTest, AFrameLongerThanTheShakeVibratesMovesOnceAndResetsInThatFrame)
{
    UseStep(0.6f);
    NewShakeCamera();
    RandomSource draws = GetEngine().GetServiceRandom();
    ShakeCamera::isshakeCamera() = true;

    StepFrames(1);
    EXPECT_FALSE(ShakeCamera::isshakeCamera());
    EXPECT_EQ(mCamera->mViewportRect, kFullView);
    EXPECT_EQ(Device().Vibrations(), std::vector<int>{HeavyMilliseconds()});
    ExpectedJump(draws);
    EXPECT_EQ(GetEngine().GetServiceRandom().NextU64(), draws.NextU64()) << "exactly one jump";
}

TEST_F(ShakeCameraTest, TheShakeCountsScaledTimeSoAPausedGameHoldsIt)
{
    NewShakeCamera();
    StepFrames(1);
    ShakeCamera::isshakeCamera() = true;
    StepFrames(5);
    const Rect held = mCamera->mViewportRect;
    EXPECT_NE(held, kFullView);

    Time::SetTimeScale(0.0f);
    StepFrames(120);
    EXPECT_TRUE(ShakeCamera::isshakeCamera());
    EXPECT_EQ(mCamera->mViewportRect, held) << "no beat without scaled time";

    Time::SetTimeScale(1.0f);
    EXPECT_EQ(FramesUntilCleared(), kShakeFrames - 5);
    EXPECT_EQ(Device().Vibrations().size(), 1u);
}

TEST_F(ShakeCameraTest, WithoutACameraTheShakeStillKeepsTimeAndClearsTheRequest)
{
    ShakeCamera* shake = NewObject("Rig")->AddComponent<ShakeCamera>();
    StepFrames(1);
    EXPECT_FALSE(shake->selfCamera);
    ShakeCamera::isshakeCamera() = true;
    EXPECT_EQ(FramesUntilCleared(), kShakeFrames);
    EXPECT_EQ(Device().Vibrations().size(), 1u);
}

TEST_F(ShakeCameraTest, EachEngineHasItsOwnRequest)
{
    ShakeCamera::isshakeCamera() = true;
    Rebuild();
    EXPECT_FALSE(ShakeCamera::isshakeCamera());
}

TEST_F(ShakeCameraTest, ATemplateSetsTheShakeAndACopyShakesAtItsPace)
{
    RegisterBattleComponents();
    Files().Add("Resources/Prefabs/ShakeRig.json", R"({"name": "ShakeRig", "tag": "MainCamera",
        "components": [{"type": "Camera"},
                       {"type": "ShakeCamera", "shakeLevel": 1, "setShakeTime": 0.26, "shakeFps": 25}]})");
    Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/ShakeRig");
    ASSERT_TRUE(prefab);
    GameObject* rig = Instantiate(*prefab);
    ASSERT_NE(rig, nullptr);
    auto* shake = rig->GetComponent<ShakeCamera>();
    ASSERT_NE(shake, nullptr);
    EXPECT_FLOAT_EQ(shake->shakeLevel, 1.0f);
    EXPECT_FLOAT_EQ(shake->setShakeTime, 0.26f);
    EXPECT_FLOAT_EQ(shake->shakeFps, 25.0f);
    StepFrames(1);
    RandomSource draws = GetEngine().GetServiceRandom();

    ShakeCamera::isshakeCamera() = true;
    // 0.26 s lasts 16 frames (15.6 rounded up); at 25 a second the beat is 0.04 s: frame 1 jumps
    // (0.03 + 1/60), then every third frame (3/60 is over 0.04, 2/60 is not), the last one included.
    std::vector<long> jumps;
    long frame = 0;
    while (ShakeCamera::isshakeCamera() && frame < 600)
    {
        const std::uint64_t before = RandomSource(GetEngine().GetServiceRandom()).NextU64();
        StepFrames(1);
        ++frame;
        if (RandomSource(GetEngine().GetServiceRandom()).NextU64() != before)
        {
            jumps.push_back(frame);
            const Rect expected = ExpectedJump(draws, 1.0f);
            if (ShakeCamera::isshakeCamera())
            {
                // Level 1: the offset lies in -0.005..0.
                EXPECT_EQ(rig->GetComponent<Camera>()->mViewportRect, expected);
                EXPECT_LE(expected.mX, 0.0f);
                EXPECT_LE(expected.mY, 0.0f);
            }
        }
    }
    EXPECT_EQ(frame, 16);
    EXPECT_EQ(jumps, (std::vector<long>{1, 4, 7, 10, 13, 16}));
    EXPECT_EQ(rig->GetComponent<Camera>()->mViewportRect, kFullView);
}

} // namespace
