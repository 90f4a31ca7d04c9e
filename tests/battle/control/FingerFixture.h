#pragma once
// The player-control tests' fixture: the battle fixture with a main camera looking at the board from
// negative z, forts as the shipped ones stand (fort layer, under a region object), the battle
// controller's template with the shipped path dot, and pointer scripts written in board coordinates.

#include "battle/control/Finger.h"
#include "battle/control/PointDelect.h"
#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/match/MatchServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "publisher/backends/AnalyticsEventStore.h"
#include "tests/battle/BattleFixture.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace controltest
{

class FingerFixture : public battletest::BattleFixture
{
protected:
    FingerFixture()
    {
        std::ifstream shipped(std::string(testing_support::kShippedAssets) +
                              "/Resources/Prefabs/Points/PathPoint.json");
        std::stringstream text;
        text << shipped.rdbuf();
        Files().Add("Resources/Prefabs/Points/PathPoint.json", text.str());
        Files().Add(
            "Resources/Prefabs/Test/Controller.json",
            R"({"name": "Controller", "components": [{"type": "Finger", "PointObj": "@Prefabs/Points/PathPoint"}]})");
    }

    /// The screen pixel where the main camera shows board point pWorld (a camera like the test's is made
    /// when there is none yet, so scripts can be written before the engine that plays them).
    engine::Vector2 ScreenOf(engine::Vector2 pWorld)
    {
        const engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr)
        {
            camera = &NewCamera();
        }
        const engine::Vector3 screen = camera->WorldToScreenPoint(engine::Vector3(pWorld, 0.0f));
        return {screen.x, screen.y};
    }

    /// Where the ray through ScreenOf(pWorld) meets the board: pWorld up to rounding, as the finger sees it.
    engine::Vector3 LandingOf(engine::Vector2 pWorld)
    {
        const engine::Vector2 screen = ScreenOf(pWorld);
        const engine::Ray ray = engine::Camera::Main()->ScreenPointToRay(screen);
        engine::Vector3 point = ray.GetPoint(-ray.mOrigin.z / ray.mDirection.z);
        point.z = 0.0f;
        return point;
    }

    /// Pointer down at board point pWorld in frame pFrame.
    void PressAt(long pFrame, engine::Vector2 pWorld) { mScript.Press(pFrame, ScreenOf(pWorld)); }
    /// Pointer up at board point pWorld in frame pFrame.
    void ReleaseAt(long pFrame, engine::Vector2 pWorld) { mScript.Release(pFrame, ScreenOf(pWorld)); }
    /// Pointer at board point pWorld in frame pFrame.
    void MoveTo(long pFrame, engine::Vector2 pWorld) { mScript.Move(pFrame, ScreenOf(pWorld)); }
    /// The pointer moves on the board from pA (frame pFrom) to pB (frame pTo), one step a frame.
    void MoveAlong(long pFrom, long pTo, engine::Vector2 pA, engine::Vector2 pB)
    {
        for (long frame = pFrom; frame <= pTo; ++frame)
        {
            const float t =
                pTo > pFrom ? static_cast<float>(frame - pFrom) / static_cast<float>(pTo - pFrom) : 1.0f;
            MoveTo(frame, pA + (pB - pA) * t);
        }
    }

    /// Starts an engine that plays the script written so far, with a camera, a map and the controller's
    /// finger, initialised for pPlayerCamp and active unless told otherwise.
    void Build(game::FortCamp pPlayerCamp = game::FortCamp::Blue, bool pActive = true)
    {
        UseInput(mScript);
        NewCamera();
        mMap = &NewMap();
        const engine::Handle<engine::GameObject> controller =
            engine::Resources::Load<engine::GameObject>("Prefabs/Test/Controller");
        ASSERT_TRUE(controller) << "the controller template or its path dot did not load";
        mFinger = engine::Instantiate(*controller)->GetComponent<game::Finger>();
        mFinger->Init(game::MatchServices::Live(), pPlayerCamp);
        mFinger->Active(pActive);
    }

    /// A fort of pCamp with pTroops at board point pAt, on the fort layer under a region, on the map.
    game::FortBase& Fort(game::FortCamp pCamp, int pTroops, engine::Vector2 pAt)
    {
        engine::GameObject* region = NewObject("Region");
        region->GetTransform().SetPosition(engine::Vector3(pAt, 0.0f));
        game::FortBase& fort = NewFort(pCamp, pTroops, engine::Vector3(pAt, 0.0f), mMap);
        fort.GetGameObject().SetLayer(game::Finger::kFortLayer);
        fort.GetTransform().SetParent(&region->GetTransform(), true);
        return fort;
    }

    /// Runs frames until frame pFrame has run.
    void StepTo(long pFrame) { StepFrames(pFrame - engine::Time::FrameCount()); }

    /// Live path dots.
    static std::vector<game::PointDelect*> Dots()
    {
        std::vector<game::PointDelect*> out;
        for (game::PointDelect* dot : engine::Engine::Get().FindObjectsOfType<game::PointDelect>())
        {
            if (!dot->GetGameObject().IsDestroyPending())
            {
                out.push_back(dot);
            }
        }
        return out;
    }

    /// The attributes of every "draw line" event so far.
    static std::vector<game::AnalyticsAttributes> DrawLineEvents()
    {
        std::vector<game::AnalyticsAttributes> out;
        for (const game::AnalyticsEvent& event : game::AnalyticsEventStore::Current().Events())
        {
            if (event.mName == "draw line")
            {
                out.push_back(event.mAttributes);
            }
        }
        return out;
    }

    engine::ScriptedInput mScript;
    game::MapManager* mMap = nullptr;
    game::Finger* mFinger = nullptr;

private:
    engine::Camera& NewCamera()
    {
        engine::GameObject* object = NewObject("Main Camera");
        object->SetTag("MainCamera");
        object->GetTransform().SetPosition({0.0f, 0.0f, -20.0f});
        return *object->AddComponent<engine::Camera>();
    }
};

} // namespace controltest
