#pragma once
/// GameLogic: the controller of the battle scene. It starts the match (board, player control, AI, match
/// panel, countdown, in-game interstitial cool-down), follows the troop balance, and ends the match once:
/// the first result counts, and captures that soldiers still on the roads make afterwards change the
/// board but never the result, the level or the coins.

#include "battle/forts/FortTypes.h"
#include "battle/map/CampTotals.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/panels/PanelLose.h"
#include "game/rewards/MatchOutcome.h"

#include <memory>
#include <optional>

namespace game
{

class EnemyAI;
class Finger;
class MatchServices;
class PanelGame;
class TimerUnit;

class GameLogic : public engine::Component
{
    ENGINE_COMPONENT(GameLogic)
public:
    /// The player's level when the match started; every analytics call of the match uses it.
    int mCurLevel = 1;
    /// The player control, on this object or a child.
    engine::Handle<Finger> mFinger;
    /// The AI of the red camp, on this object or a child.
    engine::Handle<EnemyAI> mEnemyAI;
    /// With autoplay: the AI that plays the blue camp, added at the start.
    engine::Handle<EnemyAI> mPlayerAI;
    /// The match panel, set when the match starts.
    engine::Handle<PanelGame> mGamePanel;
    /// The in-game interstitial cool-down, made on first use.
    std::shared_ptr<TimerUnit> mInterstitialTimer;
    /// Set by the first GameOver; later results are ignored.
    bool mIsOver = false;
    /// Game seconds at the start of the match.
    double mStartTime = 0.0;
    /// Where the result goes (rewards, record, config): one handed in before the first frame, else the
    /// scene flow's new one, taken at Start. The match reads the record and the config through it too.
    std::optional<MatchOutcome> mOutcome;
    /// The match's collaborators, gathered at Start and handed to the board, the finger and the AIs.
    std::shared_ptr<const MatchServices> mServices;

    /// With the scene: finds the player control and the AI.
    void Awake() override;
    /// Before the first frame: builds the board, hands the camps to the control and the AI, starts the
    /// match and reports what the player plays with.
    void Start() override;
    /// With the scene: the cool-down stops for good.
    void OnDestroy() override;

    /// Top bar, match panel and countdown, enemy skin, the map's callbacks, forts, control and AI, the
    /// stage start event and the interstitial cool-down.
    void StartGame();
    /// Sets the time scale to 1 and starts InterstitialCD seconds of play before the next in-game ad.
    void StartInterstitialCD();
    /// Stops the game's time and asks for the in-game interstitial; the cool-down restarts when it is done.
    void PlayInGameInterstitial();
    /// The map's winner: a win when it is the player's camp.
    void OnWinnerOut(FortCamp pCamp);
    /// The match clock ran out: a loss whatever the troops.
    void OnTimeOver();
    /// Ends the match (only the first call counts): the result applied through mOutcome (on a win the next
    /// level, the coins and the monster progress, saved together into its record),
    /// then the result panel; forts, control and AI stopped, the stage events, and the result reported to
    /// the run. A loss panel shows pReason.
    void GameOver(bool pIsWin, LoseReason pReason);
    /// The match panel's home button: the match is left without a result.
    void ToHome();
    /// The troop bar: the player's share of the troops of every camp but the neutral one.
    void TroopsChanged(const CampTotals& pTroopsDic);

private:
    /// Why the match ended, for the run's report: a camp, or none for the clock.
    void Report(std::optional<FortCamp> pWinner);
};

} // namespace game
