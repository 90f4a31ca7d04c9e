#pragma once
/// HoleImage: an image under a Hole, drawn only outside the hole's shape (a veil with a window in it).

#include "engine/uikit/Image.h"

#include <optional>

namespace game
{

class Hole;

class HoleImage : public engine::Image
{
    ENGINE_COMPONENT(HoleImage)
public:
    /// Called when the image is drawn: the shape of the nearest Hole above this object; none (the image
    /// is drawn whole) without one.
    std::optional<engine::Rect> HoleRect() const override;

    /// The nearest active and enabled Hole on an ancestor of this object, or null.
    const Hole* FindHole() const;
};

} // namespace game
