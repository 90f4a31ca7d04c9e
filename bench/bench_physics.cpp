// Cost of one trigger step on the battle board: units (radius 0.25, 3 units a second) bouncing inside the
// 13.5 x 22.5 board, and 15 static forts on the 3 x 5 cell centres, alternately radius-1 circles and
// 1.5 x 1.5 boxes. Every collider is a trigger. The step is timed alone (reading the colliders, the pair
// search, the begin-contact bookkeeping and the delivery); moving the units between steps is not.
// The same board runs with the uniform grid and with the plain all-pairs pass.

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/RandomSource.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

// Builds a seeded board of forts and units and measures how long the physics world takes to
// process it. Board owns the engine and keeps each unit's position and velocity in its own arrays;
// Move advances those and Place copies them into the transforms, so the world sees new positions
// only at its next Step. BM_TriggerStep alternates the two, untimed Move then timed Step, after a
// warm-up, and is registered once per broad phase with the same unit counts.
constexpr float kHalfWidth = 13.5f / 2.0f;
constexpr float kHalfHeight = 22.5f / 2.0f;
constexpr float kUnitRadius = 0.25f;
constexpr float kSpeed = 3.0f;
constexpr float kFrameStep = 1.0f / 60.0f;
constexpr float kCellSpacing = 4.5f;
constexpr int kWarmUpSteps = 120;

using Clock = std::chrono::steady_clock;

class Board
{
public:
    explicit Board(int pUnits)
        : mEngine(engine::EngineServices::Headless(std::make_unique<engine::MemoryFileSystem>(), 1))
    {
        for (int i = 0; i < 15; ++i)
        {
            engine::GameObject* fort = engine::GameObject::Create("Fort");
            // Column and row come from the index and are centred on the origin: i = 5 gives column
            // 1 and row -1, so the fort stands at (4.5, -4.5).
            fort->GetTransform().SetPosition({kCellSpacing * static_cast<float>(i % 3 - 1),
                                              kCellSpacing * static_cast<float>(i / 3 - 2), 0.0f});
            auto* collider = fort->AddComponent<engine::Collider>();
            collider->mStatic = true;
            // With three forts a row, index parity forms a checkerboard: eight circles and seven
            // boxes.
            if (i % 2 == 0)
            {
                collider->mRadius = 1.0f;
            }
            else
            {
                collider->mShape = engine::ShapeKind::Box;
                collider->mHalfSize = {0.75f, 0.75f};
            }
        }
        // The fixed seed gives both broad phases the same starting board for a given unit count,
        // so their times can be compared.
        engine::RandomSource random(20240601);
        const float maxX = kHalfWidth - kUnitRadius;
        const float maxY = kHalfHeight - kUnitRadius;
        for (int i = 0; i < pUnits; ++i)
        {
            engine::GameObject* unit = engine::GameObject::Create("Unit");
            unit->AddComponent<engine::Collider>()->mRadius = kUnitRadius;
            const float angle = random.Range(0.0f, 6.2831853f);
            mPositions.emplace_back(random.Range(-maxX, maxX), random.Range(-maxY, maxY));
            mVelocities.emplace_back(kSpeed * std::cos(angle), kSpeed * std::sin(angle));
            mUnits.push_back(&unit->GetTransform());
        }
        Place();
    }

    engine::PhysicsWorld& World() { return mEngine.GetPhysics(); }

    /// One frame of movement: straight on, reflected at the walls.
    void Move()
    {
        // The limit applies to a unit's centre, so its edge, not its centre, turns at the wall.
        const engine::Vector2 limit(kHalfWidth - kUnitRadius, kHalfHeight - kUnitRadius);
        for (std::size_t i = 0; i < mPositions.size(); ++i)
        {
            engine::Vector2& p = mPositions[i];
            engine::Vector2& v = mVelocities[i];
            p += v * kFrameStep;
            for (int axis = 0; axis < 2; ++axis)
            {
                if (std::fabs(p[axis]) > limit[axis])
                {
                    // Mirrors the overshoot back inside, on either side: with a limit of 6.5, 6.53
                    // becomes 13 - 6.53 = 6.47, and -6.53 becomes -6.47. One reflection is enough
                    // because a frame moves a unit only 0.05.
                    p[axis] = std::copysign(2.0f * limit[axis], p[axis]) - p[axis];
                    v[axis] = -v[axis];
                }
            }
        }
        Place();
    }

private:
    void Place()
    {
        for (std::size_t i = 0; i < mUnits.size(); ++i)
        {
            mUnits[i]->SetPosition({mPositions[i], 0.0f});
        }
    }

    // Declared first, so it is destroyed after the vectors below, whose entries share one index
    // per unit.
    engine::Engine mEngine;
    std::vector<engine::Transform*> mUnits;
    std::vector<engine::Vector2> mPositions;
    std::vector<engine::Vector2> mVelocities;
};

void BM_TriggerStep(benchmark::State& pState, engine::BroadPhase pBroadPhase)
{
    Board board(static_cast<int>(pState.range(0)));
    engine::PhysicsWorld& world = board.World();
    world.SetBroadPhase(pBroadPhase);
    // Two simulated seconds let the overlaps present at the start begin before timing, so they
    // don't inflate the first measured steps.
    for (int i = 0; i < kWarmUpSteps; ++i)
    {
        board.Move();
        world.Step();
    }
    double overlaps = 0.0;
    double begun = 0.0;
    for (auto _ : pState)
    {
        board.Move();
        const auto begin = Clock::now();
        world.Step();
        // The clock is read before the counters below are fetched, which keeps their cost out of
        // the reported time.
        pState.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        overlaps += static_cast<double>(world.OverlapCount());
        begun += static_cast<double>(world.BegunCount());
    }
    pState.counters["overlaps"] = benchmark::Counter(overlaps, benchmark::Counter::kAvgIterations);
    pState.counters["begun"] = benchmark::Counter(begun, benchmark::Counter::kAvgIterations);
}

// Manual time makes the library report, and choose its iteration count from, the durations passed
// to SetIterationTime.
BENCHMARK_CAPTURE(BM_TriggerStep, Grid, engine::BroadPhase::Grid)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TriggerStep, AllPairs, engine::BroadPhase::AllPairs)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
