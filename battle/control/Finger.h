#pragma once
/// Finger: turns the player's pointer (mouse or first touch) into dig orders. A press on a fort of the
/// player's camp starts a drawing; the drag records a path of points PointDelta apart and marks it with
/// dots; a release over another fort orders a dig along the path through DigOrder. Forts under the
/// pointer are highlighted while the drawing lasts.
///
/// Each frame, while active, runs in this order: press, hold, release, recording; a step may end the
/// frame, which skips the later steps.
///
/// The board has no collider of its own: a ray that meets the board where no collider lies counts as a
/// hit of the open board, with no object. Only a ray that misses the board hits nothing.

#include "battle/forts/FortTypes.h"
#include "battle/orders/DigOrder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class GameObject;
}

namespace game
{

class FortBase;
class MatchServices;

class Finger : public engine::Component
{
    ENGINE_COMPONENT(Finger)
public:
    /// The layer of the forts' colliders in the shipped fort prefab.
    static constexpr int kFortLayer = 8;

    // NOLINTBEGIN(readability-identifier-naming): template field names of the battle controller.
    /// Spacing of the recorded path points, in world units.
    float PointDelta = 0.6f;
    /// A path is being drawn.
    bool IsDrawing = false;
    /// The last released drawing started a new dig that is not over yet.
    bool IsDigging = false;
    /// The path-dot template; each dot carries a PointDelect. No dots without one.
    engine::Handle<engine::GameObject> PointObj;
    /// Layer bits the fort ray casts consider.
    int DrawMask = 1 << kFortLayer;
    // NOLINTEND(readability-identifier-naming)

    /// The camp whose forts the player may start from.
    FortCamp mPlayerCamp = FortCamp::Blue;
    /// Fort where the drawing started.
    engine::Handle<FortBase> mStartFort;
    /// The fort under the pointer at the latest held frame that counted (none over anything else).
    engine::Handle<FortBase> mEndFort;
    /// Fort currently highlighted as a possible target.
    engine::Handle<FortBase> mLastTouchedFort;
    /// Last recorded path point (z = 0).
    engine::Vector3 mLastPoint{0.0f};
    /// The recorded path.
    std::vector<engine::Vector3> mDrawingPoints;
    /// Input is handled only while set.
    bool mIsActive = false;
    /// The latest ray cast: mHit whenever the ray met the board, mCollider where a collider lay there.
    engine::RaycastHit mHit;
    /// The match's services, handed over by Init: the orders go to their map and diggers, the feedback to
    /// their door.
    std::shared_ptr<const MatchServices> mServices;

    /// Called by prefab loading and cloning: PointDelta, PointObj, DrawMask.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Every frame while active: press, hold, release and recording, as described above.
    void Update() override;

    /// Called by the battle controller once the map is built: the match's services and the player's camp;
    /// the path is emptied.
    void Init(std::shared_ptr<const MatchServices> pServices, FortCamp pPlayerCamp);
    /// Called by the battle controller to switch input handling on or off.
    void Active(bool pActive);
    /// Called at a release over a fort: the player's order through DigOrder; IsDigging is set when a new
    /// road is being dug, and its digger calls DigOver. The player sees the road an order concerns blink;
    /// a refusal for full out-roads shakes the device and blinks the slot row of the start fort's label.
    DigResult DigStart(FortBase* pStartFort, FortBase* pEndFort, const std::vector<engine::Vector3>& pPath);
    /// Called by the digger when the player's new road is finished: sends "draw line"; the path and the
    /// forts are forgotten unless a new drawing is in progress, which is left untouched.
    void DigOver();

private:
    /// The press step; false ends the frame.
    bool Press();
    /// The hold step; false ends the frame.
    bool Hold();
    /// The release step.
    void Release();
    /// The recording step.
    void Record();
    /// Casts from the main camera through the pointer against pMask into mHit; false when the ray misses
    /// the board (or there is no main camera).
    bool Cast(std::uint32_t pMask);
    /// The fort on the object mHit found, or null.
    FortBase* HitFort() const;
    /// What the player sees and feels of pResult, an order from pStart.
    void ShowResult(const DigResult& pResult, FortBase& pStart);
    /// A path dot from PointObj at pPoint with the template's rotation.
    void SpawnDot(engine::Vector3 pPoint) const;
};

} // namespace game
