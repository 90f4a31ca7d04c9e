#include "terrain/MeshGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"

#include <array>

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

bool IsEdgeSlot(std::uint8_t pSlot)
{
    return pSlot >= CT;
}

// An edge node lies between two squares, which the build visits x-major, y-minor: the top and right edge
// nodes of a square are met again by a later square, its bottom and left ones were met by an earlier one.
int IsoSide(std::uint8_t pSlot)
{
    return pSlot == CT || pSlot == CR ? 0 : 1;
}

// Upper bound of distinct triangle neighbours of one vertex: a grid node lies in four squares, each of
// whose polygons joins it to at most five other points.
constexpr std::size_t kMaxEdgeNeighbours = 20;

std::shared_ptr<Mesh> MakeMesh(const std::vector<Vector3>& pVertices, const std::vector<int>& pTriangles)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(pVertices);
    if (!mesh->SetTriangles(pTriangles))
    {
        Debug::LogError("MeshGenerator: triangle indices out of range");
    }
    mesh->RecalculateNormals();
    return mesh;
}

} // namespace

void MeshGenerator::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("walls", walls);
    pVisitor.Field("wallHeight", wallHeight);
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
    ++mBuildCount;
    outlines.Clear();
    squareGrid.Rebuild(pMap, pSquareSize);

    const int width = squareGrid.Width();
    const int height = squareGrid.Height();
    // Every grid node and both of its edge nodes may carry a vertex, and a square makes at most four
    // triangles: with buffers of that size the pass never checks for room.
    const std::size_t maxVertices = 3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t maxIndices = 12 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    checkedVertices.Prepare(maxVertices);
    if (mVertexScratch.size() < maxVertices)
    {
        mVertexScratch.resize(maxVertices);
        mIsoNeighbours.resize(2 * maxVertices);
        mTriangleScratch.resize(maxIndices);
    }

    mIsoOutlines = true;
    for (int x = 0; x < width && height > 0 && mIsoOutlines; ++x)
    {
        mIsoOutlines = !squareGrid.Active(x, 0) && !squareGrid.Active(x, height - 1);
    }
    for (int y = 0; y < height && width > 0 && mIsoOutlines; ++y)
    {
        mIsoOutlines = !squareGrid.Active(0, y) && !squareGrid.Active(width - 1, y);
    }

    BuildCursor cursor{squareGrid.SurfaceData(),
                       squareGrid.ColumnX(),
                       squareGrid.RowY(),
                       squareGrid.VertexData(),
                       height,
                       pSquareSize,
                       mVertexScratch.data(),
                       0,
                       mTriangleScratch.data(),
                       0,
                       checkedVertices.Flags(),
                       mIsoNeighbours.data()};
    const float* surface = cursor.mSurface;
    for (int x = 0; x + 1 < width; ++x)
    {
        const float* left = surface + static_cast<std::ptrdiff_t>(x) * height;
        const float* right = left + height;
        // Walking up a column, the top corners of one square are the bottom corners of the next.
        int bottom = (left[0] >= meshing::kIsoLevel ? 1 : 0) | (right[0] >= meshing::kIsoLevel ? 2 : 0);
        for (int y = 0; y + 1 < height; ++y)
        {
            const int top =
                (left[y + 1] >= meshing::kIsoLevel ? 8 : 0) | (right[y + 1] >= meshing::kIsoLevel ? 4 : 0);
            const int configuration = top | bottom;
            if (configuration != 0)
            {
                TriangulateSquare(cursor, x, y, configuration);
            }
            bottom = top >> 3 | (top >> 1 & 2);
        }
    }
    checkedVertices.SetVertexCount(static_cast<std::size_t>(cursor.mVertexCount));
    vertices.assign(mVertexScratch.begin(), mVertexScratch.begin() + cursor.mVertexCount);
    triangles.assign(mTriangleScratch.begin(),
                     mTriangleScratch.begin() + static_cast<std::ptrdiff_t>(cursor.mIndexCount));

    mSurfaceMesh = MakeMesh(vertices, triangles);
    if (auto* filter = GetComponent<MeshFilter>(); filter != nullptr)
    {
        filter->SetMesh(mSurfaceMesh);
    }
    CreateWallMesh();
}

inline void MeshGenerator::TriangulateSquare(BuildCursor& pCursor, int pX, int pY, int pConfiguration) const
{
    if (pConfiguration == 15)
    {
        // The plate's common case, spelled out: four corners, two triangles, corners known interior.
        const int tl = AssignVertcis(pCursor, pX, pY, TL);
        const int tr = AssignVertcis(pCursor, pX, pY, TR);
        const int br = AssignVertcis(pCursor, pX, pY, BR);
        const int bl = AssignVertcis(pCursor, pX, pY, BL);
        CreateTriangle(pCursor, tl, tr, br);
        CreateTriangle(pCursor, tl, br, bl);
        pCursor.mChecked[tl] = 1;
        pCursor.mChecked[tr] = 1;
        pCursor.mChecked[br] = 1;
        pCursor.mChecked[bl] = 1;
        return;
    }
    const Polygon& polygon = kPolygons[static_cast<std::size_t>(pConfiguration)];
    MeshFromPoints(pCursor, pX, pY, polygon.mSlots.data(), polygon.mCount);
}

