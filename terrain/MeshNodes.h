#pragma once
/// The marching-squares node types of the terrain mesh builder: grid control nodes with the two edge nodes
/// they own, and a square of four control nodes with its configuration.

#include "engine/math/Math.h"

namespace game::meshing
{

/// Field values at or above this level are solid.
inline constexpr float kIsoLevel = 0.7f;

/// Local position of grid node (pX, pY) in a pWidth x pHeight grid with spacing pSquareSize: the grid is
/// centred on the origin. Every builder uses this one expression so that positions agree to the bit.
inline engine::Vector3 GridNodePosition(int pWidth, int pHeight, int pX, int pY, float pSquareSize)
{
    return engine::Vector3(-pWidth * pSquareSize / 2 + pX * pSquareSize + pSquareSize / 2,
                           -pHeight * pSquareSize / 2 + pY * pSquareSize + pSquareSize / 2, 0.0f);
}

/// Where, as a fraction of the grid step from the node of value pSurface to its neighbour of value pOther,
/// the linearly interpolated field crosses the iso level, clamped to the edge: 0 is the node, 1 the
/// neighbour.
inline float CrossingFraction(float pSurface, float pOther)
{
    return engine::mathf::Clamp01((kIsoLevel - pSurface) / (pOther - pSurface));
}

/// Position of the edge node that starts at pPosition and runs along pStep (one grid step) to a neighbour:
/// the CrossingFraction of the way along.
inline engine::Vector3 EdgeNodePosition(engine::Vector3 pPosition, engine::Vector3 pStep, float pSurface,
                                        float pOther)
{
    return pPosition + pStep * CrossingFraction(pSurface, pOther);
}

/// A point of the surface mesh: a grid node or an edge node between two grid nodes.
struct Node
{
    // NOLINTBEGIN(readability-identifier-naming) names shared with the level designers' templates
    /// Local position in the region's space; z is 0.
    engine::Vector3 position{0.0f};
    /// The node's vertex in the surface mesh, -1 until the build gives it one.
    int vertexIndex = -1;
    // NOLINTEND(readability-identifier-naming)

    /// A node at the origin without a vertex.
    Node() = default;
    /// A node at pPosition without a vertex (vertexIndex -1).
    explicit Node(engine::Vector3 pPosition) : position(pPosition) {}
};

/// A grid node with its field value and the edge nodes toward its upper and right neighbours.
struct ControlNode : Node
{
    // NOLINTBEGIN(readability-identifier-naming) names shared with the level designers' templates
    /// Edge node on the way to the grid node above.
    Node above;
    /// Edge node on the way to the grid node on the right.
    Node right;
    /// Field value at this grid node.
    float surface = 0.0f;
    /// surface >= kIsoLevel; fixed at construction.
    bool active = false;
    // NOLINTEND(readability-identifier-naming)

    /// An inactive node at the origin.
    ControlNode() = default;
    /// A grid node at pPosition with field value pSurface; pRight and pUp are the values of the nodes to
    /// the right and above, and place the edge nodes `right` and `above` on the iso crossing.
    ControlNode(engine::Vector3 pPosition, float pSurface, float pRight, float pUp, float pSquareSize);
};

/// One cell of the grid: four grid nodes and the four edge nodes between them.
struct Square
{
    // NOLINTBEGIN(readability-identifier-naming) names shared with the level designers' templates
    /// The four corners (not owned).
    ControlNode* topLeft = nullptr;
    /// Corner (x + 1, y + 1).
    ControlNode* topRight = nullptr;
    /// Corner (x + 1, y).
    ControlNode* bottomRight = nullptr;
    /// Corner (x, y).
    ControlNode* bottomLeft = nullptr;
    /// topLeft.right, shared with the square above.
    Node* centreTop = nullptr;
    /// bottomRight.above, shared with the square on the right.
    Node* centreRight = nullptr;
    /// bottomLeft.right, shared with the square below.
    Node* centreBottom = nullptr;
    /// bottomLeft.above, shared with the square on the left.
    Node* centreLeft = nullptr;
    /// 8 topLeft + 4 topRight + 2 bottomRight + 1 bottomLeft, counting active corners.
    int configuration = 0;
    // NOLINTEND(readability-identifier-naming)

    /// Joins four control nodes (which must outlive the square) and shares their edge nodes.
    Square(ControlNode& pTopLeft, ControlNode& pTopRight, ControlNode& pBottomRight,
           ControlNode& pBottomLeft);
};

} // namespace game::meshing
