// Cost of terrain rebuilds: one full mesh build of a region of the board's size (solid, and carved by a
// tunnel), the engine's share of it (the hand-over of the built meshes), a digging frame that forces 24
// full rebuilds, without and with normals, and a realistic digging frame whose regions rebuild lazily,
// once each, when the frame draws them. Two comparisons run alternately in one process: the rebuild
// against the tuned marching-squares yardstick (terrain_reference) on its own test fields, and the drawn
// forms a window makes after each rebuild against the rebuild itself.

#include "bench/terrain_reference.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "terrain/MeshGenerator.h"
#include "terrain/RegionGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{

// The board's region template: 42 nodes a side, 5/44 units apart, so that neighbours 4.5 apart meet.
constexpr int kNodes = 42;
constexpr float kScale = 5.0f / 44.0f;
constexpr int kSquares = (kNodes - 1) * (kNodes - 1);
constexpr float kCellSpacing = 4.5f;
/// Half the side of a region's node square: cuts farther than their radius from it touch no node.
constexpr float kNodeReach = kScale * static_cast<float>(kNodes - 1) / 2;
constexpr float kFrameStep = 5.0f / 60.0f; // digging speed 5 units a second at 60 frames a second

using Clock = std::chrono::steady_clock;

double Nanoseconds(Clock::duration pElapsed)
{
    return std::chrono::duration<double, std::nano>(pElapsed).count();
}

/// A region of the template's size at pPosition, holding its meshes, with its map generated and drawn.
game::RegionGenerator& NewRegion(engine::Vector3 pPosition, bool pNormals = true)
{
    engine::GameObject* object = engine::GameObject::Create("Region");
    object->GetTransform().SetPosition(pPosition);
    object->AddComponent<engine::MeshFilter>();
    auto* mesh = object->AddComponent<game::MeshGenerator>();
    mesh->buildNormals = pNormals;
    engine::GameObject* walls = engine::GameObject::Create("Walls", object->GetTransform());
    mesh->walls = walls->AddComponent<engine::MeshFilter>();
    auto* region = object->AddComponent<game::RegionGenerator>();
    region->width = kNodes;
    region->height = kNodes;
    region->scale = kScale;
    region->GenerateMap();
    region->EnsureBuilt();
    return *region;
}

engine::Engine MakeEngine()
{
    return engine::Engine(engine::EngineServices::Headless(std::make_unique<engine::MemoryFileSystem>(), 1));
}

/// What the renderer reads of pRegion each frame: both meshes through their holders, normals included.
void Draw(game::RegionGenerator& pRegion)
{
    for (const engine::MeshFilter* filter :
         {pRegion.GetComponent<engine::MeshFilter>(), pRegion.meshGenerator->walls.Get()})
    {
        const engine::Mesh& mesh = *filter->GetMesh();
        benchmark::DoNotOptimize(mesh.Vertices().data());
        benchmark::DoNotOptimize(mesh.Normals().data());
    }
}

/// Cuts pRegion 30 times along a tunnel that crosses it diagonally.
void CarveTunnel(game::RegionGenerator& pRegion)
{
    const engine::Vector3 from(-2.0f, -1.2f, 0.0f);
    const engine::Vector3 to(2.0f, 1.6f, 0.0f);
    for (int i = 0; i < 30; ++i)
    {
        pRegion.Cut(glm::mix(from, to, static_cast<float>(i) / 29.0f), 1.0f);
    }
    pRegion.EnsureBuilt();
}

void RunRebuild(benchmark::State& pState, bool pTunnel)
{
    engine::Engine engine = MakeEngine();
    game::RegionGenerator& region = NewRegion(engine::Vector3(0.0f));
    if (pTunnel)
    {
        CarveTunnel(region);
    }
    game::MeshGenerator& mesh = *region.meshGenerator;
    const auto begin = Clock::now();
    for (auto _ : pState)
    {
        mesh.GenerateMesh(region.map, region.scale);
        benchmark::DoNotOptimize(mesh.SurfaceMesh().get());
    }
    const double ns = Nanoseconds(Clock::now() - begin);
    pState.counters["ns_per_square"] = ns / (static_cast<double>(pState.iterations()) * kSquares);
    pState.counters["vertices"] = static_cast<double>(mesh.Vertices().size());
    pState.counters["outlines"] = static_cast<double>(mesh.Outlines().Count());
}

