// A capture as the player sees it: the fort model pops (1 -> 1.15 -> 1 in a quarter second) and throws the
// new camp's burst; a fort that is merely set up does neither. (The shipped bursts' colours are checked
// with the shipped assets.)

#include "battle/forts/FortBase.h"
#include "battle/forts/FortModel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

class FortPopTest : public battletest::BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // The red models of every skin name a burst of their own.
        for (int skin = 0; skin <= 6; ++skin)
        {
            Files().Add(fmt::format("Resources/Prefabs/Fort/Infantry/Skin{:02d}/Red.json", skin),
                        R"({"components": [{"type": "FortModel", "mCaptureBurst": "Prefabs/Test/RedBurst"}],
                            "children": [{"name": "Level1"}, {"name": "Level2"}, {"name": "Level3"}]})");
        }
        Files().Add(
            "Resources/Prefabs/Test/RedBurst.json",
            R"({"name": "RedBurst", "components": [{"type": "ParticleSystem", "mColor": "#F4A3A3"}]})");
    }

    /// Live root objects of the active scene named pName.
    static std::vector<GameObject*> Named(const std::string& pName)
    {
        std::vector<GameObject*> out;
        for (GameObject* object : Engine::Get().ActiveScene().RootObjects())
        {
            if (object->Name() == pName && !object->IsDestroyPending())
            {
                out.push_back(object);
            }
        }
        return out;
    }
};

TEST_F(FortPopTest, ACapturePopsTheFortAndBurstsInTheNewCampsLightColour)
{
    FortBase& fort = NewFort(FortCamp::Blue, 1, {0, 0, 0}, &NewMap());
    StepFrames(5);
    ASSERT_TRUE(fort.mModel);
    EXPECT_FLOAT_EQ(fort.mModel->GetTransform().LocalScale().x, 1.0f) << "no pop when a fort is set up";
    EXPECT_TRUE(Named("RedBurst(Clone)").empty());

    fort.ConsumeTroops(1, FortCamp::Red);
    ASSERT_TRUE(fort.mModel);
    const Transform& model = fort.mModel->GetTransform();
    const std::vector<GameObject*> bursts = Named("RedBurst(Clone)");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->GetTransform().Position(),
              fort.GetTransform().Position() + Vector3(0.0f, 0.0f, -FortModel::kBurstHeight));

    // A quarter second of 1/60 s frames: up to the peak at the half, back to 1 at the end.
    float peak = 0.0f;
    long peakFrame = 0;
    for (long frame = 1; frame <= 15; ++frame)
    {
        StepFrames(1);
        if (model.LocalScale().x > peak)
        {
            peak = model.LocalScale().x;
            peakFrame = frame;
        }
        EXPECT_FLOAT_EQ(model.LocalScale().x, model.LocalScale().y);
    }
    EXPECT_NEAR(peak, 1.15f, 0.01f);
    EXPECT_GE(peakFrame, 6);
    EXPECT_LE(peakFrame, 9);
    StepFrames(2);
    EXPECT_NEAR(model.LocalScale().x, 1.0f, 1e-4f);
}

} // namespace
