#pragma once
/// GlMeshBatch: several plain meshes of one look drawn as one mesh. A software rasterizer pays a fixed
/// price for every draw call and the terrain is hundreds of small meshes of a few colours, so meshes that
/// would each be drawn once go into one buffer of world-space vertices, built on the CPU and kept while
/// its members, their revisions and their matrices stay as they were.

#include "engine/backends/GlObjects.h"
#include "engine/render/RenderList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine
{

class GlMeshBatch
{
public:
    /// Called once a frame the batch is drawn, with the draws it holds (pDraws[pMembers[i]]), in drawing
    /// order: rebuilds and uploads the buffers when any member, its revision or its matrix changed.
    /// Returns whether it rebuilt.
    bool Prepare(const std::vector<MeshDraw>& pDraws, const std::vector<std::size_t>& pMembers);
    /// Vertex array of the batch: world positions at attribute 0, attributes 1..5 per instance, left for
    /// the caller to point at its instance data.
    unsigned Vao() const { return mVao.Name(); }
    /// Indices to draw.
    int IndexCount() const { return mIndexCount; }
    /// The world z of every vertex when they all have the same (a flat batch, lit the same everywhere).
    std::optional<float> PlaneZ() const { return mPlaneZ; }
    /// The frame it was last prepared in (the renderer drops batches left unused).
    long mLastFrame = 0;

private:
    /// What a member was when the batch was built.
    struct Member
    {
        std::weak_ptr<Mesh> mMesh;
        std::uint64_t mRevision = 0;
        Matrix4 mModel{1.0f};
    };

    bool Matches(const std::vector<MeshDraw>& pDraws, const std::vector<std::size_t>& pMembers) const;

    std::vector<Member> mMembers;
    std::vector<Vector3> mVertices;
    std::vector<std::uint32_t> mIndices;
    GlVertexArray mVao;
    GlBuffer mVertexBuffer;
    GlBuffer mIndexBuffer;
    int mIndexCount = 0;
    std::optional<float> mPlaneZ;
};

} // namespace engine
