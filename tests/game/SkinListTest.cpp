// The home skin lists: cell states, equipping, buying for coins, rewarded-ad skins, the monster tab's
// locks and the preview on the home models.

#include "game/panels/PanelTopBar.h"
#include "game/skins/CoinSkinList.h"
#include "game/skins/PanelNewMonster.h"
#include "publisher/backends/LocalAdNetwork.h"
#include "storage/GameConfig.h"
#include "tests/game/HomeTestEngine.h"
#include "tests/testing/PlayerRecordSeed.h"
#include "tests/testing/SceneObjects.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using panel_testing::AdEnding;

namespace
{

bool Has(const std::vector<int>& pList, int pValue)
{
    return std::find(pList.begin(), pList.end(), pValue) != pList.end();
}

// A null handle counts as not shown, so EXPECT_FALSE(Shown(x)) passes for a missing object as well
// as for an inactive one.
bool Shown(const Handle<GameObject>& pObject)
{
    return pObject && pObject->ActiveSelf();
}

class SkinListTest : public home_testing::HomeTestEngine
{
protected:
    /// The fort tab, shown.
    FortSkinList& FortTab()
    {
        // Tab button 1 opens the fort list and 2 the monster list. The tests of the soldier list
        // use mListSoldier right after LoadHome, with no tab click.
        Click(Main()->mBtnSkins[1]);
        return *Main()->mListFort;
    }
    /// The monster tab, shown.
    MonsterSkinList& MonsterTab()
    {
        Click(Main()->mBtnSkins[2]);
        return *Main()->mListMonster;
    }
    /// Clicks cell pIndex of pList (a click on its button, inside a frame).
    template <class L> void ClickCell(L& pList, int pIndex)
    {
        // ASSERT_NE returns from the function it stands in, which is why this helper is void. If
        // the cell is missing the click is skipped, the failure is recorded and the calling test
        // carries on.
        ASSERT_NE(pList.CellAt(pIndex), nullptr);
        Click(pList.CellAt(pIndex)->mBtnClick);
    }
    /// Clicks cell pIndex of pList and lets the video it asks for run to its end.
    template <class L> void ClickCellAndFinishAd(L& pList, int pIndex)
    {
        ASSERT_NE(pList.CellAt(pIndex), nullptr);
        ClickAndFinishAd(pList.CellAt(pIndex)->mBtnClick);
    }
    static PanelTopBar& Bar() { return *UI().GetUI<PanelTopBar>(); }
};

TEST_F(SkinListTest, CellsShowOwnedEquippedAffordableAndTooDearSkins)
{
    // Seeded before LoadHome, so the cells are built from a record that owns skins 1 and 3 with 3
    // equipped. The loop loads the home screen twice on the same record.
    testing_support::SeedPlayerRecord({{"OwnedFortSkins", {1, 3}}, {"CurFortSkin", 3}});
    struct Case
    {
        int mCoins;
        bool mEnough;
    };
    // The two amounts sit on either side of the price of 1000: 1000 coins are just enough and 999
    // are one short.
    for (const Case c : {Case{1000, true}, Case{999, false}})
    {
        SCOPED_TRACE(c.mCoins);
        LoadHome(1, c.mCoins);
        FortSkinList& list = FortTab();
        ASSERT_EQ(list.mSkinList, GameConfig::Instance().AllFortSkin);
        std::set<std::string> tints;
        for (int i = 0; i < list.Count(); ++i)
        {
            SCOPED_TRACE(i);
            const FortSkinCell& cell = *list.CellAt(i);
            const int id = list.mSkinList[static_cast<std::size_t>(i)];
            const bool owned = id == 1 || id == 3;
            EXPECT_EQ(cell.mSkinID, id);
            EXPECT_EQ(cell.mImgIcon->mSprite, "UIs/UISprites/Icons/FortIcons/Fort0" + std::to_string(id));
            const Color tint = cell.mImgIcon->mColor;
            // The colour is turned into text because a set needs ordered keys. Two tints that
            // agree to six decimals in red, green and blue collapse into one entry, and alpha is
            // left out.
            tints.insert(std::to_string(tint.r) + "," + std::to_string(tint.g) + "," +
                         std::to_string(tint.b));
            EXPECT_EQ(cell.mOwned, owned);
            EXPECT_EQ(Shown(cell.mGobOwned), owned);
            EXPECT_EQ(Shown(cell.mGobBuy), !owned);
            if (owned)
            {
                EXPECT_EQ(Shown(cell.mGobEquipped), id == 3);
                EXPECT_EQ(Shown(cell.mGobUnequipped), id != 3);
            }
            else
            {
                // An unowned cell shows one of two tags, chosen by the coins: the price at 1000,
                // the ad at 999.
                EXPECT_EQ(Shown(cell.mGobPriceTag), c.mEnough);
                EXPECT_FALSE(Shown(cell.mGobCoinBuyTag)) << "nothing is selected yet";
                EXPECT_EQ(Shown(cell.mGobAdTag), !c.mEnough);
            }
        }
        // The set is as large as the list just when no two cells share a tint.
        EXPECT_EQ(tints.size(), static_cast<std::size_t>(list.Count()))
            << "each skin's icon has its own colour";
    }
}

TEST_F(SkinListTest, AnAffordableSkinIsSelectedByTheFirstClickAndBoughtByTheSecond)
{
    // 1200 coins pay for one skin at 1000 and leave 200, so the balance tells whether the purchase
    // was charged exactly once.
    LoadHome(1, 1200);
    FortSkinList& list = FortTab();
    const int id = list.mSkinList[2];
    ASSERT_FALSE(Has(PlayerData::Instance().OwnedFortSkins(), id));
    const int equipped = PlayerData::Instance().CurFortSkin();

    ClickCell(list, 2);
    // The reference is kept across the second click, so the later checks rely on the purchase
    // updating this cell in place.
    const FortSkinCell& cell = *list.CellAt(2);
    EXPECT_EQ(list.mCurrentIndex, 2);
    EXPECT_TRUE(Shown(cell.mGobCoinBuyTag));
    EXPECT_FALSE(Shown(cell.mGobPriceTag));
    EXPECT_TRUE(cell.ReadyToBuy());
    EXPECT_EQ(PlayerData::Instance().Coin(), 1200) << "the first click only selects";
    EXPECT_EQ(PlayerData::Instance().CurFortSkin(), equipped);
    EXPECT_TRUE(LooksLike(&Logic().mFort->GetGameObject(), FortPath(id))) << "and previews";
    EXPECT_TRUE(Shown(list.CellAt(3)->mGobPriceTag)) << "the other cells keep their price";

    ClickCell(list, 2);
    EXPECT_EQ(PlayerData::Instance().Coin(), 200);
    EXPECT_TRUE(Has(PlayerData::Instance().OwnedFortSkins(), id));
    EXPECT_EQ(PlayerData::Instance().CurFortSkin(), id);
    EXPECT_EQ(Bar().mTxtCoin->mText, "200");
    EXPECT_TRUE(Shown(cell.mGobOwned));
    EXPECT_TRUE(Shown(cell.mGobEquipped));
    // Cell 3 showed its price while the player had 1200 coins. It was not clicked, so the switch
    // to the ad tag shows that a purchase refreshes the other cells too.
    EXPECT_TRUE(Shown(list.CellAt(3)->mGobAdTag)) << "200 coins buy nothing more";

    // Stored: a fresh home screen shows it equipped.
    LoadHome(1, PlayerData::Instance().Coin());
    // No cell has been clicked on this new screen, so the model can't be showing a preview; it has
    // to come from the equipped skin.
    EXPECT_TRUE(LooksLike(&Logic().mFort->GetGameObject(), FortPath(id)));
}

/// Keeps every "PlayerData" record as it was written, so a test can ask what a kill after any one save
/// would have left.
class RecordingSaveData final : public ISaveDataStore
{
public:
    // The list is shared with the fixture, which can read the records while the engine owns this
    // store.
    explicit RecordingSaveData(std::shared_ptr<std::vector<nlohmann::json>> pWritten)
        : mWritten(std::move(pWritten))
    {
    }
    bool FileExists() const override { return mStore.FileExists(); }
    bool KeyExists(std::string_view pKey) const override { return mStore.KeyExists(pKey); }
    std::optional<std::string> Load(std::string_view pKey) const override { return mStore.Load(pKey); }
    bool Save(std::string_view pKey, const std::string& pJson) override
    {
        if (pKey == "PlayerData")
        {
            // The record is noted before the real save, whatever that save returns. Text that
            // isn't valid JSON throws here and doesn't reach the store.
            mWritten->push_back(nlohmann::json::parse(pJson));
        }
        return mStore.Save(pKey, pJson);
    }
    bool Delete(std::string_view pKey) override { return mStore.Delete(pKey); }

private:
    std::shared_ptr<std::vector<nlohmann::json>> mWritten;
    MemorySaveDataStore mStore;
};

class SkinPurchaseSaveTest : public SkinListTest
{
protected:
    SkinPurchaseSaveTest()
    {
        // The options are set in the constructor, which GoogleTest runs before SetUp and the test
        // body. mWritten already exists here because member initialisers run before the
        // constructor body, and the lambda takes its own share of it instead of reaching through
        // the fixture.
        SetOptions(testing_support::TestEngineOptions{
            .mSaveData = [written = mWritten] { return std::make_unique<RecordingSaveData>(written); },
            .mAssetFolder = testing_support::kShippedAssets});
    }
    std::shared_ptr<std::vector<nlohmann::json>> mWritten = std::make_shared<std::vector<nlohmann::json>>();
};

TEST_F(SkinPurchaseSaveTest, NoSavedRecordHoldsTheCoinsSpentWithoutTheSkinTheyBought)
{
    LoadHome(1, 1200);
    FortSkinList& list = FortTab();
    const int id = list.mSkinList[2];
    ClickCell(list, 2);
    // Drops the records written by loading and by the selecting click, so the loop below looks
    // just at the saves of the purchase.
    mWritten->clear();
    ClickCell(list, 2);
    ASSERT_EQ(PlayerData::Instance().Coin(), 200);
    // Without this check an empty list would let the loop pass without testing anything.
    ASSERT_FALSE(mWritten->empty());
    for (const nlohmann::json& record : *mWritten)
    {
        const bool paid = record.at("mCoin").get<int>() == 200;
        const bool owned = Has(record.at("OwnedFortSkins").get<std::vector<int>>(), id);
        // Both directions count. A record with 1200 coins and no skin passes, and so does one with
        // 200 coins and the skin; 200 without the skin or 1200 with it fails.
        EXPECT_EQ(paid, owned) << "a kill right after this save keeps: " << record.dump();
    }
}

TEST_F(SkinListTest, SelectingAnotherSkinMovesTheBuyTagWithoutBuying)
{
    // 5000 coins cover several skins, so the tags of cells 2 and 4 depend on the selection and not
    // on what the player can afford.
    LoadHome(1, 5000);
    FortSkinList& list = FortTab();
    ClickCell(list, 2);
    ClickCell(list, 4);
    EXPECT_EQ(PlayerData::Instance().Coin(), 5000) << "a click on another cell selects it";
    EXPECT_TRUE(Shown(list.CellAt(4)->mGobCoinBuyTag));
    EXPECT_TRUE(Shown(list.CellAt(2)->mGobPriceTag));
    EXPECT_FALSE(list.CellAt(2)->ReadyToBuy());
}

TEST_F(SkinListTest, TooFewCoinsOfferTheAdAtOnceAndAFailedAdOnlyPreviews)
{
    StartAds(AdEnding::NotReady);
    // 900 coins are too few for the skin, so the first click goes to the video instead of
    // selecting the cell for purchase.
    LoadHome(1, 900);
    SoldierSkinList& list = *Main()->mListSoldier;
    const int id = list.mSkinList[1];
    const int equipped = PlayerData::Instance().CurSoldierSkin();
    ClickCellAndFinishAd(list, 1);
    EXPECT_EQ(AdAsked("main_army"), 1) << "the first click asks for the video";
    EXPECT_FALSE(Has(PlayerData::Instance().OwnedSoldierSkins(), id));
    EXPECT_EQ(PlayerData::Instance().Coin(), 900);
    EXPECT_EQ(PlayerData::Instance().CurSoldierSkin(), equipped);
    EXPECT_TRUE(LooksLike(&Logic().mSoldier->GetGameObject(), SoldierPath(id))) << "previewed";

    // Another tab puts the equipped skin back on the model.
    Click(Main()->mBtnSkins[1]);
    // -1 means that no cell is selected. Leaving the tab clears the selection along with the
    // preview.
    EXPECT_EQ(list.mCurrentIndex, -1);
    EXPECT_TRUE(LooksLike(&Logic().mSoldier->GetGameObject(), SoldierPath(equipped)));
}

TEST_F(SkinListTest, AWatchedAdGivesTheSkinFreeOfCoins)
{
    StartAds(AdEnding::Watched);
    LoadHome(1, 900);
    FortSkinList& list = FortTab();
    const int id = list.mSkinList[4];
    ClickCellAndFinishAd(list, 4);
    EXPECT_EQ(AdAsked("main_building"), 1);
    EXPECT_TRUE(Has(PlayerData::Instance().OwnedFortSkins(), id));
    EXPECT_EQ(PlayerData::Instance().CurFortSkin(), id);
    // The balance stays at 900, so the reward path gives the skin without touching the coins.
    EXPECT_EQ(PlayerData::Instance().Coin(), 900);
    EXPECT_TRUE(Shown(list.CellAt(4)->mGobEquipped));
    EXPECT_TRUE(LooksLike(&Logic().mFort->GetGameObject(), FortPath(id)));
}

TEST_F(SkinListTest, AClickOnAnOwnedSkinEquipsIt)
{
    testing_support::SeedPlayerRecord({{"OwnedSoldierSkins", {1, 2, 5}}, {"CurSoldierSkin", 1}});
    // With no coins, a change of skin can't come from a purchase.
    LoadHome(1, 0);
    const PlayerData& player = PlayerData::Instance();
    SoldierSkinList& list = *Main()->mListSoldier;
    // The cell is looked up by skin id because the list position need not match it. If id 5 were
    // missing, the index would equal the size of the list.
    const auto index =
        static_cast<int>(std::find(list.mSkinList.begin(), list.mSkinList.end(), 5) - list.mSkinList.begin());
    ClickCell(list, index);
    EXPECT_EQ(player.CurSoldierSkin(), 5);
    EXPECT_EQ(AdAsked("main_army"), 0);
    EXPECT_TRUE(Shown(list.CellAt(index)->mGobEquipped));
    // Cell 0 holds the skin that was equipped before, so equipping has to refresh the old cell as
    // well as the clicked one.
    EXPECT_TRUE(Shown(list.CellAt(0)->mGobUnequipped));
    EXPECT_TRUE(LooksLike(&Logic().mSoldier->GetGameObject(), SoldierPath(5)));
    Click(Main()->mBtnSkins[2]);
    EXPECT_TRUE(LooksLike(&Logic().mSoldier->GetGameObject(), SoldierPath(5))) << "the equipped skin stays";
}

TEST_F(SkinListTest, LockedMonsterSkinsArePreviewedWithoutAnAd)
{
    // Ads are set to succeed and the coins are plentiful, so a lock that let the click through
    // would show up as an owned skin or a lower balance.
    StartAds(AdEnding::Watched);
    LoadHome(1, 5000);
    MonsterSkinList& list = MonsterTab();
    const MonsterSkinCell& owned = *list.CellAt(0);
    EXPECT_TRUE(owned.mOwned);
    EXPECT_TRUE(Shown(owned.mGobEquipped));
    const MonsterSkinCell& locked = *list.CellAt(1);
    EXPECT_TRUE(locked.mLocked);
    EXPECT_TRUE(Shown(locked.mGobUnachieved));
    EXPECT_TRUE(Shown(locked.mGobLocked));
    EXPECT_FALSE(Shown(locked.mGobAdTag));
    EXPECT_EQ(locked.mImgIcon->mSprite,
              "UIs/UISprites/Icons/MonsterIcons/Monster0" + std::to_string(locked.mSkinID));

    const int id = locked.mSkinID;
    ClickCellAndFinishAd(list, 1);
    EXPECT_EQ(AdAsked("main_monster"), 0) << "coins buy no monster";
    EXPECT_FALSE(Has(PlayerData::Instance().OwnedMonsterSkins(), id));
    EXPECT_EQ(PlayerData::Instance().Coin(), 5000);
    EXPECT_TRUE(LooksLike(Logic().mMonster.Get(), MonsterPath(id)));
}

TEST_F(SkinListTest, WinsUnlockTheNextMonsterWhichTheHomeTabOffersForAnAd)
{
    StartAds(AdEnding::Watched);
    // At 30 per win three wins stop at 90, and the fourth would make 120, which counts as a full
    // 100.
    GameConfig::Instance().MonsterSkinProgressDelta = 30;
    GameConfig::Instance().SoldierAndFortSkinChance = 0.0f;
    int skin = -1;
    // Four wins: 30, 60, 90 and 100 %; the last one unlocks the skin, which the player skips.
    for (int win = 0; win < 4; ++win)
    {
        SCOPED_TRACE(win);
        ASSERT_TRUE(GetEngine().LoadScene(GameManager::kBattleScene));
        // The controller is removed before a frame is stepped, so the win comes from ApplyWin and
        // not from a battle that plays out.
        testing_support::RemoveRootObjects("BattleController");
        StepFrames(1);
        ApplyWin();
        PanelNewMonster::OpenAfterWin(UI());
        PanelNewMonster& panel = *UI().GetUI<PanelNewMonster>();
        skin = panel.mNewMonsterSkin;
        // Runs 0.2 seconds past the fill time, so mHasGet is read after the bar has finished
        // filling.
        StepSeconds(PanelNewMonster::kFillSeconds + 0.2);
        EXPECT_EQ(panel.mHasGet, win == 3);
    }
    // -1 is the starting value, so this stops the test if the panel named no skin on the last win.
    ASSERT_NE(skin, -1);
    // Unlocked and owned are separate lists: four wins put the skin in the first, and the video
    // below puts it in the second.
    EXPECT_TRUE(Has(PlayerData::Instance().UnlockedMonsterSkins(), skin));
    EXPECT_FALSE(Has(PlayerData::Instance().OwnedMonsterSkins(), skin));
    EXPECT_EQ(PlayerData::Instance().MSkinProgress(), 0) << "the next skin starts from nothing";

    LoadHome(5, 0);
    // Counted before the tab is opened, so that the check below measures just the offer this tab
    // shows.
    const int before = AdShown("main_monster");
    MonsterSkinList& list = MonsterTab();
    const auto index = static_cast<int>(std::find(list.mSkinList.begin(), list.mSkinList.end(), skin) -
                                        list.mSkinList.begin());
    const MonsterSkinCell& cell = *list.CellAt(index);
    EXPECT_FALSE(cell.mLocked);
    EXPECT_TRUE(cell.Achievable());
    EXPECT_TRUE(Shown(cell.mGobAdTag));
    EXPECT_FALSE(Shown(cell.mGobLocked));
    EXPECT_EQ(AdShown("main_monster"), before + 1) << "the one unlocked skin's offer was seen";

    ClickCellAndFinishAd(list, index);
    EXPECT_EQ(AdAsked("main_monster"), 1);
    EXPECT_TRUE(Has(PlayerData::Instance().OwnedMonsterSkins(), skin));
    EXPECT_EQ(PlayerData::Instance().CurMonsterSkin(), skin);
    EXPECT_TRUE(Shown(cell.mGobEquipped));
    EXPECT_TRUE(LooksLike(Logic().mMonster.Get(), MonsterPath(skin)));
}

TEST_F(SkinListTest, AClickOutsideTheListChangesNothing)
{
    LoadHome(1, 5000);
    FortSkinList& list = FortTab();
    const int coins = PlayerData::Instance().Coin();
    // The indexes are one below the first cell, one past the last and far beyond. OnClickCell is
    // called directly because no button exists for them.
    for (const int index : {-1, list.Count(), 1000})
    {
        SCOPED_TRACE(index);
        list.OnClickCell(index);
        EXPECT_EQ(list.mCurrentIndex, -1);
        EXPECT_EQ(PlayerData::Instance().Coin(), coins);
    }
}

} // namespace
