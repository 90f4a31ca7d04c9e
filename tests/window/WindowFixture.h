#pragma once
/// WindowFixture: the real game in a real window: the shipped assets and scenes on the SDL window, its
/// input and the GL renderer, with a fixed time step so runs repeat. Window tests need a display
/// (scripts/test runs them under Xvfb with Mesa's software OpenGL); without one they are skipped with a
/// message. Texts are drawn by a box font until the real font back-end is in.

#include "engine/backends/GlRenderer.h"
#include "engine/backends/SdlInput.h"
#include "engine/backends/SdlWindow.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace window_testing
{

class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Builds the engine on the window, registers the three scenes and loads the init scene, on an install
    /// whose user agreement was accepted before (in-memory stores).
    void StartGame(std::uint64_t pSeed, bool pAutoplay = false);
    /// Builds the engine on the window and registers the three scenes, loading none. With pDataDir set the
    /// stores are the program's SQLite ones in that folder; otherwise they are in memory.
    void BuildEngine(std::uint64_t pSeed, const std::string& pDataDir = {});
    /// Makes pLevel the current level and loads its battle, as --level does.
    void StartLevel(int pLevel);
    /// Runs pFrames frames; with pDraw false the renderer skips them (fast-forward).
    void Step(long pFrames, bool pDraw = true);
    /// Runs one drawn frame and returns what it showed.
    const engine::Screenshot& Shoot();

    engine::Engine& GetEngine() { return *mEngine; }
    engine::SdlInput& Input() { return *mInput; }
    engine::GlRenderer& Renderer() { return *mRenderer; }

    /// Where world point pWorld shows on the screen through the main camera.
    static engine::Vector2 ScreenOf(engine::Vector3 pWorld);

    /// Whether BuildEngine draws texts in the program's own font (fontconfig's face) instead of the box
    /// font, for tests that measure how wide a text really is.
    bool mProgramFont = false;

    std::shared_ptr<engine::SdlWindow> mWindow;
    engine::GlRenderer* mRenderer = nullptr; // owned by the engine
    engine::SdlInput* mInput = nullptr;      // owned by the engine
    std::optional<engine::Engine> mEngine;
};

/// Number of pixels of pShot within pRadius pixels of pCentre for which pTest holds.
int CountAround(const engine::Screenshot& pShot, engine::Vector2 pCentre, int pRadius,
                const std::function<bool(engine::Color32)>& pTest);
/// CountAround, leaving out the pixels inside pExcluded (a label drawn over what is sampled).
int CountAroundOutside(const engine::Screenshot& pShot, engine::Vector2 pCentre, int pRadius,
                       engine::Rect pExcluded, const std::function<bool(engine::Color32)>& pTest);
/// Number of pixels of pShot whose centres lie in pBox (screen points) for which pTest holds, and in
/// pTotal how many lie there.
int CountInside(const engine::Screenshot& pShot, engine::Rect pBox,
                const std::function<bool(engine::Color32)>& pTest, int& pTotal);
/// The screen box of the object at pPath below pRoot (empty, and a failure, when there is none).
engine::Rect BoxOf(const engine::Transform& pRoot, const char* pPath);
/// Whether pPixel is within pTolerance of pColour on every colour channel.
bool Near(engine::Color32 pPixel, engine::Color32 pColour, int pTolerance);
/// Perceived brightness of pPixel, 0..255.
float Luma(engine::Color32 pPixel);
/// Whether pPixel is clearly blue, or clearly red (the camps' colours, lit or not).
bool IsBlueish(engine::Color32 pPixel);
bool IsReddish(engine::Color32 pPixel);

} // namespace window_testing
