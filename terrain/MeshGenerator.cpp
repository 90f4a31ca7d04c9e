#include "terrain/MeshGenerator.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"
#include "terrain/RegionGenerator.h"
#include "terrain/WallNormal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace game
{

using namespace engine;

namespace
{

// Node slots of a square: its four corners, then the edge nodes on its top, right, bottom and left sides.
enum Slot : std::uint8_t
{
    TL,
    TR,
    BR,
    BL,
    CT,
    CR,
    CB,
    CL,
};

struct Polygon
{
    std::uint8_t mCount;
    std::array<std::uint8_t, 6> mSlots;
};

// The point lists of the sixteen configurations, clockwise seen with x right and y up.
constexpr std::array<Polygon, 16> kPolygons{{
    {0, {}},
    {3, {CB, BL, CL}},
    {3, {CR, BR, CB}},
    {4, {CR, BR, BL, CL}},
    {3, {CT, TR, CR}},
    {6, {CT, TR, CR, CB, BL, CL}},
    {4, {CT, TR, BR, CB}},
    {5, {CT, TR, BR, BL, CL}},
    {3, {TL, CT, CL}},
    {4, {TL, CT, CB, BL}},
    {6, {TL, CT, CR, BR, CB, CL}},
    {5, {TL, CT, CR, BR, BL}},
    {4, {TL, TR, CR, CL}},
    {5, {TL, TR, CR, CB, BL}},
    {5, {TL, TR, BR, CB, CL}},
    {4, {TL, TR, BR, BL}},
}};

constexpr bool IsEdgeSlot(std::uint8_t pSlot)
{
    return pSlot >= CT;
}

// An edge node lies between two squares, which the build visits x-major, y-minor: the top and right edge
// nodes of a square are met again by a later square, its bottom and left ones were met by an earlier one.
constexpr int IsoSide(std::uint8_t pSlot)
{
    return pSlot == CT || pSlot == CR ? 0 : 1;
}

// Upper bound of distinct triangle neighbours of one vertex: a grid node lies in four squares, each of
// whose polygons joins it to at most five other points.
constexpr std::size_t kMaxEdgeNeighbours = 20;

// The configurations of a column's pCount squares, from its left and right columns of nodes, into pOut
// and, narrowed, into the grid's pBytes for the drawn forms. Computed as ints first: byte stores could
// alias the field as far as the compiler knows, which would keep it from vectorising the loop.
void ColumnConfigurations(const float* pLeft, const float* pRight, int* pOut, std::uint8_t* pBytes,
                          int pCount)
{
    for (int y = 0; y < pCount; ++y)
    {
        pOut[y] = (pLeft[y + 1] >= meshing::kIsoLevel ? 8 : 0) |
                  (pRight[y + 1] >= meshing::kIsoLevel ? 4 : 0) | (pRight[y] >= meshing::kIsoLevel ? 2 : 0) |
                  (pLeft[y] >= meshing::kIsoLevel ? 1 : 0);
    }
    for (int y = 0; y < pCount; ++y)
    {
        pBytes[y] = static_cast<std::uint8_t>(pOut[y]);
    }
}

} // namespace

void MeshGenerator::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("walls", walls);
    pVisitor.Field("wallHeight", wallHeight);
    pVisitor.Field("buildNormals", buildNormals);
}

void MeshGenerator::RequestBuild(RegionGenerator& pRegion)
{
    if (mBuildPending && mSource.Get() == &pRegion)
    {
        return;
    }
    mBuildPending = true;
    mSource = Handle<RegionGenerator>(pRegion);
    // The holders must ask for the build from now on, even before the first one has run.
    HandOver();
}

void MeshGenerator::EnsureBuilt()
{
    EnsureGeometry();
    FinishWallNormals();
}

void MeshGenerator::EnsureGeometry()
{
    if (!mBuildPending)
    {
        return;
    }
    const engine::ProfileScope profile(engine::ProfilePart::Terrain);
    mBuildPending = false;
    if (const RegionGenerator* region = mSource.Get(); region != nullptr)
    {
        GenerateMesh(region->map, region->scale);
    }
}

