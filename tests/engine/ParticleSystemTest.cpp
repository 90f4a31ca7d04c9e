// Particle systems headless: playing state and time on scaled frames, runs that end or loop, and Play and
// Stop through an effect's hierarchy.

#include "engine/render/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

using namespace engine;

// A quarter of a second a frame keeps the sums of frame times exact.
constexpr float kStep = 0.25f;

// Steps frames of kStep seconds, so a test can name the exact time a system has reached: four
// frames make one second at normal time scale.
class ParticleSystemTest : public testing_support::HeadlessFixture
{
protected:
    ParticleSystemTest() : HeadlessFixture(testing_support::TestEngineOptions{.mStep = kStep}) {}

    /// A system configured before it wakes, as a prefab's would be.
    ParticleSystem& NewSystem(float pDuration, bool pLoop, bool pPlayOnAwake, Transform* pParent = nullptr)
    {
        // With a parent the object joins that effect's hierarchy, which Play and Stop can walk;
        // without one it is an effect of its own.
        GameObject* object = pParent != nullptr ? GameObject::Create("Part", *pParent) : NewObject("Effect");
        // Inactive while being set up, because mPlayOnAwake counts at waking. Its default is true,
        // so a system added to an active object would start before the caller's value arrived.
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->mDuration = pDuration;
        system->mLoop = pLoop;
        system->mPlayOnAwake = pPlayOnAwake;
        // The system wakes here, with all three fields in place; one that plays on awake is
        // already playing when this returns.
        object->SetActive(true);
        return *system;
    }
};

TEST_F(ParticleSystemTest, PlaysOnAwakeOnlyWhenAskedTo)
{
    ParticleSystem& automatic = NewSystem(5.0f, false, true);
    ParticleSystem& manual = NewSystem(5.0f, false, false);
    EXPECT_TRUE(automatic.IsPlaying());
    EXPECT_FALSE(manual.IsPlaying());
    StepFrames(2);
    EXPECT_FLOAT_EQ(automatic.Time(), 2 * kStep);
    EXPECT_FALSE(manual.IsPlaying());
    EXPECT_FLOAT_EQ(manual.Time(), 0.0f);

    // The frames that passed while it was stopped do not count: Play starts from 0 and one frame
    // brings it to 0.25.
    manual.Play();
    StepFrames(1);
    EXPECT_TRUE(manual.IsPlaying());
    EXPECT_FLOAT_EQ(manual.Time(), kStep);
}

TEST_F(ParticleSystemTest, ARunEndsAtItsDurationUnlessItLoops)
{
    struct RunCase
    {
        float mDuration;
        bool mLoop;
        int mFrames;
        bool mPlaying;
        float mTime;
    };
    // The end is checked after the frame's time is added, and the time is not cut back to the
    // duration: a duration of 0 still ends at 0.25. With 0.5, the second frame reaches the end and
    // the third adds nothing. A loop's time is not wrapped either, so 13 frames give 3.25.
    const RunCase cases[] = {
        {1.0f, false, 3, true, 0.75f},  // not there yet
        {1.0f, false, 4, false, 1.0f},  // reached: stopped where it got to
        {1.0f, false, 10, false, 1.0f}, // and stays stopped
        {0.5f, false, 3, false, 0.5f},  //
        {1.0f, true, 4, true, 1.0f},    // a loop goes on past its duration
        {1.0f, true, 13, true, 3.25f},  //
        {0.0f, false, 1, false, 0.25f}, // nothing to play: over after the first frame
    };
    for (const RunCase& c : cases)
    {
        ParticleSystem& system = NewSystem(c.mDuration, c.mLoop, true);
        StepFrames(c.mFrames);
        EXPECT_EQ(system.IsPlaying(), c.mPlaying) << c.mDuration << " loop " << c.mLoop << " " << c.mFrames;
        EXPECT_FLOAT_EQ(system.Time(), c.mTime) << c.mDuration << " loop " << c.mLoop << " " << c.mFrames;
        // Destroy is deferred, so a frame is stepped to finish it before the next row makes its
        // own system.
        Object::Destroy(&system.GetGameObject());
        StepFrames(1);
    }
}

