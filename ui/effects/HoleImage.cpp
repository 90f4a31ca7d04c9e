/*
 * Finds the window to leave undrawn by walking up the ancestors to a usable Hole.
 */
#include "ui/effects/HoleImage.h"

#include "engine/core/GameObject.h"
#include "ui/effects/Hole.h"

namespace game
{

using namespace engine;

const Hole* HoleImage::FindHole() const
{
    // Starts at the parent, so a Hole on this same object is not considered.
    for (const Transform* t = GetGameObject().GetTransform().Parent(); t != nullptr; t = t->Parent())
    {
        const Hole* hole = t->GetGameObject().GetComponent<Hole>();
        if (hole != nullptr && hole->ScreenShape())
        {
            return hole;
        }
    }
    return nullptr;
}

std::optional<Rect> HoleImage::HoleRect() const
{
    const Hole* hole = FindHole();
    return hole != nullptr ? hole->ScreenShape() : std::nullopt;
}

} // namespace game
