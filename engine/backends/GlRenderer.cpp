/*
 * Draws a frame with OpenGL from a list of passes built from the engine. Render has the list
 * built, then draws the render targets, each camera's meshes and world UI, and the screen overlay,
 * and at last presents the window. DrawMeshes sorts a pass's draws, PlanSteps turns them into
 * instanced runs and batches, and one instance buffer feeds them all. GPU copies of meshes and
 * textures are made on first use, refreshed when their revision changes and dropped by Sweep. The
 * GL context must be current throughout, and the passes share GL state such as culling, depth mask
 * and blending, which each step puts back.
 */
#include "engine/backends/GlRenderer.h"

#include "engine/backends/GlMeshBatch.h"
#include "engine/backends/GlObjects.h"
#include "engine/backends/GlRenderTarget.h"
#include "engine/backends/GlShaders.h"
#include "engine/backends/SdlWindow.h"
#include "engine/core/Engine.h"
#include "engine/draw/RenderListBuilder.h"
#include "engine/log/Debug.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstddef>
#include <map>
#include <numeric>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace engine
{

namespace
{

/// One instance of a mesh: its matrix and colour, as the mesh shader's attributes 1..5 take them.
struct Instance
{
    // Column by column, as GL wants it. The whole struct is 20 tightly packed floats, 80 bytes,
    // and is copied to the instance buffer as it stands, so its layout must match the attribute
    // offsets in DrawMeshes.
    float mModel[16];
    float mColor[4];
};

// The GPU copy of a mesh. It holds the mesh weakly, so it does not keep it alive, and mRevision
// tells which state of the mesh the buffers contain.
struct GpuMesh
{
    std::weak_ptr<Mesh> mSource;
    std::uint64_t mRevision = 0;
    GlVertexArray mVao;
    GlBuffer mVertices;
    GlBuffer mIndices;
    GLsizei mIndexCount = 0;
    // Smallest x and y of the vertices, then one over their width and height; filled by Upload and
    // passed on as uBounds.
    Vector4 mBounds{0.0f, 0.0f, 1.0f, 1.0f};
};

// The GPU copy of a texture. mUploaded is separate from mApplied because a new texture's revision
// may equal the initial 0, and the pixels must still be sent once.
struct GpuTexture
{
    std::weak_ptr<Texture2D> mSource;
    std::uint64_t mApplied = 0;
    bool mUploaded = false;
    GlTexture mTexture;
};

/// The mesh program built for one look, with its uniform locations.
struct MeshProgram
{
    /// Whether a build was attempted: programs are compiled when their look first draws.
    bool mTried = false;
    GlProgram mProgram;
    // A location of -1 means the uniform is not in the program; GL ignores writes to it.
    // DrawMeshes can therefore set the same uniforms for every look.
    int mViewProjection = -1;
    int mBounds = -1;
    int mToLight = -1;
    int mAmbient = -1;
    int mCamera = -1;
    int mTexture = -1;
    int mMask = -1;
};

/// Which of the mesh programs draws pDraw: bit 0 lit, bit 1 textured, bit 2 masked, bit 3 grained.
std::size_t LookIndex(const MeshDraw& pDraw)
{
    // For example, a lit and masked draw without texture or grain gives 1 + 4 = 5. The four bits
    // span 0 to 15, which is the size of mMeshPrograms and of the ready flags in DrawMeshes.
    return (pDraw.mLit ? 1u : 0u) | (pDraw.mTexture ? 2u : 0u) | (pDraw.mMask ? 4u : 0u) |
           (pDraw.mGrain ? 8u : 0u);
}

/// Face culling of a draw: none, or back faces culled with front faces winding clockwise or
/// counter-clockwise on the screen.
constexpr std::uint8_t kCullNone = 0;
constexpr std::uint8_t kCullFrontClockwise = 1;
constexpr std::uint8_t kCullFrontCounterClockwise = 2;

/// A software rasterizer (Mesa's llvmpipe) starts on what is flushed while the rest of the frame is still
/// being submitted, so there the frame is flushed whenever this many triangles went out since the last
/// flush. A tiling GPU would store and reload its tiles at each flush instead, so others are left alone.
constexpr long kFlushTriangles = 16384;

/// The batch of a pass (its number in the frame) for one look, culling and colour (as bits).
using BatchKey = std::tuple<int, std::size_t, std::uint8_t, std::array<std::uint32_t, 4>>;

/// A step of a pass: a run of the sorted draws drawn in one instanced call, or a batch of single draws.
struct DrawStep
{
    /// The run in the sorted order (for a batch, where its first member stood).
    std::size_t mFirst = 0;
    // One past the last draw of the run, so mEnd - mFirst is its number of instances.
    std::size_t mEnd = 0;
    /// The batch, or null.
    GlMeshBatch* mBatch = nullptr;
    /// For a batch: its members (indices of draws) and its instance slot.
    std::vector<std::size_t> mMembers;
    std::size_t mInstance = 0;
    /// For a lit batch in one plane: its light is the same everywhere, so it went into its colour.
    bool mShaded = false;
};

/// Whether a draw drawn alone may go into a batch: opaque, untextured, unmasked.
bool Batchable(const MeshDraw& pDraw)
{
    // Texture and mask are ruled out because a batch has no uBounds of its own and its key does
    // not name them. Light and grain may stay, as they are part of the look in the key.
    return !pDraw.Transparent() && !pDraw.mTexture && !pDraw.mMask;
}

// Rounds to the nearest pixel instead of cutting off, so a width of 639.6 becomes 640 and not 639.
void SetViewport(const Rect& pRect)
{
    glViewport(static_cast<GLint>(std::lround(pRect.mX)), static_cast<GLint>(std::lround(pRect.mY)),
               static_cast<GLsizei>(std::lround(pRect.mWidth)),
               static_cast<GLsizei>(std::lround(pRect.mHeight)));
}

} // namespace

// Everything the renderer keeps on the GL side, with the working lists reused from frame to frame.
// Its GL objects must be released while their context is current.
struct GlRenderer::Device
{
    // Indexed by LookIndex; an entry stays empty until MeshProgramFor is first asked for it.
    std::array<MeshProgram, 16> mMeshPrograms;
    GlProgram mUiProgram;
    GlBuffer mInstanceBuffer;
    GlVertexArray mUiVao;
    GlBuffer mUiVertices;
    GlBuffer mUiIndices;
    GlTexture mWhite;
    GlRenderTargets mTargets;
    RenderListBuilder mBuilder;
    // Keyed by address alone, which can be used again after a mesh is freed, so Upload also checks
    // the entry's mSource before trusting it. mTextures works the same way.
    std::unordered_map<const Mesh*, GpuMesh> mMeshes;
    std::unordered_map<const Texture2D*, GpuTexture> mTextures;
    std::vector<Instance> mInstanceData;
    // Indices into the pass's draws in drawing order: opaque ones first, then transparent ones.
    std::vector<std::size_t> mOrder;
    // A map keeps its elements in place when others are added, which the batch pointers in mSteps
    // depend on.
    std::map<BatchKey, GlMeshBatch> mBatches;
    std::vector<DrawStep> mSteps;
    /// Number of the pass being drawn in this frame.
    int mPass = 0;
    /// Triangles submitted since the last flush, and whether the frame is flushed as it goes.
    long mUnflushed = 0;
    bool mFlushes = false;
    /// Face culling of each draw of the pass being drawn.
    std::vector<std::uint8_t> mCull;
    /// The culling state GL is in.
    std::uint8_t mCullState = kCullNone;
    // Frames presented so far; it dates the batches and sets the rhythm of Sweep.
    long mFrames = 0;

    // Uniform locations.
    int mUiViewProjection = -1;
    int mUiTexture = -1;

    bool Build(std::string& pError);
    /// The mesh program of pLook, compiled on its first use (most looks do not draw in the first frames,
    /// and each compile costs the start a few milliseconds); null when it does not build.
    const MeshProgram* MeshProgramFor(std::size_t pLook);
    GpuMesh* Upload(const std::shared_ptr<Mesh>& pMesh);
    GLuint TextureName(const std::shared_ptr<Texture2D>& pTexture);
    void DrawMeshes(const std::vector<MeshDraw>& pDraws, const Matrix4& pView, const Matrix4& pProjection,
                    Vector3 pCamera, RenderStats& pStats);
    void DrawUi(const UiLayer& pLayer, const Matrix4& pViewProjection, RenderStats& pStats);
    void Sweep();
    void SetCull(std::uint8_t pCull);
    void PlanSteps(const std::vector<MeshDraw>& pDraws, std::size_t pTransparentStart);
};

// Walks the sorted order and writes the pass's steps to mSteps. Neighbouring opaque draws with
// equal mesh, look, maps and culling become one run; single plain draws are gathered by key into
// batches; each transparent draw is a step of its own to keep the far-to-near order. With the
// order A A A B C, where B and C are plain and share look, culling and colour, the result is a run
// over 0 to 3 and a batch of draws B and C.
void GlRenderer::Device::PlanSteps(const std::vector<MeshDraw>& pDraws, std::size_t pTransparentStart)
{
    // Steps keep their member lists' storage from frame to frame.
    std::size_t count = 0;
    // Hands out the next step, reusing an old one where there is one. The fields that are not set
    // by every caller are reset here, so no batch pointer from an earlier pass survives. The
    // reference is good until the next call, which may grow mSteps.
    auto next = [&]() -> DrawStep&
    {
        if (count == mSteps.size())
        {
            mSteps.emplace_back();
        }
        DrawStep& step = mSteps[count++];
        step.mBatch = nullptr;
        step.mMembers.clear();
        step.mShaded = false;
        return step;
    };
    // Open batches of this pass: key and step number (few, so a plain search).
    std::vector<std::pair<BatchKey, std::size_t>> open;
    std::size_t k = 0;
    while (k < mOrder.size())
    {
        std::size_t end = k + 1;
        if (k < pTransparentStart)
        {
            const MeshDraw& first = pDraws[mOrder[k]];
            auto sameRun = [&](const MeshDraw& pOther, std::size_t pIndex)
            {
                return pOther.mMesh == first.mMesh && pOther.mLit == first.mLit &&
                       pOther.mGrain == first.mGrain && pOther.mTexture == first.mTexture &&
                       pOther.mMask == first.mMask && mCull[pIndex] == mCull[mOrder[k]];
            };
            // The sort has put equal draws side by side, so it is enough to look ahead to the
            // first one that differs. The limit keeps a run from reaching into the transparent
            // draws.
            while (end < pTransparentStart && sameRun(pDraws[mOrder[end]], mOrder[end]))
            {
                ++end;
            }
        }
        const MeshDraw& draw = pDraws[mOrder[k]];
        if (end - k == 1 && k < pTransparentStart && Batchable(draw))
        {
            // The colour is compared by its bits because a batch has a single instance and so a
            // single colour. The pass number keeps two passes of a frame from sharing a batch.
            const BatchKey key{
                mPass,
                LookIndex(draw),
                mCull[mOrder[k]],
                {std::bit_cast<std::uint32_t>(draw.mColor.r), std::bit_cast<std::uint32_t>(draw.mColor.g),
                 std::bit_cast<std::uint32_t>(draw.mColor.b), std::bit_cast<std::uint32_t>(draw.mColor.a)}};
            const auto found =
                std::find_if(open.begin(), open.end(), [&](const auto& pOpen) { return pOpen.first == key; });
            if (found != open.end())
            {
                // The draw joins a step planned earlier and so is drawn before its place in the
                // sorted order. That is fine for opaque draws, where the depth test decides what
                // is seen.
                mSteps[found->second].mMembers.push_back(mOrder[k]);
            }
            else
            {
                // The step number must be noted before next() raises count. A number is kept and
                // not a pointer, since mSteps may move when it grows.
                open.emplace_back(key, count);
                DrawStep& step = next();
                step.mFirst = k;
                step.mEnd = end;
                step.mBatch = &mBatches[key];
                step.mMembers.push_back(mOrder[k]);
            }
        }
        else
        {
            DrawStep& step = next();
            step.mFirst = k;
            step.mEnd = end;
        }
        k = end;
    }
    // Drops steps left from a longer pass, as DrawMeshes goes through all of mSteps.
    mSteps.resize(count);
    // A batch of one is its draw alone.
    for (DrawStep& step : mSteps)
    {
        // mFirst and mEnd already describe the single draw, so clearing the batch is enough to
        // turn the step into a run of one.
        if (step.mBatch != nullptr && step.mMembers.size() < 2)
        {
            step.mBatch = nullptr;
        }
    }
}

// Changes GL's culling only when it differs from the recorded state. This holds only as long as
// culling is changed through here, or mCullState is set along with it as Render does.
void GlRenderer::Device::SetCull(std::uint8_t pCull)
{
    if (pCull == mCullState)
    {
        return;
    }
    if (pCull == kCullNone)
    {
        glDisable(GL_CULL_FACE);
    }
    else
    {
        // Coming from no culling, the test has to be switched on; between the two windings only
        // the front face changes.
        if (mCullState == kCullNone)
        {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        glFrontFace(pCull == kCullFrontClockwise ? GL_CW : GL_CCW);
    }
    mCullState = pCull;
}

// pLook must come from LookIndex, below 16. The returned pointer is into mMeshPrograms and stays
// good as long as the device.
const MeshProgram* GlRenderer::Device::MeshProgramFor(std::size_t pLook)
{
    MeshProgram& program = mMeshPrograms[pLook];
    if (!program.mTried)
    {
        // Set before the build, so a look that fails is logged once and then gives null on each
        // later call instead of being compiled again for every draw.
        program.mTried = true;
        std::string defines;
        // Each bit of the look becomes a define placed ahead of both shader sources. Look 5, for
        // example, gives LIT and USE_MASK.
        defines += (pLook & 1u) != 0 ? "#define LIT\n" : "";
        defines += (pLook & 2u) != 0 ? "#define USE_TEXTURE\n" : "";
        defines += (pLook & 4u) != 0 ? "#define USE_MASK\n" : "";
        defines += (pLook & 8u) != 0 ? "#define GRAIN\n" : "";
        const std::string vertex = defines + glsl::kMeshVertex;
        const std::string fragment = defines + glsl::kMeshFragment;
        std::string error;
        program.mProgram = GlProgram::Build(vertex.c_str(), fragment.c_str(), error);
        if (!program.mProgram)
        {
            Debug::LogError("GlRenderer: the mesh program of look {} does not build: {}", pLook, error);
            return nullptr;
        }
        program.mViewProjection = program.mProgram.Uniform("uViewProjection");
        program.mBounds = program.mProgram.Uniform("uBounds");
        program.mToLight = program.mProgram.Uniform("uToLight");
        program.mAmbient = program.mProgram.Uniform("uAmbient");
        program.mCamera = program.mProgram.Uniform("uCamera");
        program.mTexture = program.mProgram.Uniform("uTexture");
        program.mMask = program.mProgram.Uniform("uMask");
    }
    return program.mProgram ? &program : nullptr;
}

// Makes what each frame needs from the start; mesh programs are left to MeshProgramFor. Returns
// false when the UI program does not build, with pError passed to that build for the reason.
bool GlRenderer::Device::Build(std::string& pError)
{
    mUiProgram = GlProgram::Build(glsl::kUiVertex, glsl::kUiFragment, pError);
    if (!mUiProgram)
    {
        return false;
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, in which case the frame is not flushed early.
    mFlushes = name != nullptr && std::string_view(name).find("llvmpipe") != std::string_view::npos;
    mUiViewProjection = mUiProgram.Uniform("uViewProjection");
    mUiTexture = mUiProgram.Uniform("uTexture");

    mInstanceBuffer = GlBuffer::Create();
    mUiVao = GlVertexArray::Create();
    mUiVertices = GlBuffer::Create();
    mUiIndices = GlBuffer::Create();
    // The vertex array records the attribute layout and the index buffer binding, so DrawUi only
    // has to bind it again. The array buffer binding is not part of it.
    glBindVertexArray(mUiVao.Name());
    glBindBuffer(GL_ARRAY_BUFFER, mUiVertices.Name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mUiIndices.Name());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, mPosition)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, mUv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, mColor)));
    glBindVertexArray(0);

    // Plain colour samples this one white texel.
    mWhite = GlTexture::Create();
    glBindTexture(GL_TEXTURE_2D, mWhite.Name());
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // Without this the default filter would want mipmaps, which this texture does not have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Returns the GPU copy of pMesh, sending the vertices and indices only when the mesh is new or its
// revision has moved on. It may change the bound vertex array and array buffer, so callers bind
// theirs afterwards. The pointer stays good until Sweep removes the entry.
GpuMesh* GlRenderer::Device::Upload(const std::shared_ptr<Mesh>& pMesh)
{
    GpuMesh& gpu = mMeshes[pMesh.get()];
    // A mesh freed and another made at the same address is a new mesh.
    const bool fresh = !gpu.mVao || gpu.mSource.expired() || gpu.mSource.lock() != pMesh;
    if (!fresh && gpu.mRevision == pMesh->Revision())
    {
        return &gpu;
    }
    if (fresh)
    {
        // Starting from an empty entry leaves nothing of a former mesh at this address, neither
        // its revision nor its buffers.
        gpu = GpuMesh{};
        gpu.mSource = pMesh;
        gpu.mVao = GlVertexArray::Create();
        gpu.mVertices = GlBuffer::Create();
        gpu.mIndices = GlBuffer::Create();
        glBindVertexArray(gpu.mVao.Name());
        glBindBuffer(GL_ARRAY_BUFFER, gpu.mVertices.Name());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
        // Recorded in the vertex array, so the index upload below finds the right buffer for a
        // reused entry too once the array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.mIndices.Name());
        for (GLuint i = 1; i <= 5; ++i)
        {
            // Attributes 1 to 5 move on once per instance instead of once per vertex. Their
            // pointers are set at each draw, because the place in the instance buffer differs from
            // step to step.
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
    }
    else
    {
        glBindVertexArray(gpu.mVao.Name());
    }
    const std::vector<Vector3>& vertices = pMesh->Vertices();
    const std::vector<int>& triangles = pMesh->Triangles();
    glBindBuffer(GL_ARRAY_BUFFER, gpu.mVertices.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vector3)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(int)),
                 triangles.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    gpu.mIndexCount = static_cast<GLsizei>(triangles.size());
    gpu.mRevision = pMesh->Revision();
    // A mesh without vertices keeps both corners at zero, and so gets bounds of all zeros.
    Vector2 lo(0.0f);
    Vector2 hi(0.0f);
    if (!vertices.empty())
    {
        lo = hi = Vector2(vertices.front());
        for (const Vector3& v : vertices)
        {
            lo = glm::min(lo, Vector2(v));
            hi = glm::max(hi, Vector2(v));
        }
    }
    const Vector2 size = hi - lo;
    // A width of 4 is stored as 0.25, so a shader can scale by multiplying. A flat extent is
    // stored as 0 to avoid dividing by zero.
    gpu.mBounds = {lo.x, lo.y, size.x > 0.0f ? 1.0f / size.x : 0.0f, size.y > 0.0f ? 1.0f / size.y : 0.0f};
    return &gpu;
}