void BM_RebuildSolidPlate(benchmark::State& pState)
{
    RunRebuild(pState, false);
}

void BM_RebuildTunnelPlate(benchmark::State& pState)
{
    RunRebuild(pState, true);
}

/// The engine's share of one rebuild, measured directly: the builder writes vertices, indices and normals
/// straight into the two engine meshes, so what is left of the hand-over is what GenerateMesh does around
/// those writes. Each write is a Mesh::Writer scope (opened, then closed without an index check in
/// release builds), and both meshes go to their holders, which take the builder as their source. The
/// same calls, on the built solid plate's own meshes and holders.
void BM_MeshHandOverSolidPlate(benchmark::State& pState)
{
    engine::Engine engine = MakeEngine();
    game::RegionGenerator& region = NewRegion(engine::Vector3(0.0f));
    game::MeshGenerator& mesh = *region.meshGenerator;
    const std::shared_ptr<engine::Mesh> surface = mesh.SurfaceMesh();
    const std::shared_ptr<engine::Mesh> walls = mesh.WallMesh();
    const auto begin = Clock::now();
    for (auto _ : pState)
    {
        {
            engine::Mesh::Writer writer(*surface);
            benchmark::DoNotOptimize(writer.Vertices().data());
        }
        {
            engine::Mesh::Writer writer(*walls);
            benchmark::DoNotOptimize(writer.Vertices().data());
        }
        if (auto* filter = mesh.GetComponent<engine::MeshFilter>(); filter != nullptr)
        {
            filter->SetMesh(surface);
            filter->SetSource(engine::Handle<engine::MeshSource>(&mesh));
        }
        if (engine::MeshFilter* filter = mesh.walls.Get(); filter != nullptr)
        {
            filter->SetMesh(walls);
            filter->SetSource(engine::Handle<engine::MeshSource>(&mesh));
        }
        benchmark::ClobberMemory();
    }
    const double ns = Nanoseconds(Clock::now() - begin);
    pState.counters["ns_per_square"] = ns / (static_cast<double>(pState.iterations()) * kSquares);
    pState.counters["vertices"] = static_cast<double>(surface->VertexCount() + walls->VertexCount());
}

/// Six diggers, each in the corner where four regions meet, each frame cutting those four regions at its
/// position and moving one frame's step along a circle. Every region is marked for a full rebuild each
/// frame (24 a frame, whether the cut lowered a node or not), and the frame's draw runs them.
class ForcedDigging
{
public:
    explicit ForcedDigging(bool pNormals)
    {
        for (int d = 0; d < 6; ++d)
        {
            Digger digger;
            digger.mCentre = engine::Vector2(static_cast<float>(d) * 2.0f * kCellSpacing + kCellSpacing / 2,
                                             kCellSpacing / 2);
            for (int i = 0; i < 4; ++i)
            {
                const engine::Vector2 at =
                    digger.mCentre + engine::Vector2(i % 2 == 0 ? -kCellSpacing / 2 : kCellSpacing / 2,
                                                     i < 2 ? -kCellSpacing / 2 : kCellSpacing / 2);
                digger.mRegions.push_back(&NewRegion(engine::Vector3(at, 0.0f), pNormals));
            }
            mDiggers.push_back(digger);
        }
        // One full lap first, so the timed frames see finished tunnels of constant length.
        for (int i = 0; i < static_cast<int>(2.0f * 3.14159265f * kLoop / kFrameStep) + 1; ++i)
        {
            Frame();
        }
    }

    void Frame()
    {
        for (Digger& digger : mDiggers)
        {
            const engine::Vector3 at(
                digger.mCentre + kLoop * engine::Vector2(std::cos(digger.mAngle), std::sin(digger.mAngle)),
                0.0f);
            for (game::RegionGenerator* region : digger.mRegions)
            {
                region->Cut(at, 1.0f);
                region->MarkForRebuild();
            }
            digger.mAngle += kFrameStep / kLoop;
        }
        for (Digger& digger : mDiggers)
        {
            for (game::RegionGenerator* region : digger.mRegions)
            {
                Draw(*region);
            }
        }
    }

