/*
 * Pins down the byte format of DynamicPacket and how it fails. Integers take four bytes, lowest
 * first; strings are such an integer as length followed by that many bytes; raw bytes carry no
 * length. The tests read hand-written bytes first, then feed the writer's output to a reader, then
 * try broken input. A failed read returns an empty optional and leaves the position alone, and the
 * first failure stays recorded and blocks later reads.
 */
#include "storage/tables/DynamicPacket.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace game;
using namespace std::string_literals;

namespace
{

// Taking unsigned char lets values such as 0xFF be listed without a narrowing error.
std::string Bytes(std::initializer_list<unsigned char> pBytes)
{
    return std::string(pBytes.begin(), pBytes.end());
}

TEST(TableDynamicPacket, ReadsLittleEndianInt32)
{
    struct Case
    {
        std::string mBytes;
        std::int32_t mValue;
    };
    // The lowest byte comes first, so 78 56 34 12 reads as 0x12345678, and 00 00 00 80 sets only
    // the sign bit and gives INT_MIN.
    const Case cases[] = {
        {Bytes({0x78, 0x56, 0x34, 0x12}), 0x12345678}, {Bytes({0xFF, 0xFF, 0xFF, 0xFF}), -1},
        {Bytes({0x00, 0x00, 0x00, 0x80}), INT_MIN},    {Bytes({0xFF, 0xFF, 0xFF, 0x7F}), INT_MAX},
        {Bytes({0x02, 0x00, 0x00, 0x00}), 2},
    };
    for (const Case& c : cases)
    {
        DynamicPacket packet(c.mBytes);
        EXPECT_EQ(packet.PackReadInt32(), c.mValue);
        EXPECT_EQ(packet.Remaining(), 0u);
        EXPECT_FALSE(packet.Failed());
    }
}

TEST(TableDynamicPacket, ReadsStringsAsLengthAndBytes)
{
    // "ab", "", then a string holding a NUL and UTF-8.
    const std::string bytes = Bytes({2, 0, 0, 0}) + "ab" + Bytes({0, 0, 0, 0}) + Bytes({5, 0, 0, 0}) +
                              "\0\xC3\xBC"
                              "yz"s;
    DynamicPacket packet(bytes);
    EXPECT_EQ(packet.PackReadString(), "ab");
    EXPECT_EQ(packet.PackReadString(), "");
    // The stored length 5 counts bytes, not characters: the NUL, two bytes for one UTF-8
    // character, y and z. The s suffix keeps the leading NUL, where a plain C string would end.
    EXPECT_EQ(packet.PackReadString(), "\0\xC3\xBCyz"s);
    EXPECT_EQ(packet.Remaining(), 0u);
    EXPECT_FALSE(packet.Failed());
}

TEST(TableDynamicPacket, WriterProducesWhatTheReaderReads)
{
    DynamicPacket writer;
    writer.PackWriteInt32(-123456);
    writer.PackWriteString("");
    writer.PackWriteString("t\xC3\xBCrn\0x"s);
    writer.PackWriteBytes("\x01\x02"s);
    // The integer takes 4, the empty string only its length of 4, the second string 4 plus 7
    // bytes, and the raw bytes 2, which makes 21.
    EXPECT_EQ(writer.Bytes().size(), 4u + 4u + 4u + 7u + 2u);

    DynamicPacket reader(writer.Bytes());
    EXPECT_EQ(reader.PackReadInt32(), -123456);
    EXPECT_EQ(reader.PackReadString(), "");
    EXPECT_EQ(reader.PackReadString(), "t\xC3\xBCrn\0x"s);
    // Nothing in the stream says how many raw bytes follow, so the reader has to ask for the same
    // 2 that were written.
    EXPECT_EQ(reader.PackReadBytes(2), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(TableDynamicPacket, FailedReadsReportOffsetsAndNeverMove)
{
    struct Case
    {
        const char* mName;
        std::string mBytes;
        // Lambdas without captures convert to this plain pointer, which lets one table mix reads
        // with different result types.
        bool (*mRead)(DynamicPacket&);
        PacketFailure::Kind mKind;
        std::size_t mOffset; // in file offsets: the packet starts at file offset 10
        // Signed and 64 bits wide, so it can hold a negative length as read, such as -2, as well
        // as INT_MAX.
        std::int64_t mNeeded;
        std::size_t mLeft;
    };
    const auto readInt = [](DynamicPacket& pPacket) { return pPacket.PackReadInt32().has_value(); };
    const auto readString = [](DynamicPacket& pPacket) { return pPacket.PackReadString().has_value(); };
    const auto readThree = [](DynamicPacket& pPacket) { return pPacket.PackReadBytes(3).has_value(); };
    const auto readMinusOne = [](DynamicPacket& pPacket) { return pPacket.PackReadBytes(-1).has_value(); };
    // Offset and bytes left belong to the field that failed. In "string bytes cut" the length at
    // 10 reads well, so the failure is at 14 with 5 needed and 3 left. In "negative string" the
    // length itself is at fault, so the offset stays 10 and all 7 bytes are left.
    const Case cases[] = {
        {"int32 of 3 bytes", Bytes({1, 2, 3}), readInt, PacketFailure::Kind::Truncated, 10, 4, 3},
        {"empty int32", "", readInt, PacketFailure::Kind::Truncated, 10, 4, 0},
        {"string length cut", Bytes({1, 0}), readString, PacketFailure::Kind::Truncated, 10, 4, 2},
        {"string bytes cut", Bytes({5, 0, 0, 0}) + "abc", readString, PacketFailure::Kind::Truncated, 14, 5,
         3},
        {"huge string", Bytes({0xFF, 0xFF, 0xFF, 0x7F}) + "abc", readString, PacketFailure::Kind::Truncated,
         14, INT_MAX, 3},
        {"negative string", Bytes({0xFE, 0xFF, 0xFF, 0xFF}) + "abc", readString,
         PacketFailure::Kind::NegativeLength, 10, -2, 7},
        {"bytes cut", "ab", readThree, PacketFailure::Kind::Truncated, 10, 3, 2},
        {"negative bytes", "ab", readMinusOne, PacketFailure::Kind::NegativeLength, 10, -1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        DynamicPacket packet(c.mBytes, 10);
        packet.SetWhere("the field");
        EXPECT_FALSE(c.mRead(packet));
        ASSERT_TRUE(packet.Failure().has_value());
        EXPECT_EQ(packet.Failure()->mKind, c.mKind);
        EXPECT_EQ(packet.Failure()->mOffset, c.mOffset);
        EXPECT_EQ(packet.Failure()->mNeeded, c.mNeeded);
        EXPECT_EQ(packet.Failure()->mLeft, c.mLeft);
        EXPECT_EQ(packet.Failure()->mWhere, "the field");
        // Even when the length of a string was read before its bytes ran out, the position is back
        // at the start of the string.
        EXPECT_EQ(packet.Offset(), 10u);
        EXPECT_EQ(packet.Remaining(), c.mBytes.size());
    }
}

TEST(TableDynamicPacket, KeepsTheFirstFailureAndFailsEveryLaterRead)
{
    // The first length is -1. The position stays at 0 with all 12 bytes ahead, enough for an int32
    // or a single byte, so the later reads fail only because the packet has already failed.
    DynamicPacket packet(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0, 9, 0, 0, 0}));
    packet.SetWhere("first");
    EXPECT_FALSE(packet.PackReadString().has_value());
    packet.SetWhere("second");
    EXPECT_FALSE(packet.PackReadInt32().has_value());
    EXPECT_FALSE(packet.PackReadBytes(1).has_value());
    // A failure reported from outside must not replace the recorded one either; its different kind
    // would show if it did.
    packet.FailAt(PacketFailure::Kind::Truncated, 8, 100);
    ASSERT_TRUE(packet.Failure().has_value());
    EXPECT_EQ(packet.Failure()->mWhere, "first");
    EXPECT_EQ(packet.Failure()->mKind, PacketFailure::Kind::NegativeLength);
}

} // namespace
