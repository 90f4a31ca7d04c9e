/*
 * Turns a pointer drag from one of the player's forts to another fort into a dig order. Each
 * active frame runs Press, Hold, Release and then Record, all working from the hit that Cast last
 * left in mHit. Press opens a stroke, Hold tracks the fort under the pointer, Record lengthens the
 * path and Release passes it to DigStart. After a new road starts, the path and both fort handles
 * are kept until DigOver, unless a new stroke has taken them over by then.
 */
#include "battle/control/Finger.h"

#include "battle/forts/FortBase.h"
#include "battle/geometry/Utility.h"
#include "battle/hud/HUDFort.h"
#include "battle/match/MatchFeedback.h"
#include "battle/match/MatchServices.h"
#include "battle/roads/Road.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"
#include "storage/Const.h"
#include "ui/UIManager.h"

#include <cmath>
#include <string>
#include <utility>

namespace game
{

namespace
{

// Below this the ray runs along the board, as the engine's own cast decides.
constexpr float kParallel = 1e-6f;

// Drops the height so that distances and path points lie in the board plane: a hit at (2, 3, -0.5)
// becomes (2, 3, 0).
engine::Vector3 OnBoard(engine::Vector3 pPoint)
{
    return {pPoint.x, pPoint.y, 0.0f};
}

} // namespace

void Finger::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("PointDelta", PointDelta);
    pVisitor.Field("PointObj", PointObj);
    pVisitor.Field("DrawMask", DrawMask);
}

void Finger::Init(std::shared_ptr<const MatchServices> pServices, FortCamp pPlayerCamp)
{
    mServices = std::move(pServices);
    mPlayerCamp = pPlayerCamp;
    mDrawingPoints.clear();
}

// PlayerBot reads this same flag, so clearing it also stops the bot from starting or continuing
// strokes.
void Finger::Active(bool pActive)
{
    mIsActive = pActive;
}

void Finger::Update()
{
    if (!mIsActive)
    {
        return;
    }
    if (!Press() || !Hold())
    {
        return;
    }
    // Release comes before Record and clears IsDrawing, so the frame that lifts the pointer adds
    // no more points or dots.
    Release();
    if (IsDrawing)
    {
        Record();
    }
}

// Returns false, which ends the frame in Update, only for a press over the UI; such a press
// changes no stroke state. A press off the player's own forts returns true with IsDrawing false,
// so its release is still handled.
bool Finger::Press()
{
    if (!engine::Input::PointerPressed())
    {
        return true;
    }
    if (UIManager::IsTouchUI())
    {
        return false;
    }
    mDrawingPoints.clear();
    if (!Cast(static_cast<std::uint32_t>(DrawMask)))
    {
        IsDrawing = false;
        return true;
    }
    FortBase* fort = HitFort();
    mStartFort = fort;
    if (fort == nullptr || fort->Camp() != mPlayerCamp)
    {
        IsDrawing = false;
        return true;
    }
    IsDrawing = true;
    fort->SetTouched(true, true);
    mLastPoint = OnBoard(mHit.mPoint);
    mDrawingPoints.push_back(mLastPoint);
    return true;
}

// A false result skips both Release and Record for this frame.
bool Finger::Hold()
{
    if (!engine::Input::PointerHeld() || !IsDrawing)
    {
        return true;
    }
    FortBase* start = mStartFort.Get();
    if (start == nullptr)
    {
        return false;
    }
    if (!Cast(static_cast<std::uint32_t>(DrawMask)))
    {
        return false;
    }
    // The open board stands for the terrain, which lies under a parent of its own; a collider's object
    // without a parent is no part of the board.
    if (const engine::Collider* collider = mHit.mCollider.Get())
    {
        const engine::GameObject& object = collider->GetGameObject();
        // The start fort counts as no target, and the path gets no points while the pointer is
        // over it.
        if (object.GetTransform().Parent() == nullptr || &object == &start->GetGameObject())
        {
            return false;
        }
    }
    // Taken anew each time, so over open ground it becomes null and a release there orders
    // nothing. A release uses the value from the last held frame.
    mEndFort = HitFort();
    if (FortBase* end = mEndFort.Get())
    {
        if (FortBase* last = mLastTouchedFort.Get(); last != nullptr && last != end)
        {
            last->SetTouched(false, false);
        }
        end->SetTouched(true, false);
        mLastTouchedFort = end;
    }
    return true;
}

void Finger::Release()
{
    if (!engine::Input::PointerReleased())
    {
        return;
    }
    if (IsDrawing)
    {
        IsDrawing = false;
        // Cleared first so that the check at the end tells whether this very release began a new
        // road; DigStart sets it again only for that outcome.
        IsDigging = false;
        if (FortBase* end = mEndFort.Get())
        {
            // The path ends at the fort's own position, not at the last recorded point, which may
            // lie short of it.
            mDrawingPoints.push_back(OnBoard(end->GetTransform().Position()));
            DigStart(mStartFort.Get(), end, mDrawingPoints);
        }
    }
    if (FortBase* start = mStartFort.Get())
    {
        start->SetTouched(false, true);
    }
    if (FortBase* last = mLastTouchedFort.Get())
    {
        last->SetTouched(false, false);
    }
    mLastTouchedFort.Reset();
    if (!IsDigging)
    {
        mDrawingPoints.clear();
        mStartFort.Reset();
        mEndFort.Reset();
    }
}

