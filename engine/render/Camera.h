#pragma once
/// Camera: what part of the world the screen shows. Data and math only; drawing comes with the window.
/// Convention (left-handed): the camera looks along its object's local +Z, with local +Y up and local +X to
/// the right of the screen. The object's scale is ignored.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine
{

class FieldVisitor;

/// A half-line in world space; mDirection has unit length.
struct Ray
{
    /// Where the ray starts.
    Vector3 mOrigin{0.0f};
    /// Unit direction of the ray.
    Vector3 mDirection{0.0f, 0.0f, 1.0f};

    /// The point pDistance along the ray.
    Vector3 GetPoint(float pDistance) const { return mOrigin + mDirection * pDistance; }
};

class Camera : public Component
{
    ENGINE_COMPONENT(Camera)
public:
    /// Vertical field of view in degrees (perspective only).
    float mFieldOfView = 60.0f;
    /// Distance of the near plane along forward.
    float mNearClip = 0.3f;
    /// Distance of the far plane along forward.
    float mFarClip = 1000.0f;
    /// Parallel projection instead of perspective.
    bool mOrthographic = false;
    /// Half the vertical extent of the view in world units (orthographic only).
    float mOrthographicSize = 5.0f;
    /// Part of the screen the camera draws to, in 0..1 of the screen, origin bottom-left.
    Rect mViewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Cameras draw in increasing depth.
    float mDepth = 0.0f;
    /// Layers the camera draws: bit i for layer i; -1 (every bit) for all of them.
    int mCullingMask = -1;
    /// Colour the viewport is cleared to (a dark blue).
    Color mBackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    /// Called by prefab loading and cloning; lists the fields above (the viewport as [x, y, w, h]).
    void Visit(FieldVisitor& pVisitor) override;
    /// Called once when the object is first active; lists the camera for Main(). Overrides call it first.
    void Awake() override;
    /// Called when the camera is destroyed after waking; takes it off the list. Overrides call it.
    void OnDestroy() override;

    /// The first enabled camera on an active object tagged "MainCamera" (creation order), or null.
    static Camera* Main();

    /// The current engine's screen in pixels.
    static Vector2 ScreenSize();
    /// The viewport in screen pixels, origin bottom-left, y up.
    Rect PixelRect() const;
    /// Viewport width over height (1 for an empty viewport).
    float Aspect() const;

    /// World-to-camera matrix: camera space has +Z forward, +Y up, +X right.
    Matrix4 ViewMatrix() const;
    /// Camera-to-clip matrix (left-handed, depth -1..1 between the near and far planes).
    Matrix4 ProjectionMatrix() const;

    /// A world point as screen pixels; z is its distance along the camera's forward axis.
    Vector3 WorldToScreenPoint(Vector3 pWorld) const;
    /// The world point at screen pixel (x, y) at distance z along the camera's forward axis.
    Vector3 ScreenToWorldPoint(Vector3 pScreen) const;
    /// The ray from the near plane through screen pixel pScreen.
    Ray ScreenPointToRay(Vector2 pScreen) const;

private:
    /// Half width and half height of the view, in world units, at pDistance along forward.
    Vector2 HalfExtentsAt(float pDistance) const;
};

} // namespace engine
