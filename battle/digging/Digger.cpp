/*
 * Moves a pooled digger along a road's path and cuts the terrain around it. StartDigging takes
 * shares in the road and the services and sets IsDigging; Update then cuts and either moves, takes
 * the next point or ends the dig; DigOver finishes the road and calls back. Recycle is the other
 * way out and does neither. The pool goes by IsDigging, so it must be false before the digger can
 * be handed out again.
 */
#include "battle/digging/Digger.h"

#include "battle/audio/BattleSounds.h"
#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/match/BattleEvents.h"
#include "battle/match/MatchFeedback.h"
#include "battle/match/MatchServices.h"
#include "battle/roads/Road.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/FieldVisitor.h"
#include "terrain/RegionGenerator.h"

#include <algorithm>

namespace game
{

namespace
{

// Distance in world units at which a point counts as reached. It also keeps Update from dividing
// by a distance near zero.
constexpr float kReached = 0.1f;

} // namespace

void Digger::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("DiggingFx", DiggingFx);
    pVisitor.Field("DiggingSpeed", DiggingSpeed);
    pVisitor.Field("Radius", Radius);
}

void Digger::Awake()
{
    mTrans = &GetTransform();
    PlayDust(false);
}

void Digger::PlayDust(bool pPlay)
{
    if (engine::ParticleSystem* dust = DiggingFx.Get())
    {
        pPlay ? dust->Play(true) : dust->Stop(true);
    }
}

void Digger::Active(bool pActive)
{
    GetGameObject().SetActive(pActive);
    if (!pActive)
    {
        GetTransform().SetLocalPosition(engine::Vector3(0.0f));
    }
}

void Digger::StartDigging(std::shared_ptr<const MatchServices> pServices, const std::shared_ptr<Road>& pRoad,
                          std::function<void()> pDelOver)
{
    Active(true);
    mCurRoad = pRoad;
    mPointIndex = 0;
    mDiggingPath = pRoad ? &pRoad->mForwardPath : nullptr;
    if (mDiggingPath == nullptr || mDiggingPath->empty())
    {
        return;
    }
    // The digger now stands on its first goal, so the first unpaused frame cuts there without
    // moving; a path of one point ends in that same frame.
    GetTransform().SetPosition(mDiggingPath->front());
    mActiveRegions.clear();
    mServices = std::move(pServices);
    if (MapManager* map = mServices ? mServices->Map() : nullptr)
    {
        map->ActiveRegionAround(GetTransform(), Radius, mActiveRegions);
    }
    mDelOver = std::move(pDelOver);
    PlayDust(true);
    IsDigging = true;
}

void Digger::Update()
{
    // A paused frame digs nothing: taking the next point or finishing the road in it would come a frame
    // sooner than in an unpaused run.
    if (!IsDigging || mDiggingPath == nullptr || mDiggingPath->empty() || engine::Time::DeltaTime() <= 0.0f)
    {
        return;
    }
    engine::Transform& transform = GetTransform();
    BattleSounds::Crumble();
    // The cut comes before the move, so the end of the path is cut too, in the frame that finds
    // the last point reached.
    const engine::Vector3 at = transform.Position();
    for (const engine::Handle<RegionGenerator>& region : mActiveRegions)
    {
        if (RegionGenerator* alive = region.Get())
        {
            alive->Cut(at, Radius);
        }
    }
    MapManager* map = mServices ? mServices->Map() : nullptr;
    const std::size_t index = static_cast<std::size_t>(std::max(mPointIndex, 0));
    const engine::Vector3 goal = (*mDiggingPath)[std::min(index, mDiggingPath->size() - 1)];
    const engine::Vector3 position = transform.Position();
    const float distance = glm::length(goal - position);
    if (distance > kReached)
    {
        // At 5 units per second a 0.02 s frame covers 0.1: over a distance of 0.5 that is a factor
        // of 0.2. The cap of 1 stops a long frame at the goal instead of beyond it.
        const float factor = std::clamp(DiggingSpeed * engine::Time::DeltaTime() / distance, 0.0f, 1.0f);
        transform.SetPosition(position + (goal - position) * factor);
        if (map != nullptr)
        {
            // Has to follow the move, since the next frame cuts only the regions chosen here.
            map->ActiveRegionAround(transform, Radius, mActiveRegions);
        }
        return;
    }
    if (index + 1 >= mDiggingPath->size())
    {
        PlayDust(false);
        // Dropped before DigOver gives up the share in the road that holds these points.
        mDiggingPath = nullptr;
        mPointIndex = 0;
        DigOver();
        return;
    }
    if (mCurRoad && mCurRoad->IsFromPlayer() && mServices)
    {
        mServices->Feedback().Vibrate(VibrateType::Medium, 1.0f);
    }
    ++mPointIndex;
}

void Digger::DigOver()
{
    IsDigging = false;
    // Taken out first: the callback may start the next dig on this very digger.
    const std::shared_ptr<Road> road = std::move(mCurRoad);
    std::function<void()> over = std::move(mDelOver);
    const std::shared_ptr<const MatchServices> services = std::move(mServices);
    mCurRoad.reset();
    mDelOver = nullptr;
    mServices.reset();
    if (road)
    {
        road->Finish();
    }
    if (road && services)
    {
        BattleEvents& events = services->Events();
        if (events.Recording())
        {
            events.Record("road finished " + BattleEvents::FortName(road->mStartFort.Get()) + " -> " +
                          BattleEvents::FortName(road->mEndFort.Get()));
        }
    }
    if (over)
    {
        over();
    }
    // A callback that started a new dig on this digger has set IsDigging again; hiding it now
    // would send it to the origin in mid-dig.
    if (!IsDigging)
    {
        Active(false);
    }
}

void Digger::Recycle()
{
    IsDigging = false;
    mCurRoad.reset();
    mDiggingPath = nullptr;
    mDelOver = nullptr;
    mServices.reset();
    mActiveRegions.clear();
    PlayDust(false);
    Active(false);
}

} // namespace game