    std::uint64_t Builds() const
    {
        std::uint64_t builds = 0;
        for (const Digger& digger : mDiggers)
        {
            for (const game::RegionGenerator* region : digger.mRegions)
            {
                builds += region->meshGenerator->BuildCount();
            }
        }
        return builds;
    }

private:
    static constexpr float kLoop = 1.5f;
    struct Digger
    {
        engine::Vector2 mCentre;
        float mAngle = 0.0f;
        std::vector<game::RegionGenerator*> mRegions;
    };
    std::vector<Digger> mDiggers;
};

void RunForcedDigging(benchmark::State& pState, bool pNormals)
{
    engine::Engine engine = MakeEngine();
    ForcedDigging digging(pNormals);
    const std::uint64_t builds = digging.Builds();
    const auto begin = Clock::now();
    for (auto _ : pState)
    {
        digging.Frame();
    }
    const double ns = Nanoseconds(Clock::now() - begin);
    const auto frames = static_cast<double>(pState.iterations());
    pState.counters["ms_per_frame"] = ns / 1e6 / frames;
    pState.counters["ns_per_square"] = ns / (frames * 24.0 * kSquares);
    pState.counters["rebuilds_per_frame"] = static_cast<double>(digging.Builds() - builds) / frames;
}

void BM_DiggingFrame(benchmark::State& pState)
{
    RunForcedDigging(pState, false);
}

void BM_DiggingFrameWithNormals(benchmark::State& pState)
{
    RunForcedDigging(pState, true);
}

/// The normals' share of the forced digging frame, in one measurement: two boards, one building its meshes
/// without normals and one with, step alternately, each frame timed on its own, so that whatever the
/// machine does meanwhile falls on both.
void BM_DiggingFrameNormalsCost(benchmark::State& pState)
{
    engine::Engine engine = MakeEngine();
    ForcedDigging without(false);
    ForcedDigging with(true);
    Clock::duration withoutTime{};
    Clock::duration withTime{};
    for (auto _ : pState)
    {
        const auto start = Clock::now();
        without.Frame();
        const auto middle = Clock::now();
        with.Frame();
        withTime += Clock::now() - middle;
        withoutTime += middle - start;
    }
    const auto frames = static_cast<double>(pState.iterations());
    pState.counters["without_ms"] = Nanoseconds(withoutTime) / 1e6 / frames;
    pState.counters["with_ms"] = Nanoseconds(withTime) / 1e6 / frames;
    pState.counters["ratio"] = Nanoseconds(withTime) / Nanoseconds(withoutTime);
}

/// A board of 8 x 6 regions and six diggers, one a row, each tunnelling at digging speed along lanes 1.5
/// apart, back and forth, three lanes a row; every 1/60 s step each cuts a disc of radius 0.7 into every
/// region within reach. The frame then draws all 48 regions as the renderer does: reading their meshes
/// rebuilds those cut since the last frame, once each. When all lanes are dug the board is generated
/// afresh, outside the timed frames, so every timed frame digs new ground.
class RealisticDigging
{
public:
    RealisticDigging()
    {
        for (int row = 0; row < kRows; ++row)
        {
            for (int column = 0; column < kColumns; ++column)
            {
                mRegions.push_back(&NewRegion(engine::Vector3(static_cast<float>(column) * kCellSpacing,
                                                              static_cast<float>(row) * kCellSpacing, 0.0f)));
            }
        }
        Restart();
    }

    /// Whether every lane is dug; Restart then gives fresh ground.
    bool Done() const { return mLane == kLanes; }

    void Restart()
    {
        for (game::RegionGenerator* region : mRegions)
        {
            region->GenerateMap();
            Draw(*region);
        }
        mLane = 0;
        mAlong = 0.0f;
    }

    void Frame()
    {
        const float laneLength = static_cast<float>(kColumns - 1) * kCellSpacing + 2.0f * kLaneOverhang;
        // Odd lanes run back.
        const float along = mLane % 2 == 0 ? mAlong : laneLength - mAlong;
        const float x = -kLaneOverhang + along;
        for (int row = 0; row < kRows; ++row)
        {
            const float y =
                static_cast<float>(row) * kCellSpacing + kLaneSpacing * static_cast<float>(mLane - 1);
            Cut(engine::Vector2(x, y));
        }
        for (game::RegionGenerator* region : mRegions)
        {
            Draw(*region);
        }
        mAlong += kFrameStep;
        if (mAlong > laneLength)
        {
            mAlong = 0.0f;
            ++mLane;
        }
    }

