#include "terrain/DrawnForms.h"

#include <algorithm>
#include <cmath>

namespace game::meshing
{

namespace
{

constexpr engine::Vector3 kNormal{0.0f, 0.0f, -1.0f};
/// Triangles of each square configuration's polygon: its point count less two.
constexpr int kTriangles[16] = {0, 1, 1, 2, 1, 4, 2, 3, 1, 2, 4, 3, 2, 3, 3, 2};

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
    const auto squares = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    mConfiguration.resize(squares);
    mFirst.resize(squares);
    mMerged.assign(squares, 0);
    auto square = [&](int pX, int pY)
    { return static_cast<std::size_t>(pX) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(pY); };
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
            solidAt(x, y) = configuration == 15 ? 1 : 0;
            mConfiguration[square(x, y)] = static_cast<std::uint8_t>(configuration);
            mFirst[square(x, y)] = next;
            next += 3 * static_cast<std::size_t>(kTriangles[configuration]);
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

    // Strips: a run of squares that the outline cuts along one straight line parallel to the grid (the
    // border ring of an untouched region, a straight side) is one rectangle, drawn as one quad. Only
    // where every square on its solid side is solid: their rectangles overlap its long edge, which no
    // longer has a vertex at each grid node.
    auto vertexAt = [&](int pX, int pY, int pSlot)
    {
        const SquareGrid::NodeVertices node = pGrid.Vertices(pX, pY);
        const int index = pSlot == SquareGrid::kControl ? node.mControl
                          : pSlot == SquareGrid::kAbove ? node.mAbove
                                                        : node.mRight;
        return index >= 0 && static_cast<std::size_t>(index) < source.size() ? index : -1;
    };
    auto solidSquare = [&](int pX, int pY)
    { return pX >= 0 && pY >= 0 && pX < columns && pY < rows && mConfiguration[square(pX, pY)] == 15; };
    // Four vertices clockwise with x right and y up, as the builder's polygons run.
    auto quad = [&](int pA, int pB, int pC, int pD)
    {
        const int a = vertexFor(pA);
        const int b = vertexFor(pB);
        const int c = vertexFor(pC);
        const int d = vertexFor(pD);
        triangles.insert(triangles.end(), {a, b, c, a, c, d});
    };
    // Along rows: the top two corners solid (12) or the bottom two (3), cut on the squares' sides.
    for (int y = 0; y < rows; ++y)
    {
        int x = 0;
        while (x < columns)
        {
            const int configuration = mConfiguration[square(x, y)];
            const int solidRow = configuration == 12 ? y + 1 : y - 1;
            auto fits = [&](int pX, float pCut)
            {
                const int cutLeft = vertexAt(pX, y, SquareGrid::kAbove);
                const int cutRight = vertexAt(pX + 1, y, SquareGrid::kAbove);
                return mConfiguration[square(pX, y)] == configuration && cutLeft >= 0 && cutRight >= 0 &&
                       source[static_cast<std::size_t>(cutLeft)].y == pCut &&
                       source[static_cast<std::size_t>(cutRight)].y == pCut && solidSquare(pX, solidRow);
            };
            const int firstCut = vertexAt(x, y, SquareGrid::kAbove);
            if ((configuration != 12 && configuration != 3) || firstCut < 0)
            {
                ++x;
                continue;
            }
            const float cut = source[static_cast<std::size_t>(firstCut)].y;
            int end = x;
            while (end < columns && fits(end, cut))
            {
                ++end;
            }
            const int cornerRow = configuration == 12 ? y + 1 : y;
            const int cornerLeft = vertexAt(x, cornerRow, SquareGrid::kControl);
            const int cornerRight = vertexAt(end, cornerRow, SquareGrid::kControl);
            if (end - x >= 2 && cornerLeft >= 0 && cornerRight >= 0)
            {
                const int cutRight = vertexAt(end, y, SquareGrid::kAbove);
                if (configuration == 12)
                {
                    quad(cornerLeft, cornerRight, cutRight, firstCut);
                }
                else
                {
                    quad(firstCut, cutRight, cornerRight, cornerLeft);
                }
                for (int k = x; k < end; ++k)
                {
                    mMerged[square(k, y)] = 1;
                }
            }
            x = std::max(end, x + 1);
        }
    }
    // Along columns: the left two corners solid (9) or the right two (6), cut on the squares' bottoms
    // and tops.
    for (int x = 0; x < columns; ++x)
    {
        int y = 0;
        while (y < rows)
        {
            const int configuration = mConfiguration[square(x, y)];
            const int solidColumn = configuration == 9 ? x - 1 : x + 1;
            auto fits = [&](int pY, float pCut)
            {
                const int cutBottom = vertexAt(x, pY, SquareGrid::kRight);
                const int cutTop = vertexAt(x, pY + 1, SquareGrid::kRight);
                return mConfiguration[square(x, pY)] == configuration && cutBottom >= 0 && cutTop >= 0 &&
                       source[static_cast<std::size_t>(cutBottom)].x == pCut &&
                       source[static_cast<std::size_t>(cutTop)].x == pCut && solidSquare(solidColumn, pY);
            };
            const int firstCut = vertexAt(x, y, SquareGrid::kRight);
            if ((configuration != 9 && configuration != 6) || firstCut < 0)
            {
                ++y;
                continue;
            }
            const float cut = source[static_cast<std::size_t>(firstCut)].x;
            int end = y;
            while (end < rows && fits(end, cut))
            {
                ++end;
            }
            const int cornerColumn = configuration == 9 ? x : x + 1;
            const int cornerBottom = vertexAt(cornerColumn, y, SquareGrid::kControl);
            const int cornerTop = vertexAt(cornerColumn, end, SquareGrid::kControl);
            if (end - y >= 2 && cornerBottom >= 0 && cornerTop >= 0)
            {
                const int cutTop = vertexAt(x, end, SquareGrid::kRight);
                if (configuration == 9)
                {
                    quad(cornerTop, cutTop, firstCut, cornerBottom);
                }
                else
                {
                    quad(cutTop, cornerTop, cornerBottom, firstCut);
                }
                for (int k = y; k < end; ++k)
                {
                    mMerged[square(x, k)] = 1;
                }
            }
            y = std::max(end, y + 1);
        }
    }
    for (int x = 0; x < columns; ++x)
    {
        for (int y = 0; y < rows; ++y)
        {
            const std::size_t at = square(x, y);
            if (mConfiguration[at] == 15 || mMerged[at] != 0)
            {
                continue;
            }
            const std::size_t first = mFirst[at];
            const std::size_t count = 3 * static_cast<std::size_t>(kTriangles[mConfiguration[at]]);
            for (std::size_t i = first; i < first + count; ++i)
            {
                triangles.push_back(vertexFor(sourceTriangles[i]));
            }
        }
    }