// Play leaves a running system alone and rewinds a stopped one to 0. Stop keeps the time, so the
// rewind belongs to Play.
TEST_F(ParticleSystemTest, PlayRestartsOnlyAStoppedSystem)
{
    ParticleSystem& system = NewSystem(10.0f, false, true);
    StepFrames(4);
    system.Play();
    EXPECT_FLOAT_EQ(system.Time(), 1.0f); // already playing: goes on
    system.Stop();
    StepFrames(2);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FLOAT_EQ(system.Time(), 1.0f); // stopped where it was
    system.Play();
    EXPECT_FLOAT_EQ(system.Time(), 0.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(system.Time(), kStep);
}

// Time adds up from scaled frames: 2 at full scale give 0.5, 20 at zero give nothing, 4 at half
// give 4 * 0.125 = 0.5. From 1.0, three full frames reach 1.75 and the fourth reaches the duration
// of 2.
TEST_F(ParticleSystemTest, APausedGameFreezesTheEffect)
{
    ParticleSystem& system = NewSystem(2.0f, false, true);
    StepFrames(2);
    Time::SetTimeScale(0.0f);
    StepFrames(20);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_FLOAT_EQ(system.Time(), 2 * kStep);
    Time::SetTimeScale(0.5f);
    StepFrames(4);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_FLOAT_EQ(system.Time(), 2 * kStep + 4 * kStep * 0.5f);
    Time::SetTimeScale(1.0f);
    StepFrames(3);
    EXPECT_TRUE(system.IsPlaying());
    StepFrames(1);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FLOAT_EQ(system.Time(), 2.0f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheWholeEffectWhenAsked)
{
    // root
    //  +- child
    //  |   +- grandchild (its object inactive)
    //  +- second child
    ParticleSystem& root = NewSystem(10.0f, false, false);
    ParticleSystem& child = NewSystem(10.0f, false, false, &root.GetTransform());
    ParticleSystem& grandchild = NewSystem(10.0f, false, false, &child.GetTransform());
    ParticleSystem& second = NewSystem(10.0f, false, false, &root.GetTransform());
    // Deactivated after it has woken and before any Play, so the calls below have to reach a
    // system whose object is inactive.
    grandchild.GetGameObject().SetActive(false);
    std::array<ParticleSystem*, 4> all{&root, &child, &grandchild, &second};

    enum Call
    {
        kPlay,
        kStop
    };
    struct CallCase
    {
        ParticleSystem* mTarget;
        Call mCall;
        bool mWithChildren;
        std::array<bool, 4> mPlaying; // root, child, grandchild, second afterwards
    };
    // Rows run in order on the same four systems, each starting from the state the row before it
    // left, so they cannot be reordered. The sixth stops a child that is already stopped and still
    // has to reach the playing grandchild below it.
    const CallCase cases[] = {
        {&root, kPlay, false, {true, false, false, false}},
        {&root, kStop, false, {false, false, false, false}},
        {&child, kPlay, true, {false, true, true, false}},
        {&root, kPlay, true, {true, true, true, true}},
        {&child, kStop, false, {true, false, true, true}},
        {&child, kStop, true, {true, false, false, true}},
        {&root, kStop, true, {false, false, false, false}},
    };
    int index = 0;
    for (const CallCase& c : cases)
    {
        if (c.mCall == kPlay)
        {
            c.mTarget->Play(c.mWithChildren);
        }
        else
        {
            c.mTarget->Stop(c.mWithChildren);
        }
        for (std::size_t i = 0; i < all.size(); ++i)
        {
            // All four systems are checked after each call, so one that spills over to a parent or
            // sibling shows up too.
            EXPECT_EQ(all[i]->IsPlaying(), c.mPlaying[i]) << "call " << index << ", system " << i;
        }
        ++index;
    }

    // The default reaches the children, and only active systems' time runs.
    root.Play();
    StepFrames(2);
    EXPECT_TRUE(grandchild.IsPlaying());
    EXPECT_FLOAT_EQ(grandchild.Time(), 0.0f);
    EXPECT_FLOAT_EQ(child.Time(), 2 * kStep);
    // The playing state lasted while the object was inactive, so time starts to run without
    // another Play.
    grandchild.GetGameObject().SetActive(true);
    StepFrames(1);
    EXPECT_FLOAT_EQ(grandchild.Time(), kStep);
}

TEST_F(ParticleSystemTest, CopiesFromAPrefabTakeTheFieldsAndPlayOnAwake)
{
    // The prefab below names its component type with this same text.
    EXPECT_TRUE(ComponentRegistry::IsRegistered("ParticleSystem"));
    Files().Add("Resources/Prefabs/Sparks.json",
                R"({"name": "Sparks", "components": [{"type": "ParticleSystem",
        "mDuration": 0.5, "mLoop": false, "mPlayOnAwake": true, "mColor": "#FF8000FF", "mStartSize": 0.1,
        "mRate": 40, "mSpeed": 3}]})");
    Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Sparks");
    ASSERT_TRUE(prefab);
    EXPECT_FALSE(prefab->GetComponent<ParticleSystem>()->IsPlaying()); // a template never wakes

    GameObject* copy = Instantiate(*prefab);
    ASSERT_NE(copy, nullptr);
    const auto* system = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->mDuration, 0.5f);
    EXPECT_FALSE(system->mLoop);
    // Each pair of hex digits is a channel divided by 255: 80 is 128, giving 128 / 255.
    EXPECT_EQ(system->mColor, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(system->mStartSize, 0.1f);
    EXPECT_FLOAT_EQ(system->mRate, 40.0f);
    EXPECT_FLOAT_EQ(system->mSpeed, 3.0f);
    EXPECT_TRUE(system->IsPlaying());
    // Two frames of 0.25 cover the 0.5 duration read from the file, and mLoop is false, so the
    // copy's run is over.
    StepFrames(2);
    EXPECT_FALSE(system->IsPlaying());

    // Defaults of a system no file configured.
    const auto& fresh = *NewObject("Fresh")->AddComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(fresh.mDuration, 1.0f);
    EXPECT_FALSE(fresh.mLoop);
    EXPECT_TRUE(fresh.mPlayOnAwake);
    EXPECT_EQ(fresh.mColor, Color::White());
    EXPECT_FLOAT_EQ(fresh.mStartSize, 0.3f);
    EXPECT_FLOAT_EQ(fresh.mRate, 20.0f);
    EXPECT_FLOAT_EQ(fresh.mSpeed, 1.0f);
}

} // namespace
