#include "terrain/DrawnForms.h"

#include "terrain/WallNormal.h"

#include <algorithm>
#include <bit>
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
    // Column by column, as the builder wrote the configurations, so that each column's flags are one
    // contiguous run for the loops below and the rectangles' sweep.
    const auto columnLength = static_cast<std::size_t>(rows);
    // Each column's flags padded with zeros to whole 64-square words, which the sweep below takes as bits.
    const std::size_t words = (columnLength + 63) / 64;
    const std::size_t stride = 64 * words;
    mSolid.resize(static_cast<std::size_t>(columns) * stride);
    mSolidBits.resize(static_cast<std::size_t>(columns) * words);
    std::uint8_t* const solid = mSolid.data();

    // The builder triangulates the squares column by column, bottom to top, each square's polygon fanned
    // into its point count less two triangles. Walking the squares in that order tells which triangles
    // each square made: those of the squares the outline crosses are kept as they are, with the source's
    // vertex numbering. The drawn mesh takes every source vertex, the solid squares' unused ones too: one
    // block copy costs less than renumbering each kept index, and drawing only reads indexed vertices.
    const std::vector<engine::Vector3>& source = pSurface.Vertices();
    const std::vector<int>& sourceTriangles = pSurface.Triangles();
    const std::size_t total = sourceTriangles.size();
    // Written through a raw pointer into a scratch buffer that only grows, then copied out at its final
    // size: sizing the mesh's own buffer to the worst case would fill every element anew on each call.
    if (mIndexScratch.size() < total)
    {
        mIndexScratch.resize(total);
    }
    int* const outTriangles = mIndexScratch.data();
    const int* const from = sourceTriangles.data();
    std::size_t indexCount = 0;
    const bool rimmed = Rimmed(pGrid);
    std::size_t next = 0;
    // The configurations the builder met, square by square in its order.
    const std::uint8_t* const configurations = pGrid.Configurations();
    constexpr std::uint64_t kAllSolid = 0x0F0F0F0F0F0F0F0FULL;
    for (int x = 0; x < columns; ++x)
    {
        const std::uint8_t* const column = configurations + static_cast<std::size_t>(x) * columnLength;
        std::uint8_t* const solidColumn = solid + static_cast<std::size_t>(x) * stride;
        // Inside the border ring a square is drawn in a rectangle exactly when it is solid; a loop of its
        // own, which the compiler vectorises.
        for (std::size_t y = 0; y < columnLength; ++y)
        {
            solidColumn[y] = column[y] == 15 ? 1 : 0;
        }
        std::memset(solidColumn + columnLength, 0, stride - columnLength);
        // The border ring's squares may be drawn whole as well.
        auto ringSquare = [&](int pY) { solidColumn[pY] |= RingSquareWhole(pGrid, rimmed, x, pY) ? 1 : 0; };
        if (rimmed && (x == 0 || x + 1 == columns))
        {
            for (int y = 0; y < rows; ++y)
            {
                ringSquare(y);
            }
        }
        else if (rimmed)
        {
            ringSquare(0);
            ringSquare(rows - 1);
        }
        for (int y = 0; y < rows; ++y)
        {
            // Runs of solid squares, most of the ground, skipped eight at a time: each made two triangles.
            if (y + 8 <= rows)
            {
                std::uint64_t word = 0;
                std::memcpy(&word, column + y, sizeof word);
                if (word == kAllSolid)
                {
                    next += 8 * 6;
                    y += 7;
                    continue;
                }
            }
            const int configuration = column[y];
            const std::size_t count = 3 * static_cast<std::size_t>(kTriangles[configuration]);
            if (solidColumn[y] == 0 && count != 0 && next + count <= total)
            {
                std::memcpy(outTriangles + indexCount, from + next, count * sizeof(int));
                indexCount += count;
            }
            next += count;
        }
        // Eight flags (bytes of 0 or 1) to eight bits at a time: the product gathers byte k's bit into bit
        // 56 + k, and no two partial products overlap, so nothing carries.
        std::uint64_t* const bits = mSolidBits.data() + static_cast<std::size_t>(x) * words;
        for (std::size_t w = 0; w < words; ++w)
        {
            std::uint64_t word = 0;
            for (std::size_t k = 0; k < 8; ++k)
            {
                std::uint64_t eight = 0;
                std::memcpy(&eight, solidColumn + 64 * w + 8 * k, sizeof eight);
                word |= ((eight * 0x0102040810204080ULL) >> 56) << (8 * k);
            }
            bits[w] = word;
        }
    }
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
    vertices.assign(source.begin(), source.end());
    triangles.assign(outTriangles, outTriangles + indexCount);
    // Greedy rectangles over the solid squares: as tall as the column allows, then as wide as every column
    // to the right keeps that span solid. On bits, a column's 64-square word at a time (a rectangle stays
    // within one word's rows).
    const float overlap = kOverlap * size;
    std::uint64_t* const bits = mSolidBits.data();
    for (int x = 0; x < columns; ++x)
    {
        for (std::size_t w = 0; w < words; ++w)
        {
            std::uint64_t& mask = bits[static_cast<std::size_t>(x) * words + w];
            while (mask != 0)
            {
                const int low = std::countr_zero(mask);
                const int height = std::countr_one(mask >> low);
                const std::uint64_t span =
                    (height == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << height) - 1) << low;
                int width = 1;
                while (x + width < columns &&
                       (bits[static_cast<std::size_t>(x + width) * words + w] & span) == span)
                {
                    ++width;
                }
                for (int i = 0; i < width; ++i)
                {
                    bits[static_cast<std::size_t>(x + i) * words + w] &= ~span;
                }
                const int y = 64 * static_cast<int>(w) + low;
                const engine::Vector3 lowCorner = pGrid.ControlPosition(x, y);
                const engine::Vector3 highCorner = pGrid.ControlPosition(x + width, y + height);
                const float x0 = lowCorner.x - overlap;
                const float y0 = lowCorner.y - overlap;
                const float x1 = highCorner.x + overlap;
                const float y1 = highCorner.y + overlap;
                const int first = static_cast<int>(vertices.size());
                // Clockwise with x right and y up, as the builder's polygons run.
                vertices.emplace_back(x0, y1, 0.0f);
                vertices.emplace_back(x1, y1, 0.0f);
                vertices.emplace_back(x1, y0, 0.0f);
                vertices.emplace_back(x0, y0, 0.0f);
                const std::size_t at = triangles.size();
                triangles.resize(at + 6);
                int* const quad = triangles.data() + at;
                quad[0] = first;
                quad[1] = first + 1;
                quad[2] = first + 2;
                quad[3] = first;
                quad[4] = first + 2;
                quad[5] = first + 3;
            }
        }
    }
    if (pNormals)
    {
        normals.resize(vertices.size(), kNormal);
    }
}

