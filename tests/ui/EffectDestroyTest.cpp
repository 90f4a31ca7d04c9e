// Short-lived effect objects remove themselves a set time after they start, copies included.

#include "tests/testing/HeadlessFixture.h"

#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "ui/UiRegistration.h"
#include "ui/effects/AutoDestroy.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace
{

// A quarter of a second a frame keeps the sums of frame times exact.
constexpr float kStep = 0.25f;

class EffectDestroyTest : public testing_support::HeadlessFixture
{
protected:
    EffectDestroyTest() : HeadlessFixture(testing_support::TestEngineOptions{.mStep = kStep}) {}

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterUiComponents();
        Files().Add("Resources/Prefabs/Effect/HitNumber.json",
                    R"({"name": "HitNumber", "components": [{"type": "AutoDestroy", "Delay": 1.5}],
                        "children": [{"name": "Label"}]})");
        Files().Add("Resources/Prefabs/Effect/Smoke.json",
                    R"({"name": "Smoke", "components": [{"type": "ParticleDestroy"}]})");
    }

    /// Frames that run before an object started in the first frame is gone after pSeconds: the first
    /// frame counts its own time, and a removal due now happens at the end of the frame.
    static long FramesUntilGone(float pSeconds) { return std::max(1L, static_cast<long>(pSeconds / kStep)); }

    /// Checks that pObject is there for all but the last of pFrames frames and gone after the last.
    void ExpectGoneAfter(const Handle<GameObject>& pObject, long pFrames, const char* pWhat)
    {
        StepFrames(pFrames - 1);
        EXPECT_TRUE(pObject) << pWhat << ": gone too early";
        StepFrames(1);
        EXPECT_FALSE(pObject) << pWhat << ": still there after " << pFrames << " frames";
    }
};

TEST_F(EffectDestroyTest, AutoDestroyRemovesItsObjectAfterTheDelay)
{
    for (const float delay : {2.0f, 0.5f, 3.25f, 0.0f})
    {
        GameObject* object = NewObject("Flash");
        Handle<GameObject> child(GameObject::Create("Glow", object->GetTransform()));
        auto* component = object->AddComponent<AutoDestroy>();
        EXPECT_FLOAT_EQ(component->Delay, 2.0f); // the default
        component->Delay = delay;
        const Handle<GameObject> handle(object);
        ExpectGoneAfter(handle, FramesUntilGone(delay), "delay");
        EXPECT_FALSE(child) << delay;
    }
}

TEST_F(EffectDestroyTest, ThePausedGameHoldsTheRemoval)
{
    const Handle<GameObject> object(NewObject("Flash"));
    object->AddComponent<AutoDestroy>()->Delay = 1.0f;
    StepFrames(2);
    Time::SetTimeScale(0.0f);
    StepFrames(40);
    EXPECT_TRUE(object);
    Time::SetTimeScale(1.0f);
    ExpectGoneAfter(object, 2, "after the pause");
}

TEST_F(EffectDestroyTest, CopiesOfATemplateRemoveThemselves)
{
    EXPECT_TRUE(ComponentRegistry::IsRegistered("AutoDestroy"));
    EXPECT_TRUE(ComponentRegistry::IsRegistered("ParticleDestroy"));
    struct TemplateCase
    {
        const char* mPath;
        float mSeconds;
    };
    const TemplateCase cases[] = {{"Prefabs/Effect/HitNumber", 1.5f}, {"Prefabs/Effect/Smoke", 3.0f}};
    for (const TemplateCase& c : cases)
    {
        const Handle<GameObject> prefab = Resources::Load<GameObject>(c.mPath);
        ASSERT_TRUE(prefab) << c.mPath;
        const Handle<GameObject> first(Instantiate(*prefab));
        StepFrames(2);
        // A copy made later keeps its own time; a copy of a live copy removes itself too.
        const Handle<GameObject> second(Instantiate(*first));
        ASSERT_TRUE(first);
        ASSERT_TRUE(second);
        ExpectGoneAfter(first, FramesUntilGone(c.mSeconds) - 2, c.mPath);
        EXPECT_TRUE(second) << c.mPath;
        ExpectGoneAfter(second, 2, c.mPath);
        // The template itself never starts, so it stays to be copied again.
        StepFrames(FramesUntilGone(c.mSeconds) * 2);
        EXPECT_TRUE(prefab) << c.mPath;
    }
}

} // namespace