void MeshGenerator::FinishWallNormals()
{
    if (!mWallNormalsPending)
    {
        return;
    }
    const engine::ProfileScope profile(engine::ProfilePart::Terrain);
    mWallNormalsPending = false;
    if (mWallMesh->Revision() != mWallRevision)
    {
        return; // another writer replaced the quads they were owed for
    }
    // The drawn walls make their own normals: if they show this build, they still do after this write.
    const bool drawnCurrent = mDrawnWallsRevision == mWallMesh->Revision();
    {
        Mesh::Writer wall(*mWallMesh);
        const std::vector<Vector3>& vertices = wall.Vertices();
        std::vector<Vector3>& normals = wall.Normals();
        normals.resize(vertices.size());
        for (std::size_t q = 0; q + 3 < vertices.size(); q += 4)
        {
            const Vector3 normal =
                meshing::WallNormal(vertices[q], vertices[q + 1], mWallNormalsHeight, kSurfaceNormal);
            normals[q] = normal;
            normals[q + 1] = normal;
            normals[q + 2] = normal;
            normals[q + 3] = normal;
        }
    }
    mWallRevision = mWallMesh->Revision();
    if (drawnCurrent)
    {
        mDrawnWallsRevision = mWallRevision;
    }
}

void MeshGenerator::HandOver()
{
    if (auto* filter = GetComponent<MeshFilter>(); filter != nullptr)
    {
        filter->SetMesh(mSurfaceMesh);
        filter->SetSource(Handle<MeshSource>(this));
    }
    if (MeshFilter* filter = walls.Get(); filter != nullptr)
    {
        filter->SetMesh(mWallMesh);
        filter->SetSource(Handle<MeshSource>(this));
    }
}

const std::shared_ptr<Mesh>& MeshGenerator::DrawnMesh(const std::shared_ptr<Mesh>& pHeld)
{
    EnsureGeometry();
    return pHeld == mSurfaceMesh ? DrawnSurface() : pHeld == mWallMesh ? DrawnWalls() : pHeld;
}

const std::shared_ptr<Mesh>& MeshGenerator::DrawnSurface()
{
    EnsureGeometry();
    if (mDrawnSurfaceRevision != mSurfaceMesh->Revision())
    {
        mDrawnForms.Surface(mSquareGrid, *mSurfaceMesh, buildNormals, *mDrawnSurface);
        mDrawnSurfaceRevision = mSurfaceMesh->Revision();
    }
    return mDrawnSurface;
}

const std::shared_ptr<Mesh>& MeshGenerator::DrawnWalls()
{
    EnsureGeometry();
    if (mDrawnWallsRevision != mWallMesh->Revision())
    {
        mDrawnForms.Walls(mSquareGrid, *mWallMesh, wallHeight, buildNormals, *mDrawnWalls);
        mDrawnWallsRevision = mWallMesh->Revision();
    }
    return mDrawnWalls;
}

bool MeshGenerator::IsOutlineEdge(int pA, int pB)
{
    int shared = 0;
    for (const Triangle& triangle : Dictionary().Find(pA))
    {
        shared += triangle.Contains(pB) ? 1 : 0;
    }
    return shared == 1;
}

const MeshGenerator::SquareGrid& MeshGenerator::Grid()
{
    EnsureGeometry();
    return mSquareGrid;
}

const std::vector<Vector3>& MeshGenerator::Vertices()
{
    EnsureGeometry();
    return mSurfaceMesh->Vertices();
}

const std::vector<int>& MeshGenerator::Triangles()
{
    EnsureGeometry();
    return mSurfaceMesh->Triangles();
}

const meshing::TriangleDictionary& MeshGenerator::Dictionary()
{
    EnsureGeometry();
    return mTriangleDictionary;
}

const meshing::OutlineList& MeshGenerator::Outlines()
{
    EnsureGeometry();
    return mOutlines;
}

const meshing::VertexSet& MeshGenerator::CheckedVertices()
{
    EnsureGeometry();
    return mCheckedVertices;
}

const std::vector<Vector3>& MeshGenerator::WallVertices()
{
    EnsureBuilt();
    return mWallMesh->Vertices();
}

const std::vector<int>& MeshGenerator::WallTriangles()
{
    EnsureBuilt();
    return mWallMesh->Triangles();
}

const std::shared_ptr<Mesh>& MeshGenerator::SurfaceMesh()
{
    EnsureGeometry();
    return mSurfaceMesh;
}

const std::shared_ptr<Mesh>& MeshGenerator::WallMesh()
{
    EnsureBuilt();
    return mWallMesh;
}