void Finger::Record()
{
    // This cast covers every layer and overwrites mHit, so it must come after Hold has read its
    // fort from it.
    if (!Cast(engine::PhysicsWorld::kAllLayers))
    {
        return;
    }
    const engine::Vector3 pointer = OnBoard(mHit.mPoint);
    // mLastPoint stays put on a short move, so slow drags add up. With PointDelta 0.5, two moves
    // of 0.3 in one direction give 0.3, skipped, then 0.6, recorded.
    if (glm::distance(mLastPoint, pointer) < PointDelta)
    {
        return;
    }
    const std::vector<engine::Vector3> points =
        Utility::GenerateSmoothPoints(mLastPoint, pointer, PointDelta);
    if (points.empty())
    {
        return;
    }
    // Measuring goes on from the last generated point, so any gap left before the pointer counts
    // towards the next step.
    mLastPoint = OnBoard(points.back());
    for (const engine::Vector3& point : points)
    {
        mDrawingPoints.push_back(OnBoard(point));
        SpawnDot(OnBoard(point));
    }
    if (mServices)
    {
        mServices->Feedback().Vibrate(VibrateType::Light, 1.0f);
    }
}

DigResult Finger::DigStart(FortBase* pStartFort, FortBase* pEndFort,
                           const std::vector<engine::Vector3>& pPath)
{
    if (!mServices)
    {
        return {};
    }
    const DigOrder order{DigIssuer::Player, mPlayerCamp, pStartFort, pEndFort, pPath};
    // The callback may run after the finger is destroyed; the handle then tests false, where a
    // plain this would dangle.
    const engine::Handle<Finger> self(this);
    DigResult result = order.Execute(*mServices,
                                     [self]
                                     {
                                         if (self)
                                         {
                                             self->DigOver();
                                         }
                                     });
    if (result.mOutcome == DigOutcome::NewRoad)
    {
        IsDigging = true;
    }
    if (pStartFort != nullptr)
    {
        ShowResult(result, *pStartFort);
    }
    return result;
}

// Needs mServices, which DigStart has checked, and a road in the result for the three outcomes
// that blink one.
void Finger::ShowResult(const DigResult& pResult, FortBase& pStart)
{
    switch (pResult.mOutcome)
    {
    case DigOutcome::OutRoadExists:
    case DigOutcome::BrokeOut:
    case DigOutcome::Switched:
        pResult.mRoad->BlinkPath(mServices->Timers(), &pStart, true);
        break;
    case DigOutcome::OutRoadsFull:
        mServices->Feedback().Shake();
        // A desktop has nothing to shake, so the full slot row blinks as well.
        if (HUDFort* label = pStart.mHUD.Get())
        {
            label->BlinkSlots();
        }
        break;
    case DigOutcome::NoTarget:
    case DigOutcome::NewRoad:
        break;
    }
}

void Finger::DigOver()
{
    IsDigging = false;
    if (mServices)
    {
        mServices->Feedback().LogLevelEvent(Const::AdsEvent::DrawLine);
    }
    // The player may have begun another stroke while the road was dug; the points and forts now
    // belong to that stroke.
    if (IsDrawing)
    {
        return;
    }
    mDrawingPoints.clear();
    mStartFort.Reset();
    mEndFort.Reset();
}

// When no collider is hit, falls back to the point where the ray meets the plane z = 0, so open
// ground still gives a point. Fails without a main camera or when the ray does not reach that
// plane.
bool Finger::Cast(std::uint32_t pMask)
{
    mHit = {};
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr)
    {
        return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::PointerPosition());
    mHit = engine::Engine::Get().GetPhysics().Raycast(ray, pMask);
    if (mHit)
    {
        return true;
    }
    // The negated comparison also rejects NaN, as does the distance check below.
    if (!(std::fabs(ray.mDirection.z) > kParallel))
    {
        return false;
    }
    // Solves origin.z + distance * direction.z = 0: from z = -20 with direction z 0.8 the distance
    // is 25. A negative result means the board lies behind the ray.
    const float distance = -ray.mOrigin.z / ray.mDirection.z;
    if (!(distance >= 0.0f))
    {
        return false;
    }
    // The collider stays empty here, so HitFort returns null for this point.
    mHit.mHit = true;
    mHit.mPoint = OnBoard(ray.GetPoint(distance));
    return true;
}

FortBase* Finger::HitFort() const
{
    const engine::Collider* collider = mHit.mCollider.Get();
    return collider != nullptr ? collider->GetGameObject().GetComponent<FortBase>() : nullptr;
}

void Finger::SpawnDot(engine::Vector3 pPoint) const
{
    const engine::GameObject* dot = PointObj.Get();
    if (dot == nullptr)
    {
        return;
    }
    engine::Instantiate(*dot, pPoint, dot->GetTransform().Rotation());
}

} // namespace game
