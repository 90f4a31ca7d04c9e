/*
 * Runs a fort's troops, roads, model and label. InitFort sets the fort up and Active starts its
 * two timers: one sends soldiers down the finished out-roads, the other adds a troop per tick.
 * UpdateLevel derives level, speeds, timer periods and label from the troops and out-roads, so
 * code that alters mTroops or mOutRoads must call it afterwards. ConsumeTroops turns a hit that
 * empties the fort into a capture through ChangeCamp.
 */
#include "battle/forts/FortBase.h"

#include "battle/forts/FortModel.h"
#include "battle/hud/HUDFort.h"
#include "battle/match/BattleEvents.h"
#include "battle/match/MatchFeedback.h"
#include "battle/match/MatchProfile.h"
#include "battle/match/MatchServices.h"
#include "battle/match/MatchSetup.h"
#include "battle/resources/Spawn.h"
#include "battle/roads/Road.h"
#include "battle/timers/TimerManager.h"
#include "battle/timers/TimerUnit.h"
#include "battle/units/SoldierBase.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/log/LogOnce.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "storage/Const.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <string>

namespace game
{

namespace
{

constexpr int kForever = INT_MAX;

bool Contains(const std::vector<std::shared_ptr<Road>>& pRoads, const std::shared_ptr<Road>& pRoad)
{
    return std::find(pRoads.begin(), pRoads.end(), pRoad) != pRoads.end();
}

void Remove(std::vector<std::shared_ptr<Road>>& pRoads, const std::shared_ptr<Road>& pRoad)
{
    const auto it = std::find(pRoads.begin(), pRoads.end(), pRoad);
    if (it != pRoads.end())
    {
        pRoads.erase(it);
    }
}

} // namespace

// Holds a count between 0 and the profile's maximum. Callers add in long long, so a sum beyond int
// is capped instead of overflowing; a negative maximum counts as 0, because std::clamp needs a
// lower bound no greater than the upper.
int FortBase::ClampTroops(long long pTroops) const
{
    const long long cap = mServices ? std::max(mServices->Profile().MaxTroops(), 0) : INT_MAX;
    return static_cast<int>(std::clamp(pTroops, 0LL, cap));
}

void FortBase::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mSendDelta", mSendDelta);
    pVisitor.Field("mRecoverDelta", mRecoverDelta);
}

void FortBase::Awake()
{
    mTrans = &GetTransform();
    engine::Transform* modelTrans = GetTransform().Find("ModelTrans");
    mModelTrans = modelTrans != nullptr ? modelTrans : &GetTransform();
    for (float* delta : {&mSendDelta, &mRecoverDelta})
    {
        // A zero period would send or recover every frame; the template is wrong, not the game.
        if (!(*delta > 0.0f))
        {
            engine::Debug::LogWarning(
                "Fort \"{}\": a send or recover delta of {} is not positive; using 1 s.",
                engine::Debug::Escaped(Name()), *delta);
            *delta = 1.0f;
        }
    }
}

void FortBase::OnDestroy()
{
    for (const std::shared_ptr<TimerUnit>& timer : {mSendTimer, mRecoverTimer})
    {
        if (timer)
        {
            timer->Destroy();
        }
    }
}

// The services go first, since the timers, the clamp, the label and the model draw on them;
// UpdateLevel goes last, as it writes to all but the services. The timers are created here but do
// not run until Active(true).
void FortBase::InitFort(std::shared_ptr<const MatchServices> pServices, FortCamp pCamp, FortType pType,
                        int pTroops, bool pHasMonster)
{
    mServices = std::move(pServices);
    mCamp = pCamp;
    mType = pType;
    if (mServices)
    {
        TimerManager& timers = mServices->Timers();
        mSendTimer = timers.CreateTimerUnit();
        mRecoverTimer = timers.CreateTimerUnit();
    }
    mTroops = ClampTroops(pTroops);
    mHasMonster = pHasMonster;
    if (mServices)
    {
        mHUD = mServices->Feedback().ShowFortLabel(GetTransform());
    }
    if (mHUD)
    {
        mHUD->ShowMonster(mHasMonster);
    }
    UpdateModel();
    UpdateLevel();
}

