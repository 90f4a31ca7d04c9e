#pragma once
// The match tests' fixture: the shipped assets and scenes, a program started as at launch, matches started
// as the play button starts them, and readers of the match's event log, analytics and troops.

#include "battle/BattleRegistration.h"
#include "battle/ai/EnemyAI.h"
#include "battle/forts/FortBase.h"
#include "battle/geometry/Utility.h"
#include "battle/map/MapManager.h"
#include "battle/match/BattleEvents.h"
#include "battle/orders/DigOrder.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/uikit/Image.h"
#include "game/GameRegistration.h"
#include "game/controllers/GameLogic.h"
#include "game/flow/GameManager.h"
#include "game/panels/PanelGame.h"
#include "game/panels/PanelLose.h"
#include "game/panels/PanelWin.h"
#include "publisher/PublisherRegistration.h"
#include "publisher/backends/AnalyticsEventStore.h"
#include "publisher/backends/LocalAdNetwork.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "storage/StorageRegistration.h"
#include "terrain/TerrainRegistration.h"
#include "tests/testing/HeadlessFixture.h"
#include "ui/UIManager.h"
#include "ui/UiRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace match_testing
{

using namespace engine;
using namespace game;

/// Fifteen cells in board order; every cell not named is ground.
inline std::string Level(std::initializer_list<std::pair<int, std::string>> pCells)
{
    std::vector<std::string> cells(15, "ground,104,0");
    for (const auto& [index, cell] : pCells)
    {
        cells[static_cast<std::size_t>(index)] = cell;
    }
    std::string text;
    for (const std::string& cell : cells)
    {
        text += (text.empty() ? "" : ";") + cell;
    }
    return text;
}

class MatchTestEngine : public testing_support::HeadlessFixture
{
protected:
    MatchTestEngine()
        : HeadlessFixture(testing_support::TestEngineOptions{.mAssetFolder = testing_support::kShippedAssets})
    {
    }
    /// pOptions with the shipped assets.
    explicit MatchTestEngine(testing_support::TestEngineOptions pOptions)
        : HeadlessFixture(WithShippedAssets(std::move(pOptions)))
    {
    }
    static testing_support::TestEngineOptions WithShippedAssets(testing_support::TestEngineOptions pOptions)
    {
        pOptions.mAssetFolder = testing_support::kShippedAssets;
        return pOptions;
    }

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        Register();
    }

    /// Every component type and the three scenes, on the current engine.
    void Register()
    {
        RegisterUiComponents();
        RegisterStorageComponents();
        RegisterTerrainComponents();
        RegisterBattleComponents();
        RegisterPublisherComponents();
        RegisterGameComponents();
        Engine& engine = GetEngine();
        engine.RegisterScene(0, "Scenes/Init");
        engine.RegisterScene(1, "Scenes/Home");
        engine.RegisterScene(2, "Scenes/Battle");
    }

    /// The init scene starts the publisher layer and the home scene, as at program start; interstitials
    /// are then allowed as soon as their minimum gap has passed (the first reach is spent).
    void StartProgram()
    {
        // An install whose user agreement was accepted before: the init scene goes straight home.
        GetEngine().GetPreferences().SetInt("HasAgreeFlg", 1);
        ASSERT_TRUE(GetEngine().LoadScene(0));
        StepFrames(2);
        ASSERT_EQ(GetEngine().ActiveSceneIndex(), GameManager::kHomeScene);
        GetEngine().GetPreferences().SetInt("Ravlo_IV1ReachTimes", 1);
        StepSeconds(16.0);
    }

    /// Loads the battle of pLevel as the play button does and runs its first frame.
    GameLogic& StartMatch(int pLevel)
    {
        BattleEvents::Current().SetRecording(true);
        PlayerData::Instance().SetLevel(pLevel);
        GameManager::Instance().LoadGame();
        StepFrames(1);
        auto* logic = dynamic_cast<GameLogic*>(GameManager::Instance().CurrentGame());
        EXPECT_NE(logic, nullptr);
        return *logic;
    }

    /// Game seconds since the match started.
    static double MatchSeconds(const GameLogic& pLogic) { return Time::TimeSinceStart() - pLogic.mStartTime; }

    /// Recorded event lines that contain pFragment.
    static int EventLines(const std::string& pFragment)
    {
        const std::vector<std::string> lines = BattleEvents::Current().Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& pLine)
                                              { return pLine.find(pFragment) != std::string::npos; }));
    }

    /// Umeng events named pName.
    static int Events(const std::string& pName)
    {
        int count = 0;
        for (const AnalyticsEvent& event : AnalyticsEventStore::Current().EventsOf("Umeng"))
        {
            count += event.mName == pName ? 1 : 0;
        }
        return count;
    }

    /// Sum of the troops of pCamp's forts.
    static int Troops(FortCamp pCamp)
    {
        int sum = 0;
        for (const Handle<FortBase>& fort : MapManager::Instance()->FortList())
        {
            sum += fort->Camp() == pCamp ? fort->Troops() : 0;
        }
        return sum;
    }

    static UIManager& UI() { return *UIManager::Instance(); }
};

} // namespace match_testing
