// UTF-8 decoding for layout: valid text as it is, every malformed part as U+FFFD, never past the end.

#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace
{

// Decodes byte strings one code point at a time and compares the results with what UTF-8 allows.
// The helper lets NextCodepoint advance a position and checks after each call that it moved
// forward and stayed within the view. The table of cases, the short heap blocks and the sweep over
// byte pairs all go through it, so they get those two checks besides their own.
std::vector<char32_t> Decode(std::string_view pText)
{
    std::vector<char32_t> codepoints;
    for (std::size_t at = 0; at < pText.size();)
    {
        const std::size_t before = at;
        codepoints.push_back(NextCodepoint(pText, at));
        // Progress is what ends the loop. EXPECT is used because the ASSERT forms need a function
        // returning void.
        EXPECT_GT(at, before);
        EXPECT_LE(at, pText.size());
    }
    return codepoints;
}

constexpr char32_t kBad = kReplacementCharacter;

struct Case
{
    const char* mName;
    // A std::string carries its length, so the case with an embedded nul is not cut short.
    std::string mBytes;
    std::vector<char32_t> mExpected;
};

TEST(Utf8Test, DecodesValidTextAndReplacesEachMalformedPartOnce)
{
    // A valid but unfinished prefix gives one replacement: E4 BD is a single kBad. Where the
    // second byte is not allowed after the lead, the bytes fail separately: E0 80 80 gives three.
    // One literal is split before "A" because A is a hex digit and would join the escape.
    const std::vector<Case> cases = {
        {"ascii", "Hi!", {U'H', U'i', U'!'}},
        {"embedded nul", std::string("a\0b", 3), {U'a', 0, U'b'}},
        {"two bytes", "\xC3\xA9", {U'\u00E9'}},
        {"three bytes", "\xE4\xBD\xA0\xE5\xA5\xBD", {U'\u4F60', U'\u597D'}},
        {"four bytes", "\xF0\x9F\x98\x80", {U'\U0001F600'}},
        {"largest", "\xF4\x8F\xBF\xBF", {U'\U0010FFFF'}},
        {"lone continuation", "\x80", {kBad}},
        {"cut at the end", "A\xE4\xBD", {U'A', kBad}},
        {"cut before ascii",
         "\xE4\xBD"
         "A",
         {kBad, U'A'}},
        {"cut before a lead", "\xE4\xE5\xA5\xBD", {kBad, U'\u597D'}},
        {"overlong two", "\xC0\x80", {kBad, kBad}},
        {"overlong three", "\xE0\x80\x80", {kBad, kBad, kBad}},
        {"overlong four", "\xF0\x80\x80\x80", {kBad, kBad, kBad, kBad}},
        {"surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
        {"no such lead", "\xF5\xFF\xFE", {kBad, kBad, kBad}},
        {"lead then lead", "\xC3\xC3\xA9", {kBad, U'\u00E9'}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Decode(c.mBytes), c.mExpected) << c.mName;
    }
}

TEST(Utf8Test, NeverReadsPastTheEndOfTheView)
{
    // A heap block exactly as long as the text: the sanitizer build reports any read past it.
    const char bytes[] = {'\xF0', '\x9F', '\x98'};
    // Lengths 1 to 3 are all unfinished prefixes of a four-byte character, so each gives exactly
    // one replacement.
    for (std::size_t length = 1; length <= sizeof bytes; ++length)
    {
        auto block = std::make_unique<char[]>(length);
        std::memcpy(block.get(), bytes, length);
        EXPECT_EQ(Decode(std::string_view(block.get(), length)), std::vector<char32_t>{kBad}) << length;
    }
}

TEST(Utf8Test, EveryPairOfBytesDecodesToTheEnd)
{
    for (int first = 0; first < 256; ++first)
    {
        for (int second = 0; second < 256; ++second)
        {
            const std::string text{static_cast<char>(first), static_cast<char>(second)};
            const std::vector<char32_t> codepoints = Decode(text);
            ASSERT_GE(codepoints.size(), 1u);
            // Two bytes give one code point when they form a character or an unfinished prefix,
            // otherwise two.
            ASSERT_LE(codepoints.size(), 2u);
            for (char32_t codepoint : codepoints)
            {
                // Surrogates and values above U+10FFFF must not come out; the replacement
                // character itself passes.
                ASSERT_TRUE(codepoint <= 0x10FFFF && (codepoint < 0xD800 || codepoint > 0xDFFF));
            }
        }
    }
}

} // namespace
