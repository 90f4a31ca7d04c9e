#pragma once
/// FirstMatchGuide: on the first level of a record that has not seen it, an animated hand drags from the
/// player's fort to the nearest other fort, under three short lines with the rules a new player needs.
/// It goes as soon as the player's first dig starts and is remembered as done in the Settings record, so
/// it never shows again; runs that a program plays (autoplay, a player bot) never show it. It only draws:
/// it takes no touch and changes nothing in the match.

#include "battle/forts/FortTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/uikit/RectTransform.h"

#include <vector>

namespace game
{

class FortBase;

class FirstMatchGuide : public engine::Component
{
    ENGINE_COMPONENT(FirstMatchGuide)
public:
    /// Seconds of one drag the hand shows, from press to fade.
    static constexpr float kCycleSeconds = 2.2f;
    /// Canvas units kept clear at the top for the top bar, the clock and the troop bar, and at the bottom.
    static constexpr float kTopBarRoom = 300.0f;
    static constexpr float kEdgeMargin = 20.0f;

    /// Whether the guide shows for a match of pLevel, with pDone the stored mark and pUnattended a run that
    /// a program plays.
    static bool ShouldShow(int pLevel, bool pDone, bool pUnattended);

    /// Called by prefab loading and cloning; lists the content, the hand and the start marker.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once: hides the content until the match has been looked at.
    void Awake() override;
    /// Called each frame: decides once the board is built, then moves the hand along the drag and ends the
    /// guide when the player's first road is dug or the match is over.
    void Update() override;

    /// Whether the hand and the rules are on the screen.
    bool IsShowing() const;

    /// What shows: the rule lines, the hand and the marker.
    engine::Handle<engine::GameObject> mGobContent;
    /// The hand; its pivot is the fingertip.
    engine::Handle<engine::RectTransform> mRctHand;
    /// The pulsing ring on the fort the drag starts from.
    engine::Handle<engine::RectTransform> mRctStart;
    /// The card with the rule lines; placed in the widest band of the screen that no fort stands in.
    engine::Handle<engine::RectTransform> mRctRules;

    /// The height, between pBottom and pTop, for the centre of a band pHalf high that lies farthest from
    /// every height in pForts (the forts' heights on the screen); pBottom when nothing fits.
    static float FreeBand(std::vector<float> pForts, float pBottom, float pTop, float pHalf);

private:
    enum class State
    {
        Waiting,
        Showing,
        Over,
    };

    /// Picks the player's fort and the nearest other one; false when the board has no such pair.
    bool PickForts();
    /// Where the board point pWorld shows, in this object's rect, through the battle camera.
    bool BoardToLocal(engine::Vector3 pWorld, engine::Vector2& pLocal) const;
    void Animate();
    void PlaceRules();
    void Finish(bool pDone);

    State mState = State::Waiting;
    engine::Handle<FortBase> mFrom;
    engine::Handle<FortBase> mTo;
    float mElapsed = 0.0f;
};

} // namespace game
