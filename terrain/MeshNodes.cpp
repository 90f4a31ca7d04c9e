/*
 * Places the two edge nodes a control node owns where the field crosses the iso level; squares
 * then only point at them, so cells sharing an edge share its node and vertexIndex.
 */
#include "terrain/MeshNodes.h"

namespace game::meshing
{

using engine::Vector3;

// Values 0.9 here and 0.5 to the right give (0.7 - 0.9) / (0.5 - 0.9) = 0.5, so `right` sits half
// a step along.
ControlNode::ControlNode(Vector3 pPosition, float pSurface, float pRight, float pUp, float pSquareSize)
    : Node(pPosition), above(EdgeNodePosition(pPosition, Vector3(0.0f, pSquareSize, 0.0f), pSurface, pUp)),
      right(EdgeNodePosition(pPosition, Vector3(pSquareSize, 0.0f, 0.0f), pSurface, pRight)),
      surface(pSurface), active(pSurface >= kIsoLevel)
{
}

// The top right corner's own edge nodes lie outside this cell and go unused. Only topLeft and
// bottomRight active gives 8 + 2 = 10.
Square::Square(ControlNode& pTopLeft, ControlNode& pTopRight, ControlNode& pBottomRight,
               ControlNode& pBottomLeft)
    : topLeft(&pTopLeft), topRight(&pTopRight), bottomRight(&pBottomRight), bottomLeft(&pBottomLeft),
      centreTop(&pTopLeft.right), centreRight(&pBottomRight.above), centreBottom(&pBottomLeft.right),
      centreLeft(&pBottomLeft.above),
      configuration((pTopLeft.active ? 8 : 0) + (pTopRight.active ? 4 : 0) + (pBottomRight.active ? 2 : 0) +
                    (pBottomLeft.active ? 1 : 0))
{
}

} // namespace game::meshing
