#include "storage/SpriteSize.h"

#include "engine/core/Engine.h"

#include <array>
#include <cstdint>
#include <string>

namespace game
{

namespace
{
/// The PNG signature, then the first chunk, which the format requires to be IHDR (length 13).
constexpr std::array<unsigned char, 16> kPngStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
/// Width and height follow, 4 bytes each, most significant first.
constexpr std::size_t kHeaderSize = kPngStart.size() + 8;

std::uint32_t BigEndian32(const std::string& pBytes, std::size_t pAt)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        value = (value << 8) | static_cast<unsigned char>(pBytes[pAt + i]);
    }
    return value;
}
} // namespace

std::optional<engine::Vector2> SpritePixelSize(std::string_view pSprite)
{
    if (pSprite.empty())
    {
        return std::nullopt;
    }
    const std::optional<std::string> bytes =
        engine::Engine::Get().GetFiles().ReadText("Resources/" + std::string(pSprite) + ".png");
    if (!bytes || bytes->size() < kHeaderSize)
    {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kPngStart.size(); ++i)
    {
        if (static_cast<unsigned char>((*bytes)[i]) != kPngStart[i])
        {
            return std::nullopt;
        }
    }
    const std::uint32_t width = BigEndian32(*bytes, kPngStart.size());
    const std::uint32_t height = BigEndian32(*bytes, kPngStart.size() + 4);
    // The format allows 1 .. 2^31-1 in each direction.
    constexpr std::uint32_t kMaxSide = 0x7fffffffu;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
    {
        return std::nullopt;
    }
    return engine::Vector2(static_cast<float>(width), static_cast<float>(height));
}

} // namespace game
