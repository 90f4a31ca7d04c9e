/*
 * Turns a terrain map into surface triangles, outlines, walls and normals by marching squares. The
 * map becomes a grid of nodes, each group of four neighbouring nodes becomes a square, and a
 * square's configuration picks the polygon it adds. One ReferenceMesh, filled through a reference,
 * carries the state from step to step, so the order is fixed: the node list before the squares,
 * all triangles before the outlines, the outlines before the walls, and the normals last. Vertices
 * are numbered in order of first use, so the order of the loops and of the points in each polygon
 * is part of the result.
 */
#include "tests/terrain/ReferenceMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace terraintest
{

using engine::Vector3;
using game::meshing::ControlNode;
using game::meshing::Node;
using game::meshing::Square;
using game::meshing::Triangle;

namespace
{

// Writes into a mesh owned by the caller, which must outlive the builder. GenerateMesh clears only
// the node list and appends to the rest, so it expects a mesh that is otherwise empty.
class Builder
{
public:
    Builder(ReferenceMesh& pOut, float pWallHeight) : mOut(pOut), mWallHeight(pWallHeight) {}

    void GenerateMesh(const game::TerrainMap& pMap, float pSquareSize)
    {
        const int w = pMap.Width();
        const int h = pMap.Height();
        // SquareGrid: control nodes, then squares over them.
        mOut.mNodes.clear();
        for (int x = 0; x < w; ++x)
        {
            for (int y = 0; y < h; ++y)
            {
                // Centres the grid on the origin: with 4 columns at spacing 1, x runs -1.5, -0.5,
                // 0.5, 1.5.
                const Vector3 position(-w * pSquareSize / 2 + x * pSquareSize + pSquareSize / 2,
                                       -h * pSquareSize / 2 + y * pSquareSize + pSquareSize / 2, 0.0f);
                // The values of the neighbours to the right and above, taken as 0 past the last
                // column or row so that nothing is read outside the map.
                const float r = x < w - 1 ? pMap(x + 1, y) : 0.0f;
                const float u = y < h - 1 ? pMap(x, y + 1) : 0.0f;
                mOut.mNodes.emplace_back(position, pMap(x, y), r, u, pSquareSize);
            }
        }
        // Matches the fill order above, where x is the outer loop: with h = 7, node (2, 3) is
        // entry 17. It returns a reference because squares must share the stored nodes, not copies
        // of them.
        auto node = [&](int pX, int pY) -> ControlNode&
        { return mOut.mNodes[static_cast<std::size_t>(pX * h + pY)]; };
        std::vector<Square> squares;
        // A square needs a node on each side, so there is one fewer per axis than there are nodes,
        // and a map under two nodes wide or high gives none. The node list must not grow from here
        // on, since that could move the nodes the squares refer to.
        for (int x = 0; x + 1 < w; ++x)
        {
            for (int y = 0; y + 1 < h; ++y)
            {
                squares.emplace_back(node(x, y + 1), node(x + 1, y + 1), node(x + 1, y), node(x, y));
            }
        }
        for (Square& square : squares)
        {
            TriangulateSquare(square);
        }
        CreateWallMesh();
        mOut.mNormals = RecalculateNormals(mOut.mVertices, mOut.mTriangles);
        mOut.mWallNormals = RecalculateNormals(mOut.mWallVertices, mOut.mWallTriangles);
    }

private:
    static std::vector<Vector3> RecalculateNormals(const std::vector<Vector3>& pVertices,
                                                   const std::vector<int>& pTriangles)
    {
        // The cross product's length is twice the triangle's area, so adding it unnormalised is
        // what gives larger triangles more weight.
        std::vector<Vector3> normals(pVertices.size(), Vector3(0.0f));
        // Adding 2 to i, rather than subtracting from the unsigned size, keeps the test right for
        // an empty list.
        for (std::size_t i = 0; i + 2 < pTriangles.size(); i += 3)
        {
            const auto a = static_cast<std::size_t>(pTriangles[i]);
            const auto b = static_cast<std::size_t>(pTriangles[i + 1]);
            const auto c = static_cast<std::size_t>(pTriangles[i + 2]);
            const Vector3 face = glm::cross(pVertices[b] - pVertices[a], pVertices[c] - pVertices[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
        for (Vector3& n : normals)
        {
            const float length = std::sqrt(glm::dot(n, n));
            // A vertex whose sum is zero is left as it is, which avoids dividing by zero.
            if (length > 0.0f)
            {
                n /= length;
            }
        }
        return normals;
    }

    // Bottom left counts 1, bottom right 2, top right 4 and top left 8, so 3 means both bottom
    // corners are solid. The points of every case run clockwise with y up, which makes the surface
    // normals point towards negative z. The first point matters too, as the fan in MeshFromPoints
    // starts there.
    void TriangulateSquare(Square& pSquare)
    {
        Square& s = pSquare;
        switch (s.configuration)
        {
        case 1:
            MeshFromPoints({s.centreBottom, s.bottomLeft, s.centreLeft});
            break;
        case 2:
            MeshFromPoints({s.centreRight, s.bottomRight, s.centreBottom});
            break;
        case 4:
            MeshFromPoints({s.centreTop, s.topRight, s.centreRight});
            break;
        case 8:
            MeshFromPoints({s.topLeft, s.centreTop, s.centreLeft});
            break;
        case 3:
            MeshFromPoints({s.centreRight, s.bottomRight, s.bottomLeft, s.centreLeft});
            break;
        case 6:
            MeshFromPoints({s.centreTop, s.topRight, s.bottomRight, s.centreBottom});
            break;
        case 9:
            MeshFromPoints({s.topLeft, s.centreTop, s.centreBottom, s.bottomLeft});
            break;
        case 12:
            MeshFromPoints({s.topLeft, s.topRight, s.centreRight, s.centreLeft});
            break;
        // Two opposite corners are solid here and in case 10. Both are joined across the middle by
        // one six-sided polygon instead of being cut off as two triangles.
        case 5:
            MeshFromPoints(
                {s.centreTop, s.topRight, s.centreRight, s.centreBottom, s.bottomLeft, s.centreLeft});
            break;
        case 10:
            MeshFromPoints(
                {s.topLeft, s.centreTop, s.centreRight, s.bottomRight, s.centreBottom, s.centreLeft});
            break;
        case 7:
            MeshFromPoints({s.centreTop, s.topRight, s.bottomRight, s.bottomLeft, s.centreLeft});
            break;
        case 11:
            MeshFromPoints({s.topLeft, s.centreTop, s.centreRight, s.bottomRight, s.bottomLeft});
            break;
        case 13:
            MeshFromPoints({s.topLeft, s.topRight, s.centreRight, s.centreBottom, s.bottomLeft});
            break;
        case 14:
            MeshFromPoints({s.topLeft, s.topRight, s.bottomRight, s.centreBottom, s.centreLeft});
            break;
        case 15:
            MeshFromPoints({s.topLeft, s.topRight, s.bottomRight, s.bottomLeft});
            // A solid corner with squares on all four sides is surrounded by surface and cannot
            // lie on an outline, so it is marked now and the outline search passes over it.
            // Squares that share a corner add it more than once, which does not affect IsChecked.
            mOut.mCheckedVertices.push_back(s.topLeft->vertexIndex);
            mOut.mCheckedVertices.push_back(s.topRight->vertexIndex);
            mOut.mCheckedVertices.push_back(s.bottomRight->vertexIndex);
            mOut.mCheckedVertices.push_back(s.bottomLeft->vertexIndex);
            break;
        default:
            break;
        }
    }

    // Splits a convex polygon into a fan around its first point: five points give triangles 0-1-2,
    // 0-2-3 and 0-3-4. Vertices are assigned first because CreateTriangle reads their indices.
    void MeshFromPoints(std::initializer_list<Node*> pPoints)
    {
        const std::vector<Node*> points(pPoints);
        AssignVertices(points);
        if (points.size() >= 3)
        {
            CreateTriangle(*points[0], *points[1], *points[2]);
        }
        if (points.size() >= 4)
        {
            CreateTriangle(*points[0], *points[2], *points[3]);
        }
        if (points.size() >= 5)
        {
            CreateTriangle(*points[0], *points[3], *points[4]);
        }
        if (points.size() >= 6)
        {
            CreateTriangle(*points[0], *points[4], *points[5]);
        }
    }

    void AssignVertices(const std::vector<Node*>& pPoints)
    {
        for (Node* point : pPoints)
        {
            // An index of -1 means the node has no vertex yet. A node already used by an earlier
            // square keeps its index, and this is how neighbouring squares come to share vertices
            // and edges.
            if (point->vertexIndex == -1)
            {
                point->vertexIndex = static_cast<int>(mOut.mVertices.size());
                mOut.mVertices.push_back(point->position);
            }
        }
    }

    void CreateTriangle(const Node& pA, const Node& pB, const Node& pC)
    {
        mOut.mTriangles.push_back(pA.vertexIndex);
        mOut.mTriangles.push_back(pB.vertexIndex);
        mOut.mTriangles.push_back(pC.vertexIndex);
        const Triangle triangle(pA.vertexIndex, pB.vertexIndex, pC.vertexIndex);
        // Filed under all three corners, so a lookup by any vertex finds each triangle around it.
        // IsOutlineEdge relies on this when it searches from one end only.
        AddTriangleToDictionary(triangle.vertexIndexA, triangle);
        AddTriangleToDictionary(triangle.vertexIndexB, triangle);
        AddTriangleToDictionary(triangle.vertexIndexC, triangle);
    }

    void AddTriangleToDictionary(int pKey, const Triangle& pTriangle)
    {
        mOut.mTriangleDictionary[pKey].push_back(pTriangle);
    }

    bool IsChecked(int pVertex) const
    {
        return std::find(mOut.mCheckedVertices.begin(), mOut.mCheckedVertices.end(), pVertex) !=
               mOut.mCheckedVertices.end();
    }

    // An edge inside the surface has a triangle on both sides, one on the boundary has a single
    // triangle. With triangles 0-1-2 and 0-2-3, edge 0-2 counts 2 and edge 0-1 counts 1. Vertex pA
    // must be in the dictionary, as at() throws otherwise.
    bool IsOutlineEdge(int pA, int pB) const
    {
        int shared = 0;
        for (const Triangle& triangle : mOut.mTriangleDictionary.at(pA))
        {
            if (triangle.Contains(pB))
            {
                ++shared;
            }
        }
        return shared == 1;
    }

    // Takes the first match in the order the triangles were added, so that order decides which way
    // round an outline runs. Returns -1 when no unchecked neighbour is left.
    int GetConnectedOutlineVertex(int pVertex) const
    {
        for (const Triangle& triangle : mOut.mTriangleDictionary.at(pVertex))
        {
            for (int j = 0; j < 3; ++j)
            {
                const int w = triangle[j];
                if (w != pVertex && !IsChecked(w) && IsOutlineEdge(pVertex, w))
                {
                    return w;
                }
            }
        }
        return -1;
    }

    void FollowOutline(int pVertex, std::size_t pOutline)
    {
        int v = pVertex;
        while (v != -1)
        {
            mOut.mOutlines[pOutline].push_back(v);
            // Marking each vertex before looking for the next one keeps the walk from turning back
            // and makes it end.
            mOut.mCheckedVertices.push_back(v);
            v = GetConnectedOutlineVertex(v);
        }
    }

    void CalculateMeshOutlines()
    {
        for (int v = 0; v < static_cast<int>(mOut.mVertices.size()); ++v)
        {
            if (IsChecked(v))
            {
                continue;
            }
            const int next = GetConnectedOutlineVertex(v);
            if (next == -1)
            {
                continue;
            }
            // The start is marked before the walk, so the walk stops on coming round to it. It is
            // then added again at the end to close the loop: four distinct vertices give five
            // entries and four wall segments.
            mOut.mCheckedVertices.push_back(v);
            mOut.mOutlines.push_back({v});
            FollowOutline(next, mOut.mOutlines.size() - 1);
            mOut.mOutlines.back().push_back(v);
        }
    }

    void CreateWallMesh()
    {
        CalculateMeshOutlines();
        for (const std::vector<int>& outline : mOut.mOutlines)
        {
            for (std::size_t i = 0; i + 1 < outline.size(); ++i)
            {
                // Each segment gets four vertices of its own, even where it meets the next one, so
                // wall normals are not blended across corners. From start they are left, right,
                // left deep and right deep, and the two triangles share the diagonal from left to
                // right deep.
                const int start = static_cast<int>(mOut.mWallVertices.size());
                const Vector3 left = mOut.mVertices[static_cast<std::size_t>(outline[i])];
                const Vector3 right = mOut.mVertices[static_cast<std::size_t>(outline[i + 1])];
                mOut.mWallVertices.push_back(left);
                mOut.mWallVertices.push_back(right);
                mOut.mWallVertices.push_back(left + Vector3(0.0f, 0.0f, mWallHeight));
                mOut.mWallVertices.push_back(right + Vector3(0.0f, 0.0f, mWallHeight));
                for (int index : {start, start + 2, start + 3, start + 3, start + 1, start})
                {
                    mOut.mWallTriangles.push_back(index);
                }
            }
        }
    }

    ReferenceMesh& mOut;
    float mWallHeight;
};

} // namespace

ReferenceMesh BuildReferenceMesh(const game::TerrainMap& pMap, float pSquareSize, float pWallHeight)
{
    ReferenceMesh out;
    Builder(out, pWallHeight).GenerateMesh(pMap, pSquareSize);
    return out;
}

} // namespace terraintest
