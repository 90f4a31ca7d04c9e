#pragma once
/// Road: the connection of two forts along a drawn path. It exists from the moment a dig starts and can be
/// used once its digger has finished it. It keeps the path both ways, so soldiers walk it either way, and a
/// row of direction markers that show the path. Roads are shared by the forts' road lists, the map and the
/// digger; they hold their forts by handle, so nothing keeps a fort alive through a road.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace game
{

class FortBase;
class TimerManager;
class TimerUnit;

class Road : public std::enable_shared_from_this<Road>
{
public:
    /// Called by MapManager::CreateRoad: stores the forts and both paths (copies of pPoints) and creates
    /// one hidden "Prefabs/Points/RoadPoint" marker per point under pMarkerParent.
    Road(FortBase* pSFort, FortBase* pEFort, const std::vector<engine::Vector3>& pPoints,
         engine::Transform* pMarkerParent);
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;
    /// Cancels a running blink; the markers go with their scene.
    ~Road();

    // NOLINTNEXTLINE(readability-identifier-naming): the field name the forts and diggers read.
    /// The tunnel is complete; forts send only along finished roads.
    bool IsFinished = false;
    /// The fort the road was dug from.
    engine::Handle<FortBase> mStartFort;
    /// The fort it was dug to.
    engine::Handle<FortBase> mEndFort;
    /// From start to end.
    std::vector<engine::Vector3> mForwardPath;
    /// The same points from end to start.
    std::vector<engine::Vector3> mReversePath;
    /// One marker per path point, index for index.
    std::vector<engine::Handle<engine::GameObject>> mRoadPoints;
    /// Made by the first blink, then reused.
    std::shared_ptr<TimerUnit> mBlinkTimer;
    /// Current blink phase: markers shown or hidden.
    bool mBlinkToggle = false;

    /// Called by the digger at the end of the path.
    void Finish() { IsFinished = true; }
    /// Whether the start fort belongs to the player now.
    bool IsFromPlayer() const;
    /// Whether pFort is the start or the end fort.
    bool ContainFort(const FortBase* pFort) const;
    /// The fort at the other end from pFort, or null when pFort is neither end.
    FortBase* GetOppositeFort(const FortBase* pFort) const;
    /// The path leaving pFort (forward for the start fort, reverse for the end fort), or null.
    const std::vector<engine::Vector3>* GetOutPath(const FortBase* pFort) const;
    /// The path arriving at pFort (reverse for the start fort, forward for the end fort), or null.
    const std::vector<engine::Vector3>* GetInPath(const FortBase* pFort) const;

    /// Shows the inner markers along pFort's out (or in) path; stops a blink first.
    void ShowPath(const FortBase* pFort, bool pIsOut);
    /// Hides the inner markers, unless a blink is running (it ends hidden anyway).
    void HidePath();
    /// Blinks the inner markers along pFort's out (or in) path: ten flips 0.2 s apart, ending hidden. The
    /// first blink makes the road's blink timer from pTimers.
    void BlinkPath(TimerManager& pTimers, const FortBase* pFort, bool pIsOut);
    /// Moves and turns the markers along pFort's out (or in) path without changing their visibility.
    void ResetPath(const FortBase* pFort, bool pIsOut);
    /// One blink flip.
    void Blink();

private:
    void SetInnerMarkersVisible(bool pVisible);
};

} // namespace game
