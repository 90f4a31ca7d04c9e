// The shipped top bars on a tall-notch phone: their top edge moves down by the adaptor's offset, and on
// other devices it stays at the screen's top.

#include "battle/BattleRegistration.h"
#include "engine/core/Engine.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/UiKitRegistration.h"
#include "game/GameRegistration.h"
#include "game/panels/PanelTopBar.h"
#include "publisher/PublisherRegistration.h"
#include "storage/StorageRegistration.h"
#include "terrain/TerrainRegistration.h"
#include "tests/testing/HeadlessFixture.h"
#include "ui/UIManager.h"
#include "ui/UiRegistration.h"
#include "ui/effects/XAdaptor.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace game;

namespace
{

class NotchLayoutTest : public testing_support::HeadlessFixture
{
protected:
    NotchLayoutTest()
        : HeadlessFixture(testing_support::TestEngineOptions{.mAssetFolder = testing_support::kShippedAssets})
    {
    }

    /// The top bar's rect after the home scene started on a device of pModel with a pScreen screen.
    RectTransform& HomeTopBar(const std::string& pModel, Vector2 pScreen)
    {
        Rebuild();
        engine::RegisterEngineComponents();
        engine::RegisterUiKitComponents();
        RegisterTerrainComponents();
        RegisterPublisherComponents();
        RegisterUiComponents();
        RegisterBattleComponents();
        RegisterStorageComponents();
        RegisterGameComponents();
        GetEngine().RegisterScene(1, "Scenes/Home");
        Device().SetModel(pModel);
        GetEngine().SetScreenSize(pScreen);
        EXPECT_TRUE(GetEngine().LoadScene(1));
        StepFrames(1);
        PanelTopBar* bar = UIManager::Instance()->OpenUI<PanelTopBar>();
        EXPECT_NE(bar->GetComponent<XAdaptor>(), nullptr);
        return *bar->GetComponent<RectTransform>();
    }
};

TEST_F(NotchLayoutTest, TheTopBarClearsTheNotchOnlyOnNotchPhones)
{
    struct Case
    {
        const char* mModel;
        Vector2 mScreen;
        float mTop;
    };
    for (const Case& c : {Case{"iPhone10,3", {1080, 1920}, -65.0f}, Case{"Desktop", {1125, 2436}, -65.0f},
                          Case{"Desktop", {1080, 1920}, 0.0f}, Case{"iPhone12,8", {1125, 2436}, 0.0f}})
    {
        SCOPED_TRACE(c.mModel);
        RectTransform& rect = HomeTopBar(c.mModel, c.mScreen);
        EXPECT_FLOAT_EQ(rect.OffsetMax().y, c.mTop);
        EXPECT_FLOAT_EQ(rect.OffsetMax().x, 0.0f);
        EXPECT_FLOAT_EQ(rect.OffsetMin().y, 0.0f);
    }
}

} // namespace
