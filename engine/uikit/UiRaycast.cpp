/*
 * Walks the current list of graphics, drops those that fail the state, canvas, rect, group or
 * filter tests, and sorts the rest topmost first. Each survivor carries its sort keys in a
 * Candidate until the order is settled; only the hits are returned.
 */
#include "engine/uikit/UiRaycast.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/RaycastFilter.h"
#include "engine/uikit/RectTransform.h"

#include <algorithm>

namespace engine
{

namespace
{
struct Candidate
{
    UiHit mHit;
    int mSortingOrder = 0;
    std::vector<int> mOrder; // scene, then sibling indices from the root down
};

// Climbs from the object to its root, adds the scene's rank last, then reverses, so the scene is
// compared first. The child at index 2 of the active scene's root at index 1 gives {0, 1, 2}.
std::vector<int> HierarchyOrder(const GameObject& pObject)
{
    std::vector<int> path;
    for (const Transform* t = &pObject.GetTransform(); t != nullptr; t = t->Parent())
    {
        path.push_back(t->GetSiblingIndex());
    }
    Engine& engine = Engine::Get();
    const Scene* scene = &pObject.GetScene();
    // With the descending sort, the persistent scene (1) comes before the active one (0) when
    // sorting orders tie.
    path.push_back(scene == &engine.ActiveScene() ? 0 : (scene == &engine.PersistentScene() ? 1 : 2));
    std::reverse(path.begin(), path.end());
    return path;
}

/// Whether every enabled filter on pObject and its ancestors lets a hit at pScreenPoint through.
bool FiltersPass(const GameObject& pObject, Vector2 pScreenPoint)
{
    for (const Transform* t = &pObject.GetTransform(); t != nullptr; t = t->Parent())
    {
        for (const Component* component : t->GetGameObject().AllComponents())
        {
            const auto* filter = dynamic_cast<const IRaycastFilter*>(component);
            if (filter != nullptr && component->Enabled() && !filter->IsRaycastLocationValid(pScreenPoint))
            {
                return false;
            }
        }
    }
    return true;
}
} // namespace

std::vector<UiHit> UiRaycast::RaycastAll(Vector2 pScreenPoint)
{
    std::vector<Candidate> candidates;
    for (Graphic* graphic : ComponentList<Graphic>::Current().Items())
    {
        if (graphic->IsDestroyPending() || !graphic->GetGameObject().ActiveInHierarchy() ||
            !graphic->Enabled() || !graphic->mRaycastTarget)
        {
            continue;
        }
        GameObject& object = graphic->GetGameObject();
        const Canvas* root = Canvas::RootOf(object);
        const Canvas* nearest = Canvas::NearestOf(object);
        // The root canvas decides whether this is screen space, while the nearest one supplies the
        // sorting order; both must be enabled.
        if (root == nullptr || !root->IsScreenSpace() || !root->Enabled() || !nearest->Enabled())
        {
            continue;
        }
        const RectTransform* rect = graphic->GetRectTransform();
        // The rect test comes first, so the walks up the ancestors run only for graphics under the
        // point.
        if (rect == nullptr || !rect->ScreenRect().Contains(pScreenPoint) ||
            !CanvasGroup::BlocksRaycastsAt(object) || !FiltersPass(object, pScreenPoint))
        {
            continue;
        }
        candidates.push_back({{&object, graphic}, nearest->mSortingOrder, HierarchyOrder(object)});
    }
    // Graphics on the same object have equal keys; the stable sort keeps them in list order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& pA, const Candidate& pB)
                     {
                         if (pA.mSortingOrder != pB.mSortingOrder)
                         {
                             return pA.mSortingOrder > pB.mSortingOrder;
                         }
                         // Vectors compare element by element and a longer path beats its own
                         // prefix: child {0, 1, 2} precedes its parent {0, 1} and its earlier
                         // sibling {0, 1, 0}.
                         return pA.mOrder > pB.mOrder;
                     });
    std::vector<UiHit> hits;
    hits.reserve(candidates.size());
    for (const Candidate& c : candidates)
    {
        hits.push_back(c.mHit);
    }
    return hits;
}

} // namespace engine
