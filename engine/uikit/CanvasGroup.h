#pragma once
/// CanvasGroup: alpha and input switches for a whole UI subtree. Enabled groups on an object and its
/// ancestors combine: alphas multiply, and any group that says no to interaction or raycasts wins.

#include "engine/core/Component.h"

namespace engine
{

class FieldVisitor;
class GameObject;

class CanvasGroup : public Component
{
    ENGINE_COMPONENT(CanvasGroup)
public:
    /// Opacity applied to everything below, multiplied with the groups above.
    float mAlpha = 1.0f;
    /// Whether buttons below react to clicks.
    bool mInteractable = true;
    /// Whether graphics below take part in pointer hit tests.
    bool mBlocksRaycasts = true;

    /// Called by prefab loading and cloning; lists the fields above.
    void Visit(FieldVisitor& pVisitor) override;

    /// This group's alpha times the alpha of every enabled group above it.
    float EffectiveAlpha() const;

    /// Product of the alphas of the enabled groups on pObject and its ancestors (1 without any).
    static float AlphaAt(const GameObject& pObject);
    /// False when an enabled group on pObject or an ancestor is not interactable.
    static bool InteractableAt(const GameObject& pObject);
    /// False when an enabled group on pObject or an ancestor does not block raycasts.
    static bool BlocksRaycastsAt(const GameObject& pObject);
};

} // namespace engine
