/*
 * Combines the groups on an object and its ancestors into one alpha or one yes/no answer. The
 * three static queries share ForEachGroup and start from the neutral value, so an object without
 * groups is opaque, interactable and blocks raycasts. Results are worked out anew on each call, so
 * a changed flag or parent counts at once.
 */
#include "engine/uikit/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/resources/FieldVisitor.h"

namespace engine
{

namespace
{
/// Calls pVisit for every enabled group on pObject and its ancestors, nearest first.
template <class F> void ForEachGroup(const GameObject& pObject, F&& pVisit)
{
    // The walk starts at the object itself and goes on to the root; a disabled group is skipped
    // but does not end it.
    for (const Transform* t = &pObject.GetTransform(); t != nullptr; t = t->Parent())
    {
        for (const CanvasGroup* group : t->GetGameObject().GetComponents<CanvasGroup>())
        {
            if (group->Enabled())
            {
                pVisit(*group);
            }
        }
    }
}
} // namespace

void CanvasGroup::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mAlpha", mAlpha);
    pVisitor.Field("mInteractable", mInteractable);
    pVisitor.Field("mBlocksRaycasts", mBlocksRaycasts);
}

float CanvasGroup::EffectiveAlpha() const
{
    // The group's own alpha counts whether or not it is enabled.
    float alpha = mAlpha;
    if (const Transform* parent = GetTransform().Parent())
    {
        // Starting at the parent keeps this group from being counted twice. With 0.5 here, 0.5
        // above and an enabled sibling group of 0.8, the result is 0.2.
        alpha *= AlphaAt(parent->GetGameObject());
    }
    // Sibling groups on the same object also count.
    for (const CanvasGroup* group : GetGameObject().GetComponents<CanvasGroup>())
    {
        if (group != this && group->Enabled())
        {
            alpha *= group->mAlpha;
        }
    }
    return alpha;
}

float CanvasGroup::AlphaAt(const GameObject& pObject)
{
    float alpha = 1.0f;
    ForEachGroup(pObject, [&](const CanvasGroup& pGroup) { alpha *= pGroup.mAlpha; });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& pObject)
{
    bool interactable = true;
    ForEachGroup(pObject,
                 [&](const CanvasGroup& pGroup) { interactable = interactable && pGroup.mInteractable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& pObject)
{
    bool blocks = true;
    ForEachGroup(pObject, [&](const CanvasGroup& pGroup) { blocks = blocks && pGroup.mBlocksRaycasts; });
    return blocks;
}

} // namespace engine
