/*
 * Reads and writes little-endian values over one owned byte string. Each read asks Require for its
 * size first, then copies the bytes and advances the position. Require and the negative-length
 * checks record the first failure, and from then on Require refuses everything, so a caller may
 * chain reads and look at the failure once. Writes append at the end and leave the read position
 * alone.
 */
#include "storage/tables/DynamicPacket.h"

#include <algorithm>
#include <limits>

namespace game
{

namespace
{
constexpr std::size_t Int32Size = 4;
}

DynamicPacket::DynamicPacket(std::string_view pBytes, std::size_t pOrigin)
    : mMemStream(pBytes), mOrigin(pOrigin)
{
}

void DynamicPacket::FailAt(PacketFailure::Kind pKind, std::size_t pOffset, std::int64_t pNeeded)
{
    if (mFailure.has_value())
    {
        return;
    }
    // pOffset counts from the file start and comes from the caller, so it is clamped into the
    // stream to keep the subtraction from wrapping. With origin 4 and 20 bytes, offset 10 gives
    // position 6 and 14 bytes left.
    const std::size_t readPos = std::clamp(pOffset, mOrigin, mOrigin + mMemStream.size()) - mOrigin;
    PacketFailure failure;
    failure.mKind = pKind;
    failure.mOffset = pOffset;
    failure.mNeeded = pNeeded;
    failure.mLeft = mMemStream.size() - readPos;
    failure.mWhere = mWhere;
    mFailure = std::move(failure);
}

bool DynamicPacket::Require(std::size_t pCount)
{
    if (mFailure.has_value())
    {
        return false;
    }
    if (pCount > Remaining())
    {
        // A count beyond int64 cannot come from an int32 length, so the cast is exact.
        FailAt(PacketFailure::Kind::Truncated, Offset(), static_cast<std::int64_t>(pCount));
        return false;
    }
    return true;
}

// Needs Require(4) to have passed, since nothing is checked here. The lowest byte comes first: 2C
// 01 00 00 gives 0x012C, which is 300. Without the unsigned char cast a byte from 0x80 up could
// sign-extend over the higher bits.
std::int32_t DynamicPacket::TakeInt32()
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < Int32Size; ++i)
    {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(mMemStream[mReadPos + i])) << (8 * i);
    }
    mReadPos += Int32Size;
    // Two's complement reinterpretation; well defined since C++20.
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> DynamicPacket::PackReadInt32()
{
    if (!Require(Int32Size))
    {
        return std::nullopt;
    }
    return TakeInt32();
}

std::optional<std::string> DynamicPacket::PackReadString()
{
    const std::size_t lengthPos = mReadPos;
    const std::optional<std::int32_t> length = PackReadInt32();
    if (!length.has_value())
    {
        return std::nullopt;
    }
    if (*length < 0)
    {
        FailAt(PacketFailure::Kind::NegativeLength, mOrigin + lengthPos, *length);
        mReadPos = lengthPos;
        return std::nullopt;
    }
    // The length is already consumed here, so a text that does not fit is reported at its first
    // byte: with the length at file offset 8, the failure says 12. A negative length is reported
    // at 8. Both paths then rewind to the length.
    if (!Require(static_cast<std::size_t>(*length)))
    {
        mReadPos = lengthPos;
        return std::nullopt;
    }
    std::string text = mMemStream.substr(mReadPos, static_cast<std::size_t>(*length));
    mReadPos += text.size();
    return text;
}

std::optional<std::vector<std::uint8_t>> DynamicPacket::PackReadBytes(int pCount)
{
    if (mFailure.has_value())
    {
        return std::nullopt;
    }
    if (pCount < 0)
    {
        FailAt(PacketFailure::Kind::NegativeLength, Offset(), pCount);
        return std::nullopt;
    }
    const auto count = static_cast<std::size_t>(pCount);
    if (!Require(count))
    {
        return std::nullopt;
    }
    const auto* first = reinterpret_cast<const std::uint8_t*>(mMemStream.data() + mReadPos);
    std::vector<std::uint8_t> bytes(first, first + count);
    mReadPos += count;
    return bytes;
}

void DynamicPacket::PackWriteInt32(std::int32_t pValue)
{
    const auto value = static_cast<std::uint32_t>(pValue);
    for (std::size_t i = 0; i < Int32Size; ++i)
    {
        mMemStream.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

void DynamicPacket::PackWriteString(std::string_view pText)
{
    // Longer text has no encoding; the writer is for tools and tests, which never get near it.
    const std::size_t length = std::min<std::size_t>(pText.size(), std::numeric_limits<std::int32_t>::max());
    PackWriteInt32(static_cast<std::int32_t>(length));
    mMemStream.append(pText.substr(0, length));
}

void DynamicPacket::PackWriteBytes(std::string_view pBytes)
{
    mMemStream.append(pBytes);
}

} // namespace game
