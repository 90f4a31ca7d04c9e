#pragma once
/// Canvas: the root of a UI tree. Screen-space canvases fill the screen; their units are screen pixels
/// divided by a scale factor that keeps the reference resolution's layout on other screens.
/// ScreenSpaceCamera is treated like ScreenSpaceOverlay for layout and hit tests.
/// WorldSpace canvases (labels above forts) are placed in the world by their Transform; their rect
/// is their own RectTransform's size, and the pointer hit test ignores them.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

namespace engine
{

class FieldVisitor;
class GameObject;

class Canvas : public Component
{
    ENGINE_COMPONENT(Canvas)
public:
    /// Where the canvas is drawn.
    enum class RenderMode
    {
        ScreenSpaceOverlay,
        ScreenSpaceCamera,
        WorldSpace,
    };

    /// Screen overlay by default.
    RenderMode mRenderMode = RenderMode::ScreenSpaceOverlay;
    /// The camera that draws a ScreenSpaceCamera or WorldSpace canvas.
    Handle<Camera> mWorldCamera;
    /// Canvases with a higher order are drawn over, and hit before, lower ones.
    int mSortingOrder = 0;
    /// Screen size, in pixels, the layout was made for.
    Vector2 mReferenceResolution{1080.0f, 1920.0f};
    /// 0: scale with the width, 1: with the height, between: a logarithmic blend.
    float mMatchWidthOrHeight = 0.5f;

    /// Called by prefab loading and cloning; lists the fields above.
    void Visit(FieldVisitor& pVisitor) override;
    /// Called once when the object is first active: lists the canvas for drawing.
    void Awake() override;
    /// Called when the canvas is destroyed after waking: takes it off the list.
    void OnDestroy() override;

    /// Whether the canvas fills the screen (overlay or camera mode).
    bool IsScreenSpace() const { return mRenderMode != RenderMode::WorldSpace; }
    /// Screen pixels per canvas unit: 2^lerp(log2(screenW/refW), log2(screenH/refH), match); 1 in world space
    /// or when a size is not positive.
    float ScaleFactor() const;
    /// The canvas's own size in canvas units: the screen divided by the scale factor in screen space, the
    /// RectTransform's size delta (or nothing) in world space.
    Vector2 CanvasSize() const;

    /// The canvas on pObject or its nearest ancestor that has one, or null.
    static Canvas* NearestOf(const GameObject& pObject);
    /// The canvas highest up the hierarchy of pObject (pObject included), or null.
    static Canvas* RootOf(const GameObject& pObject);
};

} // namespace engine
