/*
 * Bakes the members' triangles into one vertex array and one index array on the CPU, and uploads
 * them only when the snapshot taken at the last build no longer fits. Prepare asks Matches first;
 * on a mismatch it refills the snapshot and both arrays together, then derives the GL buffers, the
 * index count and the flat-plane value from them. The GL context must be current when Prepare is
 * called.
 */
#include "engine/backends/GlMeshBatch.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine
{

bool GlMeshBatch::Matches(const std::vector<MeshDraw>& pDraws, const std::vector<std::size_t>& pMembers) const
{
    if (pMembers.size() != mMembers.size())
    {
        return false;
    }
    // Compared position by position, so the same meshes in another order also count as a change.
    for (std::size_t i = 0; i < pMembers.size(); ++i)
    {
        const MeshDraw& draw = pDraws[pMembers[i]];
        const Member& member = mMembers[i];
        // Compared by owner, so that a mesh freed and another made at its address is not taken for it.
        if (member.mMesh.owner_before(draw.mMesh) || draw.mMesh.owner_before(member.mMesh) ||
            member.mRevision != draw.mMesh->Revision() || member.mModel != draw.mModel)
        {
            return false;
        }
    }
    return true;
}

bool GlMeshBatch::Prepare(const std::vector<MeshDraw>& pDraws, const std::vector<std::size_t>& pMembers)
{
    if (mVao && Matches(pDraws, pMembers))
    {
        return false;
    }
    mMembers.clear();
    mVertices.clear();
    mIndices.clear();
    for (const std::size_t index : pMembers)
    {
        const MeshDraw& draw = pDraws[index];
        const Mesh& mesh = *draw.mMesh;
        mMembers.push_back({draw.mMesh, mesh.Revision(), draw.mModel});
        // Each mesh's indices count from its own first vertex, so they are shifted by the vertices
        // already stored: after a mesh of 4 vertices, index 2 of the next becomes 6.
        const auto base = static_cast<std::uint32_t>(mVertices.size());
        for (const Vector3& vertex : mesh.Vertices())
        {
            mVertices.emplace_back(draw.mModel * Vector4(vertex, 1.0f));
        }
        for (const int vertex : mesh.Triangles())
        {
            mIndices.push_back(base + static_cast<std::uint32_t>(vertex));
        }
    }
    if (!mVao)
    {
        mVao = GlVertexArray::Create();
        mVertexBuffer = GlBuffer::Create();
        mIndexBuffer = GlBuffer::Create();
        glBindVertexArray(mVao.Name());
        glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer.Name());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
        // The vertex array remembers this binding, so later rebuilds reach the index buffer by
        // binding the array alone. GL_ARRAY_BUFFER is not remembered that way and is bound again
        // before each upload.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer.Name());
        for (GLuint i = 1; i <= 5; ++i)
        {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
    }
    else
    {
        glBindVertexArray(mVao.Name());
    }
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(Vector3)),
                 mVertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mIndices.size() * sizeof(std::uint32_t)),
                 mIndices.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    mIndexCount = static_cast<int>(mIndices.size());
    mPlaneZ.reset();
    // The comparison is exact: one vertex off by a rounding error leaves the plane unset, as does
    // an empty batch.
    if (!mVertices.empty() &&
        std::all_of(mVertices.begin(), mVertices.end(),
                    [z = mVertices.front().z](const Vector3& pVertex) { return pVertex.z == z; }))
    {
        mPlaneZ = mVertices.front().z;
    }
    return true;
}

} // namespace engine
