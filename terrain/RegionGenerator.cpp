#include "terrain/RegionGenerator.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/resources/FieldVisitor.h"
#include "terrain/Stamp.h"

#include <algorithm>
#include <cmath>

namespace game
{

using namespace engine;

namespace
{

// The nodes along one axis that a disc of pReach around pCentre (both in grid steps) can touch. Nodes
// outside are farther than the radius and keep their value, so skipping them changes nothing; one node of
// slack on each side absorbs rounding. Non-finite input yields the whole axis and the distance test decides.
void NodeRange(float pCentre, float pReach, int pCount, int& pLow, int& pHigh)
{
    const float low = std::floor(pCentre - std::fabs(pReach)) - 1.0f;
    const float high = std::ceil(pCentre + std::fabs(pReach)) + 1.0f;
    const auto count = static_cast<float>(pCount);
    pLow = low > 0.0f ? (low < count ? static_cast<int>(low) : pCount) : 0;
    pHigh = high < count - 1.0f ? (high > -1.0f ? static_cast<int>(high) : -1) : pCount - 1;
}

} // namespace

void RegionGenerator::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("scale", scale);
    pVisitor.Field("width", width);
    pVisitor.Field("height", height);
}

void RegionGenerator::Awake()
{
    meshGenerator = GetComponent<MeshGenerator>();
    ComputeOffset();
}

void RegionGenerator::ComputeOffset()
{
    offset = Vector3(scale * static_cast<float>(width - 1) / 2, scale * static_cast<float>(height - 1) / 2,
                     -scale);
}

void RegionGenerator::Start()
{
    GenerateMap();
    CutStamps();
}

void RegionGenerator::GenerateMap()
{
    // Regions assembled in code may set their size after Awake; the offset must match the map made here.
    ComputeOffset();
    map = TerrainMap(width, height);
    FillMap();
    MarkForRebuild();
}

void RegionGenerator::FillMap()
{
    for (int x = 0; x < map.Width(); ++x)
    {
        for (int y = 0; y < map.Height(); ++y)
        {
            const bool border = x == 0 || y == 0 || x == map.Width() - 1 || y == map.Height() - 1;
            map(x, y) = border ? 0.0f : 1.0f;
        }
    }
}

void RegionGenerator::CutStamps()
{
    for (Stamp* stamp : GetGameObject().GetComponentsInChildren<Stamp>())
    {
        stamp->CutStamp(*this);
    }
}

void RegionGenerator::Cut(Vector3 pPosition, float pRadius)
{
    const engine::ProfileScope profile(engine::ProfilePart::Terrain);
    if (map.Empty())
    {
        return;
    }
    const Vector3 p = pPosition + offset - GetTransform().Position();
    int x0 = 0;
    int x1 = map.Width() - 1;
    int y0 = 0;
    int y1 = map.Height() - 1;
    if (scale > 0.0f)
    {
        NodeRange(p.x / scale, pRadius / scale, map.Width(), x0, x1);
        NodeRange(p.y / scale, pRadius / scale, map.Height(), y0, y1);
    }
    bool lowered = false;
    for (int x = x0; x <= x1; ++x)
    {
        for (int y = y0; y <= y1; ++y)
        {
            // A cut only lowers, to at least 0: open ground keeps its value, so its distance is not needed
            // (diggers cut mostly where they cut the frame before).
            if (map(x, y) <= 0.0f)
            {
                continue;
            }
            const Vector2 node(static_cast<float>(x) * scale, static_cast<float>(y) * scale);
            const float d = glm::distance(Vector2(p.x, p.y), node);
            if (d < pRadius)
            {
                const float v = d / pRadius;
                if (v < map(x, y))
                {
                    map(x, y) = v;
                    lowered = true;
                }
            }
        }
    }
    // A cut through ground already open leaves the field, and so the meshes, as they were.
    if (lowered)
    {
        MarkForRebuild();
    }
}

void RegionGenerator::MarkForRebuild()
{
    // The builder may have been added after Awake.
    if (!meshGenerator)
    {
        meshGenerator = GetComponent<MeshGenerator>();
    }
    if (MeshGenerator* mesh = meshGenerator.Get(); mesh != nullptr)
    {
        mesh->RequestBuild(*this);
    }
}

void RegionGenerator::EnsureBuilt()
{
    if (MeshGenerator* mesh = meshGenerator.Get(); mesh != nullptr)
    {
        mesh->EnsureBuilt();
    }
}

bool RegionGenerator::RebuildPending() const
{
    const MeshGenerator* mesh = meshGenerator.Get();
    return mesh != nullptr && mesh->BuildPending();
}

} // namespace game