    std::uint64_t Builds() const
    {
        std::uint64_t builds = 0;
        for (const game::RegionGenerator* region : mRegions)
        {
            builds += region->meshGenerator->BuildCount();
        }
        return builds;
    }

private:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 6;
    static constexpr int kLanes = 3;
    static constexpr float kLaneSpacing = 1.5f;
    static constexpr float kLaneOverhang = 1.0f;
    static constexpr float kRadius = 0.7f;

    /// The digger's disc at pAt, into every region whose nodes it can reach.
    void Cut(engine::Vector2 pAt)
    {
        for (game::RegionGenerator* region : mRegions)
        {
            const engine::Vector2 centre(region->GetTransform().Position());
            const engine::Vector2 outside =
                glm::max(glm::abs(pAt - centre) - engine::Vector2(kNodeReach), engine::Vector2(0.0f));
            if (glm::dot(outside, outside) < kRadius * kRadius)
            {
                region->Cut(engine::Vector3(pAt, 0.0f), kRadius);
            }
        }
    }

    std::vector<game::RegionGenerator*> mRegions;
    int mLane = 0;
    float mAlong = 0.0f;
};

void BM_RealisticDiggingFrame(benchmark::State& pState)
{
    engine::Engine engine = MakeEngine();
    RealisticDigging digging;
    Clock::duration timed{};
    std::uint64_t rebuilds = 0;
    for (auto _ : pState)
    {
        if (digging.Done())
        {
            pState.PauseTiming();
            digging.Restart();
            pState.ResumeTiming();
        }
        const std::uint64_t builds = digging.Builds();
        const auto start = Clock::now();
        digging.Frame();
        timed += Clock::now() - start;
        rebuilds += digging.Builds() - builds;
    }
    const auto frames = static_cast<double>(pState.iterations());
    pState.counters["ms_per_frame"] = Nanoseconds(timed) / 1e6 / frames;
    pState.counters["rebuilds_per_frame"] = static_cast<double>(rebuilds) / frames;
}

/// Median of pValues (taken by value: it sorts).
double Median(std::vector<double> pValues)
{
    std::sort(pValues.begin(), pValues.end());
    return pValues.empty() ? 0.0 : pValues[pValues.size() / 2];
}

/// Nanoseconds per call of pCall, over pReps calls.
template <class TCall> double TimePerCall(int pReps, TCall&& pCall)
{
    const auto start = Clock::now();
    for (int i = 0; i < pReps; ++i)
    {
        pCall();
    }
    return Nanoseconds(Clock::now() - start) / pReps;
}