// Returns the GL name of pTexture, uploading its pixels if needed. The upload binds to the active
// texture unit, so the caller must select its unit first. It must also bind the returned name
// itself, since the white texel is returned without being bound.
GLuint GlRenderer::Device::TextureName(const std::shared_ptr<Texture2D>& pTexture)
{
    if (!pTexture || pTexture->Width() == 0 || pTexture->Height() == 0)
    {
        return mWhite.Name();
    }
    GpuTexture& gpu = mTextures[pTexture.get()];
    const bool fresh = !gpu.mTexture || gpu.mSource.expired() || gpu.mSource.lock() != pTexture;
    if (fresh)
    {
        gpu = GpuTexture{};
        gpu.mSource = pTexture;
        gpu.mTexture = GlTexture::Create();
        glBindTexture(GL_TEXTURE_2D, gpu.mTexture.Name());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.mTexture.Name());
    // Writes not yet applied stay unseen (Texture.h).
    if (!gpu.mUploaded || gpu.mApplied != pTexture->AppliedRevision())
    {
        // Rows are read with no padding between them.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pTexture->Width(), pTexture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pTexture->Pixels().data());
        gpu.mUploaded = true;
        gpu.mApplied = pTexture->AppliedRevision();
    }
    return gpu.mTexture.Name();
}

