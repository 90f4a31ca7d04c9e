#pragma once
/// PanelGame: the match panel. Shows the level, the match countdown (red for its last seconds) and the
/// player's share of all troops, and offers the way home. The battle controller starts and stops the
/// countdown and hears its end through DelTimeOver.

#include "battle/timers/TimerUnit.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "ui/BasePanel.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace game
{

class PanelGame : public BasePanel
{
    ENGINE_COMPONENT(PanelGame)
public:
    /// Colour of the seconds while more than the warning threshold is left.
    static constexpr engine::Color kNormalColor = engine::Color::White();
    /// Colour of the seconds for the last mLastSeconds seconds.
    static constexpr engine::Color kWarningColor{0.922f, 0.341f, 0.341f, 1.0f};

    /// Called by prefab loading and cloning; lists the texts, the troop bar and the home button.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once, when the panel first becomes active: the home button runs DelHome.
    void Awake() override;
    /// Shows "Level N" for the current level and takes a new countdown unit from the timer service.
    void OnOpen() override;
    /// Cancels and destroys the countdown unit.
    void OnClose() override;

    /// Called by the battle at the match start: shows pTotalSeconds, then counts down one second at a time
    /// on scaled time (it stands still while the time scale is 0); the last pLastSeconds seconds show red.
    /// At 0 it stops and runs DelTimeOver once.
    void StartTimer(int pTotalSeconds, int pLastSeconds);
    /// Called by the battle at the match end: the countdown stops where it is.
    void StopTimer();
    /// Called by the battle when troops change: the troop bar shows pPlayerRatio (0..1) of its length.
    void UpdateTroop(float pPlayerRatio);
    /// Called when the countdown reaches 0: runs DelTimeOver.
    void TimeOver();

    /// Run when the countdown reaches 0 (the battle treats it as a loss).
    std::function<void()> DelTimeOver;
    /// Run by the home button (the battle goes home).
    std::function<void()> DelHome;

    /// "Level N".
    engine::Handle<engine::Text> mTxtLevel;
    /// Seconds left, "Ns".
    engine::Handle<engine::Text> mTxtSeconds;
    /// Filled image: the player's troop share.
    engine::Handle<engine::Image> mImgTroops;
    /// Leaves the match (DelHome).
    engine::Handle<engine::Button> mBtnHome;
    /// One-second countdown ticks; made on open, destroyed on close.
    std::shared_ptr<TimerUnit> mGameTimer;
    /// Seconds left.
    std::int32_t mTotalSeconds = 0;
    /// Warning threshold in seconds.
    std::int32_t mLastSeconds = 0;

private:
    /// Shows mTotalSeconds + "s", white above the threshold and red at or below it.
    void ShowSeconds();
    /// The home button.
    void OnClickHome();
    /// One tick of the countdown.
    void CountStep();
    /// Cancels and destroys mGameTimer, if any.
    void DropTimer();
};

} // namespace game
