#pragma once
/// PlayerBot: plays the player's camp as a person does, through the pointer. It looks at the board after a
/// reaction time, picks an order (BotPlanner), and draws it with the pointer: a press on the start fort, a
/// drag one point a frame at the finger's spacing with a little hand shake (BotHand), a release over the
/// target. Its events go into a PointerFeed that the run's input reads, so every order passes the
/// player's Finger and the dig order door exactly as a human drag does; the bot never orders a dig itself.
///
/// Its draws (reaction times, shake) come from a stream of its own, seeded from the run's seed: the game
/// stream stays untouched by the bot's draws, so the enemy AI and the match draw as they would in any
/// run of that seed, and the services stream (ads) never changes how the bot plays.

#include "battle/bot/BotPlanner.h"
#include "battle/forts/FortTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/random/RandomSource.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace engine
{
class PointerFeed;
}

namespace game
{

class EnemyAI;
class Finger;
class MatchServices;
struct BotProfile;

class PlayerBot : public engine::Component
{
    ENGINE_COMPONENT(PlayerBot)
public:
    /// Makes the run's bot on an object that survives scene loads (once per engine): it plays pProfile
    /// into pFeed, with its stream seeded from pRunSeed.
    static PlayerBot& Begin(const BotProfile& pProfile, std::shared_ptr<engine::PointerFeed> pFeed,
                            std::uint64_t pRunSeed);
    /// The seed of the bot's stream for a run of seed pRunSeed.
    static std::uint64_t StreamSeed(std::uint64_t pRunSeed);

    /// Every frame: plays the stroke in progress, or, once the reaction time is over, plans the next one.
    void Update() override;
    /// Called by the battle controller as a match starts: the match's services (its map), the finger the
    /// bot draws through and the AI that plays against the bot's camp (null when there is none).
    void PlayMatch(std::shared_ptr<const MatchServices> pServices, Finger& pFinger, EnemyAI* pRival);

    /// The profile played (set by Begin).
    const BotProfile* mProfile = nullptr;
    /// Where the hand's events go.
    std::shared_ptr<engine::PointerFeed> mFeed;
    /// The bot's own stream.
    engine::RandomSource mRandom;
    /// The camp played.
    FortCamp mCamp = FortCamp::Blue;

private:
    /// The match's finger while a match is played, else null.
    Finger* ActiveFinger();
    /// The board as the planner reads it.
    BotBoard Look();
    /// A reaction time of the profile.
    float ReactionSeconds();
    /// The next event of the stroke into the feed, at the screen point of its world point now.
    void PlayStep();

    /// What PlayMatch handed in; the handles empty themselves with the battle scene.
    std::shared_ptr<const MatchServices> mServices;
    engine::Handle<Finger> mFinger;
    engine::Handle<EnemyAI> mRival;
    /// Game seconds left before the bot looks at the board again.
    float mWait = 0.0f;
    /// World points still to visit in the stroke; the first was pressed.
    std::deque<engine::Vector3> mStroke;
    /// Whether the pointer is down.
    bool mDown = false;
    /// Whether the last frame had a match to play.
    bool mInMatch = false;
    /// The last point the hand was at.
    engine::Vector3 mLastPoint{0.0f};
    /// The fort the bot concentrates on.
    engine::Handle<FortBase> mFocus;
};

} // namespace game
