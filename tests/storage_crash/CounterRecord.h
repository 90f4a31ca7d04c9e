#pragma once
// The record the storage crash test writes and checks: its padding and check value both derive from the
// counter, so a torn or mixed record cannot pass the check.

#include <fmt/format.h>

#include <cstdint>
#include <string>

namespace crashtest
{

/// A few hundred bytes to a few KB of text that depend on pN.
inline std::string Pad(long pN)
{
    const std::size_t length = 200 + static_cast<std::size_t>((pN * 7919) % 3000);
    std::string pad(length, ' ');
    std::uint64_t state = static_cast<std::uint64_t>(pN) * 0x9E3779B97F4A7C15ULL + 1;
    for (char& c : pad)
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        c = static_cast<char>('a' + state % 26);
    }
    return pad;
}

/// FNV-1a of "n:pad" in hex.
inline std::string Check(long pN, const std::string& pPad)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : fmt::format("{}:{}", pN, pPad))
    {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    return fmt::format("{:016x}", hash);
}

} // namespace crashtest
