#include "terrain/DrawnForms.h"

#include <algorithm>
#include <cmath>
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
bool RingSquareWhole(const SquareGrid& pGrid, bool pRimmed, int pX, int pY)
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
    out.Normals().clear();
    const int columns = pGrid.Width() - 1;
    const int rows = pGrid.Height() - 1;
    const float size = pGrid.SquareSize();
    if (columns <= 0 || rows <= 0 || !(size > 0.0f))
    {
        return;
    }
    auto solidAt = [&](int pX, int pY) -> std::uint8_t&
    {
        return mSolid[static_cast<std::size_t>(pX) * static_cast<std::size_t>(rows) +
                      static_cast<std::size_t>(pY)];
    };
    mSolid.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));

    // The builder triangulates the squares column by column, bottom to top, each square's polygon fanned
    // into its point count less two triangles. Walking the squares in that order tells which triangles
    // each square made: those of the squares the outline crosses are kept as they are.
    const std::vector<engine::Vector3>& source = pSurface.Vertices();
    const std::vector<int>& sourceTriangles = pSurface.Triangles();
    mRemap.assign(source.size(), -1);
    auto vertexFor = [&](int pOld)
    {
        int& mapped = mRemap[static_cast<std::size_t>(pOld)];
        if (mapped < 0)
        {
            mapped = static_cast<int>(vertices.size());
            vertices.push_back(source[static_cast<std::size_t>(pOld)]);
        }
        return mapped;
    };
    const float* field = pGrid.SurfaceData();
    const auto height = static_cast<std::size_t>(pGrid.Height());
    const bool rimmed = Rimmed(pGrid);
    std::size_t next = 0;
    const std::size_t total = sourceTriangles.size();
    for (int x = 0; x < columns; ++x)
    {
        const float* left = field + static_cast<std::size_t>(x) * height;
        const float* right = left + height;
        for (int y = 0; y < rows; ++y)
        {
            const int configuration = (left[y + 1] >= kIsoLevel ? 8 : 0) +
                                      (right[y + 1] >= kIsoLevel ? 4 : 0) + (right[y] >= kIsoLevel ? 2 : 0) +
                                      (left[y] >= kIsoLevel ? 1 : 0);
            const std::size_t count = 3 * static_cast<std::size_t>(kTriangles[configuration]);
            const bool solid = configuration == 15 || RingSquareWhole(pGrid, rimmed, x, y);
            solidAt(x, y) = solid ? 1 : 0;
            if (!solid && next + count <= total)
            {
                for (std::size_t i = next; i < next + count; ++i)
                {
                    triangles.push_back(vertexFor(sourceTriangles[i]));
                }
            }
            next += count;
        }
    }
    if (next != total)
    {
        // Not the build this grid made: draw it as it is rather than guess.
        vertices = source;
        triangles = sourceTriangles;
        if (pNormals)
        {
            out.Normals().assign(vertices.size(), kNormal);
        }
        return;
    }

    // Greedy rectangles over the solid squares: as wide as the row allows, then as tall as every row
    // below keeps that width solid.
    const float overlap = kOverlap * size;
    for (int y = 0; y < rows; ++y)
    {
        for (int x = 0; x < columns; ++x)
        {
            if (solidAt(x, y) == 0)
            {
                continue;
            }
            int width = 1;
            while (x + width < columns && solidAt(x + width, y) != 0)
            {
                ++width;
            }
            int height = 1;
            for (; y + height < rows; ++height)
            {
                bool whole = true;
                for (int k = 0; k < width && whole; ++k)
                {
                    whole = solidAt(x + k, y + height) != 0;
                }
                if (!whole)
                {
                    break;
                }
            }
            for (int k = 0; k < width; ++k)
            {
                for (int j = 0; j < height; ++j)
                {
                    solidAt(x + k, y + j) = 0;
                }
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
        out.Normals().assign(vertices.size(), kNormal);
    }
}

void DrawnForms::Walls(const SquareGrid& pGrid, const engine::Mesh& pWalls, bool pNormals, engine::Mesh& pOut)
{
    engine::Mesh::Writer out(pOut);
    std::vector<engine::Vector3>& vertices = out.Vertices();
    std::vector<int>& triangles = out.Triangles();
    vertices.clear();
    triangles.clear();
    out.Normals().clear();
    const std::vector<engine::Vector3>& source = pWalls.Vertices();
    const std::vector<engine::Vector3>& normals = pWalls.Normals();
    const std::size_t quads = source.size() / 4;
    // A region's rim lies in border squares that are drawn whole: under the surface, where its top edge
    // would only fight the surface for the same pixels.
    const float size = pGrid.SquareSize();
    const engine::Vector3 origin = pGrid.ControlPosition(0, 0);
    const bool rimmed = size > 0.0f && Rimmed(pGrid);
    auto hidden = [&](std::size_t pQuad)
    {
        if (!rimmed)
        {
            return false;
        }
        const engine::Vector3 middle = 0.5f * (source[4 * pQuad] + source[4 * pQuad + 1]);
        const auto x = static_cast<int>(std::floor((middle.x - origin.x) / size));
        const auto y = static_cast<int>(std::floor((middle.y - origin.y) / size));
        return x >= 0 && y >= 0 && x + 1 < pGrid.Width() && y + 1 < pGrid.Height() &&
               RingSquareWhole(pGrid, rimmed, x, y);
    };
    auto emit = [&](std::size_t pFirst, std::size_t pLast)
    {
        const engine::Vector3* first = &source[4 * pFirst];
        const engine::Vector3* last = &source[4 * pLast];
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {first[0], last[1], first[2], last[3]});
        // The builder's winding, so that the drawn walls face as its quads do.
        triangles.insert(triangles.end(), {base, base + 2, base + 3, base + 3, base + 1, base});
        if (pNormals)
        {
            const engine::Vector3 normal = normals.size() == source.size() ? normals[4 * pFirst] : kNormal;
            out.Normals().insert(out.Normals().end(), 4, normal);
        }
    };
    // Whether quad pNext goes on where the run from pStart ends (at quad pNext - 1), in the direction
    // the run started with.
    auto joins = [&](std::size_t pStart, std::size_t pNext)
    {
        const engine::Vector3* run = &source[4 * pStart];
        const engine::Vector3* next = &source[4 * pNext];
        const engine::Vector3 along = run[1] - run[0];
        const engine::Vector3 step = next[1] - next[0];
        const float cross = along.x * step.y - along.y * step.x;
        const float scale = glm::length(along) * glm::length(step);
        return next[0] == source[4 * (pNext - 1) + 1] && next[2] == source[4 * (pNext - 1) + 3] &&
               glm::dot(along, step) > 0.0f && std::fabs(cross) <= 1e-5f * scale;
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
}

} // namespace game::meshing
