#include "terrain/DrawnForms.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace game::meshing
{

namespace
{

constexpr engine::Vector3 kNormal{0.0f, 0.0f, -1.0f};
/// Triangles of each square configuration's polygon: its point count less two.
constexpr int kTriangles[16] = {0, 1, 1, 2, 1, 4, 2, 3, 1, 2, 4, 3, 2, 3, 3, 2};

/// Whether every node on the grid's border is empty: the rim a region keeps so that its outline closes.
bool Rimmed(const SquareGrid& pGrid)
{
    if (pGrid.Width() < 3 || pGrid.Height() < 3)
    {
        return false; // no square lies inside such a border
    }
    const int lastX = pGrid.Width() - 1;
    const int lastY = pGrid.Height() - 1;
    const float* field = pGrid.SurfaceData();
    const auto height = static_cast<std::size_t>(pGrid.Height());
    auto empty = [&](int pX, int pY)
    { return field[static_cast<std::size_t>(pX) * height + static_cast<std::size_t>(pY)] < kIsoLevel; };
    for (int x = 0; x <= lastX; ++x)
    {
        if (!empty(x, 0) || !empty(x, lastY))
        {
            return false;
        }
    }
    for (int y = 0; y <= lastY; ++y)
    {
        if (!empty(0, y) || !empty(lastX, y))
        {
            return false;
        }
    }
    return true;
}

/// Whether square (pX, pY) on the border of a rimmed grid is drawn whole. Drawn, a node of the rim is as
/// solid as its neighbour inside: neighbouring regions overlap by one square to hide their rims, but
/// their outlines then only meet edge to edge under different transforms and leave the corners cut, so
/// the walls and floor below would show through in dots. Squares inside the border are never drawn whole
/// by this rule.
[[gnu::always_inline]] inline bool RingSquareWhole(const SquareGrid& pGrid, bool pRimmed, int pX, int pY)
{
    const int lastX = pGrid.Width() - 1;
    const int lastY = pGrid.Height() - 1;
    if (!pRimmed || !(pX == 0 || pY == 0 || pX + 1 == lastX || pY + 1 == lastY))
    {
        return false;
    }
    const float* field = pGrid.SurfaceData();
    const auto height = static_cast<std::size_t>(pGrid.Height());
    auto solid = [&](int pNodeX, int pNodeY)
    {
        const auto x = static_cast<std::size_t>(std::clamp(pNodeX, 1, lastX - 1));
        const auto y = static_cast<std::size_t>(std::clamp(pNodeY, 1, lastY - 1));
        return field[x * height + y] >= kIsoLevel;
    };
    return solid(pX, pY) && solid(pX + 1, pY) && solid(pX, pY + 1) && solid(pX + 1, pY + 1);
}

} // namespace

void DrawnForms::Surface(const SquareGrid& pGrid, const engine::Mesh& pSurface, bool pNormals,
                         engine::Mesh& pOut)
{
    engine::Mesh::Writer out(pOut);
    std::vector<engine::Vector3>& vertices = out.Vertices();
    std::vector<int>& triangles = out.Triangles();
    vertices.clear();
    triangles.clear();
    // This mesh's normals are only ever written here, all kNormal: a rebuild only sizes them.
    std::vector<engine::Vector3>& normals = out.Normals();
    if (!pNormals)
    {
        normals.clear();
    }
    const int columns = pGrid.Width() - 1;
    const int rows = pGrid.Height() - 1;
    const float size = pGrid.SquareSize();
    if (columns <= 0 || rows <= 0 || !(size > 0.0f))
    {
        normals.clear();
        return;
    }
    // Row by row, so that the rectangles' sweep below reads and clears contiguous runs.
    auto solidAt = [&](int pX, int pY) -> std::uint8_t&
    {
        return mSolid[static_cast<std::size_t>(pY) * static_cast<std::size_t>(columns) +
                      static_cast<std::size_t>(pX)];
    };
    mSolid.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));

    // The builder triangulates the squares column by column, bottom to top, each square's polygon fanned
    // into its point count less two triangles. Walking the squares in that order tells which triangles
    // each square made: those of the squares the outline crosses are kept as they are. Written through raw
    // pointers into buffers sized for the worst case (every source triangle and vertex kept), then cut to
    // size: this runs after every rebuild that is drawn.
    const std::vector<engine::Vector3>& source = pSurface.Vertices();
    const std::vector<int>& sourceTriangles = pSurface.Triangles();
    const std::size_t total = sourceTriangles.size();
    mRemap.assign(source.size(), -1);
    // Scratch buffers that only ever grow: sizing the mesh's own buffers to the worst case would fill
    // every element anew on each call, since they are cut to size after it.
    if (mVertexScratch.size() < source.size())
    {
        mVertexScratch.resize(source.size());
    }
    if (mIndexScratch.size() < total)
    {
        mIndexScratch.resize(total);
    }
    engine::Vector3* const outVertices = mVertexScratch.data();
    int* const outTriangles = mIndexScratch.data();
    int* const remap = mRemap.data();
    const int* const from = sourceTriangles.data();
    const engine::Vector3* const sourceVertices = source.data();
    int vertexCount = 0;
    std::size_t indexCount = 0;
    const bool rimmed = Rimmed(pGrid);
    std::size_t next = 0;
    // The configurations the builder met, square by square in its order.
    const std::uint8_t* const configurations = pGrid.Configurations();
    for (int x = 0; x < columns; ++x)
    {
        const std::uint8_t* const column =
            configurations + static_cast<std::size_t>(x) * static_cast<std::size_t>(rows);
        std::uint8_t* const solidColumn = &solidAt(x, 0);
        const auto stride = static_cast<std::size_t>(columns);
        const bool borderColumn = rimmed && (x == 0 || x + 1 == columns);
        for (int y = 0; y < rows; ++y)
        {
            const int configuration = column[y];
            const std::size_t count = 3 * static_cast<std::size_t>(kTriangles[configuration]);
            const bool border = borderColumn || (rimmed && (y == 0 || y + 1 == rows));
            const bool solid = configuration == 15 || (border && RingSquareWhole(pGrid, rimmed, x, y));
            solidColumn[static_cast<std::size_t>(y) * stride] = solid ? 1 : 0;
            if (!solid && count != 0 && next + count <= total)
            {
                for (std::size_t i = next; i < next + count; ++i)
                {
                    const int old = from[i];
                    int mapped = remap[old];
                    if (mapped < 0)
                    {
                        mapped = vertexCount++;
                        remap[old] = mapped;
                        outVertices[mapped] = sourceVertices[old];
                    }
                    outTriangles[indexCount++] = mapped;
                }
            }
            next += count;
        }
    }
    vertices.assign(outVertices, outVertices + vertexCount);
    triangles.assign(outTriangles, outTriangles + indexCount);
    if (next != total)
    {
        // Not the build this grid made: draw it as it is rather than guess.
        vertices = source;
        triangles = sourceTriangles;
        if (pNormals)
        {
            normals.resize(vertices.size(), kNormal);
        }
        return;
    }
    // Greedy rectangles over the solid squares: as wide as the row allows, then as tall as every row
    // below keeps that width solid.
    const float overlap = kOverlap * size;
    std::uint8_t* const solid = mSolid.data();
    for (int y = 0; y < rows; ++y)
    {
        std::uint8_t* const rowStart =
            solid + static_cast<std::size_t>(y) * static_cast<std::size_t>(columns);
        for (int x = 0; x < columns; ++x)
        {
            // Most of a row is open or already covered: skip it eight squares at a time.
            if (x + 8 <= columns)
            {
                std::uint64_t word = 0;
                std::memcpy(&word, rowStart + x, sizeof word);
                if (word == 0)
                {
                    x += 7;
                    continue;
                }
            }
            if (rowStart[x] == 0)
            {
                continue;
            }
            std::uint8_t* const row = rowStart + x;
            const auto rest = static_cast<std::size_t>(columns - x);
            const void* gap = std::memchr(row, 0, rest);
            const auto width = static_cast<int>(gap != nullptr ? static_cast<const std::uint8_t*>(gap) - row
                                                               : static_cast<std::ptrdiff_t>(rest));
            const auto span = static_cast<std::size_t>(width);
            int height = 1;
            while (y + height < rows && std::memchr(&solidAt(x, y + height), 0, span) == nullptr)
            {
                ++height;
            }
            for (int j = 0; j < height; ++j)
            {
                std::memset(&solidAt(x, y + j), 0, span);
            }
            const engine::Vector3 low = pGrid.ControlPosition(x, y);
            const engine::Vector3 high = pGrid.ControlPosition(x + width, y + height);
            const float x0 = low.x - overlap;
            const float y0 = low.y - overlap;
            const float x1 = high.x + overlap;
            const float y1 = high.y + overlap;
            const int first = static_cast<int>(vertices.size());
            // Clockwise with x right and y up, as the builder's polygons run.
            vertices.emplace_back(x0, y1, 0.0f);
            vertices.emplace_back(x1, y1, 0.0f);
            vertices.emplace_back(x1, y0, 0.0f);
            vertices.emplace_back(x0, y0, 0.0f);
            triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    if (pNormals)
    {
        normals.resize(vertices.size(), kNormal);
    }
}

void DrawnForms::Walls(const SquareGrid& pGrid, const engine::Mesh& pWalls, bool pNormals, engine::Mesh& pOut)
{
    engine::Mesh::Writer out(pOut);
    std::vector<engine::Vector3>& vertices = out.Vertices();
    std::vector<int>& triangles = out.Triangles();
    const std::vector<engine::Vector3>& source = pWalls.Vertices();
    const std::vector<engine::Vector3>& normals = pWalls.Normals();
    const std::size_t quads = source.size() / 4;
    // Written through raw pointers into scratch buffers that only grow (at most one run a quad), then
    // copied out at their final size.
    if (mWallVertexScratch.size() < 4 * quads)
    {
        mWallVertexScratch.resize(4 * quads);
        mWallNormalScratch.resize(4 * quads);
        mWallIndexScratch.resize(6 * quads);
    }
    engine::Vector3* const outVertices = mWallVertexScratch.data();
    engine::Vector3* const outNormals = mWallNormalScratch.data();
    int* const outIndices = mWallIndexScratch.data();
    int runs = 0;
    const bool sourceNormals = normals.size() == source.size();
    // A region's rim lies in border squares that are drawn whole: under the surface, where its top edge
    // would only fight the surface for the same pixels.
    const float size = pGrid.SquareSize();
    const engine::Vector3 origin = pGrid.ControlPosition(0, 0);
    const bool rimmed = size > 0.0f && Rimmed(pGrid);
    // Where the last inner column and row of squares end, less half a square.
    const engine::Vector2 innerEnd(static_cast<float>(pGrid.Width() - 3) * size - 0.5f * size,
                                   static_cast<float>(pGrid.Height() - 3) * size - 0.5f * size);
    auto hidden = [&](std::size_t pQuad)
    {
        if (!rimmed)
        {
            return false;
        }
        const engine::Vector3 middle = 0.5f * (source[4 * pQuad] + source[4 * pQuad + 1]);
        // Most quads lie well inside the border squares: a margin of half a square keeps this test from
        // deciding any quad that the exact one below might place otherwise.
        const float fromLeft = middle.x - origin.x;
        const float fromBottom = middle.y - origin.y;
        if (fromLeft > 1.5f * size && fromLeft < innerEnd.x && fromBottom > 1.5f * size &&
            fromBottom < innerEnd.y)
        {
            return false;
        }
        const auto x = static_cast<int>(std::floor((middle.x - origin.x) / size));
        const auto y = static_cast<int>(std::floor((middle.y - origin.y) / size));
        const bool border = x == 0 || y == 0 || x + 2 == pGrid.Width() || y + 2 == pGrid.Height();
        return border && x >= 0 && y >= 0 && x + 1 < pGrid.Width() && y + 1 < pGrid.Height() &&
               RingSquareWhole(pGrid, rimmed, x, y);
    };
    auto emit = [&](std::size_t pFirst, std::size_t pLast)
    {
        const engine::Vector3* first = &source[4 * pFirst];
        const engine::Vector3* last = &source[4 * pLast];
        const int base = 4 * runs;
        engine::Vector3* const vertex = outVertices + base;
        vertex[0] = first[0];
        vertex[1] = last[1];
        vertex[2] = first[2];
        vertex[3] = last[3];
        // The builder's winding, so that the drawn walls face as its quads do.
        int* const index = outIndices + 6 * runs;
        index[0] = base;
        index[1] = base + 2;
        index[2] = base + 3;
        index[3] = base + 3;
        index[4] = base + 1;
        index[5] = base;
        const engine::Vector3 normal = sourceNormals ? normals[4 * pFirst] : kNormal;
        engine::Vector3* const normalOut = outNormals + base;
        normalOut[0] = normal;
        normalOut[1] = normal;
        normalOut[2] = normal;
        normalOut[3] = normal;
        ++runs;
    };
    // Whether quad pNext goes on where the run from pStart ends (at quad pNext - 1), in the direction
    // the run started with.
    auto joins = [&](std::size_t pStart, std::size_t pNext)
    {
        const engine::Vector3* run = &source[4 * pStart];
        const engine::Vector3* next = &source[4 * pNext];
        const engine::Vector3 along = run[1] - run[0];
        const engine::Vector3 step = next[1] - next[0];
        if (!(next[0] == source[4 * (pNext - 1) + 1] && next[2] == source[4 * (pNext - 1) + 3] &&
              glm::dot(along, step) > 0.0f))
        {
            return false;
        }
        // |cross| <= 1e-5 |along| |step|, squared so that no square root is taken a quad.
        const float cross = along.x * step.y - along.y * step.x;
        return cross * cross <= 1e-10f * glm::dot(along, along) * glm::dot(step, step);
    };
    // A plain index rather than std::optional: GCC 12 at -O2 and above reports the optional's value as
    // maybe uninitialised here, and the sentinel reads as clearly.
    constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);
    std::size_t runStart = kNoRun;
    for (std::size_t q = 0; q < quads; ++q)
    {
        if (hidden(q))
        {
            if (runStart != kNoRun)
            {
                emit(runStart, q - 1);
                runStart = kNoRun;
            }
        }
        else if (runStart == kNoRun)
        {
            runStart = q;
        }
        else if (!joins(runStart, q))
        {
            emit(runStart, q - 1);
            runStart = q;
        }
    }
    if (runStart != kNoRun)
    {
        emit(runStart, quads - 1);
    }
    const auto count = static_cast<std::ptrdiff_t>(4 * runs);
    vertices.assign(outVertices, outVertices + count);
    triangles.assign(outIndices, outIndices + 6 * static_cast<std::ptrdiff_t>(runs));
    if (pNormals)
    {
        out.Normals().assign(outNormals, outNormals + count);
    }
    else
    {
        out.Normals().clear();
    }
}

} // namespace game::meshing