    // Greedy rectangles over the solid squares: as wide as the row allows, then as tall as every row
    // below keeps that width solid.
    const float overlap = kOverlap * size;
    const float minX = pGrid.ControlPosition(0, 0).x;
    const float minY = pGrid.ControlPosition(0, 0).y;
    const float maxX = pGrid.ControlPosition(columns, rows).x;
    const float maxY = pGrid.ControlPosition(columns, rows).y;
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
            // The grid's own border stays where it is, so the drawn surface spans what the mesh spans.
            const engine::Vector3 low = pGrid.ControlPosition(x, y);
            const engine::Vector3 high = pGrid.ControlPosition(x + width, y + height);
            const float x0 = std::max(minX, low.x - overlap);
            const float y0 = std::max(minY, low.y - overlap);
            const float x1 = std::min(maxX, high.x + overlap);
            const float y1 = std::min(maxY, high.y + overlap);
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

void DrawnForms::Walls(const engine::Mesh& pWalls, bool pNormals, engine::Mesh& pOut)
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
    std::size_t runStart = 0;
    for (std::size_t q = 1; q <= quads; ++q)
    {
        bool joins = q < quads;
        if (joins)
        {
            // The next quad goes on where this run ends, in the direction the run started with.
            const engine::Vector3* run = &source[4 * runStart];
            const engine::Vector3* next = &source[4 * q];
            const engine::Vector3 along = run[1] - run[0];
            const engine::Vector3 step = next[1] - next[0];
            const float cross = along.x * step.y - along.y * step.x;
            const float scale = glm::length(along) * glm::length(step);
            joins = next[0] == source[4 * (q - 1) + 1] && next[2] == source[4 * (q - 1) + 3] &&
                    glm::dot(along, step) > 0.0f && std::fabs(cross) <= 1e-5f * scale;
        }
        if (!joins)
        {
            emit(runStart, q - 1);
            runStart = q;
        }
    }
}

} // namespace game::meshing
