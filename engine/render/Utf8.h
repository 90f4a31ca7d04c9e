#pragma once
/// UTF-8 decoding for text layout, safe on any bytes: malformed input never stops the text or reads past
/// its end, it shows as replacement characters.

#include <cstddef>
#include <string_view>

namespace engine
{

/// Shown for every malformed part of a text.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

/// Decodes the code point starting at byte pAt of pText (pAt < pText.size()) and moves pAt past it. An
/// invalid lead byte, a cut or broken sequence, an overlong form, a surrogate or a value above U+10FFFF
/// gives kReplacementCharacter for its longest valid-looking start, and decoding resumes after it.
char32_t NextCodepoint(std::string_view pText, std::size_t& pAt);

} // namespace engine
