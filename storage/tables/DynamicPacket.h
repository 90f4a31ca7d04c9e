#pragma once
/// Little-endian reader (and writer) over an in-memory byte stream, used by the designer-table loader.
/// Every read checks its size against the bytes that remain before it allocates or moves; the first
/// failed read is kept and every later read fails too, so a table can stop at its first bad field.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// Why a read stopped, in offsets of the file the packet was cut from.
struct PacketFailure
{
    /// A field ran past the end, or a length or count was negative.
    enum class Kind
    {
        Truncated,
        NegativeLength,
    };
    /// What went wrong.
    Kind mKind = Kind::Truncated;
    /// File offset of the field that could not be read.
    std::size_t mOffset = 0;
    /// Bytes the field asked for (the negative length itself for NegativeLength).
    std::int64_t mNeeded = 0;
    /// Bytes left at mOffset.
    std::size_t mLeft = 0;
    /// Which field was being read ("row 3"), set by the table that was reading; may be empty.
    std::string mWhere;
};

/// The byte stream of one table file with its read position; reads never go past its end.
class DynamicPacket
{
public:
    /// Copies pBytes into the stream and rewinds to its start; pOrigin is the file offset of pBytes[0]
    /// and only shapes the offsets that failures report.
    explicit DynamicPacket(std::string_view pBytes, std::size_t pOrigin = 0);
    /// An empty stream to write into (tests and tools build table files this way).
    DynamicPacket() = default;

    /// Next 4 bytes as a little-endian int32, or nothing (and a Truncated failure) when fewer remain.
    std::optional<std::int32_t> PackReadInt32();
    /// An int32 byte length L, then L bytes of UTF-8 (L = 0 is ""), or nothing when L is negative or
    /// more than what remains. A failed read leaves the position where it was.
    std::optional<std::string> PackReadString();
    /// The next pCount bytes, or nothing when pCount is negative or more than what remains.
    std::optional<std::vector<std::uint8_t>> PackReadBytes(int pCount);

    /// Appends pValue as 4 little-endian bytes at the end of the stream.
    void PackWriteInt32(std::int32_t pValue);
    /// Appends pText in the string encoding PackReadString reads.
    void PackWriteString(std::string_view pText);
    /// Appends raw bytes.
    void PackWriteBytes(std::string_view pBytes);

    /// Bytes not read yet.
    std::size_t Remaining() const { return mMemStream.size() - mReadPos; }
    /// File offset of the next byte to read.
    std::size_t Offset() const { return mOrigin + mReadPos; }
    /// Whether some read has failed; once true, every read fails.
    bool Failed() const { return mFailure.has_value(); }
    /// The first failed read, or nothing.
    const std::optional<PacketFailure>& Failure() const { return mFailure; }
    /// Names the field about to be read ("row 3 of the terrain table"); later failures carry the name.
    void SetWhere(std::string pWhere) { mWhere = std::move(pWhere); }
    /// Records a failure found by the caller (a count no file could hold) at file offset pOffset,
    /// unless a read failed already; every later read fails.
    void FailAt(PacketFailure::Kind pKind, std::size_t pOffset, std::int64_t pNeeded);
    /// The whole stream, read or not.
    const std::string& Bytes() const { return mMemStream; }

private:
    /// Whether pCount more bytes can be read; records a Truncated failure when they cannot.
    bool Require(std::size_t pCount);
    std::int32_t TakeInt32();

    std::string mMemStream;
    std::size_t mReadPos = 0; // the reader's position; the writer always appends
    std::size_t mOrigin = 0;
    std::string mWhere;
    std::optional<PacketFailure> mFailure;
};

} // namespace game
