#pragma once
/// Mesh: triangle geometry as the renderer takes it (vertices, three indices a triangle, one normal a
/// vertex). Meshes are shared between holders by std::shared_ptr. A builder may rewrite a mesh in place
/// through a Mesh::Writer; Revision tells the holders that it changed.

#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine
{

class Mesh final : public Object
{
public:
    /// Scoped in-place write by a builder whose indices are in range by construction (see below).
    class Writer;

    /// Replaces the vertex positions. Normals are dropped until RecalculateNormals is called again.
    void SetVertices(const std::vector<Vector3>& pVertices);
    /// The same, taking over pVertices' storage.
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

    /// The vertex positions.
    const std::vector<Vector3>& Vertices() const { return mVertices; }
    /// The triangle indices, three a triangle, each below VertexCount().
    const std::vector<int>& Triangles() const { return mTriangles; }
    /// The normals a Writer gave or RecalculateNormals computes; empty when neither happened since the last
    /// geometry change.
    const std::vector<Vector3>& Normals() const;
    /// Number of vertices.
    std::size_t VertexCount() const { return mVertices.size(); }
    /// Number of triangles.
    std::size_t TriangleCount() const { return mTriangles.size() / 3; }
    /// Called by builders of closed solids whose faces all wind counter-clockwise around their outward
    /// normals: the inside is never seen, so a renderer may skip the faces turned away from the camera.
    void SetClosed(bool pClosed) { mClosed = pClosed; }
    /// Whether SetClosed(true) was called.
    bool Closed() const { return mClosed; }
    /// Bumped by every change; renderers re-upload when it differs from what they have.
    std::uint64_t Revision() const { return mRevision; }

private:
    /// Whether pTriangles is whole triangles whose indices all lie below pVertexCount.
    static bool ValidTriangles(const std::vector<int>& pTriangles, std::size_t pVertexCount);
    void DropNormals();
    void ComputeNormals() const;

    std::vector<Vector3> mVertices;
    std::vector<int> mTriangles;
    mutable std::vector<Vector3> mNormals;
    mutable bool mNormalsPending = false;
    std::uint64_t mRevision = 0;
    bool mClosed = false;
};

/// Write access to a mesh's own buffers for the length of one rebuild. The builder sizes and fills them
/// in place: their capacity survives from one rebuild to the next, so a rebuild no larger than an earlier
/// one neither allocates nor copies. The indices are trusted: the end of the scope publishes them without
/// SetTriangles' range check, which ENGINE_ASSERT repeats in debug builds only. Callers whose indices are
/// not guaranteed use SetTriangles.
class Mesh::Writer
{
public:
    /// Called at the start of a rebuild: opens pMesh's buffers as they are (they may hold the last
    /// build) and cancels a pending RecalculateNormals; the normals buffer is the writer's to fill.
    explicit Writer(Mesh& pMesh);
    /// At the end of the rebuild: asserts (debug builds) whole triangles with indices below the vertex
    /// count and one normal a vertex or none, then bumps the revision.
    ~Writer();
    /// One writer a rebuild: not copyable.
    Writer(const Writer&) = delete;
    /// Not assignable.
    Writer& operator=(const Writer&) = delete;

    /// The vertex positions, to size and fill.
    std::vector<Vector3>& Vertices() { return mMesh.mVertices; }
    /// The triangle indices, three a triangle, each below the final vertex count.
    std::vector<int>& Triangles() { return mMesh.mTriangles; }
    /// The normals, one a vertex, or empty for a mesh without normals.
    std::vector<Vector3>& Normals() { return mMesh.mNormals; }

private:
    Mesh& mMesh;
};

} // namespace engine