void FortBase::UpdateModel()
{
    if (mModel)
    {
        // Deferred: a camp change can happen inside contact dispatch or a timer step.
        engine::GameObject& old = mModel->GetGameObject();
        // Hides the old model at once; the destroy takes effect later, and until then both models
        // would be seen.
        old.SetActive(false);
        engine::Object::Destroy(&old);
        mModel.Reset();
    }
    if (!mServices)
    {
        return;
    }
    const std::string path =
        fmt::format(fmt::runtime(Const::Path::FortModel), FortTypeName(mType),
                    Const::Path::FormatSkin(mServices->Profile().FortSkin()), CampName(mCamp));
    if (engine::GameObject* model = SpawnResourceUnder(path, *mModelTrans))
    {
        model->GetTransform().SetLocalPosition(engine::Vector3(0.0f));
        model->GetTransform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        mModel = model->GetComponent<FortModel>();
        // Every camp change spawns the model again: one line a run for a model without its component.
        if (!mModel && engine::Engine::Get().State<engine::LogOnce>().First("fort model", path))
        {
            engine::Debug::LogError("Fort model \"{}\" has no FortModel.", engine::Debug::Escaped(path));
        }
    }
}

// The speeds count whole tens of troops and fall with each out-road. With 25 troops and two
// out-roads the level is 2, send speed 2 * 0.25 + 1 - 0.6 = 0.9 and recover speed 0.4 + 1 - 1 =
// 0.4. The floor of 0.3 keeps both positive however many roads there are.
void FortBase::UpdateLevel()
{
    // At zero or below the old level stays, so an emptied fort keeps its level until it has a
    // troop again.
    if (mTroops >= 1)
    {
        mLevel = mTroops < 20 ? 1 : (mTroops < 30 ? 2 : 3);
    }
    const float roads = static_cast<float>(mOutRoads.size());
    mSendSpeed = std::max(static_cast<float>(mTroops / 10) * 0.25f + 1.0f - 0.3f * roads, 0.3f);
    mRecoverSpeed = std::max(static_cast<float>(mLevel) * 0.2f + 1.0f - 0.5f * roads, 0.3f);
    if (mSendTimer)
    {
        mSendTimer->ResetTimeDelta(SendPeriod());
    }
    if (mRecoverTimer)
    {
        mRecoverTimer->ResetTimeDelta(RecoverPeriod());
    }
    if (mModel)
    {
        mModel->SetLevel(mLevel);
    }
    if (mHUD)
    {
        const bool full = mServices && mTroops >= mServices->Profile().MaxTroops();
        mHUD->RefreshTroops(full ? "Max" : std::to_string(mTroops));
        mHUD->RefreshSpadeCount(static_cast<int>(mOutRoads.size()), mLevel);
        mHUD->RefreshHeight(static_cast<float>(mLevel - 1) * 0.45f + 0.9f);
    }
    if (DelTroopsChanged)
    {
        DelTroopsChanged();
    }
}

// A fort of the Empty camp neither sends nor recovers, so the call does nothing for it; a new camp
// must be set before Active(true).
void FortBase::Active(bool pActive)
{
    if (mCamp == FortCamp::Empty || !mSendTimer || !mRecoverTimer)
    {
        return;
    }
    if (!pActive)
    {
        mSendTimer->CancelTimer();
        mRecoverTimer->CancelTimer();
        return;
    }
    // The timers get a handle instead of a bare pointer, so a tick after the fort is gone does
    // nothing.
    const engine::Handle<FortBase> self(this);
    mSendTimer->StartTimer(
        [self]
        {
            if (self)
            {
                self->SendTroops();
            }
        },
        SendPeriod(), kForever, false, false);
    mRecoverTimer->StartTimer(
        [self]
        {
            if (self)
            {
                self->RecoverTroops();
            }
        },
        RecoverPeriod(), kForever, false, false);
}

void FortBase::RecoverTroops()
{
    mTroops = ClampTroops(static_cast<long long>(mTroops) + 1);
    UpdateLevel();
}

