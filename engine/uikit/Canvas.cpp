/*
 * Converts between screen pixels and canvas units, and finds the canvas an object belongs to. A
 * canvas joins a per-type component list in Awake and leaves it in OnDestroy. CanvasSize divides
 * the screen by ScaleFactor, so both follow the current screen size without caching.
 */
#include "engine/uikit/Canvas.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/RectTransform.h"

#include <cmath>

namespace engine
{

void Canvas::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Enum("mRenderMode", mRenderMode, {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
    pVisitor.Field("mWorldCamera", mWorldCamera);
    pVisitor.Field("mSortingOrder", mSortingOrder);
    pVisitor.Field("mReferenceResolution", mReferenceResolution);
    pVisitor.Field("mMatchWidthOrHeight", mMatchWidthOrHeight);
}

void Canvas::Awake()
{
    ComponentList<Canvas>::Of(*this).Join(*this);
}

void Canvas::OnDestroy()
{
    ComponentList<Canvas>::Of(*this).Leave(*this);
}

float Canvas::ScaleFactor() const
{
    if (!IsScreenSpace())
    {
        return 1.0f;
    }
    const Vector2 screen = Engine::Get().ScreenSize();
    // Keeps zero or negative sizes out of the divisions and logarithms below; the fallback of 1
    // also gives CanvasSize a usable divisor.
    if (screen.x <= 0.0f || screen.y <= 0.0f || mReferenceResolution.x <= 0.0f ||
        mReferenceResolution.y <= 0.0f)
    {
        return 1.0f;
    }
    const float logWidth = std::log2(screen.x / mReferenceResolution.x);
    const float logHeight = std::log2(screen.y / mReferenceResolution.y);
    // Blending logarithms balances doubling against halving: a screen twice as wide and half as
    // high as the reference gives 1 and -1, so a match of 0.5 yields scale 1.
    return std::exp2(mathf::Lerp(logWidth, logHeight, mMatchWidthOrHeight));
}

Vector2 Canvas::CanvasSize() const
{
    if (IsScreenSpace())
    {
        return Engine::Get().ScreenSize() / ScaleFactor();
    }
    const auto* rect = GetComponent<RectTransform>();
    return rect == nullptr ? Vector2(0.0f) : rect->mSizeDelta;
}

Canvas* Canvas::NearestOf(const GameObject& pObject)
{
    for (const Transform* t = &pObject.GetTransform(); t != nullptr; t = t->Parent())
    {
        if (auto* canvas = t->GetGameObject().GetComponent<Canvas>())
        {
            return canvas;
        }
    }
    return nullptr;
}

Canvas* Canvas::RootOf(const GameObject& pObject)
{
    Canvas* found = nullptr;
    for (const Transform* t = &pObject.GetTransform(); t != nullptr; t = t->Parent())
    {
        if (auto* canvas = t->GetGameObject().GetComponent<Canvas>())
        {
            // Keeps climbing after a match, so the last one found is the topmost.
            found = canvas;
        }
    }
    return found;
}

} // namespace engine
