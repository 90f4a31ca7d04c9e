// The bonus panel: which skin it offers, its preview and text, its ad and its skip button.

#include "game/panels/PanelBonus.h"
#include "battle/forts/FortModel.h"
#include "storage/Const.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "tests/game/PanelTestEngine.h"
#include "tests/testing/PlayerRecordSeed.h"
#include "tests/testing/SceneObjects.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

using namespace engine;
using namespace game;
using panel_testing::AdEnding;

namespace
{

// Opens the bonus panel over a battle and compares its offer with the player record, the ad
// counters and the loaded scene. Own seeds the record before the panel opens, and that decides
// which kinds of skin are left to offer. Owning a whole kind removes the chance from the coin
// flip, so a test that needs a fort offer seeds every soldier skin, and the other way round. The
// panel's public fields then say what was chosen, and the ad helpers play the video to a chosen
// ending. The lookup shared by these checks is a linear search, which gives false for an empty
// list.
bool Owns(const std::vector<int>& pOwned, int pSkin)
{
    return std::find(pOwned.begin(), pOwned.end(), pSkin) != pOwned.end();
}

class PanelBonusTest : public panel_testing::PanelTestEngine
{
protected:
    enum class Owned
    {
        FirstSkinsOnly,
        EveryFortSkin,
        EverySoldierSkin,
    };