void FortBase::SupplyTroops(int pCount)
{
    mTroops = ClampTroops(static_cast<long long>(mTroops) + pCount);
    UpdateLevel();
}

// One soldier leaves per finished out-road and tick, and mTroops is not lowered here. The copied
// list also holds a share in each road, so a road dropped meanwhile lives until the loop ends.
void FortBase::SendTroops()
{
    // Sending can change the lists (a monster copy, a capture by a plate copy), so walk a copy.
    const std::vector<std::shared_ptr<Road>> roads = mOutRoads;
    for (const std::shared_ptr<Road>& road : roads)
    {
        if (!road->IsFinished)
        {
            continue;
        }
        const std::vector<engine::Vector3>* path = road->GetOutPath(this);
        if (path == nullptr || path->empty())
        {
            continue;
        }
        FortBase* target = road->GetOppositeFort(this);
        if (!mServices)
        {
            return;
        }
        const int enemySkin = mServices->Setup().mEnemySoldierSkin;
        // Only the red camp can take the skin set for the match, and only a positive one;
        // otherwise the profile's skin is used.
        const int skin =
            mCamp == FortCamp::Red && enemySkin > 0 ? enemySkin : mServices->Profile().SoldierSkin();
        const std::string soldierPath =
            fmt::format(fmt::runtime(Const::Path::SoldierModel), FortTypeName(mType),
                        Const::Path::FormatSkin(skin), CampName(mCamp));
        const engine::Quaternion identity(1, 0, 0, 0);
        if (engine::GameObject* soldier = SpawnResource(soldierPath, path->front(), identity))
        {
            if (SoldierBase* unit = soldier->GetComponent<SoldierBase>())
            {
                unit->ActiveSoldier(this, *path, target);
            }
        }
        if (mHasMonster)
        {
            // Cleared before the spawn: the one monster follows the first usable road, and the
            // other roads of this tick get just their soldier.
            mHasMonster = false;
            if (mHUD)
            {
                mHUD->ShowMonster(false);
            }
            if (engine::GameObject* monster =
                    SpawnResource(Const::Path::MonsterBase, path->front(), identity))
            {
                if (SoldierBase* unit = monster->GetComponent<SoldierBase>())
                {
                    unit->ActiveSoldier(this, *path, target);
                }
            }
        }
    }
}

void FortBase::SpawnEffect(std::string_view pPath) const
{
    SpawnResource(pPath, GetTransform().Position());
}

// The count may drop below zero here, because what is left of the hit becomes the new camp's
// garrison. A hit of 5 on 3 troops gives -2, so the camp changes and 2 troops are supplied; a hit
// of exactly 3 captures too, with 0 troops. The bound of half INT_MIN keeps the negation within
// int.
void FortBase::ConsumeTroops(int pCount, FortCamp pEnemyCamp)
{
    mTroops = static_cast<int>(std::max<long long>(static_cast<long long>(mTroops) - pCount, INT_MIN / 2));
    UpdateLevel();
    SpawnEffect(Const::Path::FortConsumeFx);
    if (mTroops <= 0)
    {
        const int surplus = -mTroops;
        Active(false);
        ChangeCamp(pEnemyCamp);
        SupplyTroops(surplus);
    }
}

// A road found in both lists stays only as an in-road. The caller has to run UpdateLevel
// afterwards, since the number of out-roads enters the speeds.
void FortBase::CheckTwoHeads()
{
    std::erase_if(mOutRoads,
                  [this](const std::shared_ptr<Road>& pRoad) { return Contains(mInRoads, pRoad); });
}

