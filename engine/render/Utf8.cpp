/*
 * Decodes one code point per call, with the caller's pAt as the only state between calls. The lead
 * byte sets the length and the second byte's range, then a loop gathers continuation bytes until
 * the sequence is complete or one does not fit. Each call moves pAt by at least one byte, so a
 * loop over a text ends.
 */
#include "engine/render/Utf8.h"

#include "engine/core/Contract.h"

#include <cstdint>

namespace engine
{

char32_t NextCodepoint(std::string_view pText, std::size_t& pAt)
{
    ENGINE_ASSERT(pAt < pText.size());
    const auto byteAt = [&](std::size_t pIndex) { return static_cast<std::uint8_t>(pText[pIndex]); };
    const std::uint8_t lead = byteAt(pAt);
    if (lead < 0x80)
    {
        ++pAt;
        return lead;
    }
    // The second byte's range carries the checks for overlong forms, surrogates and values past U+10FFFF.
    int length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
        value = lead & 0x1Fu;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        value = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        value = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    else
    {
        ++pAt;
        return kReplacementCharacter;
    }
    std::size_t used = 1;
    for (; used < static_cast<std::size_t>(length); ++used)
    {
        if (pAt + used >= pText.size())
        {
            break;
        }
        const std::uint8_t next = byteAt(pAt + used);
        if (next < low || next > high)
        {
            break;
        }
        value = (value << 6) | (next & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    // The byte that broke a sequence is not consumed: E2 82 41 moves pAt by 2 for one replacement
    // character, and the next call reads 41 as "A".
    pAt += used;
    return used == static_cast<std::size_t>(length) ? value : kReplacementCharacter;
}

} // namespace engine
