// The debug options: the coin and level entries, the unlock-all button, the property-changed handlers
// and what OnStartup hands to the debug panel's registry.

#include "game/debug/DebugOptions.h"

#include "engine/debug/DebugRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/home/MainLogic.h"
#include "game/home/PanelMain.h"
#include "game/panels/PanelTopBar.h"
#include "storage/RecordStore.h"
#include "tests/game/MatchTestEngine.h"
#include "tests/testing/PlayerRecordSeed.h"
#include "ui/ResourceManager.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace match_testing;

namespace
{

// Calls the debug options as the panel would and checks their effect on the live player record,
// its saved JSON text and the screens that show it. Tests that touch the record start the program
// first, set or seed values, call an option and compare PlayerData with the text in RecordStore.
// Others cover the handler lists, which need no started program, and the registry group through
// which the panel reads, writes and presses the same three entries. Options, record and registry
// are shared objects, so the steps inside a test build on one another.
class DebugOptionsTest : public MatchTestEngine
{
protected:
    /// The stored record's field pField.
    static nlohmann::json Stored(const char* pField)
    {
        // Loads and parses the text on every call, so the answer is what was really saved and not
        // what PlayerData holds in memory. EXPECT_TRUE does not stop the function, so a missing
        // record still needs the null JSON value below, which then fails the caller's comparison
        // instead of dereferencing an empty optional.
        const std::optional<std::string> text = game::RecordStore::LoadText("PlayerData");
        EXPECT_TRUE(text.has_value());
        return text ? nlohmann::json::parse(*text)[pField] : nlohmann::json();
    }
};

TEST_F(DebugOptionsTest, TheCoinEntryNeverLeavesFewerThanNoCoinsAndSavesTheCoins)
{
    struct Case
    {
        int mCoins;
        int mWanted;
        int mExpected;
    };
    // The rows with the int limits matter most: going from the largest int to the smallest has a
    // difference that no int can hold, so a setter that adds wanted minus current would overflow.
    // The last row asks for the coins already there and must still leave 1250 in the store.
    const Case cases[] = {
        {300, -5, 0},
        {300, 0, 0},
        {300, 1250, 1250},
        {0, -1, 0},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0},
        {0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {1250, 1250, 1250},
    };
    StartProgram();
    DebugOptions& options = DebugOptions::Current();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mCoins) + " -> " + std::to_string(c.mWanted));
        testing_support::SeedPlayerRecord({{"mCoin", c.mCoins}});
        // Puts the starting coins into the store before the option runs. Where start and expected
        // differ, as in 300 to 0, the stored value can then match only if SetCoin saved by itself.
        PlayerData::Save();
        options.SetCoin(c.mWanted);
        EXPECT_EQ(PlayerData::Instance().Coin(), c.mExpected);
        EXPECT_EQ(options.Coin(), c.mExpected);
        EXPECT_EQ(Stored("mCoin"), c.mExpected) << "a coin change is saved when made";
    }
}

TEST_F(DebugOptionsTest, TheCoinEntryRefreshesTheTopBar)
{
    StartProgram();
    PanelTopBar* topBar = UI().GetUI<PanelTopBar>();
    ASSERT_NE(topBar, nullptr);
    ASSERT_TRUE(topBar->IsOpened());
    DebugOptions::Current().SetCoin(4321);
    EXPECT_EQ(topBar->mTxtCoin->mText, "4321");
    // A request of -70 must show as 0, so the label follows the coins after the lower bound and
    // not the number asked for.
    DebugOptions::Current().SetCoin(-70);
    EXPECT_EQ(topBar->mTxtCoin->mText, "0");
}

TEST_F(DebugOptionsTest, TheLevelEntryAtHomeKeepsAtLeastLevelOneAndSavesIt)
{
    struct Case
    {
        int mWanted;
        int mExpected;
    };
    // Levels count from 1, so the lower bound here is 1 where the coins have 0: both 0 and -7 end
    // at 1, while 12 passes unchanged.
    const Case cases[] = {{0, 1}, {-7, 1}, {1, 1}, {12, 12}, {std::numeric_limits<int>::min(), 1}};
    StartProgram();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWanted);
        DebugOptions::Current().SetLevel(c.mWanted);
        EXPECT_EQ(PlayerData::Instance().CurrentLevel(), c.mExpected);
        EXPECT_EQ(DebugOptions::Current().Level(), c.mExpected);
        EXPECT_EQ(Stored("mCurLevel"), c.mExpected);
        // A scene load may wait for a frame, so the scene index is read only after two frames;
        // read at once, it could still say home with a battle on its way.
        StepFrames(2);
        EXPECT_EQ(GetEngine().ActiveSceneIndex(), GameManager::kHomeScene) << "no battle starts from home";
    }
}

