#pragma once
/// FortBase: a building of the battle map. It belongs to a camp, holds troops, recovers them on one timer
/// and sends a soldier along each finished out-road on another. Its level (1 to 3) follows its troops and
/// limits its out-roads; its speeds follow troops, level and road count. Enemy soldiers reduce it and
/// capture it at zero; soldiers of its camp that were sent to it reinforce it. Everything it reaches beyond
/// its own object (timers, event log, feedback, the record's skins and the troop cap) comes through the
/// match's services handed to InitFort; a fort without them (never initialised, or built outside a match)
/// has no cap above 0, no timers and nothing to show.

#include "battle/forts/FortTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class Transform;
}

namespace game
{

class FortModel;
class HUDFort;
class MatchServices;
class Road;
class TimerUnit;

class FortBase : public engine::Component
{
    ENGINE_COMPONENT(FortBase)
public:
    // NOLINTBEGIN(readability-identifier-naming): callback names the map binds to.
    /// Run at the end of every camp change (the map's winner check).
    std::function<void()> DelFortCampSwitch;
    /// Run at the end of every level update (the map's troop report).
    std::function<void()> DelTroopsChanged;
    // NOLINTEND(readability-identifier-naming)

    /// Owner.
    FortCamp mCamp = FortCamp::Empty;
    /// Kind.
    FortType mType = FortType::Infantry;
    /// 1, 2 or 3.
    int mLevel = 1;
    /// 0 to the configured maximum; below 0 only inside a hit.
    int mTroops = 0;
    /// The fort holds a monster that leaves with its first soldier.
    bool mHasMonster = false;
    /// Base send period in seconds (template value).
    float mSendDelta = 1.0f;
    /// Base recovery period in seconds (template value).
    float mRecoverDelta = 1.0f;
    /// Send speed factor, at least 0.3.
    float mSendSpeed = 1.0f;
    /// Recovery speed factor, at least 0.3.
    float mRecoverSpeed = 1.0f;
    /// Roads this fort sends along, in the order they were added.
    std::vector<std::shared_ptr<Road>> mOutRoads;
    /// Roads along which soldiers come to this fort.
    std::vector<std::shared_ptr<Road>> mInRoads;
    /// The fort's own transform.
    engine::Handle<engine::Transform> mTrans;
    /// Child "ModelTrans": parent of the model.
    engine::Handle<engine::Transform> mModelTrans;
    /// The current model.
    engine::Handle<FortModel> mModel;
    /// The fort's label.
    engine::Handle<HUDFort> mHUD;
    /// Selected by the player's finger.
    bool mIsTouched = false;
    /// Runs SendTroops.
    std::shared_ptr<TimerUnit> mSendTimer;
    /// Runs RecoverTroops.
    std::shared_ptr<TimerUnit> mRecoverTimer;
    /// The match's services, handed over by InitFort.
    std::shared_ptr<const MatchServices> mServices;

    /// Called by prefab loading and cloning: mSendDelta, mRecoverDelta.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// When the fort is created: finds its transform and "ModelTrans"; a non-positive delta from the
    /// template gets one warning and becomes 1 s.
    void Awake() override;
    /// With the scene: the timers stop for good.
    void OnDestroy() override;

    /// Called once by the level builder after registering the fort: the match's services, camp, type, troops
    /// (clamped), monster, label, model and level.
    void InitFort(std::shared_ptr<const MatchServices> pServices, FortCamp pCamp, FortType pType, int pTroops,
                  bool pHasMonster);
    /// Called by ConsumeTroops only: the fort passes to pCamp with 0 troops.
    void ChangeCamp(FortCamp pCamp);
    /// Starts (true) or stops both timers; an Empty fort ignores it.
    void Active(bool pActive);
    /// Selection feedback from the player's finger: a pulsing scale and a vibration on each change; with
    /// pCheckRoad the out-roads are shown or hidden too.
    void SetTouched(bool pTouched, bool pCheckRoad);

    /// The first out-road joining this fort to pFort, or null.
    std::shared_ptr<Road> CheckOutConnected(const FortBase* pFort) const;
    /// The first in-road joining this fort to pFort, or null.
    std::shared_ptr<Road> CheckInConnected(const FortBase* pFort) const;
    /// Whether the out-roads (dug or not) have reached the level.
    bool IsOutRoadMax() const { return static_cast<int>(mOutRoads.size()) >= mLevel; }
    /// Appends pRoad unless present and updates the level; nothing at all when IsOutRoadMax.
    void AddOutRoad(const std::shared_ptr<Road>& pRoad);
    /// Removes pRoad if present; the level is updated either way.
    void RemoveOutRoad(const std::shared_ptr<Road>& pRoad);
    /// Appends pRoad unless present.
    void AddInRoad(const std::shared_ptr<Road>& pRoad);
    /// Removes pRoad if present.
    void RemoveInRoad(const std::shared_ptr<Road>& pRoad);
    /// Shows or hides the markers of every out-road.
    void ShowOutRoads(bool pShow);

    /// An enemy hit of pCount troops by pEnemyCamp; at 0 or below the fort passes to pEnemyCamp with the
    /// surplus.
    virtual void ConsumeTroops(int pCount, FortCamp pEnemyCamp);
    /// Reinforcement: pCount troops more, clamped.
    virtual void SupplyTroops(int pCount);
    /// One recovery tick: one troop more, clamped.
    virtual void RecoverTroops();
    /// One send tick: a soldier on every finished out-road (and the monster once).
    virtual void SendTroops();

    FortCamp Camp() const { return mCamp; }
    FortType Type() const { return mType; }
    int Level() const { return mLevel; }
    int Troops() const { return mTroops; }

    /// Period of the send timer now: mSendDelta / mSendSpeed.
    float SendPeriod() const { return mSendDelta / mSendSpeed; }
    /// Period of the recovery timer now: mRecoverDelta / mRecoverSpeed.
    float RecoverPeriod() const { return mRecoverDelta / mRecoverSpeed; }

private:
    /// pTroops within 0 and the profile's cap.
    int ClampTroops(long long pTroops) const;
    void UpdateModel();
    void UpdateLevel();
    /// Drops from the out-roads every road that is also an in-road.
    void CheckTwoHeads();
    void SpawnEffect(std::string_view pPath) const;
};

} // namespace game
