#pragma once
/// GlRenderer: draws each frame's RenderList with OpenGL 3.3 core (keeping to what ES 3.0 offers) into an
/// SdlWindow, then presents it. Target passes (model previews) are drawn first, each into its render
/// target's framebuffer (GlRenderTarget.h). Each camera clears its viewport and draws its meshes
/// flat-shaded with one light from the upper left and some ambient; meshes that share a mesh and look go
/// in one instanced call, and plain meshes drawn once each that share a look go into one batch.
/// World-space canvases follow in the world, then the screen-space UI in pixels. Meshes and textures are
/// uploaded on first sight and again when their revision (for textures, the applied revision) changes.

#include "engine/math/Math.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class SdlWindow;

/// What the last drawn frame cost.
struct RenderStats
{
    /// Draw calls made.
    int mDrawCalls = 0;
    /// Mesh instances drawn.
    int mInstances = 0;
    /// Mesh draws that went into batches (plain meshes of one look drawn in one call, GlMeshBatch.h).
    int mBatched = 0;
    /// UI triangles drawn.
    int mUiTriangles = 0;
    /// Mesh triangles drawn, every instance counted.
    long mMeshTriangles = 0;
    /// CPU time spent collecting the frame's render list (the scene walk), in microseconds.
    double mBuildMicros = 0.0;
    /// The mesh of each mesh draw call, in drawing order, so that a caller can tell whose calls they were.
    std::vector<const Mesh*> mCallMeshes;
};

class GlRenderer final : public IRenderer
{
public:
    /// Direction toward the light in world space (upper left of the screen, up out of the board: -Z).
    static constexpr Vector3 kToLight{-0.35f, 0.45f, -1.0f};
    /// Share of a colour that unlit faces keep.
    static constexpr float kAmbient = 0.45f;

    /// A renderer on pWindow's context (current on this thread); null, with pError set, when its
    /// shaders do not build.
    static std::unique_ptr<GlRenderer> Create(std::shared_ptr<SdlWindow> pWindow, std::string& pError);
    /// Frees the GL objects while the window's context still exists.
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Called at the render stage: collects the frame, draws it and presents it (while drawing is on).
    void Render(Engine& pEngine) override;
    bool IsHeadless() const override { return false; }

    /// Called by tools and tests: whether frames are drawn (off, frames pass with no GL work at all).
    void SetDrawing(bool pDrawing) { mDrawing = pDrawing; }
    /// Called before a frame: the next drawn frame is read back before it is presented (see Capture).
    void CaptureNextFrame() { mCaptureNext = true; }
    /// The last frame read back (empty before any).
    const Screenshot& Capture() const { return mCapture; }
    /// The last collected frame.
    const RenderList& LastList() const { return mList; }
    /// What the last drawn frame cost.
    const RenderStats& Stats() const { return mStats; }
    /// The largest width and height of the drawable, in pixels: the driver's largest texture, viewport and
    /// render buffer, and no more than kLargestSide.
    int LargestDrawableSide() const { return mLargestSide; }
    /// A bound of the drawable beyond any screen the game is played on, so that a huge window (which a
    /// software driver may take) costs no more than this.
    static constexpr int kLargestSide = 8192;
    /// Called at start-up by a back-end that draws over the game (the debug console): runs in every drawn
    /// frame after the game's frame, before the read-back and the present.
    void SetOverlay(std::function<void()> pDraw) { mOverlay = std::move(pDraw); }

private:
    /// GL state of the renderer; defined in the source so that this header needs no GL.
    struct Device;

    GlRenderer(std::shared_ptr<SdlWindow> pWindow, std::unique_ptr<Device> pDevice);
    void ReadBack();

    std::shared_ptr<SdlWindow> mWindow;
    std::unique_ptr<Device> mDevice;
    RenderList mList;
    RenderStats mStats;
    Screenshot mCapture;
    bool mDrawing = true;
    bool mCaptureNext = false;
    int mLargestSide = kLargestSide;
    std::function<void()> mOverlay;
};

} // namespace engine