/// The rebuild (surface, outlines, walls, normals, hand-over to the engine's meshes) against the tuned
/// yardstick on the yardstick's field of range(0) nodes a side, the plate (range(1) = 0) or the tunnel
/// (1). Both build the same triangles, loops and outline vertices (checked); rounds of about 0.2 ms of
/// each alternate, and the counters are medians over the rounds. Pin the process to one core to compare.
void BM_RebuildAgainstReference(benchmark::State& pState)
{
    const auto nodes = static_cast<int>(pState.range(0));
    const bool tunnel = pState.range(1) != 0;
    const std::vector<float> field = reference::MakeField(nodes, tunnel);
    const float spacing = reference::Spacing(nodes);
    // The yardstick's field runs row by row, a region's column by column.
    game::TerrainMap map(nodes, nodes);
    for (int x = 0; x < nodes; ++x)
    {
        for (int y = 0; y < nodes; ++y)
        {
            map(x, y) = field[static_cast<std::size_t>(y) * static_cast<std::size_t>(nodes) +
                              static_cast<std::size_t>(x)];
        }
    }
    engine::Engine engine = MakeEngine();
    game::RegionGenerator& region = NewRegion(engine::Vector3(0.0f));
    game::MeshGenerator& mesh = *region.meshGenerator;
    reference::Builder yardstick(nodes, nodes, spacing);
    const reference::Counts expected = yardstick.Build(field.data());
    mesh.GenerateMesh(map, spacing);
    std::size_t loopVertices = 0;
    for (std::size_t o = 0; o < mesh.Outlines().Count(); ++o)
    {
        loopVertices += mesh.Outlines()[o].size() - 1;
    }
    if (mesh.Triangles().size() / 3 != expected.mTriangles || mesh.Outlines().Count() != expected.mLoops ||
        loopVertices != expected.mLoopVertices || mesh.WallTriangles().size() / 3 != expected.mWallTriangles)
    {
        pState.SkipWithError("the rebuild and the yardstick built different meshes");
        return;
    }
    auto ours = [&]
    {
        mesh.GenerateMesh(map, spacing);
        benchmark::DoNotOptimize(mesh.SurfaceMesh().get());
    };
    auto theirs = [&] { benchmark::DoNotOptimize(yardstick.Build(field.data())); };
    // Warm both up, then size a round's batch to about 0.2 ms.
    const double once = TimePerCall(200, ours) + TimePerCall(200, theirs);
    const int reps = std::max(1, static_cast<int>(4e5 / once));
    std::vector<double> oursNs;
    std::vector<double> theirsNs;
    std::vector<double> ratios;
    for (auto _ : pState)
    {
        for (int round = 0; round < 51; ++round)
        {
            theirsNs.push_back(TimePerCall(reps, theirs));
            oursNs.push_back(TimePerCall(reps, ours));
            ratios.push_back(oursNs.back() / theirsNs.back());
        }
    }
    pState.counters["ours_ns"] = Median(oursNs);
    pState.counters["reference_ns"] = Median(theirsNs);
    pState.counters["ratio"] = Median(ratios);
    pState.counters["triangles"] = static_cast<double>(expected.mTriangles);
    pState.counters["loop_vertices"] = static_cast<double>(expected.mLoopVertices);
}

/// The drawn forms of a region of the board's template (the solid plate, range(0) = 0, or after 30 cuts
/// along a tunnel, 1), which a window makes after every rebuild, against that rebuild: each step rebuilds
/// and then asks for both drawn forms, each part timed on its own; counters are medians over the steps.
void BM_DrawnFormsAgainstRebuild(benchmark::State& pState)
{
    engine::Engine engine = MakeEngine();
    game::RegionGenerator& region = NewRegion(engine::Vector3(0.0f));
    if (pState.range(0) != 0)
    {
        CarveTunnel(region);
    }
    game::MeshGenerator& mesh = *region.meshGenerator;
    std::vector<double> build;
    std::vector<double> surface;
    std::vector<double> drawn;
    std::vector<double> ratios;
    for (auto _ : pState)
    {
        const auto start = Clock::now();
        mesh.GenerateMesh(region.map, region.scale);
        const auto built = Clock::now();
        benchmark::DoNotOptimize(mesh.DrawnSurface().get());
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(mesh.DrawnWalls().get());
        const auto end = Clock::now();
        build.push_back(Nanoseconds(built - start));
        surface.push_back(Nanoseconds(middle - built));
        drawn.push_back(Nanoseconds(end - built));
        ratios.push_back(drawn.back() / build.back());
    }
    pState.counters["build_ns"] = Median(build);
    pState.counters["surface_ns"] = Median(surface);
    pState.counters["drawn_ns"] = Median(drawn);
    pState.counters["ratio"] = Median(ratios);
    pState.counters["drawn_triangles"] =
        static_cast<double>(mesh.DrawnSurface()->TriangleCount() + mesh.DrawnWalls()->TriangleCount());
}

} // namespace

BENCHMARK(BM_RebuildSolidPlate);
BENCHMARK(BM_RebuildTunnelPlate);
BENCHMARK(BM_MeshHandOverSolidPlate);
BENCHMARK(BM_DiggingFrame);
BENCHMARK(BM_DiggingFrameWithNormals);
BENCHMARK(BM_DiggingFrameNormalsCost);
BENCHMARK(BM_RealisticDiggingFrame);
BENCHMARK(BM_RebuildAgainstReference)
    ->Args({42, 0})
    ->Args({42, 1})
    ->Args({91, 0})
    ->Args({91, 1})
    ->Iterations(1);
BENCHMARK(BM_DrawnFormsAgainstRebuild)->Arg(0)->Arg(1);
