// The shipped scene files load cleanly with everything the UI needs.

#include "engine/backends/SdlFileSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/PanelTips.h"
#include "ui/UIManager.h"
#include "ui/UiRegistration.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace
{

// The parameter is the index a scene is registered under below; the test builds its own engine on
// the shipped assets folder.
class SceneAssetsTest : public testing::TestWithParam<int>
{
};

TEST_P(SceneAssetsTest, LoadsWithoutErrorsAndShowsATip)
{
    Debug::SetConsoleEnabled(false);
    // Made before the engine, so it catches the errors of loading and outlives the engine.
    LogCapture logs;
    // Scene files name components by type, so the types must be registered before a load.
    RegisterEngineComponents();
    RegisterUiComponents();
    Engine engine(EngineServices::Headless(std::make_unique<SdlFileSystem>(FORTDIG_ASSET_DIR), 1));
    engine.RegisterScene(0, "Scenes/Init");
    engine.RegisterScene(1, "Scenes/Home");
    engine.RegisterScene(2, "Scenes/Battle");
    ASSERT_TRUE(engine.LoadScene(GetParam()));
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(logs.Texts(LogLevel::Error).empty()) << logs.Texts(LogLevel::Error).front();
    engine.RunFrames(2);

    ASSERT_NE(Camera::Main(), nullptr);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->UICanvas(), nullptr);
    EXPECT_NE(ui->UICamera(), nullptr);
    ASSERT_NE(ui->GetUI<PanelTips>(), nullptr);
    EXPECT_FALSE(ui->GetUI<PanelTips>()->IsOpened());
    ui->ShowTip("AdsNotReady");
    EXPECT_TRUE(ui->GetUI<PanelTips>()->IsOpened());
    engine.RunFrames(150); // 2.5 s of animation at 1/60 s
    EXPECT_FALSE(ui->GetUI<PanelTips>()->IsOpened());
    EXPECT_TRUE(logs.Texts(LogLevel::Error).empty());
}

// A further scene needs both a RegisterScene call above and its index here.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneAssetsTest, testing::Values(0, 1, 2));

} // namespace