/// The colours of every mesh under pModel, in tree order: what tells one model from another.
std::vector<std::string> Look(const GameObject& pModel)
{
    std::vector<std::string> out;
    for (const MeshRenderer* mesh : pModel.GetComponentsInChildren<MeshRenderer>(true))
    {
        const Color c = mesh->mColor;
        // Text makes the colours easy to compare and to read in a failure. to_string keeps six
        // decimals, and only r, g and b go in, so two models that differ in nothing else count as
        // the same.
        out.push_back(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
    }
    return out;
}

TEST_F(DebugOptionsTest, TheEntriesRedrawTheHomeScreen)
{
    StartProgram();
    PanelMain* panel = UI().GetUI<PanelMain>();
    auto* home = Engine::Get().FindObjectOfType<MainLogic>();
    ASSERT_NE(home, nullptr);

    // Level 7 of three maps of five levels is on the second map.
    DebugOptions::Current().SetLevel(7);
    EXPECT_EQ(panel->mTxtLevel->mText, "Level 7");
    ASSERT_TRUE(home->mMap);
    // With five levels to a map, levels 1 to 5 are on the first map and 6 to 10 on the second.
    // Prefab names count from 00, so level 7 belongs to Map01. The test compares colours because
    // the shown map is an instance of its own and not the prefab object.
    const Handle<GameObject> map =
        ResourceManager::Instance().LoadRes<GameObject>("Prefabs/MapDisplay/Map01");
    ASSERT_TRUE(map);
    EXPECT_EQ(Look(*home->mMap), Look(*map));

    // The shown soldier list tells affordable skins from ad skins by the coins.
    DebugOptions::Current().SetCoin(5000);
    // No frame is stepped after SetCoin, so the list has to be redrawn inside that call for the
    // cell to know about the 5000 coins.
    SoldierSkinCell* soldier = panel->mListSoldier->CellAt(1);
    ASSERT_NE(soldier, nullptr);
    EXPECT_TRUE(soldier->mEnoughCoin);

    // The monster skins are brought up before the unlock, so that the list being checked is the
    // one on show when the option redraws the home screen.
    panel->OnClickSkinBtn(2);
    DebugOptions::Current().UnlockAllMonsters();
    for (int i = 0; i < panel->mListMonster->Count(); ++i)
    {
        EXPECT_TRUE(panel->mListMonster->CellAt(i)->mOwned) << "cell " << i;
    }
}

TEST_F(DebugOptionsTest, TheLevelEntryDuringABattleLoadsTheBattleAgainAtTheNewLevel)
{
    StartProgram();
    GameLogic& first = StartMatch(3);
    // The reload destroys the first battle and leaves the plain reference dangling. The handle
    // turns empty instead, which is how the test can ask later whether the old battle is gone.
    const Handle<Component> firstLogic(&first);
    StepFrames(5);
    auto* panel = UI().GetUI<PanelGame>();
    ASSERT_NE(panel, nullptr);
    // The label must contain a 3 now, or its absence after the reload would prove nothing.
    ASSERT_NE(panel->mTxtLevel->mText.find('3'), std::string::npos) << panel->mTxtLevel->mText;

    // Level 0 tests two things at once: the lower bound also holds during a battle, and the battle
    // that comes back is level 1, whose label can be told from that of level 3.
    DebugOptions::Current().SetLevel(0);
    EXPECT_EQ(PlayerData::Instance().CurrentLevel(), 1);
    EXPECT_EQ(Stored("mCurLevel"), 1);
    StepFrames(2);

    EXPECT_TRUE(firstLogic.IsEmpty()) << "the old battle is gone";
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), GameManager::kBattleScene);
    Component* logic = GameManager::Instance().CurrentGame();
    ASSERT_NE(logic, nullptr) << "a new battle runs";
    // Looked up again because the reload may have replaced the panel that the older pointer refers
    // to.
    auto* newPanel = UI().GetUI<PanelGame>();
    ASSERT_NE(newPanel, nullptr);
    EXPECT_NE(newPanel->mTxtLevel->mText.find('1'), std::string::npos) << newPanel->mTxtLevel->mText;
    EXPECT_EQ(newPanel->mTxtLevel->mText.find('3'), std::string::npos) << newPanel->mTxtLevel->mText;
}

