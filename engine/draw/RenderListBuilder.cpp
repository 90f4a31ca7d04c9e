/*
 * Turns the current canvases, cameras, meshes and particle systems into a RenderList. Screen-space
 * canvases are walked first, which fills the overlay and the preview passes and records the mesh
 * renderers they hold. The other renderers and the live particles then go into one world list,
 * from which each camera takes the layers in its culling mask, and world-space canvases are walked
 * into the pass of the camera that shows them. The UI step must stay ahead of the world step,
 * because the world step leaves out the renderers it recorded.
 */
#include "engine/draw/RenderListBuilder.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/ModelImage.h"
#include "engine/uikit/Outline.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/SpriteLibrary.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UiGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine
{

namespace
{

// Meant for components taken from the flat component lists, where nothing has checked the
// ancestors yet, hence ActiveInHierarchy. The tree walks below get by with ActiveSelf, since they
// start at an active object and do not descend past an inactive one.
bool Drawable(const Component& pComponent)
{
    return pComponent.Enabled() && !pComponent.IsDestroyPending() &&
           pComponent.GetGameObject().ActiveInHierarchy();
}

/// The draw of pRenderer's mesh, or false when it has none to show.
bool MakeDraw(MeshRenderer& pRenderer, MeshDraw& pOut)
{
    const GameObject& go = pRenderer.GetGameObject();
    const MeshFilter* filter = pRenderer.Filter();
    if (filter == nullptr)
    {
        return false;
    }
    const std::shared_ptr<Mesh>& mesh = filter->GetDrawnMesh();
    if (!mesh || mesh->TriangleCount() == 0)
    {
        return false;
    }
    pOut.mMesh = mesh;
    pOut.mModel = go.GetTransform().LocalToWorldMatrix();
    pOut.mColor = pRenderer.mColor;
    pOut.mLit = pRenderer.mLit;
    pOut.mGrain = pRenderer.mGrain;
    pOut.mTexture = nullptr;
    pOut.mMask = nullptr;
    if (const Material* material = pRenderer.GetMaterial(); material != nullptr)
    {
        pOut.mTexture = material->GetTexture("_MainTex");
        pOut.mMask = material->GetTexture("_MaskTex");
    }
    return true;
}

/// A number from pSeed spread over 0..1.
float Hash01(std::uint64_t pSeed)
{
    // The shifts and multiplications are the MurmurHash3 finalizer, so neighbouring seeds give
    // unrelated results and the same seed gives the same number in every frame.
    pSeed ^= pSeed >> 33;
    pSeed *= 0xff51afd7ed558ccdULL;
    pSeed ^= pSeed >> 33;
    pSeed *= 0xc4ceb9fe1a85ec53ULL;
    pSeed ^= pSeed >> 33;
    // The top 24 bits are kept because a float holds 24-bit integers exactly. The largest result
    // is (2^24 - 1) / 2^24, so 1 itself is not reached.
    return static_cast<float>(pSeed >> 40) / static_cast<float>(1ULL << 24);
}

/// Size of one of pRect's own units on the screen (or in a world-space canvas's plane).
float UnitScale(const RectTransform& pRect)
{
    // Measures how far apart the points (0, 0) and (1, 0) land, so only the horizontal scale
    // counts: a rect shown at twice its size gives 2.
    return glm::length(pRect.LocalToScreenPoint({1.0f, 0.0f}) - pRect.LocalToScreenPoint({0.0f, 0.0f}));
}

/// Walks one canvas's tree, writing its graphics into a layer, or (screen-space) into overlay segments.
class CanvasWalk
{
public:
    // pToLayer takes the rects' coordinates into the layer's space: the identity for the screen,
    // the canvas's local-to-world matrix for a world-space canvas. The caller then sets either
    // mLayer or mSegments before calling Walk.
    CanvasWalk(Engine& pEngine, const Matrix4& pToLayer) : mFonts(pEngine.GetFonts()), mToLayer(pToLayer) {}

    /// Where the triangles go next.
    UiLayer* mLayer = nullptr;
    /// Screen-space walks: the segments, and the passes of the model previews they show.
    std::vector<OverlaySegment>* mSegments = nullptr;
    std::vector<TargetPass>* mTargets = nullptr;
    /// Screen-space walks: every renderer the walk met, so that the cameras leave them out.
    std::unordered_set<const MeshRenderer*>* mUiMeshes = nullptr;

    // Visits an object before its children and the children in sibling order, so graphics are
    // added in hierarchy order. pAlpha is the product of the group alphas above this object.
    void Walk(const GameObject& pObject, float pAlpha)
    {
        if (!pObject.ActiveSelf() || pObject.IsDestroyPending())
        {
            return;
        }
        float alpha = pAlpha;
        // Groups are gathered in a pass of their own because a CanvasGroup may come after the
        // graphic it fades in the component order. Nested groups multiply: 0.5 inside 0.5 leaves
        // 0.25.
        for (std::size_t i = 0; i < pObject.ComponentCount(); ++i)
        {
            if (const auto* group = dynamic_cast<const CanvasGroup*>(&pObject.ComponentAt(i));
                group != nullptr && group->Enabled() && !group->IsDestroyPending())
            {
                alpha *= group->mAlpha;
            }
        }
        for (std::size_t i = 0; i < pObject.ComponentCount(); ++i)
        {
            Component& component = pObject.ComponentAt(i);
            if (!component.Enabled() || component.IsDestroyPending())
            {
                continue;
            }
            if (auto* renderer = dynamic_cast<MeshRenderer*>(&component))
            {
                // A mesh in a screen-space canvas shows only through a ModelImage; world-space canvases
                // leave theirs to the cameras.
                if (mUiMeshes != nullptr)
                {
                    mUiMeshes->insert(renderer);
                }
            }
            else if (auto* graphic = dynamic_cast<Graphic*>(&component))
            {
                AddGraphic(*graphic, alpha);
            }
        }
        for (const Transform* child : pObject.GetTransform().Children())
        {
            Walk(child->GetGameObject(), alpha);
        }
    }

private:
    // In a screen-space walk the first graphic opens a segment, and later graphics and canvases
    // continue the last one. The reference points into the segment vector, so it must not be held
    // across an addition to that vector.
    UiLayer& Layer()
    {
        if (mSegments == nullptr)
        {
            return *mLayer;
        }
        if (mSegments->empty())
        {
            mSegments->emplace_back();
        }
        return mSegments->back().mUi;
    }

    /// The meshes of pObject and its active children, into pOut.
    void CollectMeshes(const GameObject& pObject, std::vector<MeshDraw>& pOut)
    {
        if (!pObject.ActiveSelf() || pObject.IsDestroyPending())
        {
            return;
        }
        for (std::size_t i = 0; i < pObject.ComponentCount(); ++i)
        {
            auto* renderer = dynamic_cast<MeshRenderer*>(&pObject.ComponentAt(i));
            if (renderer == nullptr || !renderer->Enabled() || renderer->IsDestroyPending())
            {
                continue;
            }
            // Recorded before MakeDraw, so a renderer without a mesh to show is claimed as well.
            // mUiMeshes must be set here; AddModel ensures this by returning early without
            // mTargets, which Build sets together with it.
            mUiMeshes->insert(renderer);
            MeshDraw draw;
            if (MakeDraw(*renderer, draw))
            {
                pOut.push_back(std::move(draw));
            }
        }
        for (const Transform* child : pObject.GetTransform().Children())
        {
            CollectMeshes(child->GetGameObject(), pOut);
        }
    }

    /// A model preview: a pass into the image's target, and a quad showing the target in the image's rect.
    void AddModel(ModelImage& pImage, float pAlpha)
    {
        const Transform* root = pImage.mModel.Get();
        if (mTargets == nullptr || root == nullptr || !root->GetGameObject().ActiveInHierarchy())
        {
            return; // world-space canvases show no previews
        }
        // Collected first, even when nothing is shown, so that no camera draws the model instead.
        TargetPass pass;
        CollectMeshes(root->GetGameObject(), pass.mMeshes);
        const RectTransform* rect = pImage.GetRectTransform();
        Color color = pImage.mColor;
        // The inherited alpha scales only the alpha channel here. With colour (1, 0.5, 0, 1) and
        // pAlpha 0.5, the premultiplied tint below becomes (0.5, 0.25, 0, 0.5).
        color.a *= pAlpha;
        if (pass.mMeshes.empty() || rect == nullptr || color.a <= 0.0f)
        {
            return;
        }
        const Rect box = rect->ScreenRect();
        // Together with rounding up, this limit keeps the target at least one pixel each way: a
        // width of 0.5 gives 1, and 120.3 gives 121.
        if (box.mWidth < 0.5f || box.mHeight < 0.5f)
        {
            return;
        }
        const std::shared_ptr<RenderTexture>& target = pImage.Target();
        target->SetSize(static_cast<int>(std::ceil(box.mWidth)), static_cast<int>(std::ceil(box.mHeight)));
        pass.mTarget = target;
        pass.mView = pImage.ViewMatrix();
        pass.mProjection = pImage.ProjectionMatrix();
        pass.mPosition = pImage.ViewerPosition();
        mTargets->push_back(std::move(pass));
        // The target holds premultiplied colour (TargetPass), so the tint is premultiplied too.
        const Color shown{color.r * color.a, color.g * color.a, color.b * color.a, color.a};
        UiGeometry(Layer(), mToLayer, UnitScale(*rect))
            .AddQuad(box, {0.0f, 0.0f, 1.0f, 1.0f}, shown, target->Texture());
    }

    // Images, texts and model previews are the kinds drawn; another kind of Graphic adds nothing.
    void AddGraphic(Graphic& pGraphic, float pAlpha)
    {
        const auto* image = dynamic_cast<const Image*>(&pGraphic);
        const auto* text = image == nullptr ? dynamic_cast<const Text*>(&pGraphic) : nullptr;
        if (image == nullptr && text == nullptr)
        {
            if (auto* model = dynamic_cast<ModelImage*>(&pGraphic))
            {
                AddModel(*model, pAlpha);
            }
            return;
        }
        // Without a font service only text is skipped; images and previews do not need one.
        if (image == nullptr && mFonts == nullptr)
        {
            return;
        }
        const RectTransform* rect = pGraphic.GetRectTransform();
        if (rect == nullptr)
        {
            return;
        }
        Color color = pGraphic.mColor;
        color.a *= pAlpha;
        // Leaving before Layer() is called means an invisible graphic does not open a segment.
        if (color.a <= 0.0f)
        {
            return;
        }
        UiGeometry geometry(Layer(), mToLayer, UnitScale(*rect));
        const Rect box = rect->ScreenRect();
        if (image != nullptr)
        {
            geometry.AddImage(*image, box, color, SpriteLibrary::Current().Find(image->mSprite));
        }
        else
        {
            geometry.AddText(*text, box, color, *mFonts, text->GetComponent<Outline>());
        }
    }

    IFontService* mFonts;
    Matrix4 mToLayer;
};

} // namespace

RenderListBuilder::RenderListBuilder() : mParticleQuad(std::make_shared<Mesh>())
{
    // A quad one unit wide and centred on the origin, so a particle's scale is its size in world
    // units. All particles share this mesh.
    mParticleQuad->SetVertices(std::vector<Vector3>{
        {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
    // The triangles wind counterclockwise as seen from -Z, the side on which the particle code
    // takes the camera to be.
    mParticleQuad->SetTriangles({0, 2, 1, 0, 3, 2});
}

void RenderListBuilder::Build(Engine& pEngine, RenderList& pOut)
{
    // Passes are emptied and set aside before pOut is cleared, so that their vectors keep their
    // capacity for the cameras of this build.
    for (CameraPass& pass : pOut.mCameras)
    {
        pass.mMeshes.clear();
        pass.mWorldUi.mVertices.clear();
        pass.mWorldUi.mIndices.clear();
        pass.mWorldUi.mBatches.clear();
        mSparePasses.push_back(std::move(pass));
    }
    pOut.Clear();
    pOut.mScreenSize = pEngine.ScreenSize();

    // Root canvases; the cameras of screen-space ones only draw their canvas.
    std::vector<Canvas*> screenCanvases;
    std::vector<Canvas*> worldCanvases;
    std::unordered_set<const Camera*> uiCameras;
    for (Canvas* canvas : ComponentList<Canvas>::Current().Items())
    {
        // A nested canvas is skipped because the walk from its root canvas reaches it anyway;
        // taking it here too would draw it twice.
        if (!Drawable(*canvas) || Canvas::RootOf(canvas->GetGameObject()) != canvas)
        {
            continue;
        }
        if (canvas->IsScreenSpace())
        {
            screenCanvases.push_back(canvas);
            if (canvas->mRenderMode == Canvas::RenderMode::ScreenSpaceCamera && canvas->mWorldCamera)
            {
                uiCameras.insert(canvas->mWorldCamera.Get());
            }
        }
        else
        {
            worldCanvases.push_back(canvas);
        }
    }
    // Lower sorting orders are walked first, and canvases with equal orders keep their order in
    // the component list.
    std::stable_sort(screenCanvases.begin(), screenCanvases.end(),
                     [](const Canvas* pA, const Canvas* pB)
                     { return pA->mSortingOrder < pB->mSortingOrder; });

    // Screen-space UI first: the meshes it holds are not the world cameras' to draw.
    std::unordered_set<const MeshRenderer*> uiMeshes;
    for (Canvas* canvas : screenCanvases)
    {
        CanvasWalk walk(pEngine, Matrix4(1.0f));
        walk.mSegments = &pOut.mOverlay;
        walk.mTargets = &pOut.mTargets;
        walk.mUiMeshes = &uiMeshes;
        walk.Walk(canvas->GetGameObject(), 1.0f);
    }

    std::vector<Camera*> cameras;
    for (Camera* camera : ComponentList<Camera>::Current().Items())
    {
        if (Drawable(*camera) && uiCameras.count(camera) == 0)
        {
            cameras.push_back(camera);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* pA, const Camera* pB) { return pA->mDepth < pB->mDepth; });
    // The overlay and the preview passes are already filled at this point, so the UI is still
    // listed when no camera draws the world.
    if (cameras.empty())
    {
        return;
    }

    // What the world shows, once; each camera takes the layers it sees.
    std::vector<MeshDraw>& world = mWorld;
    // Runs parallel to world: entry i is the layer of draw i. Whatever adds a draw must add its
    // layer too, or the culling test below reads the wrong one.
    std::vector<int>& layers = mLayers;
    world.clear();
    layers.clear();
    world.reserve(ComponentList<MeshRenderer>::Current().Count());
    layers.reserve(world.capacity());
    for (MeshRenderer* renderer : ComponentList<MeshRenderer>::Current().Items())
    {
        if (!Drawable(*renderer) || uiMeshes.count(renderer) != 0)
        {
            continue;
        }
        MeshDraw draw;
        if (MakeDraw(*renderer, draw))
        {
            world.push_back(std::move(draw));
            layers.push_back(renderer->GetGameObject().Layer());
        }
    }
    // No particle is stored between frames. Particle i is born at i / mRate seconds, and its
    // direction, position and size are worked out again from the system's clock.
    for (ParticleSystem* system : ComponentList<ParticleSystem>::Current().Items())
    {
        if (!Drawable(*system) || !system->IsPlaying() || system->mRate <= 0.0f)
        {
            continue;
        }
        // A system shorter than kParticleLife shortens its particles' lives to match; a duration
        // of zero or less leaves the full life.
        const float life =
            std::min(kParticleLife, system->mDuration > 0.0f ? system->mDuration : kParticleLife);
        const float now = system->Time();
        // A system that does not loop stops emitting at its duration, while now runs on so that
        // the particles already born can age.
        const float end = system->mLoop ? now : std::min(now, system->mDuration);
        // At rate 10, time 2.05 and life 0.5, last is 20 and first is ceil(15.5) = 16, giving five
        // particles with ages from 0.45 down to 0.05. When more than kMaxParticles would be alive,
        // the newest are kept.
        const auto last = static_cast<long>(std::floor(end * system->mRate));
        const long first = std::max(0L, std::max(last - kMaxParticles + 1,
                                                 static_cast<long>(std::ceil((now - life) * system->mRate))));
        // The system's present position is used for particles of every age, so moving the system
        // moves them all with it.
        const Vector3 origin = system->GetTransform().Position();
        // The instance id sets systems apart. Each particle then uses two consecutive seeds, n * 2
        // and n * 2 + 1, so its angle and lift are independent and stay the same for its whole
        // life.
        const std::uint64_t seed = system->InstanceId() * 0x9E3779B97F4A7C15ULL;
        for (long i = first; i <= last; ++i)
        {
            const float age = now - static_cast<float>(i) / system->mRate;
            // Rounding in the bounds or in the division can put a particle at either end just
            // outside its life.
            if (age < 0.0f || age > life)
            {
                continue;
            }
            const auto n = static_cast<std::uint64_t>(i);
            const float angle = Hash01(seed + n * 2) * 6.2831853f;
            // Lift runs from 0.3 to 1, so particles leave the XY plane at roughly 17 to 45
            // degrees.
            const float lift = 0.3f + 0.7f * Hash01(seed + n * 2 + 1);
            // Out across the board and up toward the camera (-Z).
            const Vector3 direction = glm::normalize(Vector3(std::cos(angle), std::sin(angle), -lift));
            // Shrinks evenly to nothing: halfway through its life a particle has half of
            // mStartSize.
            const float size = system->mStartSize * (1.0f - age / life);
            MeshDraw draw;
            draw.mMesh = mParticleQuad;
            // The scale applies to the quad before the translation, so the size does not stretch
            // the distance travelled. There is no rotation, and the quads stay parallel to the XY
            // plane.
            draw.mModel = glm::scale(glm::translate(Matrix4(1.0f), origin + direction * system->mSpeed * age),
                                     Vector3(size));
            draw.mColor = system->mColor;
            draw.mLit = false;
            world.push_back(std::move(draw));
            layers.push_back(system->GetGameObject().Layer());
        }
    }

    // World-space canvases that name no camera are shown by this one.
    Camera* main = Camera::Main();
    for (std::size_t c = 0; c < cameras.size(); ++c)
    {
        Camera* camera = cameras[c];
        // The last camera takes the draws instead of copying them (their shared handles cost atomics).
        const bool last = c + 1 == cameras.size();
        CameraPass& pass = pOut.mCameras.emplace_back();
        // A recycled pass brings its vectors' capacity along. The view settings it had before are
        // overwritten below, and spares left over wait for a later build.
        if (!mSparePasses.empty())
        {
            pass = std::move(mSparePasses.back());
            mSparePasses.pop_back();
        }
        pass.mViewport = camera->PixelRect();
        pass.mClearColor = camera->mBackgroundColor;
        pass.mView = camera->ViewMatrix();
        pass.mProjection = camera->ProjectionMatrix();
        pass.mPosition = camera->GetTransform().Position();
        pass.mMeshes.reserve(world.size());
        for (std::size_t i = 0; i < world.size(); ++i)
        {
            const int layer = layers[i];
            // The range check comes first because shifting by a negative count or by 32 or more is
            // undefined; an object on such a layer is not drawn. A mask of 5 takes layers 0 and 2.
            if (layer >= 0 && layer < 32 &&
                (static_cast<unsigned>(camera->mCullingMask) & (1u << layer)) != 0)
            {
                // Moving is possible only because nothing reads world after the last camera, and
                // the next build clears it before use.
                pass.mMeshes.push_back(last ? std::move(world[i]) : world[i]);
            }
        }
        for (Canvas* canvas : worldCanvases)
        {
            // Each canvas goes to one camera at most. If that camera is disabled, reserved for a
            // screen-space canvas or absent, no pass matches and the canvas is not drawn.
            const Camera* shownBy = canvas->mWorldCamera ? canvas->mWorldCamera.Get() : main;
            if (shownBy != camera)
            {
                continue;
            }
            // The segment, target and mesh pointers stay null for this walk, so the triangles go
            // to mLayer, model previews are left out and meshes under the canvas remain ordinary
            // world meshes.
            CanvasWalk walk(pEngine, canvas->GetTransform().LocalToWorldMatrix());
            walk.mLayer = &pass.mWorldUi;
            walk.Walk(canvas->GetGameObject(), 1.0f);
        }
    }
}

} // namespace engine