struct MeshGenerator::BuildCursor
{
    const float* mSurface;
    const float* mColumnX;
    const float* mRowY;
    int* mNodeVertices;
    int mHeight;
    float mSquareSize;
    Vector3* mVertices;
    int mVertexCount;
    int* mTriangles;
    std::size_t mIndexCount;
    std::uint8_t* mChecked;
    int* mIsoNeighbours;
};

namespace
{

// Where each slot's node lies relative to the square's bottom-left node, and which of its three vertex
// indices (grid node, edge node above, edge node to the right) the slot uses.
struct SlotRef
{
    int mDx;
    int mDy;
    int mField;
};

constexpr std::array<SlotRef, 8> kSlotRefs{{
    {0, 1, meshing::SquareGrid::kControl}, // TL
    {1, 1, meshing::SquareGrid::kControl}, // TR
    {1, 0, meshing::SquareGrid::kControl}, // BR
    {0, 0, meshing::SquareGrid::kControl}, // BL
    {0, 1, meshing::SquareGrid::kRight},   // CT: right edge node of the top-left node
    {1, 0, meshing::SquareGrid::kAbove},   // CR: upper edge node of the bottom-right node
    {0, 0, meshing::SquareGrid::kRight},   // CB: right edge node of the bottom-left node
    {0, 0, meshing::SquareGrid::kAbove},   // CL: upper edge node of the bottom-left node
}};

} // namespace

void MeshGenerator::GenerateMesh(const TerrainMap& pMap, float pSquareSize)
{
    mBuildPending = false;
    ++mBuildCount;
    mOutlines.Clear();
    mSquareGrid.Rebuild(pMap, pSquareSize);
    {
        // Unchanged since this builder's last write, the surface's normals are all kSurfaceNormal.
        const bool normalsKept = mSurfaceMesh->Revision() == mNormalsRevision;
        Mesh::Writer surface(*mSurfaceMesh);
        BuildSurface(surface);
        std::vector<Vector3>& normals = surface.Normals();
        if (!buildNormals)
        {
            normals.clear();
        }
        else if (normalsKept)
        {
            // Only the vertices beyond the last build's count need one.
            normals.resize(surface.Vertices().size(), kSurfaceNormal);
        }
        else
        {
            normals.assign(surface.Vertices().size(), kSurfaceNormal);
        }
    }
    mNormalsRevision = buildNormals ? mSurfaceMesh->Revision() : kNoRevision;
    CreateWallMesh();
    HandOver();
}

