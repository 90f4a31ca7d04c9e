#pragma once
/// RenderListBuilder: the scene walk of the renderer. Once a frame it collects what the live scenes show
/// into a RenderList, with no graphics API, so that it can be tested headless:
///  - cameras: every enabled camera on an active object, in increasing depth, except the cameras that
///    draw screen-space canvases (those only show their canvas); each sees every enabled MeshRenderer
///    on an active object whose layer is in its culling mask and whose MeshFilter has a mesh (read
///    through GetMesh, so pending terrain rebuilds run), and the playing particle systems;
///  - world-space canvases: with the camera they name, else the main camera;
///  - screen-space canvases: in increasing sorting order (creation order among equals), each walked in
///    hierarchy order: Images, Texts and ModelImages of active objects, their alpha multiplied by the
///    enabled CanvasGroups above them. A ModelImage with a model adds a target pass (its model's meshes
///    seen by its own view, into its target sized to its rect in pixels) and, in its place in that order,
///    a quad sampling the target's texture over its rect. Other meshes inside these canvases are drawn by
///    no camera.

#include "engine/render/RenderList.h"

#include <memory>
#include <vector>

namespace engine
{

class Engine;

class RenderListBuilder
{
public:
    /// Longest a particle lives, in seconds (shorter for effects that last less).
    static constexpr float kParticleLife = 0.6f;
    /// Most particles one system shows at a time.
    static constexpr int kMaxParticles = 48;

    RenderListBuilder();

    /// Called at the render stage: fills pOut (emptied first) with what pEngine's scenes show now.
    void Build(Engine& pEngine, RenderList& pOut);

private:
    /// The square drawn for each particle, facing the camera that looks along +Z.
    std::shared_ptr<Mesh> mParticleQuad;
    /// Buffers kept from frame to frame, so that a steady scene allocates nothing: what the world shows
    /// with each draw's layer, and camera passes of earlier frames, emptied, for their storage.
    std::vector<MeshDraw> mWorld;
    std::vector<int> mLayers;
    std::vector<CameraPass> mSparePasses;
};

} // namespace engine