void DrawnForms::Walls(const SquareGrid& pGrid, const engine::Mesh& pWalls, float pWallHeight, bool pNormals,
                       engine::Mesh& pOut)
{
    engine::Mesh::Writer out(pOut);
    std::vector<engine::Vector3>& vertices = out.Vertices();
    std::vector<int>& triangles = out.Triangles();
    const std::vector<engine::Vector3>& source = pWalls.Vertices();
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
    // A region's rim lies in border squares that are drawn whole: under the surface, where its top edge
    // would only fight the surface for the same pixels.
    const float size = pGrid.SquareSize();
    const engine::Vector3 origin = pGrid.ControlPosition(0, 0);
    const bool rimmed = size > 0.0f && Rimmed(pGrid);
    // Where the last inner column and row of squares end, less half a square.
    const engine::Vector2 innerEnd(static_cast<float>(pGrid.Width() - 3) * size - 0.5f * size,
                                   static_cast<float>(pGrid.Height() - 3) * size - 0.5f * size);
    const engine::Vector3* const quad = source.data();
    // Whether each border square is drawn whole, looked up by side: the left and right columns by y,
    // then the bottom and top rows by x (corner squares are in two lists, with the same answer).
    const int columns = pGrid.Width() - 1;
    const int rows = pGrid.Height() - 1;
    if (rimmed)
    {
        mRingWhole.resize(2 * static_cast<std::size_t>(rows) + 2 * static_cast<std::size_t>(columns));
        for (int y = 0; y < rows; ++y)
        {
            mRingWhole[static_cast<std::size_t>(y)] = RingSquareWhole(pGrid, rimmed, 0, y) ? 1 : 0;
            mRingWhole[static_cast<std::size_t>(rows + y)] =
                RingSquareWhole(pGrid, rimmed, columns - 1, y) ? 1 : 0;
        }
        for (int x = 0; x < columns; ++x)
        {
            mRingWhole[static_cast<std::size_t>(2 * rows + x)] = RingSquareWhole(pGrid, rimmed, x, 0) ? 1 : 0;
            mRingWhole[static_cast<std::size_t>(2 * rows + columns + x)] =
                RingSquareWhole(pGrid, rimmed, x, rows - 1) ? 1 : 0;
        }
    }
    auto ringWhole = [&](int pX, int pY)
    {
        const int at = pX == 0             ? pY
                       : pX + 1 == columns ? rows + pY
                       : pY == 0           ? 2 * rows + pX
                                           : 2 * rows + columns + pX;
        return mRingWhole[static_cast<std::size_t>(at)] != 0;
    };
    auto hidden = [&](std::size_t pQuad)
    {
        if (!rimmed)
        {
            return false;
        }
        const engine::Vector3 middle = 0.5f * (quad[4 * pQuad] + quad[4 * pQuad + 1]);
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
        return border && x >= 0 && y >= 0 && x < columns && y < rows && ringWhole(x, y);
    };
    auto emit = [&](std::size_t pFirst, std::size_t pLast)
    {
        const engine::Vector3* first = &quad[4 * pFirst];
        const engine::Vector3* last = &quad[4 * pLast];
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
        if (pNormals)
        {
            // The run's first quad faces as all of them do (they are within the joining tolerance).
            const engine::Vector3 normal = WallNormal(first[0], first[1], pWallHeight, kNormal);
            engine::Vector3* const normalOut = outNormals + base;
            normalOut[0] = normal;
            normalOut[1] = normal;
            normalOut[2] = normal;
            normalOut[3] = normal;
        }
        ++runs;
    };
    // A plain index rather than std::optional: GCC 12 at -O2 and above reports the optional's value as
    // maybe uninitialised here, and the sentinel reads as clearly.
    constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);
    std::size_t runStart = kNoRun;
    // The direction the open run started with, and its squared length.
    engine::Vector3 along(0.0f);
    float alongSquared = 0.0f;
    auto start = [&](std::size_t pQuad)
    {
        runStart = pQuad;
        along = quad[4 * pQuad + 1] - quad[4 * pQuad];
        alongSquared = glm::dot(along, along);
    };
    // Whether quad pNext goes on where the run ends (at quad pNext - 1), in the direction the run started
    // with: |cross| <= 1e-5 |along| |step|, squared so that no square root is taken a quad.
    auto joins = [&](std::size_t pNext)
    {
        const engine::Vector3* next = &quad[4 * pNext];
        const engine::Vector3* previous = next - 4;
        if (!(next[0] == previous[1] && next[2] == previous[3]))
        {
            return false;
        }
        const engine::Vector3 step = next[1] - next[0];
        const float cross = along.x * step.y - along.y * step.x;
        return glm::dot(along, step) > 0.0f && cross * cross <= 1e-10f * alongSquared * glm::dot(step, step);
    };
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
            start(q);
        }
        else if (!joins(q))
        {
            emit(runStart, q - 1);
            start(q);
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
