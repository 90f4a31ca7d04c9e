/*
 * Runs the game in an SDL window for tests and measures the frames it draws. SetUp opens the
 * window; BuildEngine moves a renderer and an input made from it into the engine but keeps raw
 * pointers to both; StartGame and StartLevel then bring up scenes. Step and Shoot go through those
 * pointers, so the engine must be built first. The free functions at the end hold no state: they
 * count pixels in a captured frame, find screen boxes and classify colours.
 */
#include "tests/window/WindowFixture.h"

#include "engine/backends/FontFactory.h"
#include "engine/backends/SdlFileSystem.h"
#include "engine/backends/SqliteStorage.h"
#include "engine/log/Debug.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/RectTransform.h"
#include "game/GameRegistration.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/controllers/MatchReport.h"
#include "game/flow/GameManager.h"
#include "storage/PlayerData.h"
#include "tests/testing/BoxFontService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace window_testing
{

void WindowFixture::SetUp()
{
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none and skips the test, while a display that is set but opens no
    // window fails it.
    if (display == nullptr || *display == '\0')
    {
        GTEST_SKIP() << "No display: window tests run under a virtual X server (scripts/test uses xvfb-run).";
    }
    std::string error;
    mWindow = engine::SdlWindow::Open(engine::WindowSettings{}, error);
    ASSERT_TRUE(mWindow) << "DISPLAY is set but no window opens: " << error;
}

void WindowFixture::TearDown()
{
    // The engine owns the renderer and input made from the window, so it goes first. mRenderer and
    // mInput dangle from here on.
    mEngine.reset();
    mWindow.reset();
}

void WindowFixture::BuildEngine(std::uint64_t pSeed, const std::string& pDataDir)
{
    engine::Debug::SetConsoleEnabled(false);
    game::RegisterAllComponents();
    auto services =
        engine::EngineServices::Headless(std::make_unique<engine::SdlFileSystem>(FORTDIG_ASSET_DIR), pSeed);
    std::string error;
    std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(mWindow, error);
    // A failed ASSERT returns only from this function and leaves mEngine empty, which is why
    // StartGame checks mEngine afterwards.
    ASSERT_TRUE(renderer) << error;
    mRenderer = renderer.get();
    auto input = std::make_unique<engine::SdlInput>(mWindow);
    // The tests' pointer is pushed; the display's real one must not move it (other tests' windows open
    // and close under it).
    input->IgnoreRealMouse(true);
    mInput = input.get();
    services.mRenderer = std::move(renderer);
    services.mInput = std::move(input);
    // Drawable pixels, not window units, so that screen points and screenshot pixels share one
    // scale.
    services.mScreenSize = mWindow->DrawableSize();
    // Read only here, so a test must set mProgramFont before it calls StartGame or BuildEngine.
    if (mProgramFont)
    {
        services.mFonts = engine::MakeFontService();
    }
    else
    {
        services.mFonts = std::make_unique<testing_support::BoxFontService>();
    }
    if (!pDataDir.empty())
    {
        auto storage = engine::SqliteStorage::Open(pDataDir);
        ASSERT_TRUE(storage->IsPersistent()) << storage->FilePath();
        services.mPreferences = storage->TakePreferences();
        services.mSaveData = storage->TakeSaveData();
        services.mDataDir = pDataDir;
    }
    mEngine.emplace(std::move(services));
    mEngine->RegisterScene(0, "Scenes/Init");
    mEngine->RegisterScene(1, "Scenes/Home");
    mEngine->RegisterScene(2, "Scenes/Battle");
}

void WindowFixture::StartGame(std::uint64_t pSeed, bool pAutoplay)
{
    BuildEngine(pSeed);
    ASSERT_TRUE(mEngine);
    // An install whose user agreement was accepted before: the init scene goes straight home.
    mEngine->GetPreferences().SetInt("HasAgreeFlg", 1);
    ASSERT_TRUE(mEngine->LoadScene(0));
    // Assigned even when false, so the run does not depend on a value set earlier.
    game::MatchRun::Current().mAutoplay = pAutoplay;
    if (pAutoplay)
    {
        game::AutoPlayer::Begin();
    }
    // The init scene's controller loads the home scene in the first frame.
    Step(1);
}

// LoadGame takes no level, so PlayerData must hold it first. No frame runs here; callers Step
// before they look at the battle.
void WindowFixture::StartLevel(int pLevel)
{
    game::PlayerData::Instance().SetLevel(pLevel);
    game::GameManager::Instance().LoadGame();
}

void WindowFixture::Step(long pFrames, bool pDraw)
{
    mRenderer->SetDrawing(pDraw);
    mEngine->RunFrames(pFrames);
    // Drawing is switched back on, so a fast-forward lasts for one call and cannot leave a later
    // Shoot without a picture.
    mRenderer->SetDrawing(true);
}

// The capture must be requested before the frame runs. The result refers to the renderer's own
// screenshot, so a test comparing two frames copies the first.
const engine::Screenshot& WindowFixture::Shoot()
{
    mRenderer->CaptureNextFrame();
    Step(1);
    return mRenderer->Capture();
}

engine::Vector2 WindowFixture::ScreenOf(engine::Vector3 pWorld)
{
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(pWorld);
    return {screen.x, screen.y};
}

// Scans a square, not a disc: radius 3 tests 7 x 7 = 49 pixels. The centre is truncated to a whole
// pixel, and positions off the picture are skipped before At is called, so the radius may exceed
// the picture.
int CountAround(const engine::Screenshot& pShot, engine::Vector2 pCentre, int pRadius,
                const std::function<bool(engine::Color32)>& pTest)
{
    int count = 0;
    const int cx = static_cast<int>(pCentre.x);
    const int cy = static_cast<int>(pCentre.y);
    for (int y = cy - pRadius; y <= cy + pRadius; ++y)
    {
        for (int x = cx - pRadius; x <= cx + pRadius; ++x)
        {
            if (x >= 0 && y >= 0 && x < pShot.mWidth && y < pShot.mHeight && pTest(pShot.At(x, y)))
            {
                ++count;
            }
        }
    }
    return count;
}

int CountAroundOutside(const engine::Screenshot& pShot, engine::Vector2 pCentre, int pRadius,
                       engine::Rect pExcluded, const std::function<bool(engine::Color32)>& pTest)
{
    int count = 0;
    const int cx = static_cast<int>(pCentre.x);
    const int cy = static_cast<int>(pCentre.y);
    for (int y = cy - pRadius; y <= cy + pRadius; ++y)
    {
        for (int x = cx - pRadius; x <= cx + pRadius; ++x)
        {
            // The exclusion is decided at the pixel's centre, hence the half.
            const engine::Vector2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (x >= 0 && y >= 0 && x < pShot.mWidth && y < pShot.mHeight && !pExcluded.Contains(at) &&
                pTest(pShot.At(x, y)))
            {
                ++count;
            }
        }
    }
    return count;
}

int CountInside(const engine::Screenshot& pShot, engine::Rect pBox,
                const std::function<bool(engine::Color32)>& pTest, int& pTotal)
{
    int count = 0;
    pTotal = 0;
    // The range is rounded outwards and clamped to the picture; the centre test then decides. With
    // mX 10.6 and mWidth 3, columns 10 to 14 are visited and 11 to 13 count. A box wholly off the
    // picture gives 0 and a pTotal of 0.
    const int x0 = std::max(0, static_cast<int>(std::floor(pBox.mX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(pBox.mY)));
    const int x1 = std::min(pShot.mWidth, static_cast<int>(std::ceil(pBox.mX + pBox.mWidth)) + 1);
    const int y1 = std::min(pShot.mHeight, static_cast<int>(std::ceil(pBox.mY + pBox.mHeight)) + 1);
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            if (pBox.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}))
            {
                ++pTotal;
                count += pTest(pShot.At(x, y)) ? 1 : 0;
            }
        }
    }
    return count;
}

