#pragma once
/// RenderList: what one frame shows, collected from the scenes without any graphics API, so that the
/// scene walk can be tested headless and a back-end only has to draw it. Passes into render targets (model
/// previews) come first; then the cameras in depth order, each with the meshes it sees and the world-space
/// canvases it shows; the screen-space canvases follow as overlay segments in sorting order, sampling the
/// targets' textures where they show them. Meshes and textures are held shared for the frame, so a
/// back-end may key its uploads by them.

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{

/// One mesh drawn once.
struct MeshDraw
{
    std::shared_ptr<Mesh> mMesh;
    /// Object to world.
    Matrix4 mModel{1.0f};
    Color mColor = Color::White();
    /// Lit by the directional light and the ambient term; unlit shows mColor as it is.
    bool mLit = true;
    /// Varies the colour a little by world position (see MeshRenderer::mGrain).
    bool mGrain = false;
    /// Texture that tints the surface ("_MainTex"), spread over the mesh's bounds in x and y; or null.
    std::shared_ptr<Texture2D> mTexture;
    /// Dig mask ("_MaskTex"), spread the same way: where its green is above one half the surface is cut
    /// away; or null.
    std::shared_ptr<Texture2D> mMask;

    /// Whether the draw needs blending (its colour is not opaque).
    bool Transparent() const { return mColor.a < 0.999f; }
};

/// A vertex of UI geometry: a position in the layer's space, a texture coordinate and a colour.
struct UiVertex
{
    Vector3 mPosition{0.0f};
    Vector2 mUv{0.0f};
    Color mColor = Color::White();
};

/// Consecutive UI triangles that share one texture.
struct UiBatch
{
    /// Null for plain colour.
    std::shared_ptr<Texture2D> mTexture;
    /// First index of the batch in UiLayer::mIndices.
    std::uint32_t mFirst = 0;
    /// Number of indices.
    std::uint32_t mCount = 0;
};

/// UI triangles in drawing order (later ones over earlier ones), blended, with no depth writes.
struct UiLayer
{
    std::vector<UiVertex> mVertices;
    std::vector<std::uint32_t> mIndices;
    std::vector<UiBatch> mBatches;

    /// Called before adding vertices drawn with pTexture (null: plain colour): continues the last batch
    /// when it has the same texture, else opens one. Returns the index the next vertex gets.
    std::uint32_t Use(const std::shared_ptr<Texture2D>& pTexture);
    /// Adds a vertex; returns its index.
    std::uint32_t AddVertex(const UiVertex& pVertex);
    /// Adds a triangle of three vertex indices to the current batch.
    void AddTriangle(std::uint32_t pA, std::uint32_t pB, std::uint32_t pC);
    /// Number of triangles.
    std::size_t TriangleCount() const { return mIndices.size() / 3; }
    /// Whether nothing was added.
    bool Empty() const { return mIndices.empty(); }
};

/// What one camera draws: its viewport cleared, its meshes, then the world-space canvases it shows.
struct CameraPass
{
    /// Viewport in screen pixels, origin bottom-left (may reach outside the screen while it shakes).
    Rect mViewport;
    Color mClearColor = Color::Black();
    Matrix4 mView{1.0f};
    Matrix4 mProjection{1.0f};
    /// World position of the camera (transparent draws are sorted by distance to it).
    Vector3 mPosition{0.0f};
    std::vector<MeshDraw> mMeshes;
    /// World-space canvases, in world coordinates, drawn over the meshes but hidden behind nearer ones.
    UiLayer mWorldUi;
};

/// A view drawn into a render target before the screen's passes: the whole target cleared, then its
/// meshes. The UI shows the result through the target's texture, whose colours are then premultiplied by
/// their alpha: a back-end blends the batches that sample it as such.
struct TargetPass
{
    std::shared_ptr<RenderTexture> mTarget;
    /// Transparent, so that the UI under the preview shows around the model.
    Color mClearColor = Color::Clear();
    Matrix4 mView{1.0f};
    Matrix4 mProjection{1.0f};
    /// World position of the viewer (lighting turns faces toward it; transparent draws are sorted by it).
    Vector3 mPosition{0.0f};
    std::vector<MeshDraw> mMeshes;
};

/// A part of the screen-space UI: its triangles in screen pixels.
struct OverlaySegment
{
    UiLayer mUi;
};

/// One frame.
struct RenderList
{
    /// The screen in pixels.
    Vector2 mScreenSize{0.0f};
    /// Render targets' passes, drawn before the cameras.
    std::vector<TargetPass> mTargets;
    /// Cameras in increasing depth.
    std::vector<CameraPass> mCameras;
    /// Screen-space canvases in increasing sorting order.
    std::vector<OverlaySegment> mOverlay;

    /// Empties the list, keeping its storage.
    void Clear();
    /// Total number of meshes drawn by every target pass and camera.
    std::size_t MeshCount() const;
};

} // namespace engine