// Draws one pass into the bound framebuffer and viewport: chooses culling, sorts, plans the steps,
// fills the instance buffer once, then issues one call per step. The caller sets up the depth
// test. An empty pass changes nothing and takes no pass number.
void GlRenderer::Device::DrawMeshes(const std::vector<MeshDraw>& pDraws, const Matrix4& pView,
                                    const Matrix4& pProjection, Vector3 pCamera, RenderStats& pStats)
{
    if (pDraws.empty())
    {
        return;
    }
    // Closed solids hide their back faces; which winding faces the camera depends on whether the view and
    // the object's matrix mirror.
    const float passSign = glm::determinant(glm::mat3(pProjection)) * glm::determinant(glm::mat3(pView));
    mCull.resize(pDraws.size());
    for (std::size_t i = 0; i < pDraws.size(); ++i)
    {
        const MeshDraw& draw = pDraws[i];
        // A negative determinant means a mirroring matrix, and each mirror swaps the winding seen
        // on screen. The usual projection made by glm::ortho flips z and so has a negative
        // determinant; with an unmirrored view and model the product is negative and front faces
        // are counter-clockwise. Mirroring the model makes it positive, hence clockwise. Open
        // meshes show both sides.
        mCull[i] = !draw.mMesh->Closed()                                        ? kCullNone
                   : passSign * glm::determinant(glm::mat3(draw.mModel)) > 0.0f ? kCullFrontClockwise
                                                                                : kCullFrontCounterClockwise;
    }
    // Opaque draws grouped by mesh and look, each group one instanced call, single plain draws of one look
    // and colour batched; then the transparent ones, farthest first, one by one.
    mOrder.resize(pDraws.size());
    std::iota(mOrder.begin(), mOrder.end(), std::size_t{0});
    // Stable, as are the sorts below, so draws that compare equal keep the order of the list.
    const auto firstTransparent = std::stable_partition(
        mOrder.begin(), mOrder.end(), [&](std::size_t i) { return !pDraws[i].Transparent(); });
    // The look comes first in the comparison to keep program changes few, and the other keys bring
    // together what PlanSteps can join into a run. Texture, mask and mesh are ordered by address,
    // which serves grouping only.
    std::stable_sort(mOrder.begin(), firstTransparent,
                     [&](std::size_t a, std::size_t b)
                     {
                         const MeshDraw& x = pDraws[a];
                         const MeshDraw& y = pDraws[b];
                         const std::size_t lookX = LookIndex(x);
                         const std::size_t lookY = LookIndex(y);
                         return std::tie(lookX, x.mTexture, x.mMask, x.mMesh, mCull[a]) <
                                std::tie(lookY, y.mTexture, y.mMask, y.mMesh, mCull[b]);
                     });
    auto distance = [&](std::size_t i)
    {
        // The fourth column of the model matrix is the object's position. Squared distances sort
        // the same as real ones and need no root.
        const Vector3 at(pDraws[i].mModel[3]);
        return glm::dot(at - pCamera, at - pCamera);
    };
    std::stable_sort(firstTransparent, mOrder.end(),
                     [&](std::size_t a, std::size_t b) { return distance(a) > distance(b); });

    const auto transparentStart = static_cast<std::size_t>(firstTransparent - mOrder.begin());
    // Needs mCull and the finished order, and must come before the instances, since each batch
    // found here adds one.
    PlanSteps(pDraws, transparentStart);

    const Matrix4 viewProjection = pProjection * pView;
    const Vector3 toLight = glm::normalize(kToLight);
    // Instances in the sorted order, then one for each batch (its vertices are in world space already).
    mInstanceData.resize(pDraws.size());
    auto fill = [](Instance& pInstance, const Matrix4& pModel, const Color& pColor)
    {
        std::copy_n(glm::value_ptr(pModel), 16, pInstance.mModel);
        pInstance.mColor[0] = pColor.r;
        pInstance.mColor[1] = pColor.g;
        pInstance.mColor[2] = pColor.b;
        pInstance.mColor[3] = pColor.a;
    };
    // Instance k belongs to place k of the sorted order, so a run's instances lie side by side
    // starting at its mFirst.
    for (std::size_t k = 0; k < mOrder.size(); ++k)
    {
        const MeshDraw& draw = pDraws[mOrder[k]];
        fill(mInstanceData[k], draw.mModel, draw.mColor);
    }
    for (DrawStep& step : mSteps)
    {
        if (step.mBatch != nullptr)
        {
            // Has to happen before the drawing loop, which takes the batch's vertex array and
            // index count.
            step.mBatch->Prepare(pDraws, step.mMembers);
            step.mBatch->mLastFrame = mFrames;
            Color color = pDraws[step.mMembers.front()].mColor;
            if (const std::optional<float> z = step.mBatch->PlaneZ();
                z.has_value() && pDraws[step.mMembers.front()].mLit)
            {
                // As the lit shader finds it: the plane's normal, turned toward the camera.
                const float normalZ = pCamera.z - *z < 0.0f ? -1.0f : 1.0f;
                // With an ambient of 0.4 and a normal that meets the light at 0.5, this gives 0.4
                // + 0.6 * 0.5 = 0.7. A plane turned away from the light is left with the ambient
                // part. Alpha is not touched.
                const float light = kAmbient + (1.0f - kAmbient) * std::max(normalZ * toLight.z, 0.0f);
                color.r *= light;
                color.g *= light;
                color.b *= light;
                step.mShaded = true;
            }
            // The slot is the size before the append: with 10 draws the first batch takes slot 10
            // and the next one 11. The matrix is the identity, as the vertices need no further
            // transform.
            step.mInstance = mInstanceData.size();
            fill(mInstanceData.emplace_back(), Matrix4(1.0f), color);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mInstanceData.size() * sizeof(Instance)),
                 mInstanceData.data(), GL_STREAM_DRAW);

    // The frame's uniforms go to each program once, when it first draws in this pass.
    std::array<bool, 16> ready{};
    // 16 is no valid look, so the first step always selects its program.
    std::size_t current = mMeshPrograms.size();

    for (DrawStep& step : mSteps)
    {
        const MeshDraw& draw = pDraws[mOrder[step.mFirst]];
        const bool transparent = step.mFirst >= transparentStart;
        if (transparent)
        {
            // Transparent draws are tested against the depth of the opaque ones but do not write
            // their own, so they cannot hide one another.
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        }
        GLuint vao = 0;
        GLsizei indexCount = 0;
        const GpuMesh* gpu = nullptr;
        std::size_t count = step.mEnd - step.mFirst;
        std::size_t instance = step.mFirst;
        if (step.mBatch != nullptr)
        {
            vao = step.mBatch->Vao();
            indexCount = step.mBatch->IndexCount();
            count = 1;
            instance = step.mInstance;
        }
        else if ((gpu = Upload(draw.mMesh)) != nullptr)
        {
            vao = gpu->mVao.Name();
            indexCount = gpu->mIndexCount;
        }
        // A shaded batch has its light in its colour already, so the lit bit is cleared to keep it
        // from being lit twice: look 9 becomes 8.
        const std::size_t look = LookIndex(draw) & (step.mShaded ? ~std::size_t{1} : ~std::size_t{0});
        // An empty mesh neither compiles a program nor counts in the statistics.
        const MeshProgram* built = indexCount > 0 ? MeshProgramFor(look) : nullptr;
        if (built != nullptr)
        {
            const MeshProgram& program = *built;
            if (look != current)
            {
                program.mProgram.Use();
                current = look;
            }
            if (!ready[look])
            {
                ready[look] = true;
                glUniformMatrix4fv(program.mViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
                glUniform3f(program.mToLight, toLight.x, toLight.y, toLight.z);
                glUniform1f(program.mAmbient, kAmbient);
                glUniform3f(program.mCamera, pCamera.x, pCamera.y, pCamera.z);
                glUniform1i(program.mTexture, 0);
                glUniform1i(program.mMask, 1);
            }
            if (draw.mMask)
            {
                // The unit is selected first because TextureName may bind and upload on the active
                // one. Unit 1 is the mask's, unit 0 the texture's, matching the uniforms set
                // above.
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, TextureName(draw.mMask));
            }
            if (draw.mTexture)
            {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, TextureName(draw.mTexture));
            }
            glActiveTexture(GL_TEXTURE0);
            if (gpu != nullptr && (draw.mTexture || draw.mMask))
            {
                // Sent for each step and not once per pass, as the bounds belong to the mesh.
                glUniform4f(program.mBounds, gpu->mBounds.x, gpu->mBounds.y, gpu->mBounds.z, gpu->mBounds.w);
            }
            SetCull(mCull[mOrder[step.mFirst]]);
            // Bound only now because Upload and TextureName have run; the pointers below are
            // stored in this vertex array and refer to the array buffer bound next.
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer.Name());
            // The first instance is chosen by shifting the pointers. Slot 3 starts at byte 240,
            // its third matrix column at 240 + 32 = 272 and its colour at 240 + 64 = 304.
            const std::size_t offset = instance * sizeof(Instance);
            for (GLuint column = 0; column < 4; ++column)
            {
                glVertexAttribPointer(1 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<const void*>(offset + column * 4 * sizeof(float)));
            }
            glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(offset + offsetof(Instance, mColor)));
            glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(count));
            // A batch is one instance to GL but counts as many objects as it has members, while
            // its triangles are counted once because its index count covers them all.
            const std::size_t objects = step.mBatch != nullptr ? step.mMembers.size() : count;
            const long triangles = static_cast<long>(indexCount / 3) * static_cast<long>(count);
            ++pStats.mDrawCalls;
            pStats.mCallMeshes.push_back(draw.mMesh.get());
            pStats.mInstances += static_cast<int>(objects);
            pStats.mBatched += step.mBatch != nullptr ? static_cast<int>(objects) : 0;
            pStats.mMeshTriangles += triangles;
            mUnflushed += triangles;
            if (mFlushes && mUnflushed >= kFlushTriangles)
            {
                glFlush();
                mUnflushed = 0;
            }
        }
        if (transparent)
        {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }
    // Leaves culling off for the UI and for the next pass.
    SetCull(kCullNone);
    glBindVertexArray(0);
    ++mPass;
}