TEST_F(DebugOptionsTest, UnlockingAllMonstersOwnsEachNewOneWithOneEventAndEquipsTheLast)
{
    StartProgram();
    // A copy of the configured list. The comparisons below are between vectors, so the owned and
    // unlocked skins must come in this same order and without repeats.
    const std::vector<int> all = GameConfig::Instance().AllMonsterSkin;
    // With a single skin, already owned, there would be nothing new to unlock and no change of
    // equipped skin to see.
    ASSERT_GE(all.size(), 2u);
    // The progress starts at 40 so that the 0 expected below shows a reset and not a value that
    // was there from the start.
    PlayerData& data = testing_support::SeedPlayerRecord({{"mMonsterSkinProgress", 40}});
    ASSERT_EQ(data.OwnedMonsterSkins(), std::vector<int>{all[0]}) << "a fresh install owns the first";
    const int before = Events("unlock_monster");

    DebugOptions::Current().UnlockAllMonsters();

    // The first skin is owned beforehand and sends nothing: a list of five skins would give four
    // events.
    EXPECT_EQ(Events("unlock_monster"), before + static_cast<int>(all.size()) - 1) << "one per new skin";
    EXPECT_EQ(data.OwnedMonsterSkins(), all);
    EXPECT_EQ(data.UnlockedMonsterSkins(), all);
    EXPECT_EQ(data.CurMonsterSkin(), all.back());
    EXPECT_EQ(data.MSkinProgress(), 0);
    EXPECT_EQ(Stored("CurMonsterSkin"), all.back());
    EXPECT_EQ(Stored("OwnedMonsterSkins"), nlohmann::json(all));
}

TEST_F(DebugOptionsTest, UnlockingAllMonstersWhenAllAreOwnedSendsNothingAndEquipsTheLast)
{
    StartProgram();
    const std::vector<int> all = GameConfig::Instance().AllMonsterSkin;
    // The first skin is equipped to begin with, so the move to the last one is visible even though
    // nothing is left to unlock. Equipping and saving must not depend on having found a new skin.
    PlayerData& data = testing_support::SeedPlayerRecord(
        {{"OwnedMonsterSkins", all}, {"UnlockedMonsterSkins", all}, {"CurMonsterSkin", all.front()}});
    const int before = Events("unlock_monster");

    DebugOptions::Current().UnlockAllMonsters();

    EXPECT_EQ(Events("unlock_monster"), before);
    EXPECT_EQ(data.CurMonsterSkin(), all.back());
    EXPECT_EQ(data.OwnedMonsterSkins(), all) << "no skin twice";
    EXPECT_EQ(data.UnlockedMonsterSkins(), all) << "no skin twice";
    EXPECT_EQ(Stored("CurMonsterSkin"), all.back());
}

TEST_F(DebugOptionsTest, OnPropertyChangedTellsBothKindsOfHandlersInOrder)
{
    DebugOptions& options = DebugOptions::Current();
    std::vector<std::string> heard;
    const int plain = options.AddPropertyChanged(
        [&](DebugOptions& pSender, const std::string& pName)
        {
            EXPECT_EQ(&pSender, &options);
            heard.push_back("plain:" + pName);
        });
    options.AddInterfacePropertyChanged(
        [&](DebugOptions& pSender, const DebugOptions::PropertyChangedEventArgs& pArgs)
        {
            EXPECT_EQ(&pSender, &options);
            heard.push_back("interface:" + pArgs.mPropertyName);
        });
    // This plain handler is added after the interface one but is told before it: the plain
    // handlers all come first, in the order they were added, and the interface handlers follow.
    options.AddPropertyChanged([&](DebugOptions&, const std::string& pName)
                               { heard.push_back("second:" + pName); });

    options.OnPropertyChanged("金币");
    EXPECT_EQ(heard, (std::vector<std::string>{"plain:金币", "second:金币", "interface:金币"}));

    heard.clear();
    options.RemovePropertyChanged(plain);
    options.RemovePropertyChanged(plain); // twice is harmless
    options.RemovePropertyChanged(12345);
    options.OnPropertyChanged("关卡");
    EXPECT_EQ(heard, (std::vector<std::string>{"second:关卡", "interface:关卡"}));
}

