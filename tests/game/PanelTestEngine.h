#pragma once
/// The panel tests' fixture: the shipped assets with the battle scene loaded (its UI root holds every
/// match panel, inactive), the publisher layer startable on the local ad network, and helpers to watch or
/// fail rewarded videos and to read the ad events the panels send.

#include "battle/BattleRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/log/LogCapture.h"
#include "engine/uikit/Button.h"
#include "game/GameRegistration.h"
#include "game/flow/GameManager.h"
#include "publisher/PublisherRegistration.h"
#include "publisher/RavloSDKManager.h"
#include "publisher/backends/AnalyticsEventStore.h"
#include "publisher/backends/LocalAdNetwork.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "storage/StorageRegistration.h"
#include "terrain/TerrainRegistration.h"
#include "tests/testing/HeadlessFixture.h"
#include "tests/testing/SceneObjects.h"
#include "ui/UIManager.h"
#include "ui/UiRegistration.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace panel_testing
{

/// How a rewarded video ends.
enum class AdEnding
{
    Watched,       ///< played to the end: it pays out
    NotReady,      ///< no video loaded: fails at once
    ClosedEarly,   ///< closed before the end: pays nothing
    DisplayFailed, ///< the show fails to display
};

/// Readable names of the endings, for traces.
inline const char* EndingName(AdEnding pEnding)
{
    switch (pEnding)
    {
    case AdEnding::Watched:
        return "watched";
    case AdEnding::NotReady:
        return "not ready";
    case AdEnding::ClosedEarly:
        return "closed early";
    case AdEnding::DisplayFailed:
        return "display failed";
    }
    return "?";
}

/// Runs its action once, in its first update, then removes its object.
class FrameAction : public engine::Component
{
    ENGINE_COMPONENT(FrameAction)
public:
    /// The action to run.
    std::function<void()> DelAction;

    /// Called in the update stage of the frame after it was added.
    void Update() override
    {
        std::function<void()> action = std::move(DelAction);
        DelAction = nullptr;
        engine::Object::Destroy(&GetGameObject());
        if (action)
        {
            action();
        }
    }
};

class PanelTestEngine : public testing_support::HeadlessFixture
{
protected:
    /// Seconds a local rewarded video plays.
    static constexpr float kAdLength = 2.0f;

    PanelTestEngine()
        : HeadlessFixture(testing_support::TestEngineOptions{.mAssetFolder = testing_support::kShippedAssets})
    {
    }

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        LoadBattle();
    }

    /// Called by SetUp, and after Rebuild by tests that run cases on fresh engines: registers every
    /// component type, the three scenes, and loads the battle scene.
    void LoadBattle()
    {
        game::RegisterUiComponents();
        game::RegisterStorageComponents();
        game::RegisterTerrainComponents();
        game::RegisterBattleComponents();
        game::RegisterPublisherComponents();
        game::RegisterGameComponents();
        engine::Engine& engine = GetEngine();
        engine.RegisterScene(0, "Scenes/Init");
        engine.RegisterScene(1, "Scenes/Home");
        engine.RegisterScene(2, "Scenes/Battle");
        ASSERT_TRUE(engine.LoadScene(2));
        testing_support::RemoveRootObjects("BattleController");
        StepFrames(1);
        ASSERT_TRUE(Logs().Texts(engine::LogLevel::Error).empty())
            << Logs().Texts(engine::LogLevel::Error)[0];
        ASSERT_NE(game::UIManager::Instance(), nullptr);
    }

    /// Ends a match as won the way the battle controller does: a new match's rewards apply the win (level,
    /// coins, monster progress, one save). The result panels pay and show through them.
    static game::MatchRewards& ApplyWin()
    {
        game::GameManager& manager = game::GameManager::Instance();
        manager.NewMatchRewards();
        manager.Rewards().ApplyResult(game::PlayerData::Instance(), game::GameConfig::Instance(), true);
        return manager.Rewards();
    }

    /// The battle scene's UI root.
    static game::UIManager& UI() { return *game::UIManager::Instance(); }

    /// Opens panel T through the UI manager, as the game does; fails the test when the root has none.
    template <class T> T& Open()
    {
        T* panel = UI().OpenUI<T>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    /// Starts analytics and the ad layer as the init scene does, on a local network whose videos play
    /// kAdLength seconds and then close by themselves; pEnding decides how the next videos end.
    void StartAds(AdEnding pEnding = AdEnding::Watched)
    {
        game::LocalAdNetwork& network = game::LocalAdNetwork::Instance();
        game::LocalAdNetworkConfig config = network.Config();
        config.mLoadDelaySeconds = 0.5f;
        config.mAdLengthSeconds = kAdLength;
        config.mAutoCloseSeconds = 0.0f;
        network.SetConfig(config);
        network.ForceFill(pEnding != AdEnding::NotReady);
        network.ForceDisplayFailure(pEnding == AdEnding::DisplayFailed);
        mEnding = pEnding;
        game::RavloSDKManager::Instance().initAnalytics();
        game::RavloSDKManager::Instance().initAdsSDK();
        StepSeconds(1.0);
    }

    /// Runs pAction inside the next frame, at its update stage, as a touch would: a scene load it asks for
    /// then happens at the end of that frame instead of at once.
    void RunInFrame(std::function<void()> pAction)
    {
        engine::GameObject* runner = NewObject("FrameAction");
        runner->AddComponent<FrameAction>()->DelAction = std::move(pAction);
        StepFrames(1);
    }

    /// Clicks pButton inside the next frame (nothing when the button is gone).
    void Click(const engine::Handle<engine::Button>& pButton)
    {
        EXPECT_TRUE(pButton);
        RunInFrame(
            [pButton]
            {
                if (engine::Button* button = pButton.Get())
                {
                    button->Click();
                }
            });
    }

    /// Clicks pButton, then lets the video that the click asked for run to its ending and what a reward
    /// starts play out.
    void ClickAndFinishAd(const engine::Handle<engine::Button>& pButton)
    {
        Click(pButton);
        StepFrames(1);
        if (mEnding == AdEnding::ClosedEarly && game::LocalAdNetwork::Instance().IsShowing())
        {
            game::LocalAdNetwork::Instance().Close();
        }
        // The video, then what its reward starts (the new-monster bar fills in 1 s).
        StepSeconds(kAdLength + 1.5);
    }

    /// Lets the pacing of interstitials allow the next IV1 request: the first reach is spent and more
    /// than the minimum time passes.
    void PassInterstitialPacing()
    {
        GetEngine().GetPreferences().SetInt("Ravlo_IV1ReachTimes", 1);
        StepSeconds(16.0);
    }

    /// Umeng events named pName whose "ad_position" is pPlacement.
    static int AdEvents(const std::string& pName, const std::string& pPlacement)
    {
        int count = 0;
        for (const game::AnalyticsEvent& event : game::AnalyticsEventStore::Current().EventsOf("Umeng"))
        {
            if (event.mName == pName &&
                event.mAttributes == game::AnalyticsAttributes{{"ad_position", pPlacement}})
            {
                ++count;
            }
        }
        return count;
    }
    /// Ad-shown events ("ad_button_show") of pPlacement.
    static int AdShown(const std::string& pPlacement) { return AdEvents("ad_button_show", pPlacement); }
    /// Rewarded videos asked for at pPlacement ("ad_button_click").
    static int AdAsked(const std::string& pPlacement) { return AdEvents("ad_button_click", pPlacement); }

    /// Whether the battle scene that the test started in was replaced by a new one (the scene loads at
    /// the end of a frame, so step first).
    bool BattleReloaded() const
    {
        return mFirstUI.IsEmpty() &&
               engine::Engine::Get().ActiveSceneIndex() == game::GameManager::kBattleScene &&
               game::UIManager::Instance() != nullptr;
    }

    /// Remembers the current UI root, so that BattleReloaded can tell a reload.
    void MarkScene() { mFirstUI = engine::Handle<game::UIManager>(game::UIManager::Instance()); }

private:
    AdEnding mEnding = AdEnding::Watched;
    engine::Handle<game::UIManager> mFirstUI;
};

} // namespace panel_testing