void MeshGenerator::BuildSurface(Mesh::Writer& pSurface)
{
    std::vector<Vector3>& vertices = pSurface.Vertices();
    std::vector<int>& triangles = pSurface.Triangles();
    const int width = mSquareGrid.Width();
    const int height = mSquareGrid.Height();
    // Every grid node and both of its edge nodes may carry a vertex: the per-vertex side buffers of that
    // size are never checked for room during the pass.
    const std::size_t maxVertices = 3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t maxIndices = 12 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    mCheckedVertices.Prepare(maxVertices);
    if (mIsoNeighbours.size() < 2 * maxVertices)
    {
        mIsoNeighbours.resize(2 * maxVertices);
    }
    // No-ops once the mesh has held a build of this size: the pass then never reallocates.
    vertices.reserve(maxVertices);
    triangles.reserve(maxIndices);

    if (mConfigurations.size() < static_cast<std::size_t>(height))
    {
        mConfigurations.resize(static_cast<std::size_t>(height));
    }

    mIsoOutlines = true;
    for (int x = 0; x < width && height > 0 && mIsoOutlines; ++x)
    {
        mIsoOutlines = !mSquareGrid.Active(x, 0) && !mSquareGrid.Active(x, height - 1);
    }
    for (int y = 0; y < height && width > 0 && mIsoOutlines; ++y)
    {
        mIsoOutlines = !mSquareGrid.Active(0, y) && !mSquareGrid.Active(width - 1, y);
    }

    BuildCursor cursor{mSquareGrid.SurfaceData(),
                       mSquareGrid.ColumnX(),
                       mSquareGrid.RowY(),
                       mSquareGrid.VertexData(),
                       height,
                       mSquareGrid.SquareSize(),
                       nullptr,
                       0,
                       nullptr,
                       0,
                       mCheckedVertices.Flags(),
                       mIsoNeighbours.data()};
    // The pass writes `vertices` and `triangles` in place. They only grow, one column's worst case at a time
    // (a column adds at most its right-hand nodes and edge nodes, the edge nodes between the two columns,
    // and at x = 0 the left-hand ones too; four triangles a square), and are cut to size at the end: a
    // rebuild of a similar field zero-fills only a column's worth of new elements.
    const std::size_t columnVertices = 5 * static_cast<std::size_t>(height);
    const std::size_t columnIndices = 12 * static_cast<std::size_t>(height);
    const float* surface = cursor.mSurface;
    for (int x = 0; x + 1 < width; ++x)
    {
        if (vertices.size() < static_cast<std::size_t>(cursor.mVertexCount) + columnVertices)
        {
            vertices.resize(static_cast<std::size_t>(cursor.mVertexCount) + columnVertices);
        }
        if (triangles.size() < cursor.mIndexCount + columnIndices)
        {
            triangles.resize(cursor.mIndexCount + columnIndices);
        }
        cursor.mVertices = vertices.data();
        cursor.mTriangles = triangles.data();
        // The solid squares go through locals only, so that counters and pointers stay in registers; the
        // cursor is brought up to date around the out-of-line general case.
        Vector3* const outVertices = cursor.mVertices;
        int* const outTriangles = cursor.mTriangles;
        std::uint8_t* const checked = cursor.mChecked;
        int* const leftNodes = cursor.mNodeVertices + 3 * static_cast<std::ptrdiff_t>(x) * height;
        int* const rightNodes = leftNodes + 3 * static_cast<std::ptrdiff_t>(height);
        const float columnX = cursor.mColumnX[x + 1];
        const float* const rowY = cursor.mRowY;
        int vertexCount = cursor.mVertexCount;
        std::size_t indexCount = cursor.mIndexCount;
        const float* left = surface + static_cast<std::ptrdiff_t>(x) * height;
        const float* right = left + height;
        // The column's configurations first, in a loop of its own that the compiler vectorises.
        int* const configurations = mConfigurations.data();
        ColumnConfigurations(left, right, configurations,
                             mSquareGrid.ConfigurationData() + static_cast<std::ptrdiff_t>(x) * (height - 1),
                             height - 1);
        // The first column and the first row may meet corners without vertices: the general case.
        const int firstSolid = x > 0 ? 1 : height;
        for (int y = 0; y + 1 < height;)
        {
            const int configuration = configurations[y];
            if (configuration == 15 && y >= firstSolid)
            {
                // A run of solid squares up the column. Which corners already have vertices follows from
                // the visiting order alone (a solid corner is in every polygon of its squares): the left
                // ones got theirs from the column on the left, the bottom-right one from the square below;
                // only the top-right one is new, and it is the next square's bottom-right one.
                int end = y + 1;
                while (end + 1 < height && configurations[end] == 15)
                {
                    ++end;
                }
                int bl = leftNodes[3 * y + SquareGrid::kControl];
                int br = rightNodes[3 * y + SquareGrid::kControl];
                // The square below has checked its top corners, our bottom ones, already when solid.
                if (configurations[y - 1] != 15)
                {
                    checked[br] = 1;
                    checked[bl] = 1;
                }
                for (; y < end; ++y)
                {
                    const int tl = leftNodes[3 * (y + 1) + SquareGrid::kControl];
                    const int tr = vertexCount++;
                    rightNodes[3 * (y + 1) + SquareGrid::kControl] = tr;
                    // No iso neighbours: the outline pass never asks for those of a vertex checked at birth.
                    outVertices[tr] = Vector3(columnX, rowY[y + 1], 0.0f);
                    int* const out = outTriangles + indexCount;
                    out[0] = tl;
                    out[1] = tr;
                    out[2] = br;
                    out[3] = tl;
                    out[4] = br;
                    out[5] = bl;
                    indexCount += 6;
                    checked[tl] = 1;
                    checked[tr] = 1;
                    bl = tl;
                    br = tr;
                }
                continue;
            }
            if (configuration != 0)
            {
                cursor.mVertexCount = vertexCount;
                cursor.mIndexCount = indexCount;
                TriangulateSquare(cursor, x, y, configuration);
                vertexCount = cursor.mVertexCount;
                indexCount = cursor.mIndexCount;
            }
            ++y;
        }
        cursor.mVertexCount = vertexCount;
        cursor.mIndexCount = indexCount;
    }
    mCheckedVertices.SetVertexCount(static_cast<std::size_t>(cursor.mVertexCount));
    vertices.resize(static_cast<std::size_t>(cursor.mVertexCount));
    triangles.resize(cursor.mIndexCount);
}

