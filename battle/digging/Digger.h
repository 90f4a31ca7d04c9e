#pragma once
/// Digger: the pooled machine that carves a road's tunnel. It travels the road's forward path point by
/// point, cutting a disc out of every terrain region near it each frame, and finishes the road at the
/// last point.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class ParticleSystem;
class Transform;
} // namespace engine

namespace game
{

class MatchServices;
class RegionGenerator;
class Road;

class Digger : public engine::Component
{
    ENGINE_COMPONENT(Digger)
public:
    // NOLINTBEGIN(readability-identifier-naming): template field names shared with the digger asset.
    /// Dust effect, a child of the digger; plays while digging.
    engine::Handle<engine::ParticleSystem> DiggingFx;
    /// From the start of a dig until it is over.
    bool IsDigging = false;
    /// World units per second.
    float DiggingSpeed = 5.0f;
    /// Radius of every cut, and of the choice of active regions.
    float Radius = 1.0f;
    // NOLINTEND(readability-identifier-naming)
    /// The path point the digger heads for.
    int mPointIndex = 0;
    /// The digger's transform.
    engine::Handle<engine::Transform> mTrans;
    /// The road being dug.
    std::shared_ptr<Road> mCurRoad;
    /// The road's forward path, read in place (the road is kept alive by mCurRoad); null when idle.
    const std::vector<engine::Vector3>* mDiggingPath = nullptr;
    /// Called once when the dig is over.
    std::function<void()> mDelOver;
    /// The services of the match whose road is dug (its map, feedback and event log); held while digging.
    std::shared_ptr<const MatchServices> mServices;
    /// The regions near this digger, refreshed by the map whenever it moves; it cuts exactly these.
    std::vector<engine::Handle<RegionGenerator>> mActiveRegions;

    /// Called by prefab loading and cloning: DiggingFx, DiggingSpeed, Radius.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// When created: finds its transform; the dust is stopped.
    void Awake() override;
    /// Every frame while digging: cut the active regions, then move on (or finish at the last point).
    void Update() override;

    /// Called by the pool: starts on pRoad's forward path for the match of pServices; an empty path starts
    /// nothing (the digger stays idle and shown, and no callback follows).
    void StartDigging(std::shared_ptr<const MatchServices> pServices, const std::shared_ptr<Road>& pRoad,
                      std::function<void()> pDelOver);
    /// Shows or hides the digger; hiding puts it back at the pool's origin.
    void Active(bool pActive);
    /// The dig is over: the road is finished, the callback runs, the digger goes back to the pool.
    void DigOver();
    /// Back to the pool without finishing the road or calling back.
    void Recycle();

private:
    void PlayDust(bool pPlay);
};

} // namespace game