inline void MeshGenerator::MeshFromPoints(BuildCursor& pCursor, int pX, int pY, const std::uint8_t* pSlots,
                                          int pCount) const
{
    std::array<int, 6> index{};
    for (int i = 0; i < pCount; ++i)
    {
        index[static_cast<std::size_t>(i)] = AssignVertcis(pCursor, pX, pY, pSlots[i]);
    }
    for (int i = 2; i < pCount; ++i)
    {
        CreateTriangle(pCursor, index[0], index[static_cast<std::size_t>(i - 1)],
                       index[static_cast<std::size_t>(i)]);
    }
    // Consecutive edge nodes of a polygon bound its iso segment; every other polygon side is shared with
    // the neighbouring square, so with an open border ring these are all the outline edges.
    for (int i = 0; i < pCount; ++i)
    {
        const int j = i + 1 < pCount ? i + 1 : 0;
        const std::uint8_t a = pSlots[i];
        const std::uint8_t b = pSlots[j];
        if (IsEdgeSlot(a) && IsEdgeSlot(b))
        {
            const int va = index[static_cast<std::size_t>(i)];
            const int vb = index[static_cast<std::size_t>(j)];
            pCursor.mIsoNeighbours[2 * va + IsoSide(a)] = vb;
            pCursor.mIsoNeighbours[2 * vb + IsoSide(b)] = va;
        }
    }
}

inline int MeshGenerator::AssignVertcis(BuildCursor& pCursor, int pX, int pY, int pSlot) const
{
    const SlotRef ref = kSlotRefs[static_cast<std::size_t>(pSlot)];
    const int nodeX = pX + ref.mDx;
    const int nodeY = pY + ref.mDy;
    const int node = nodeX * pCursor.mHeight + nodeY;
    int& vertex = pCursor.mNodeVertices[3 * node + ref.mField];
    if (vertex != -1)
    {
        return vertex;
    }
    const int v = pCursor.mVertexCount++;
    vertex = v;
    // The same expressions as SquareGrid's node positions, so the bits agree with a build from node objects.
    Vector3 position(pCursor.mColumnX[nodeX], pCursor.mRowY[nodeY], 0.0f);
    if (ref.mField == SquareGrid::kAbove)
    {
        position = meshing::EdgeNodePosition(position, Vector3(0.0f, pCursor.mSquareSize, 0.0f),
                                             pCursor.mSurface[node], pCursor.mSurface[node + 1]);
    }
    else if (ref.mField == SquareGrid::kRight)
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

bool MeshGenerator::IsOutlineEdge(int pA, int pB) const
{
    int shared = 0;
    for (const Triangle& triangle : triangleDictionary.Find(pA))
    {
        shared += triangle.Contains(pB) ? 1 : 0;
    }
    return shared == 1;
}

void MeshGenerator::CountEdgeUses()
{
    const std::size_t count = vertices.size();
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
            if (w != -1 && !checkedVertices.Contains(w))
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
        if (mEdgeUses[base + k] == 1 && !checkedVertices.Contains(w))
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
        outlines.Append(v);
        checkedVertices.Add(v);
    }
}

void MeshGenerator::CalculateMeshOutlines()
{
    if (!mIsoOutlines)
    {
        CountEdgeUses();
    }
    const int count = static_cast<int>(vertices.size());
    for (int v = 0; v < count; ++v)
    {
        if (checkedVertices.Contains(v))
        {
            continue;
        }
        const int next = GetConnectedOutlineVertex(v);
        if (next == -1)
        {
            continue;
        }
        checkedVertices.Add(v);
        outlines.BeginOutline();
        outlines.Append(v);
        FollowOutline(next);
        outlines.Append(v);
    }
}

void MeshGenerator::CreateWallMesh()
{
    CalculateMeshOutlines();
    mWallVertices.clear();
    mWallTriangles.clear();
    const Vector3 depth(0.0f, 0.0f, wallHeight);
    for (std::size_t o = 0; o < outlines.Count(); ++o)
    {
        const auto loop = outlines[o];
        for (std::size_t i = 0; i + 1 < loop.size(); ++i)
        {
            const Vector3 left = vertices[static_cast<std::size_t>(loop[i])];
            const Vector3 right = vertices[static_cast<std::size_t>(loop[i + 1])];
            const int s = static_cast<int>(mWallVertices.size());
            mWallVertices.push_back(left);
            mWallVertices.push_back(right);
            mWallVertices.push_back(left + depth);
            mWallVertices.push_back(right + depth);
            mWallTriangles.insert(mWallTriangles.end(), {s, s + 2, s + 3, s + 3, s + 1, s});
        }
    }
    mWallMesh = MakeMesh(mWallVertices, mWallTriangles);
    if (MeshFilter* filter = walls.Get(); filter != nullptr)
    {
        filter->SetMesh(mWallMesh);
    }
}

} // namespace game