void MeshGenerator::TriangulateSquare(BuildCursor& pCursor, int pX, int pY, int pConfiguration) const
{
    // One instance a configuration: every slot is a constant there, so no point pays for a table lookup.
    switch (pConfiguration)
    {
    case 1:
        return TriangulateConfiguration<1>(pCursor, pX, pY);
    case 2:
        return TriangulateConfiguration<2>(pCursor, pX, pY);
    case 3:
        return TriangulateConfiguration<3>(pCursor, pX, pY);
    case 4:
        return TriangulateConfiguration<4>(pCursor, pX, pY);
    case 5:
        return TriangulateConfiguration<5>(pCursor, pX, pY);
    case 6:
        return TriangulateConfiguration<6>(pCursor, pX, pY);
    case 7:
        return TriangulateConfiguration<7>(pCursor, pX, pY);
    case 8:
        return TriangulateConfiguration<8>(pCursor, pX, pY);
    case 9:
        return TriangulateConfiguration<9>(pCursor, pX, pY);
    case 10:
        return TriangulateConfiguration<10>(pCursor, pX, pY);
    case 11:
        return TriangulateConfiguration<11>(pCursor, pX, pY);
    case 12:
        return TriangulateConfiguration<12>(pCursor, pX, pY);
    case 13:
        return TriangulateConfiguration<13>(pCursor, pX, pY);
    case 14:
        return TriangulateConfiguration<14>(pCursor, pX, pY);
    case 15:
        return TriangulateConfiguration<15>(pCursor, pX, pY);
    default:
        return;
    }
}

template <int TConfiguration>
inline void MeshGenerator::TriangulateConfiguration(BuildCursor& pCursor, int pX, int pY) const
{
    static constexpr Polygon kPolygon = kPolygons[TConfiguration];
    constexpr int count = kPolygon.mCount;
    std::array<int, 6> index{};
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        // A fold over the comma operator: the points get their vertices in polygon order.
        ((index[I] = AssignVertcis<kPolygon.mSlots[I]>(pCursor, pX, pY)), ...);
    }
    (std::make_index_sequence<count>());
    for (int i = 2; i < count; ++i)
    {
        CreateTriangle(pCursor, index[0], index[static_cast<std::size_t>(i - 1)],
                       index[static_cast<std::size_t>(i)]);
    }
    if constexpr (TConfiguration == 15)
    {
        pCursor.mChecked[index[0]] = 1;
        pCursor.mChecked[index[1]] = 1;
        pCursor.mChecked[index[2]] = 1;
        pCursor.mChecked[index[3]] = 1;
    }
    // Consecutive edge nodes of a polygon bound its iso segment; every other polygon side is shared with
    // the neighbouring square, so with an open border ring these are all the outline edges.
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        auto side = [&]<std::size_t J>()
        {
            constexpr std::size_t next = J + 1 < count ? J + 1 : 0;
            constexpr std::uint8_t a = kPolygon.mSlots[J];
            constexpr std::uint8_t b = kPolygon.mSlots[next];
            if constexpr (IsEdgeSlot(a) && IsEdgeSlot(b))
            {
                const int va = index[J];
                const int vb = index[next];
                pCursor.mIsoNeighbours[2 * va + IsoSide(a)] = vb;
                pCursor.mIsoNeighbours[2 * vb + IsoSide(b)] = va;
            }
        };
        (side.template operator()<I>(), ...);
    }
    (std::make_index_sequence<count>());
}

