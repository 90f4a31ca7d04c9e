#pragma once
/// RavloLogType: which services a GameAnalytics/Tenjin event goes to, as bit flags.

#include <string>

namespace game
{

/// Bit flags; a combined value sends to both services.
enum class RavloLogType : int
{
    GA = 1,
    Tenjin = 64,
};

/// Called to combine services; the result carries the bits of both.
constexpr RavloLogType operator|(RavloLogType pLeft, RavloLogType pRight)
{
    return static_cast<RavloLogType>(static_cast<int>(pLeft) | static_cast<int>(pRight));
}

/// Called to test bits; the result holds only the bits set in both.
constexpr int operator&(RavloLogType pLeft, RavloLogType pRight)
{
    return static_cast<int>(pLeft) & static_cast<int>(pRight);
}

/// Called to test one service; true when every bit of pFlag is set in pValue.
constexpr bool HasFlag(RavloLogType pValue, RavloLogType pFlag)
{
    return (pValue & pFlag) == static_cast<int>(pFlag);
}

/// Called for log texts; "GA", "Tenjin", or the decimal number for any other value.
std::string RavloLogTypeName(RavloLogType pValue);

} // namespace game