TEST_F(DebugOptionsTest, HandlersMayRemoveHandlersWhileTheyAreTold)
{
    DebugOptions& options = DebugOptions::Current();
    std::vector<std::string> heard;
    // Both ids are declared before the handlers exist because the first handler captures them by
    // reference. By the time it runs, the two Add calls have filled them in.
    int second = 0;
    int self = 0;
    self = options.AddPropertyChanged(
        [&](DebugOptions& pSender, const std::string&)
        {
            heard.emplace_back("first");
            // The handler removes itself while running and then goes on using its captures, so
            // OnPropertyChanged has to keep the running function alive until it returns.
            pSender.RemovePropertyChanged(self);
            pSender.RemovePropertyChanged(second);
            // The inner handler captures heard through the outer one's reference, which leads to
            // the test's own vector, so it stays valid after the outer handler is gone.
            pSender.AddPropertyChanged([&](DebugOptions&, const std::string&)
                                       { heard.emplace_back("added"); });
        });
    second =
        options.AddPropertyChanged([&](DebugOptions&, const std::string&) { heard.emplace_back("second"); });

    options.OnPropertyChanged("x");
    EXPECT_EQ(heard, std::vector<std::string>{"first"}) << "removed ones are not told; added ones wait";
    heard.clear();
    options.OnPropertyChanged("x");
    EXPECT_EQ(heard, std::vector<std::string>{"added"});
}

TEST_F(DebugOptionsTest, TheEntriesRaiseNoPropertyChange)
{
    StartProgram();
    DebugOptions& options = DebugOptions::Current();
    int told = 0;
    options.AddPropertyChanged([&](DebugOptions&, const std::string&) { ++told; });
    // Both kinds of handlers raise the same counter, so a 0 at the end rules out a notice through
    // either of them.
    options.AddInterfacePropertyChanged([&](DebugOptions&, const DebugOptions::PropertyChangedEventArgs&)
                                        { ++told; });
    options.SetCoin(10);
    options.SetLevel(4);
    options.UnlockAllMonsters();
    EXPECT_EQ(told, 0);
}

TEST_F(DebugOptionsTest, OnStartupGivesThePanelTheThreeEntriesUnderTheirNames)
{
    StartProgram();
    DebugOptions::OnStartup();
    DebugOptions::OnStartup(); // again: one group still
    const engine::DebugRegistry& registry = engine::DebugRegistry::Current();
    ASSERT_EQ(registry.Groups().size(), 1u);
    const engine::DebugOptionsGroup* group = registry.Find(DebugOptions::kTitle);
    ASSERT_NE(group, nullptr);
    std::vector<std::string> names;
    std::vector<engine::DebugEntry::Kind> kinds;
    for (const engine::DebugEntry* entry : group->InDisplayOrder())
    {
        names.push_back(entry->mName.mDisplayName);
        kinds.push_back(entry->mKind);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"金币", "关卡", "解锁全部怪兽"}));
    EXPECT_EQ(kinds, (std::vector<engine::DebugEntry::Kind>{engine::DebugEntry::Kind::Int,
                                                            engine::DebugEntry::Kind::Int,
                                                            engine::DebugEntry::Kind::Button}));

    // Through the registry, as the panel uses them.
    const std::vector<const engine::DebugEntry*> entries = group->InDisplayOrder();
    // Seeded after OnStartup, so reading 80 shows that the entry fetches the coins when asked and
    // keeps no value from registration.
    testing_support::SeedPlayerRecord({{"mCoin", 80}});
    EXPECT_EQ(entries[0]->Read(), 80);
    // One step down from 80 must end at 0. With a step of 100, for instance, the entry writes -20
    // and the lower bound of the coins lifts it to 0.
    entries[0]->Write(entries[0]->Read() - entries[0]->StepSize());
    EXPECT_EQ(PlayerData::Instance().Coin(), 0);
    entries[1]->Write(0);
    EXPECT_EQ(PlayerData::Instance().CurrentLevel(), 1);
    EXPECT_EQ(entries[1]->Read(), 1);
    entries[2]->Press();
    EXPECT_EQ(PlayerData::Instance().CurMonsterSkin(), GameConfig::Instance().AllMonsterSkin.back());
}

} // namespace