    // FirstSkinsOnly matches neither branch and leaves the record as the caller prepared it. Call
    // this before opening the panel, since the kind and the skin are already chosen once Open
    // returns.
    static void Own(Owned pOwned)
    {
        if (pOwned == Owned::EveryFortSkin)
        {
            testing_support::SeedPlayerRecord({{"OwnedFortSkins", GameConfig::Instance().AllFortSkin}});
        }
        if (pOwned == Owned::EverySoldierSkin)
        {
            testing_support::SeedPlayerRecord({{"OwnedSoldierSkins", GameConfig::Instance().AllSoldierSkin}});
        }
    }
};

TEST_F(PanelBonusTest, TheCoinFlipChoosesTheKindAndAKindFullyOwnedGivesWayToTheOther)
{
    struct Case
    {
        const char* mName;
        Owned mOwned;
        std::set<int> mKinds;
    };
    // The seeded kind is the one that must not appear: with every fort skin owned, the set of
    // kinds seen has to be exactly the soldier kind.
    const Case cases[] = {
        {"both kinds to offer", Owned::FirstSkinsOnly, {PanelBonus::kSoldierSkin, PanelBonus::kFortSkin}},
        {"every fort skin owned", Owned::EveryFortSkin, {PanelBonus::kSoldierSkin}},
        {"every soldier skin owned", Owned::EverySoldierSkin, {PanelBonus::kFortSkin}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Rebuild();
        LoadBattle();
        Own(c.mOwned);
        std::set<int> kinds;
        int fortOffers = 0;
        int soldierOffers = 0;
        // The first case needs both kinds to turn up at least once. With an even flip, 24 openings
        // miss one of them with a chance of 2 / 2^24, about one in eight million.
        for (int opening = 0; opening < 24; ++opening)
        {
            PanelBonus& panel = Open<PanelBonus>();
            kinds.insert(panel.mSkinType);
            const bool fort = panel.mSkinType == PanelBonus::kFortSkin;
            (fort ? fortOffers : soldierOffers) += 1;
            const PlayerData& player = PlayerData::Instance();
            EXPECT_NE(panel.mSkinID, -1);
            // The list has to match the kind, because fort and soldier skins share id numbers: id
            // 1 can stand in both lists.
            EXPECT_FALSE(Owns(fort ? player.OwnedFortSkins() : player.OwnedSoldierSkins(), panel.mSkinID));
            EXPECT_EQ(panel.ModelPath(),
                      std::string(fort ? "Prefabs/Fort/Infantry/" : "Prefabs/Soldier/Infantry/") +
                          Const::Path::FormatSkin(panel.mSkinID) + "/Blue");
            UI().CloseUI<PanelBonus>();
        }
        EXPECT_EQ(kinds, c.mKinds);
        // Each opening counts as one ad shown at the placement of the kind offered. In a one-kind
        // case that means 24 at one placement and 0 at the other.
        EXPECT_EQ(AdShown("end_building"), fortOffers);
        EXPECT_EQ(AdShown("end_army"), soldierOffers);
    }
}

TEST_F(PanelBonusTest, TheOfferShowsTheSkinsModelAndText)
{
    struct Case
    {
        const char* mName;
        Owned mOwned;
        int mKind;
        float mScale;
        Vector3 mRotation;
        const char* mText;
    };
    const Case cases[] = {
        {"fort",
         Owned::EverySoldierSkin,
         PanelBonus::kFortSkin,
         1.8f,
         {0, 0, 0},
         "Watch an ad to get this fort skin!"},
        {"soldier",
         Owned::EveryFortSkin,
         PanelBonus::kSoldierSkin,
         10.0f,
         {0, 0, 180},
         "Watch an ad to get this soldier skin!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ASSERT_TRUE(GetEngine().LoadScene(2)); // every offer follows its own match
        testing_support::RemoveRootObjects("BattleController");
        // This loop doesn't rebuild the engine, so both lists are cut back first. Otherwise the
        // soldier skins granted in the first case would still be owned in the second, which adds
        // every fort skin and would leave nothing to offer.
        testing_support::SeedPlayerRecord({{"OwnedFortSkins", {1}}, {"OwnedSoldierSkins", {1}}});
        Own(c.mOwned);
        PanelBonus& panel = Open<PanelBonus>();
        ASSERT_EQ(panel.mSkinType, c.mKind);
        EXPECT_EQ(panel.mTxtDesc->mText, c.mText);
        GameObject* model = panel.mAVIBonus->mAvatar.Get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetTransform().Parent(), panel.mAVIBonus->mCtn_Avatar.Get());
        EXPECT_EQ(model->GetTransform().LocalScale(), Vector3(c.mScale));
        const Quaternion expected = mathf::EulerDegrees(c.mRotation);
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1. Its absolute value is compared instead of the components.
        EXPECT_NEAR(std::fabs(glm::dot(model->GetTransform().LocalRotation(), expected)), 1.0f, 1e-5f);
        if (c.mKind == PanelBonus::kFortSkin)
        {
            ASSERT_NE(model->GetComponent<FortModel>(), nullptr);
            EXPECT_EQ(model->GetComponent<FortModel>()->mCurrentLevel, 3);
        }
        EXPECT_TRUE(panel.mBtnGet->GetGameObject().ActiveSelf());
        EXPECT_FALSE(panel.mBtnSkip->GetGameObject().ActiveSelf());
        // Skip is hidden at opening and has to be visible after 1.6 simulated seconds.
        StepSeconds(1.6);
        EXPECT_TRUE(panel.mBtnSkip->GetGameObject().ActiveSelf());
    }
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

TEST_F(PanelBonusTest, APaidOutAdGivesTheSkinAndHidesTheGetButton)
{
    struct Case
    {
        Owned mOwned;
        const char* mPlacement;
        AdEnding mEnding;
    };
    // Each placement gets one paid ending and one unpaid ending of a different sort.
    const Case cases[] = {
        {Owned::EverySoldierSkin, "end_building", AdEnding::Watched},
        {Owned::EveryFortSkin, "end_army", AdEnding::Watched},
        {Owned::EverySoldierSkin, "end_building", AdEnding::ClosedEarly},
        {Owned::EveryFortSkin, "end_army", AdEnding::NotReady},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mPlacement) + ", " + panel_testing::EndingName(c.mEnding));
        Rebuild();
        LoadBattle();
        StartAds(c.mEnding);
        Own(c.mOwned);
        PanelBonus& panel = Open<PanelBonus>();
        // Kind and id are read before the click, so the later checks concern the skin that was on
        // offer.
        const bool fort = panel.mSkinType == PanelBonus::kFortSkin;
        const int skin = panel.mSkinID;
        ClickAndFinishAd(panel.mBtnGet);
        const bool paid = c.mEnding == AdEnding::Watched;
        const PlayerData& player = PlayerData::Instance();
        EXPECT_EQ(AdAsked(c.mPlacement), 1);
        // The same flag drives both directions: a watched ad must add the skin, select it and hide
        // the button, while any other ending here must leave all three as they were.
        EXPECT_EQ(Owns(fort ? player.OwnedFortSkins() : player.OwnedSoldierSkins(), skin), paid);
        EXPECT_EQ((fort ? player.CurFortSkin() : player.CurSoldierSkin()) == skin, paid);
        EXPECT_EQ(panel.mBtnGet->GetGameObject().ActiveSelf(), !paid);
        EXPECT_TRUE(panel.IsOpened());
    }
}

TEST_F(PanelBonusTest, SkipGoesToTheNextLevel)
{
    MarkScene();
    PanelBonus& panel = Open<PanelBonus>();
    // The button isn't active at opening, so the click has to wait for it.
    StepSeconds(1.6);
    Click(panel.mBtnSkip);
    EXPECT_TRUE(BattleReloaded());
}

} // namespace
