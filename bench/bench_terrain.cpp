// Cost of terrain rebuilds: one full mesh build of a region of the board's size (solid, and carved by a
// tunnel), the engine's share of it (mesh upload), and one digging frame of six diggers that
// cut four regions each, without and with the normals that drawing the rebuilt meshes computes.

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "terrain/MeshGenerator.h"
#include "terrain/RegionGenerator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

// The board's region template: 42 nodes a side, 5/44 units apart, so that neighbours 4.5 apart meet.
constexpr int kNodes = 42;
constexpr float kScale = 5.0f / 44.0f;
constexpr int kSquares = (kNodes - 1) * (kNodes - 1);
constexpr float kDiggerRadius = 1.0f;
constexpr float kFrameStep = 5.0f / 60.0f; // digging speed 5 units a second at 60 frames a second
constexpr float kCellSpacing = 4.5f;

using Clock = std::chrono::steady_clock;

double Nanoseconds(Clock::duration pElapsed)
{
    return std::chrono::duration<double, std::nano>(pElapsed).count();
}

/// A region of the template's size at pPosition, holding its meshes, with its map generated.
game::RegionGenerator& NewRegion(engine::Vector3 pPosition)
{
    engine::GameObject* object = engine::GameObject::Create("Region");
    object->GetTransform().SetPosition(pPosition);
    object->AddComponent<engine::MeshFilter>();
    auto* mesh = object->AddComponent<game::MeshGenerator>();
    engine::GameObject* walls = engine::GameObject::Create("Walls", object->GetTransform());
    mesh->walls = walls->AddComponent<engine::MeshFilter>();
    auto* region = object->AddComponent<game::RegionGenerator>();
    region->width = kNodes;
    region->height = kNodes;
    region->scale = kScale;
    region->GenerateMap();
    return *region;
}

engine::Engine MakeEngine()
{
    return engine::Engine(engine::EngineServices::Headless(std::make_unique<engine::MemoryFileSystem>(), 1));
}

/// Cuts pRegion 30 times along a tunnel that crosses it diagonally.
void CarveTunnel(game::RegionGenerator& pRegion)
{
    const engine::Vector3 from(-2.0f, -1.2f, 0.0f);
    const engine::Vector3 to(2.0f, 1.6f, 0.0f);
    for (int i = 0; i < 30; ++i)
    {
        pRegion.Cut(glm::mix(from, to, static_cast<float>(i) / 29.0f), kDiggerRadius);
    }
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

/// The engine's share of one rebuild: the surface and wall meshes made from the build's data, as
/// GenerateMesh makes them (copy in, index check; normals are computed when first drawn).
void BM_EngineMeshUploadSolidPlate(benchmark::State& pState)
{
    engine::Engine engine = MakeEngine();
    game::RegionGenerator& region = NewRegion(engine::Vector3(0.0f));
    game::MeshGenerator& mesh = *region.meshGenerator;
    const auto begin = Clock::now();
    for (auto _ : pState)
    {
        for (const auto* data : {&mesh.Vertices(), &mesh.WallVertices()})
        {
            auto m = std::make_shared<engine::Mesh>();
            m->SetVertices(*data);
            m->SetTriangles(data == &mesh.Vertices() ? mesh.Triangles() : mesh.WallTriangles());
            m->RecalculateNormals();
            benchmark::DoNotOptimize(m.get());
        }
    }
    const double ns = Nanoseconds(Clock::now() - begin);
    pState.counters["ns_per_square"] = ns / (static_cast<double>(pState.iterations()) * kSquares);
}

/// Six diggers, each in the corner where four regions meet, each frame cutting those four regions at its
/// position (a cut and a full rebuild each) and moving one frame's step along a circle: after the first
/// lap the tunnels stop growing, so every frame costs the same.
void RunDiggingFrame(benchmark::State& pState, bool pDrawn)
{
    engine::Engine engine = MakeEngine();
    struct Digger
    {
        engine::Vector2 mCentre;
        float mAngle = 0.0f;
        std::vector<game::RegionGenerator*> mRegions;
    };
    std::vector<Digger> diggers;
    for (int d = 0; d < 6; ++d)
    {
        Digger digger;
        digger.mCentre =
            engine::Vector2(static_cast<float>(d) * 2.0f * kCellSpacing + kCellSpacing / 2, kCellSpacing / 2);
        for (int i = 0; i < 4; ++i)
        {
            const engine::Vector2 at =
                digger.mCentre + engine::Vector2(i % 2 == 0 ? -kCellSpacing / 2 : kCellSpacing / 2,
                                                 i < 2 ? -kCellSpacing / 2 : kCellSpacing / 2);
            digger.mRegions.push_back(&NewRegion(engine::Vector3(at, 0.0f)));
        }
        diggers.push_back(digger);
    }
    const float loop = 1.5f;
    auto frame = [&]()
    {
        for (Digger& digger : diggers)
        {
            const engine::Vector3 at(
                digger.mCentre + loop * engine::Vector2(std::cos(digger.mAngle), std::sin(digger.mAngle)),
                0.0f);
            for (game::RegionGenerator* region : digger.mRegions)
            {
                region->Cut(at, kDiggerRadius);
            }
            digger.mAngle += kFrameStep / loop;
        }
    };
    // One full lap first, so the timed frames see finished tunnels of constant length.
    for (int i = 0; i < static_cast<int>(2.0f * 3.14159265f * loop / kFrameStep) + 1; ++i)
    {
        frame();
    }
    const auto begin = Clock::now();
    for (auto _ : pState)
    {
        frame();
        if (pDrawn)
        {
            // What drawing the frame adds: the normals of every rebuilt mesh, computed once.
            for (const Digger& digger : diggers)
            {
                for (const game::RegionGenerator* region : digger.mRegions)
                {
                    benchmark::DoNotOptimize(region->meshGenerator->SurfaceMesh()->Normals().data());
                    benchmark::DoNotOptimize(region->meshGenerator->WallMesh()->Normals().data());
                }
            }
        }
    }
    const double ns = Nanoseconds(Clock::now() - begin);
    pState.counters["ms_per_frame"] = ns / 1e6 / static_cast<double>(pState.iterations());
    pState.counters["ns_per_square"] = ns / (static_cast<double>(pState.iterations()) * 24.0 * kSquares);
}

void BM_DiggingFrame(benchmark::State& pState)
{
    RunDiggingFrame(pState, false);
}

void BM_DiggingFrameWithNormals(benchmark::State& pState)
{
    RunDiggingFrame(pState, true);
}

} // namespace

BENCHMARK(BM_RebuildSolidPlate);
BENCHMARK(BM_RebuildTunnelPlate);
BENCHMARK(BM_EngineMeshUploadSolidPlate);
BENCHMARK(BM_DiggingFrame);
BENCHMARK(BM_DiggingFrameWithNormals);
