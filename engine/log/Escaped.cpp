/*
 * Copies printable ASCII and well-formed UTF-8 through and turns the remaining bytes into visible
 * escapes. The loop in Escaped classifies the byte at i: short escapes come first, then
 * SequenceLength decides whether a byte from 0x80 up begins a sequence that can be copied whole.
 * Every path advances i by at least one, so malformed input cannot stall the loop.
 */
#include "engine/log/Debug.h"

namespace engine
{

namespace
{
constexpr char kHex[] = "0123456789ABCDEF";

void AppendByte(std::string& pOut, unsigned char pByte)
{
    pOut += "\\x";
    // The byte is unsigned, so both indexes stay within 0..15: 0x9F gives \x9F.
    pOut += kHex[pByte >> 4];
    pOut += kHex[pByte & 0xF];
}

bool IsContinuation(unsigned char pByte)
{
    return (pByte & 0xC0) == 0x80;
}

/// Length of the well-formed UTF-8 sequence starting at pText[pAt], or 0 when it is not one.
std::size_t SequenceLength(std::string_view pText, std::size_t pAt)
{
    // Reading past the end yields 0, which is no continuation byte, so a sequence cut off by the
    // end of the text fails the checks below without a length test of its own.
    const auto byte = [&](std::size_t pOffset)
    { return pAt + pOffset < pText.size() ? static_cast<unsigned char>(pText[pAt + pOffset]) : 0u; };
    const unsigned char lead = byte(0);
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        return IsContinuation(byte(1)) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF)
    {
        // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
        const unsigned char second = byte(1);
        const bool ok = IsContinuation(second) && IsContinuation(byte(2)) &&
                        !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second >= 0xA0);
        return ok ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4)
    {
        // No overlong forms (F0 80..8F) and nothing past U+10FFFF (F4 90..).
        const unsigned char second = byte(1);
        const bool ok = IsContinuation(second) && IsContinuation(byte(2)) && IsContinuation(byte(3)) &&
                        !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second >= 0x90);
        return ok ? 4 : 0;
    }
    return 0;
}
} // namespace

std::string Debug::Escaped(std::string_view pText)
{
    std::string out;
    out.reserve(pText.size());
    std::size_t i = 0;
    while (i < pText.size())
    {
        const auto c = static_cast<unsigned char>(pText[i]);
        // Backslashes and quotes are in this range and pass unchanged.
        if (c >= 0x20 && c < 0x7F)
        {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        switch (c)
        {
        case '\0':
            out += "\\0";
            ++i;
            continue;
        case '\t':
            out += "\\t";
            ++i;
            continue;
        case '\n':
            out += "\\n";
            ++i;
            continue;
        case '\r':
            out += "\\r";
            ++i;
            continue;
        default:
            break;
        }
        // Below 0x80 only control characters and 0x7F are left here; 0x1B becomes \x1B.
        const std::size_t length = c < 0x80 ? 0 : SequenceLength(pText, i);
        if (length == 0)
        {
            // Only the lead is consumed, so reading resumes at the very next byte: E2 82 41 gives
            // \xE2\x82A, and the valid A survives.
            AppendByte(out, c);
            ++i;
        }
        else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(pText[i + 1]) < 0xA0)
        {
            // U+0080..U+009F are control characters too (U+0085 ends a line in some viewers).
            out += "\\u00";
            out += kHex[static_cast<unsigned char>(pText[i + 1]) >> 4];
            out += kHex[static_cast<unsigned char>(pText[i + 1]) & 0xF];
            i += 2;
        }
        else
        {
            out.append(pText.substr(i, length));
            i += length;
        }
    }
    return out;
}

} // namespace engine
