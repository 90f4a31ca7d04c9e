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
    /// Replaces the vertex positions. Normals are dropped until RecalculateNormals is called again.
    void SetVertices(const std::vector<Vector3>& pVertices);
    void SetVertices(std::vector<Vector3>&& pVertices);
    /// Replaces the triangle indices; every index must be below the vertex count (checked). Returns false
    /// (keeping the old indices) when an index is out of range or the count is not a multiple of 3.
    /// Normals are dropped until RecalculateNormals is called again.
    bool SetTriangles(const std::vector<int>& pTriangles);
    /// Gives the mesh normals of its current geometry: one a vertex, the normalised sum of the area-weighted
    /// face normals of the triangles using it; (0, 0, -1), facing a camera that looks along +Z, for a vertex
    /// that no proper triangle uses. They are computed when first read (a mesh rebuilt several times
    /// before it is drawn pays once), from the geometry as it is now: geometry changes drop them.
    void RecalculateNormals();

    const std::vector<Vector3>& Vertices() const { return mVertices; }
    const std::vector<int>& Triangles() const { return mTriangles; }
    /// The recomputed normals; empty when RecalculateNormals was not called since the last geometry change.
    const std::vector<Vector3>& Normals() const;
    std::size_t VertexCount() const { return mVertices.size(); }
    std::size_t TriangleCount() const { return mTriangles.size() / 3; }
    /// Bumped by every change; renderers re-upload when it differs from what they have.
    std::uint64_t Revision() const { return mRevision; }

private:
    void DropNormals();
    void ComputeNormals() const;

    std::vector<Vector3> mVertices;
    std::vector<int> mTriangles;
    mutable std::vector<Vector3> mNormals;
    mutable bool mNormalsPending = false;
    std::uint64_t mRevision = 0;
};

} // namespace engine
