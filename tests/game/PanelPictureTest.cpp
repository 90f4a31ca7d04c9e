// Result panels opened by name over a running battle (as --panel does, for a picture) with no result
// behind them: they show what a win would show, and neither the opening nor a watched video stores
// anything.

#include "game/panels/PanelWin.h"
#include "game/skins/PanelNewMonster.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "storage/RecordStore.h"
#include "tests/game/PanelTestEngine.h"
#include "tests/testing/PlayerRecordSeed.h"

#include <optional>
#include <string>

using namespace engine;
using namespace game;

namespace
{

using PanelPictureTest = panel_testing::PanelTestEngine;

TEST_F(PanelPictureTest, APanelOpenedWithoutAResultStoresNothingAndItsVideosPayNothing)
{
    struct Case
    {
        const char* mName;
        bool mWinPanel;
        int mProgress;
        const char* mPlacement;
    };
    // At 90 % the preview reaches 100 % and offers the skin's video instead of the speed-up.
    const Case cases[] = {{"the win panel's coin video", true, 0, "end_coin"},
                          {"the new-monster panel's speed-up", false, 30, "end_speedup"},
                          {"the new-monster panel's skin video", false, 90, "end_monster"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Rebuild();
        LoadBattle();
        GameConfig::Instance().MonsterSkinProgressDelta = 10;
        StartAds();
        testing_support::SeedPlayerRecord(
            {{"mMonsterSkinProgress", c.mProgress}, {"mCurUnlockedMSkin", c.mProgress > 0 ? 2 : -1}});
        const std::optional<std::string> stored = RecordStore::LoadText(PlayerData::TypeName());
        ASSERT_TRUE(stored.has_value());

        Handle<Button> video;
        if (c.mWinPanel)
        {
            video = Open<PanelWin>().mBtnAd;
        }
        else
        {
            PanelNewMonster& panel = Open<PanelNewMonster>();
            StepSeconds(PanelNewMonster::kFillSeconds + 0.1);
            video = c.mProgress == 90 ? panel.mBtnObtain : panel.mBtnSpeedUp;
        }
        ASSERT_TRUE(video->GetGameObject().ActiveSelf());
        ClickAndFinishAd(video);
        EXPECT_EQ(AdAsked(c.mPlacement), 1);
        EXPECT_EQ(RecordStore::LoadText(PlayerData::TypeName()), stored) << "nothing stored";
        EXPECT_EQ(PlayerData::Instance().ToJson(), nlohmann::json::parse(*stored)) << "nothing changed";
    }
}

} // namespace
