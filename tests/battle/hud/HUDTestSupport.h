#pragma once
/// Shared by the HUD tests: the shipped battle scene, opened with its HUD panel ready the way the battle
/// sets it up, and the canvas point a label should reach, worked out from the camera's parameters alone.

#include "tests/testing/HeadlessFixture.h"
#include "tests/testing/SceneObjects.h"

#include "battle/BattleRegistration.h"
#include "battle/hud/PanelHUD.h"
#include "engine/render/Camera.h"
#include "engine/uikit/Canvas.h"
#include "game/GameRegistration.h"
#include "storage/StorageRegistration.h"
#include "ui/UIManager.h"
#include "ui/UiRegistration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hud_testing
{

/// The canvas point (canvas units from the canvas centre) over world point pWorld for a perspective
/// camera at pCameraPosition looking along +z unrotated, with vertical field of view pFovDegrees, on a
/// pScreen-pixel screen and a screen-space canvas of reference pReference matched half to width and half
/// to height.
inline engine::Vector2 ExpectedCanvasPoint(engine::Vector3 pWorld, engine::Vector3 pCameraPosition,
                                           float pFovDegrees, engine::Vector2 pScreen,
                                           engine::Vector2 pReference)
{
    const double pi = std::acos(-1.0);
    const double depth = static_cast<double>(pWorld.z) - pCameraPosition.z;
    const double halfHeight = depth * std::tan(pFovDegrees * 0.5 * pi / 180.0);
    // Pixels from the screen centre: the visible half height spans half the screen's pixel height, and
    // pixels are square, so the same factor holds across.
    const double pixelsPerUnit = pScreen.y * 0.5 / halfHeight;
    const double px = (static_cast<double>(pWorld.x) - pCameraPosition.x) * pixelsPerUnit;
    const double py = (static_cast<double>(pWorld.y) - pCameraPosition.y) * pixelsPerUnit;
    // A half-and-half match scales by the geometric mean of the width and height ratios.
    const double scale = std::sqrt(static_cast<double>(pScreen.x) / pReference.x *
                                   (static_cast<double>(pScreen.y) / pReference.y));
    return {static_cast<float>(px / scale), static_cast<float>(py / scale)};
}

/// The shipped battle scene loaded, its HUD panel opened and handed the UI canvas and the main camera.
class ShippedBattleTest : public testing_support::HeadlessFixture
{
protected:
    ShippedBattleTest()
        : HeadlessFixture(testing_support::TestEngineOptions{.mAssetFolder = testing_support::kShippedAssets})
    {
    }

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        game::RegisterUiComponents();
        game::RegisterBattleComponents();
        // The battle scene's UI root holds the match panels, whose labels are localised.
        game::RegisterStorageComponents();
        game::RegisterGameComponents();
        LoadBattle();
    }

    /// Loads scene 2 (the battle) and opens its HUD panel the way the battle does.
    void LoadBattle()
    {
        engine::Engine& engine = GetEngine();
        engine.RegisterScene(1, "Scenes/Home");
        engine.RegisterScene(2, "Scenes/Battle");
        ASSERT_TRUE(engine.LoadScene(2));
        testing_support::RemoveRootObjects("BattleController");
        StepFrames(1);
        ASSERT_TRUE(Logs().Texts(engine::LogLevel::Error).empty())
            << Logs().Texts(engine::LogLevel::Error).front();
        mUI = game::UIManager::Instance();
        ASSERT_NE(mUI, nullptr);
        mCamera = engine::Camera::Main();
        ASSERT_NE(mCamera, nullptr);
        mCanvas = mUI->UICanvas();
        ASSERT_NE(mCanvas, nullptr);
        // ExpectedCanvasPoint is worked out for an upright perspective camera only: the shipped one is
        // tilted toward the top of the board, so the tests stand it upright above the board's centre, as
        // far from the board as it is.
        ASSERT_FALSE(mCamera->mOrthographic);
        mCamera->GetTransform().SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        mCamera->GetTransform().SetPosition({0.0f, 0.0f, -glm::length(mCamera->GetTransform().Position())});
        ASSERT_TRUE(mCanvas->IsScreenSpace());
        ASSERT_FLOAT_EQ(mCanvas->mMatchWidthOrHeight, 0.5f);
        mPanel = mUI->OpenUI<game::PanelHUD>();
        ASSERT_NE(mPanel, nullptr);
        mPanel->SetCanvasAndCamera(mCanvas, mCamera);
    }

    /// A fort stand-in: a world object at pPosition.
    engine::Transform& NewFort(engine::Vector3 pPosition)
    {
        engine::GameObject* fort = NewObject("Fort");
        fort->GetTransform().SetPosition(pPosition);
        return fort->GetTransform();
    }

    /// How far the shipped label template stands off the ground (toward the camera).
    float Lift() const
    {
        const game::HUDFort* label = mPanel != nullptr ? mPanel->mTplFortHUD.Get() : nullptr;
        return label != nullptr ? label->mLift : 0.0f;
    }

    /// Where a label pHOffset above pFort should stand, from the shipped camera's and canvas's settings.
    engine::Vector2 Expected(const engine::Transform& pFort, float pHOffset)
    {
        return ExpectedCanvasPoint(pFort.Position() + engine::Vector3(0.0f, pHOffset, -Lift()),
                                   mCamera->GetTransform().Position(), mCamera->mFieldOfView,
                                   GetEngine().ScreenSize(), mCanvas->mReferenceResolution);
    }

    game::UIManager* mUI = nullptr;
    engine::Camera* mCamera = nullptr;
    engine::Canvas* mCanvas = nullptr;
    game::PanelHUD* mPanel = nullptr;
};

} // namespace hud_testing