template <int TSlot>
[[gnu::always_inline]] inline int MeshGenerator::AssignVertcis(BuildCursor& pCursor, int pX, int pY) const
{
    constexpr SlotRef ref = kSlotRefs[static_cast<std::size_t>(TSlot)];
    const int nodeX = pX + ref.mDx;
    const int nodeY = pY + ref.mDy;
    const int node = nodeX * pCursor.mHeight + nodeY;
    int& vertex = pCursor.mNodeVertices[3 * node + ref.mField];
    // The top-right corner and the top and right edge nodes belong only to this square and to squares
    // visited after it, so they never have a vertex yet.
    constexpr bool kFirstMet = TSlot == TR || TSlot == CT || TSlot == CR;
    if constexpr (!kFirstMet)
    {
        if (vertex != -1)
        {
            return vertex;
        }
    }
    const int v = pCursor.mVertexCount++;
    vertex = v;
    // The same expressions as SquareGrid's node positions, so the bits agree with a build from node objects.
    Vector3 position(pCursor.mColumnX[nodeX], pCursor.mRowY[nodeY], 0.0f);
    if constexpr (ref.mField == SquareGrid::kAbove)
    {
        position = meshing::EdgeNodePosition(position, Vector3(0.0f, pCursor.mSquareSize, 0.0f),
                                             pCursor.mSurface[node], pCursor.mSurface[node + 1]);
    }
    else if constexpr (ref.mField == SquareGrid::kRight)
    {
        position =
            meshing::EdgeNodePosition(position, Vector3(pCursor.mSquareSize, 0.0f, 0.0f),
                                      pCursor.mSurface[node], pCursor.mSurface[node + pCursor.mHeight]);
    }
    pCursor.mVertices[v] = position;
    pCursor.mChecked[v] = 0;
    pCursor.mIsoNeighbours[2 * v] = -1;
    pCursor.mIsoNeighbours[2 * v + 1] = -1;
    return v;
}

inline void MeshGenerator::CreateTriangle(BuildCursor& pCursor, int pA, int pB, int pC) const
{
    int* out = pCursor.mTriangles + pCursor.mIndexCount;
    out[0] = pA;
    out[1] = pB;
    out[2] = pC;
    pCursor.mIndexCount += 3;
}

void MeshGenerator::CountEdgeUses()
{
    const std::vector<int>& triangles = mSurfaceMesh->Triangles();
    const std::size_t count = mSurfaceMesh->VertexCount();
    if (mEdgeCount.size() < count)
    {
        mEdgeCount.resize(count);
        mEdgeNeighbours.resize(count * kMaxEdgeNeighbours);
        mEdgeUses.resize(count * kMaxEdgeNeighbours);
    }
    std::fill(mEdgeCount.begin(), mEdgeCount.begin() + static_cast<std::ptrdiff_t>(count), std::uint8_t{0});
    // Inserting the other two indices of each triangle, in creation order and in A, B, C order, lists a
    // vertex's neighbours in the order a scan of its triangles meets them first.
    auto insert = [this](int pFrom, int pTo)
    {
        const std::size_t base = static_cast<std::size_t>(pFrom) * kMaxEdgeNeighbours;
        std::uint8_t& n = mEdgeCount[static_cast<std::size_t>(pFrom)];
        for (std::size_t k = 0; k < n; ++k)
        {
            if (mEdgeNeighbours[base + k] == pTo)
            {
                ++mEdgeUses[base + k];
                return;
            }
        }
        if (n == kMaxEdgeNeighbours)
        {
            Debug::LogError("MeshGenerator: vertex {} has more neighbours than a grid allows", pFrom);
            return;
        }
        mEdgeNeighbours[base + n] = pTo;
        mEdgeUses[base + n] = 1;
        ++n;
    };
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const int a = triangles[i];
        const int b = triangles[i + 1];
        const int c = triangles[i + 2];
        insert(a, b);
        insert(a, c);
        insert(b, a);
        insert(b, c);
        insert(c, a);
        insert(c, b);
    }
}

int MeshGenerator::GetConnectedOutlineVertex(int pVertex) const
{
    const auto v = static_cast<std::size_t>(pVertex);
    if (mIsoOutlines)
    {
        for (std::size_t k = 0; k < 2; ++k)
        {
            const int w = mIsoNeighbours[2 * v + k];
            if (w != -1 && !mCheckedVertices.Contains(w))
            {
                return w;
            }
        }
        return -1;
    }
    const std::size_t base = v * kMaxEdgeNeighbours;
    for (std::size_t k = 0; k < mEdgeCount[v]; ++k)
    {
        const int w = mEdgeNeighbours[base + k];
        if (mEdgeUses[base + k] == 1 && !mCheckedVertices.Contains(w))
        {
            return w;
        }
    }
    return -1;
}

void MeshGenerator::FollowOutline(int pVertex)
{
    for (int v = pVertex; v != -1; v = GetConnectedOutlineVertex(v))
    {
        mOutlines.Append(v);
        mCheckedVertices.Add(v);
    }
}

