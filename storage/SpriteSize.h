#pragma once
/// The natural size of a sprite: the size of the texture the engine draws for its resource path, whatever
/// made that texture (the sprite library draws every UI sprite by code; there is no art on disk). One
/// texel is one canvas unit.

#include "engine/math/Math.h"

#include <optional>
#include <string_view>

namespace game
{

/// The width and height in texels of sprite pSprite (a resource path such as "UIs/Logo_zh"), both at least
/// 1; nothing for an empty path or a sprite without a texture. Needs a current engine.
std::optional<engine::Vector2> SpritePixelSize(std::string_view pSprite);

} // namespace game