// Uploads the whole layer once, then draws its batches in list order, so later ones blend over
// earlier ones. Whether depth is tested or written is up to the caller.
void GlRenderer::Device::DrawUi(const UiLayer& pLayer, const Matrix4& pViewProjection, RenderStats& pStats)
{
    if (pLayer.Empty())
    {
        return;
    }
    mUiProgram.Use();
    glUniformMatrix4fv(mUiViewProjection, 1, GL_FALSE, glm::value_ptr(pViewProjection));
    glUniform1i(mUiTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(mUiVao.Name());
    glBindBuffer(GL_ARRAY_BUFFER, mUiVertices.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pLayer.mVertices.size() * sizeof(UiVertex)),
                 pLayer.mVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(pLayer.mIndices.size() * sizeof(std::uint32_t)),
                 pLayer.mIndices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    for (const UiBatch& batch : pLayer.mBatches)
    {
        if (batch.mCount == 0)
        {
            continue;
        }
        // A render target holds premultiplied colour (RenderList.h, TargetPass).
        const GLuint target = mTargets.ColorOf(batch.mTexture.get());
        // A batch without a texture gets the white texel, since ColorOf gives 0 for null and
        // TextureName then falls back to it.
        const GLuint texture = target != 0 ? target : TextureName(batch.mTexture);
        if (target != 0)
        {
            // The colour is already multiplied by its alpha, so multiplying by it again would
            // darken soft edges. The usual blending is put back after the draw for the next batch.
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(mUiVao.Name());
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.mCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(batch.mFirst) * sizeof(std::uint32_t)));
        if (target != 0)
        {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        ++pStats.mDrawCalls;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    pStats.mUiTriangles += static_cast<int>(pLayer.TriangleCount());
}

// Must run after the frame is drawn, because mSteps points into mBatches until the next plan. At
// frame count 120 a batch used in the frame just drawn has mLastFrame 119 and stays, while one
// last used at 118 goes.
void GlRenderer::Device::Sweep()
{
    std::erase_if(mMeshes, [](const auto& pEntry) { return pEntry.second.mSource.expired(); });
    std::erase_if(mTextures, [](const auto& pEntry) { return pEntry.second.mSource.expired(); });
    mTargets.Sweep();
    std::erase_if(mBatches, [this](const auto& pEntry) { return pEntry.second.mLastFrame + 1 < mFrames; });
}

// The window's GL context must already be current, as the device creates GL objects at once.
// Returns null when the device cannot be built.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::shared_ptr<SdlWindow> pWindow, std::string& pError)
{
    auto device = std::make_unique<Device>();
    if (!device->Build(pError))
    {
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(pWindow), std::move(device)));
}

GlRenderer::GlRenderer(std::shared_ptr<SdlWindow> pWindow, std::unique_ptr<Device> pDevice)
    : mWindow(std::move(pWindow)), mDevice(std::move(pDevice))
{
    // A drawable past the driver's limits is not drawn into but crashes some drivers (Mesa's software one
    // at 32767 x 32767), so the window is kept within them.
    GLint texture = 0;
    GLint renderbuffer = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // The smallest limit wins; one that reads 0 is taken as unknown and skipped, as it would
    // otherwise shrink the window to nothing.
    for (const GLint limit : {texture, renderbuffer, viewport[0], viewport[1]})
    {
        if (limit > 0)
        {
            mLargestSide = std::min(mLargestSide, static_cast<int>(limit));
        }
    }
    mWindow->SetLargestDrawableSide(mLargestSide);
}

// Defined here because Device is a complete type only in this file, which deleting it requires.
GlRenderer::~GlRenderer() = default;

// Draws and presents one frame. While mDrawing is off it returns at once, so nothing is presented
// and the frame is not counted.
void GlRenderer::Render(Engine& pEngine)
{
    if (!mDrawing)
    {
        return;
    }
    Device& device = *mDevice;
    // The list is taken out before the statistics are reset and put back empty, which saves
    // allocating its storage anew each frame.
    std::vector<const Mesh*> callMeshes = std::move(mStats.mCallMeshes);
    callMeshes.clear();
    mStats = {};
    mStats.mCallMeshes = std::move(callMeshes);
    const auto buildStart = std::chrono::steady_clock::now();
    device.mBuilder.Build(pEngine, mList);
    mStats.mBuildMicros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - buildStart).count();
    const Vector2 screen = mList.mScreenSize;
    const Rect full{0.0f, 0.0f, screen.x, screen.y};
    device.mPass = 0;
    device.mUnflushed = 0;

    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // GL's culling and mCullState are set together, since SetCull skips the GL call when the
    // record already matches.
    glDisable(GL_CULL_FACE);
    device.mCullState = kCullNone;
    glDisable(GL_SCISSOR_TEST);
    // Model previews first, each into its own target, which the screen-space UI then samples.
    device.mTargets.Draw(
        mList.mTargets, [&](const TargetPass& pPass)
        { device.DrawMeshes(pPass.mMeshes, pPass.mView, pPass.mProjection, pPass.mPosition, mStats); });
    // Drawing into targets changes the viewport and does not put it back, so it is set here for
    // the screen.
    SetViewport(full);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Depth is cleared only where the depth mask allows writing.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (const CameraPass& pass : mList.mCameras)
    {
        SetViewport(pass.mViewport);
        // Clear only what the camera covers: a shaking viewport reaches past the screen's edge.
        glEnable(GL_SCISSOR_TEST);
        // glClear ignores the viewport and is limited by the scissor box alone. On a 1280 wide
        // screen, a viewport at x -10 with width 1280 gives x0 = 0 and x1 = 1270. A viewport
        // wholly off the screen gives a size of 0, because GL rejects a negative one.
        const float x0 = std::max(0.0f, pass.mViewport.mX);
        const float y0 = std::max(0.0f, pass.mViewport.mY);
        const float x1 = std::min(screen.x, pass.mViewport.mX + pass.mViewport.mWidth);
        const float y1 = std::min(screen.y, pass.mViewport.mY + pass.mViewport.mHeight);
        glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0),
                  static_cast<GLsizei>(std::max(0.0f, x1 - x0)),
                  static_cast<GLsizei>(std::max(0.0f, y1 - y0)));
        glClearColor(pass.mClearColor.r, pass.mClearColor.g, pass.mClearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        device.DrawMeshes(pass.mMeshes, pass.mView, pass.mProjection, pass.mPosition, mStats);
        // World UI is hidden by nearer meshes but writes no depth, so its own layers do not cut
        // into each other. The mask must be on again before the next camera clears depth.
        glDepthMask(GL_FALSE);
        device.DrawUi(pass.mWorldUi, pass.mProjection * pass.mView, mStats);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    }

    SetViewport(full);
    // Maps pixels to the screen with the origin at the bottom left. The lower bound of 1 avoids
    // dividing by zero when the screen has no size.
    const Matrix4 pixels =
        glm::ortho(0.0f, std::max(1.0f, screen.x), 0.0f, std::max(1.0f, screen.y), -1.0f, 1.0f);
    for (const OverlaySegment& segment : mList.mOverlay)
    {
        glDisable(GL_DEPTH_TEST);
        device.DrawUi(segment.mUi, pixels, mStats);
    }
    if (mOverlay)
    {
        // Called after the engine's own UI, so it lies on top, and before the capture, so it is
        // part of the picture.
        mOverlay();
    }
    if (mCaptureNext)
    {
        // Cleared first, so one request captures one frame.
        mCaptureNext = false;
        ReadBack();
    }
    // Comes after ReadBack, because the back buffer's contents are not guaranteed once the buffers
    // are swapped.
    mWindow->Present();
    // Counting up first means the first sweep comes after 120 frames, not in the first one.
    if (++device.mFrames % 120 == 0)
    {
        device.Sweep();
    }
}

// Copies the finished frame into mCapture, four bytes per pixel. It reads the framebuffer bound at
// that moment, so it has to run between drawing and presenting.
void GlRenderer::ReadBack()
{
    const Vector2 size = mList.mScreenSize;
    mCapture.mWidth = static_cast<int>(size.x);
    mCapture.mHeight = static_cast<int>(size.y);
    // Bytes in a row: a width of 1280 gives 5120.
    const std::size_t row = static_cast<std::size_t>(mCapture.mWidth) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(std::max(0, mCapture.mHeight)));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mCapture.mWidth, mCapture.mHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL reads from the bottom row up; files and Screenshot keep the top row first.
    mCapture.mRgba.resize(bottomUp.size());
    for (int y = 0; y < mCapture.mHeight; ++y)
    {
        // At a height of 720, GL's row 0 goes to row 719 and its row 719 to row 0.
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(y) * row, row,
                    mCapture.mRgba.data() + static_cast<std::size_t>(mCapture.mHeight - 1 - y) * row);
    }
}

} // namespace engine
