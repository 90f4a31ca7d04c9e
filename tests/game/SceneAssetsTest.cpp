// The shipped scene files load cleanly with everything the UI needs.

#include "battle/BattleRegistration.h"
#include "battle/hud/PanelHUD.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/UiKitRegistration.h"
#include "game/GameRegistration.h"
#include "publisher/PublisherRegistration.h"
#include "storage/StorageRegistration.h"
#include "terrain/TerrainRegistration.h"
#include "tests/testing/HeadlessFixture.h"
#include "ui/PanelTips.h"
#include "ui/UIManager.h"
#include "ui/UiRegistration.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace
{

class SceneAssetsTest : public testing_support::HeadlessFixture, public testing::WithParamInterface<int>
{
protected:
    SceneAssetsTest()
        : HeadlessFixture(testing_support::TestEngineOptions{.mAssetFolder = testing_support::kShippedAssets})
    {
    }

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        engine::RegisterEngineComponents();
        engine::RegisterUiKitComponents();
        RegisterTerrainComponents();
        RegisterPublisherComponents();
        RegisterUiComponents();
        RegisterBattleComponents();
        // The scenes' UI roots hold the match panels and the top bar, whose labels are localised.
        RegisterStorageComponents();
        RegisterGameComponents();
    }
};

TEST_P(SceneAssetsTest, LoadsWithoutErrorsAndShowsATip)
{
    Engine& engine = GetEngine();
    engine.RegisterScene(0, "Scenes/Init");
    engine.RegisterScene(1, "Scenes/Home");
    engine.RegisterScene(2, "Scenes/Battle");
    ASSERT_TRUE(engine.LoadScene(GetParam()));
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty()) << Logs().Texts(LogLevel::Error).front();
    StepFrames(2);

    ASSERT_NE(Camera::Main(), nullptr);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->UICanvas(), nullptr);
    EXPECT_NE(ui->UICamera(), nullptr);
    ASSERT_NE(ui->GetUI<PanelTips>(), nullptr);
    EXPECT_FALSE(ui->GetUI<PanelTips>()->IsOpened());
    ui->ShowTip("AdsNotReady");
    EXPECT_TRUE(ui->GetUI<PanelTips>()->IsOpened());
    StepFrames(150); // 2.5 s of animation at 1/60 s
    EXPECT_FALSE(ui->GetUI<PanelTips>()->IsOpened());
    const std::vector<std::string> errors = Logs().Texts(LogLevel::Error);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(SceneAssetsTest, OnlyTheBattleHasTheFortLabelPanel)
{
    Engine& engine = GetEngine();
    engine.RegisterScene(0, "Scenes/Init");
    engine.RegisterScene(1, "Scenes/Home");
    engine.RegisterScene(2, "Scenes/Battle");
    ASSERT_TRUE(engine.LoadScene(GetParam()));
    StepFrames(1);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    auto* hud = ui->GetUI<PanelHUD>();
    if (GetParam() != 2)
    {
        EXPECT_EQ(hud, nullptr);
        return;
    }
    ASSERT_NE(hud, nullptr);
    // The battle controller opens it when the match starts, before the forts ask for their labels.
    EXPECT_TRUE(hud->IsOpened());
    EXPECT_TRUE(hud->mTplFortHUD);
    // The battle's UI root is the shared one plus the HUD: same name, same tip panel.
    EXPECT_EQ(ui->Name(), "UIRoot");
    EXPECT_NE(ui->GetUI<PanelTips>(), nullptr);
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneAssetsTest, testing::Values(0, 1, 2));

} // namespace
