#pragma once
/// The natural size of a sprite. The engine's Image names its sprite by resource path only, so the size is
/// read from the header of the sprite's image file, "Resources/<sprite path>.png", through the engine's
/// file system: one sprite pixel is one canvas unit.

#include "engine/math/Math.h"

#include <optional>
#include <string_view>

namespace game
{

/// The width and height in pixels of sprite pSprite (a resource path such as "UIs/Logo_zh"), both at least
/// 1; nothing when its file is missing or does not start with a PNG header. Needs a current engine.
std::optional<engine::Vector2> SpritePixelSize(std::string_view pSprite);

} // namespace game