// The camp is set before UpdateModel, whose path names it, and before Active(true), which refuses
// the Empty camp; this is how a captured neutral fort starts working. DelFortCampSwitch runs last,
// yet before ConsumeTroops supplies the surplus, so its listener finds 0 troops in such a capture.
void FortBase::ChangeCamp(FortCamp pCamp)
{
    const FortCamp old = mCamp;
    if (mServices)
    {
        if (BattleEvents& events = mServices->Events(); events.Recording())
        {
            events.Record(fmt::format("capture {} {} -> {}", BattleEvents::FortName(this), CampName(old),
                                      CampName(pCamp)));
        }
        mServices->Feedback().PlaySound(SoundType::Fort_Capture);
    }
    mCamp = pCamp;
    mTroops = 0;
    CheckTwoHeads();
    UpdateModel();
    UpdateLevel();
    if (mModel)
    {
        mModel->Pop();
    }
    Active(true);
    SpawnEffect(Const::Path::FortChangeFx);
    // Stays empty, and logs nothing, when red takes a neutral fort.
    std::string_view event;
    if (old == FortCamp::Blue && pCamp != FortCamp::Blue)
    {
        event = Const::AdsEvent::LoseFort;
    }
    else if (old == FortCamp::Empty && pCamp == FortCamp::Blue)
    {
        event = Const::AdsEvent::TakeEmptyFort;
    }
    else if (old == FortCamp::Red && pCamp == FortCamp::Blue)
    {
        event = Const::AdsEvent::TakeEnemyFort;
    }
    if (!event.empty() && mServices)
    {
        mServices->Feedback().LogLevelEvent(event);
    }
    if (DelFortCampSwitch)
    {
        DelFortCampSwitch();
    }
}

void FortBase::SetTouched(bool pTouched, bool pCheckRoad)
{
    const bool old = mIsTouched;
    mIsTouched = pTouched;
    if (old == pTouched)
    {
        return;
    }
    engine::Transform& transform = GetTransform();
    if (pTouched)
    {
        engine::Tweens::Scale(transform, 1.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    else
    {
        // Killed before the reset, as the endless tween would otherwise go on writing the scale.
        engine::Tweens::Kill(transform);
        transform.SetLocalScale(engine::Vector3(1.0f));
    }
    if (mServices)
    {
        mServices->Feedback().Vibrate(VibrateType::Medium, 1.0f);
    }
    if (pCheckRoad)
    {
        ShowOutRoads(pTouched);
    }
}

// Roads still being dug count as well, since IsFinished is not asked; null when no out-road
// touches pFort.
std::shared_ptr<Road> FortBase::CheckOutConnected(const FortBase* pFort) const
{
    for (const std::shared_ptr<Road>& road : mOutRoads)
    {
        if (road->ContainFort(pFort))
        {
            return road;
        }
    }
    return nullptr;
}

std::shared_ptr<Road> FortBase::CheckInConnected(const FortBase* pFort) const
{
    for (const std::shared_ptr<Road>& road : mInRoads)
    {
        if (road->ContainFort(pFort))
        {
            return road;
        }
    }
    return nullptr;
}

// A full fort drops the road without telling the caller, who has to ask IsOutRoadMax beforehand.
// Each out-road costs 0.3 of send speed and 0.5 of recover speed, down to the floor, hence the
// UpdateLevel.
void FortBase::AddOutRoad(const std::shared_ptr<Road>& pRoad)
{
    if (IsOutRoadMax())
    {
        return;
    }
    if (!Contains(mOutRoads, pRoad))
    {
        mOutRoads.push_back(pRoad);
    }
    UpdateLevel();
}

void FortBase::RemoveOutRoad(const std::shared_ptr<Road>& pRoad)
{
    Remove(mOutRoads, pRoad);
    UpdateLevel();
}

// In-roads enter neither the level nor the speeds, so adding or removing one needs no UpdateLevel.
void FortBase::AddInRoad(const std::shared_ptr<Road>& pRoad)
{
    if (!Contains(mInRoads, pRoad))
    {
        mInRoads.push_back(pRoad);
    }
}

void FortBase::RemoveInRoad(const std::shared_ptr<Road>& pRoad)
{
    Remove(mInRoads, pRoad);
}

// Walks the live list, so ShowPath and HidePath must leave mOutRoads unchanged.
void FortBase::ShowOutRoads(bool pShow)
{
    for (const std::shared_ptr<Road>& road : mOutRoads)
    {
        if (pShow)
        {
            road->ShowPath(this, true);
        }
        else
        {
            road->HidePath();
        }
    }
}

} // namespace game