engine::Rect BoxOf(const engine::Transform& pRoot, const char* pPath)
{
    const engine::Transform* child = pRoot.Find(pPath);
    // EXPECT, since ASSERT needs a function returning void. Execution goes on, so the null child
    // is handled below and gives an empty box.
    EXPECT_NE(child, nullptr) << pPath;
    const auto* rect =
        child != nullptr ? child->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    return rect == nullptr ? engine::Rect{} : rect->ScreenRect();
}

// Alpha is ignored and the limit is inclusive: with tolerance 16, red 32 matches red 16 but 33
// does not.
bool Near(engine::Color32 pPixel, engine::Color32 pColour, int pTolerance)
{
    return std::abs(pPixel.r - pColour.r) <= pTolerance && std::abs(pPixel.g - pColour.g) <= pTolerance &&
           std::abs(pPixel.b - pColour.b) <= pTolerance;
}

float Luma(engine::Color32 pPixel)
{
    // The weights add up to 1, so white gives 255.
    return 0.299f * pPixel.r + 0.587f * pPixel.g + 0.114f * pPixel.b;
}

bool IsBlueish(engine::Color32 pPixel)
{
    // Green gets the smaller margin, so lighter blues pass: (138, 184, 247) does, as 247 exceeds
    // both 178 and 204. Greys fail.
    return pPixel.b > pPixel.r + 40 && pPixel.b > pPixel.g + 20;
}

bool IsReddish(engine::Color32 pPixel)
{
    return pPixel.r > pPixel.g + 40 && pPixel.r > pPixel.b + 40;
}

} // namespace window_testing
