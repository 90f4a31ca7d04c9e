#pragma once
/// The built-in bitmap font's characters: ASCII letters, digits and punctuation, and the multiplication
/// sign, each a cell of kFallbackColumns x kFallbackRows dots. Row 0 is the top; the first
/// kFallbackRowsAboveBaseline rows stand on the baseline (capitals fill them all, small letters the lower
/// five), the rest hang below it (g, j, p, q, y, the comma).

#include <string_view>

namespace engine
{

inline constexpr int kFallbackColumns = 5;
inline constexpr int kFallbackRows = 9;
inline constexpr int kFallbackRowsAboveBaseline = 7;

/// pCodepoint's cells row by row, '#' inked and '.' blank (kFallbackColumns x kFallbackRows characters);
/// empty when the font has no such character.
std::string_view FallbackGlyphCells(char32_t pCodepoint);
/// The hollow box drawn for every character the font lacks, in the same form.
std::string_view FallbackMissingGlyphCells();

} // namespace engine