void MeshGenerator::CalculateIsoOutlines()
{
    // The same walk as the general one below, on raw buffers: the flags come from the pass and every
    // neighbour index in mIsoNeighbours is a vertex of this build, so no lookup needs a bounds check.
    const int count = static_cast<int>(mSurfaceMesh->VertexCount());
    std::uint8_t* const checked = mCheckedVertices.Flags();
    const int* const iso = mIsoNeighbours.data();
    // The first of the two neighbours that exists and is unchecked, else -1; selects instead of branching,
    // since which one it is changes from vertex to vertex along a loop.
    auto next = [checked, iso](int pVertex)
    {
        const int w0 = iso[2 * pVertex];
        const int w1 = iso[2 * pVertex + 1];
        const bool free0 = w0 != -1 && checked[w0 != -1 ? w0 : 0] == 0;
        const bool free1 = w1 != -1 && checked[w1 != -1 ? w1 : 0] == 0;
        const int second = free1 ? w1 : -1;
        return free0 ? w0 : second;
    };
    constexpr std::uint64_t kAllChecked = 0x0101010101010101ULL;
    for (int v = 0; v < count;)
    {
        // Most vertices are checked by the pass already: skip them eight at a time.
        if (v + 8 <= count)
        {
            std::uint64_t word = 0;
            std::memcpy(&word, checked + v, sizeof word);
            if (word == kAllChecked)
            {
                v += 8;
                continue;
            }
        }
        const int start = v++;
        if (checked[start] != 0)
        {
            continue;
        }
        int w = next(start);
        if (w == -1)
        {
            continue;
        }
        checked[start] = 1;
        mOutlines.BeginOutline();
        mOutlines.Append(start);
        for (; w != -1; w = next(w))
        {
            mOutlines.Append(w);
            checked[w] = 1;
        }
        mOutlines.Append(start);
    }
}

void MeshGenerator::CalculateMeshOutlines()
{
    if (mIsoOutlines)
    {
        CalculateIsoOutlines();
        return;
    }
    CountEdgeUses();
    const int count = static_cast<int>(mSurfaceMesh->VertexCount());
    for (int v = 0; v < count; ++v)
    {
        if (mCheckedVertices.Contains(v))
        {
            continue;
        }
        const int next = GetConnectedOutlineVertex(v);
        if (next == -1)
        {
            continue;
        }
        mCheckedVertices.Add(v);
        mOutlines.BeginOutline();
        mOutlines.Append(v);
        FollowOutline(next);
        mOutlines.Append(v);
    }
}

void MeshGenerator::CreateWallMesh()
{
    CalculateMeshOutlines();
    std::size_t quads = 0;
    for (std::size_t o = 0; o < mOutlines.Count(); ++o)
    {
        quads += mOutlines[o].size() - 1;
    }
    // The indices are the same pattern every build: while nobody else has written the mesh, those of the
    // quads the last build had are in place already.
    const std::size_t keptQuads =
        mWallMesh->Revision() == mWallRevision ? std::min(mWallMesh->Triangles().size() / 6, quads) : 0;
    {
        Mesh::Writer wall(*mWallMesh);
        // Sized once and written in place; a rebuild with as many quads as the last touches no element
        // twice. The normals are owed until a reader asks (FinishWallNormals).
        wall.Vertices().resize(4 * quads);
        wall.Triangles().resize(6 * quads);
        wall.Normals().clear();
        Vector3* outVertex = wall.Vertices().data();
        const Vector3* surface = mSurfaceMesh->Vertices().data();
        const Vector3 depth(0.0f, 0.0f, wallHeight);
        for (std::size_t o = 0; o < mOutlines.Count(); ++o)
        {
            const auto loop = mOutlines[o];
            for (std::size_t i = 0; i + 1 < loop.size(); ++i)
            {
                const Vector3 left = surface[loop[i]];
                const Vector3 right = surface[loop[i + 1]];
                outVertex[0] = left;
                outVertex[1] = right;
                outVertex[2] = left + depth;
                outVertex[3] = right + depth;
                outVertex += 4;
            }
        }
        int* outIndex = wall.Triangles().data() + 6 * keptQuads;
        for (auto s = static_cast<int>(4 * keptQuads); s < static_cast<int>(4 * quads); s += 4)
        {
            outIndex[0] = s;
            outIndex[1] = s + 2;
            outIndex[2] = s + 3;
            outIndex[3] = s + 3;
            outIndex[4] = s + 1;
            outIndex[5] = s;
            outIndex += 6;
        }
    }
    mWallRevision = mWallMesh->Revision();
    mWallNormalsPending = buildNormals && quads > 0;
    mWallNormalsHeight = wallHeight;
}

} // namespace game
