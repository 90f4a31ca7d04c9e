#pragma once
/// Mesh: triangle geometry as the renderer takes it (vertices, three indices a triangle, one normal a
/// vertex). Meshes are shared between holders by std::shared_ptr; a rebuild makes a new mesh.

#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine
{

class Mesh final : public Object
{
public:
    /// Replaces the vertex positions (normals are cleared until recomputed).
    void SetVertices(std::vector<Vector3> pVertices);
    /// Replaces the triangle indices; every index must be below the vertex count (checked).
    /// Returns false (and keeps the old indices) when an index is out of range or the count is not a multiple of 3.
    bool SetTriangles(std::vector<int> pTriangles);
    /// Recomputes one normal a vertex: the normalised sum of the face normals of the triangles using it.
    /// A vertex used by no triangle (or by degenerate ones only) gets (0, 0, -1), facing a camera looking along +Z.
    void RecalculateNormals();

    const std::vector<Vector3>& Vertices() const { return mVertices; }
    const std::vector<int>& Triangles() const { return mTriangles; }
    const std::vector<Vector3>& Normals() const { return mNormals; }
    std::size_t VertexCount() const { return mVertices.size(); }
    std::size_t TriangleCount() const { return mTriangles.size() / 3; }
    /// Bumped by every change; renderers re-upload when it differs from what they have.
    std::uint64_t Revision() const { return mRevision; }

private:
    std::vector<Vector3> mVertices;
    std::vector<int> mTriangles;
    std::vector<Vector3> mNormals;
    std::uint64_t mRevision = 0;
};

} // namespace engine
