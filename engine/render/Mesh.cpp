/*
 * Stores triangle geometry and works out its normals lazily. The setters replace a buffer, drop
 * the normals and bump the revision; RecalculateNormals only marks normals as pending, and the
 * next Normals() call computes them. That const read writes mutable members, so simultaneous first
 * reads need outside locking. A Writer bypasses the setters, editing the buffers directly and
 * bumping the revision once when destroyed.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Contract.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine
{

void Mesh::DropNormals()
{
    mNormals.clear();
    mNormalsPending = false;
    ++mRevision;
}

void Mesh::SetVertices(const std::vector<Vector3>& pVertices)
{
    mVertices = pVertices;
    DropNormals();
}

void Mesh::SetVertices(std::vector<Vector3>&& pVertices)
{
    mVertices = std::move(pVertices);
    DropNormals();
}

bool Mesh::ValidTriangles(const std::vector<int>& pTriangles, std::size_t pVertexCount)
{
    if (pTriangles.size() % 3 != 0)
    {
        return false;
    }
    // Branch-free so that the compiler checks several indices a step.
    const int count = static_cast<int>(std::min<std::size_t>(pVertexCount, INT_MAX));
    int bad = 0;
    for (int index : pTriangles)
    {
        // With 4 vertices, index 3 passes while 4 and -1 set bad; an empty list passes.
        bad |= static_cast<int>(index < 0) | static_cast<int>(index >= count);
    }
    return bad == 0;
}

bool Mesh::SetTriangles(const std::vector<int>& pTriangles)
{
    // Checked against the vertices held now, so new vertices must be set before the triangles that
    // use them.
    if (!ValidTriangles(pTriangles, mVertices.size()))
    {
        return false;
    }
    mTriangles = pTriangles;
    DropNormals();
    return true;
}

void Mesh::RecalculateNormals()
{
    mNormals.clear();
    mNormalsPending = true;
    ++mRevision;
}

const std::vector<Vector3>& Mesh::Normals() const
{
    if (mNormalsPending)
    {
        ComputeNormals();
        mNormalsPending = false;
    }
    return mNormals;
}

void Mesh::ComputeNormals() const
{
    const std::size_t count = mVertices.size();
    mNormals.assign(count, Vector3(0.0f));
    const Vector3* v = mVertices.data();
    Vector3* n = mNormals.data();
    const int* t = mTriangles.data();
    const std::size_t triangles = mTriangles.size() / 3;
    for (std::size_t i = 0; i < triangles; ++i)
    {
        const auto a = static_cast<std::size_t>(t[3 * i]);
        const auto b = static_cast<std::size_t>(t[3 * i + 1]);
        const auto c = static_cast<std::size_t>(t[3 * i + 2]);
        // Area-weighted: the unnormalised cross product.
        const Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        // Corners (0,0,0), (2,0,0), (0,2,0) add (0,0,4) to each vertex: twice the area of 2, so
        // larger faces weigh more.
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        const float lengthSquared = glm::dot(n[i], n[i]);
        // The threshold avoids dividing by a near-zero length, which also arises when opposite
        // faces cancel out.
        n[i] = lengthSquared > 1e-24f ? n[i] / std::sqrt(lengthSquared) : Vector3(0.0f, 0.0f, -1.0f);
    }
}

Mesh::Writer::Writer(Mesh& pMesh) : mMesh(pMesh)
{
    // Left pending, the next Normals() call would overwrite what the writer filled in.
    mMesh.mNormalsPending = false;
}

Mesh::Writer::~Writer()
{
    ENGINE_ASSERT(ValidTriangles(mMesh.mTriangles, mMesh.mVertices.size()));
    ENGINE_ASSERT(mMesh.mNormals.empty() || mMesh.mNormals.size() == mMesh.mVertices.size());
    ++mMesh.mRevision;
}

} // namespace engine
