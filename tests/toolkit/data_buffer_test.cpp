/*
 * Checks a growing byte buffer that appends typed values at its end and hands them back from a
 * separate read position. The bytes carry no type marks, so values must be read in the order they
 * were stored. A record with one value of each kind is sent through whole and then cut short at
 * each length, with seeded random contents. The remaining tests fix the edge rules: growth, string
 * endings, refused counts, short reads, and copying between buffers.
 */
#include "toolkit/data_buffer.h"

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Copies all that was written, wherever the read position stands, and leaves out spare capacity.
// Pointers do not convert to bytes, so the braces select the constructor that takes a range.
std::vector<std::uint8_t> Bytes(const DataBuffer& buffer) {
    return {buffer.GetData(), buffer.GetData() + buffer.GetSize()};
}

// One value of every kind, as a writer would lay out a record.
struct Record {
    std::uint8_t byte = 0;
    char character = 0;
    bool flag = false;
    std::int16_t shortValue = 0;
    std::uint16_t ushortValue = 0;
    std::int32_t longValue = 0;
    std::uint32_t ulongValue = 0;
    std::int64_t long64Value = 0;
    float floatValue = 0;
    double doubleValue = 0;
    std::string name;
    std::string line;  // read back with its newline

    // Compares each member exactly, floats included, since storing and reading should not change a
    // bit. A new member joins the comparison by itself but must be added by hand to Store, Get and
    // RandomRecord.
    bool operator==(const Record&) const = default;

    void Store(DataBuffer& out) const {
        out.StoreByte(byte);
        out.StoreChar(character);
        out.StoreBool(flag);
        out.StoreShort(shortValue);
        out.StoreUShort(ushortValue);
        out.StoreLong(longValue);
        out.StoreULong(ulongValue);
        out.StoreLong64(long64Value);
        out.StoreFloat(floatValue);
        out.StoreDouble(doubleValue);
        out.StoreString(name);
        // The line has to end in a newline of its own. An empty one would be read back as a lone
        // newline and compare unequal.
        out.StoreStringLine(line.substr(0, line.size() - 1));  // the newline ends the line
    }
    // False at the first value that is not all there.
    bool Get(DataBuffer& in) {
        // The && chain reads in the order of Store and stops at the first failure, so later
        // members keep their defaults. Both strings use the same call: the name ends at its NUL,
        // the line at its newline.
        return in.GetByte(byte) && in.GetChar(character) && in.GetBool(flag) && in.GetShort(shortValue) &&
               in.GetUShort(ushortValue) && in.GetLong(longValue) && in.GetULong(ulongValue) &&
               in.GetLong64(long64Value) && in.GetFloat(floatValue) && in.GetDouble(doubleValue) &&
               in.GetString(name) && in.GetString(line);
    }
};

Record RandomRecord(std::mt19937& random) {
    // Both bounds are included. Drawing as long long lets one helper serve each width, and the
    // standard distribution does not accept 8-bit types anyway.
    auto any = [&](auto lo, auto hi) { return std::uniform_int_distribution<long long>(lo, hi)(random); };
    Record r;
    r.byte = static_cast<std::uint8_t>(any(0, 255));
    // Staying within 1 to 127 gives the same value whether char is signed or not.
    r.character = static_cast<char>(any(1, 127));
    r.flag = any(0, 1) == 1;
    r.shortValue = static_cast<std::int16_t>(any(-32768, 32767));
    r.ushortValue = static_cast<std::uint16_t>(any(0, 65535));
    r.longValue = static_cast<std::int32_t>(
        any(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    r.ulongValue = static_cast<std::uint32_t>(any(0, std::numeric_limits<std::uint32_t>::max()));
    r.long64Value = any(std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
    r.floatValue = std::uniform_real_distribution<float>(-1e6f, 1e6f)(random);
    r.doubleValue = std::uniform_real_distribution<double>(-1e12, 1e12)(random);
    // Letters only, because a NUL or newline inside the name would end it early; a length of 0 is
    // possible. The two draws are arguments of one call, so the compiler may make them in either
    // order, and a seed need not give the same record everywhere.
    r.name = std::string(static_cast<std::size_t>(any(0, 20)), static_cast<char>('a' + any(0, 25)));
    r.line = "line " + std::to_string(any(0, 1000)) + "\n";
    return r;
}

TEST(DataBuffer, RecordsRoundTrip) {
    std::mt19937 random(67);
    DataBuffer buffer;
    std::vector<Record> written;
    // The whole batch is stored before any is read, so one record that takes a byte too many or
    // too few upsets those after it.
    for (int i = 0; i < 200; ++i) {
        written.push_back(RandomRecord(random));
        written.back().Store(buffer);
    }
    for (const Record& expected : written) {
        Record read;
        ASSERT_TRUE(read.Get(buffer));
        EXPECT_EQ(read, expected);
    }
    std::uint8_t extra;
    // Nothing may be left over once the last record is read.
    EXPECT_FALSE(buffer.GetByte(extra));
}

TEST(DataBuffer, TruncatedDataIsRefusedWhereItEnds) {
    std::mt19937 random(71);
    DataBuffer full;
    const Record record = RandomRecord(random);
    record.Store(full);
    const std::vector<std::uint8_t> bytes = Bytes(full);
    // Every shorter prefix fails somewhere, reads nothing past its end, and leaves the read position within it.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        DataBuffer cut;
        cut.StoreBuffer(bytes.data(), static_cast<int>(length));
        Record read;
        // Length 0 fails at the first byte. The longest prefix lacks only the final newline, so
        // the chain runs to its last call before failing.
        EXPECT_FALSE(read.Get(cut)) << length;
        EXPECT_LE(cut.GetReadPos(), cut.GetSize());
    }
}

TEST(DataBuffer, CapacityGrowsByDoubling) {
    DataBuffer buffer;
    EXPECT_TRUE(buffer.StoreLong(1));
    EXPECT_EQ(buffer.GetCapacity(), 4);
    // The low byte comes first, so 1 is stored as 1, 0, 0, 0.
    EXPECT_EQ(Bytes(buffer), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    buffer.StoreByte(7);
    EXPECT_EQ(buffer.GetCapacity(), 8);

    DataBuffer bytes;
    std::vector<int> capacities;
    for (int i = 0; i < 10; ++i) {
        bytes.StoreByte(static_cast<std::uint8_t>(i));
        // Notes a capacity only when it changes: 2 at the first byte, 4 at the third, 8 at the
        // fifth and 16 at the ninth.
        if (capacities.empty() || capacities.back() != bytes.GetCapacity()) capacities.push_back(bytes.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{2, 4, 8, 16}));

    // A text or a block of bytes is appended as its bytes one by one would be.
    DataBuffer text;
    // Nine letters and the closing NUL make ten bytes, which need 16.
    text.StoreString("abcdefghi");
    EXPECT_EQ(text.GetCapacity(), 16);
    DataBuffer block;
    const std::uint8_t ten[10] = {};
    block.StoreBuffer(ten, 10);
    EXPECT_EQ(block.GetCapacity(), 16);
}

TEST(DataBuffer, Strings) {
    DataBuffer buffer;
    buffer.StoreString("");
    EXPECT_EQ(Bytes(buffer), std::vector<std::uint8_t>{0});
    // A null pointer is stored like an empty text: a lone NUL here, a lone newline from the line
    // version.
    buffer.StoreString(static_cast<const char*>(nullptr));
    buffer.StoreStringLine(static_cast<const char*>(nullptr));
    EXPECT_EQ(Bytes(buffer), (std::vector<std::uint8_t>{0, 0, '\n'}));

    DataBuffer ab;
    ab.StoreString("ab");
    // The count passed to GetString leaves out the closing NUL, so the array needs one place more
    // than the count.
    char characters[11] = "xxxxxxxxxx";
    EXPECT_TRUE(ab.GetString(characters, 10));
    EXPECT_STREQ(characters, "ab");
    // Two letters and the NUL that ends them have been consumed.
    EXPECT_EQ(ab.GetReadPos(), 3);

    DataBuffer line;
    line.StoreStringLine(std::string("ab"));
    std::string text;
    EXPECT_TRUE(line.GetString(text));
    EXPECT_EQ(text, "ab\n");
    line.SetReadPos(0);
    // The same bytes read into a character array lose the newline that the std::string version
    // keeps.
    EXPECT_TRUE(line.GetString(characters, 10));
    EXPECT_STREQ(characters, "ab");

    DataBuffer longer;
    longer.StoreString("abcdef");
    char three[4];
    EXPECT_TRUE(longer.GetString(three, 3));
    // Three characters and a NUL fill the array exactly. Reading on from here would continue at
    // the e.
    EXPECT_STREQ(three, "abc");
    EXPECT_EQ(longer.GetReadPos(), 4);  // the d went with the cut
}

TEST(DataBuffer, UnterminatedStringsEndWithANul) {
    DataBuffer buffer;
    // StoreBuffer adds no terminator, so the read runs out of data. It answers false but still
    // delivers what it found, closed with a NUL, and replaces any old contents.
    buffer.StoreBuffer("abc", 3);
    char characters[8] = "xxxxxxx";
    EXPECT_FALSE(buffer.GetString(characters, 7));
    EXPECT_STREQ(characters, "abc");

    buffer.SetReadPos(0);
    std::string text = "old";
    EXPECT_FALSE(buffer.GetString(text));
    EXPECT_EQ(text, "abc");

    DataBuffer empty;
    EXPECT_FALSE(empty.GetString(characters, 7));
    // Even with nothing to read the target is cut to an empty text, so the earlier "abc" does not
    // linger.
    EXPECT_STREQ(characters, "");
    EXPECT_FALSE(empty.GetString(nullptr, 7));
}

TEST(DataBuffer, NegativeCountsAreRefused) {
    DataBuffer buffer;
    buffer.StoreLong(42);
    buffer.StoreString("tail");
    const std::vector<std::uint8_t> before = Bytes(buffer);
    char memory[16] = {};
    DataBuffer other;

    EXPECT_FALSE(buffer.GetBuffer(memory, -1));
    EXPECT_FALSE(buffer.GetBuffer(other, -5));
    EXPECT_FALSE(buffer.GetString(memory, -1));
    EXPECT_EQ(buffer.PrepareReadAccess(-1), nullptr);
    EXPECT_EQ(buffer.PrepareWriteAccess(-1), nullptr);
    // Storing a negative count does nothing and answers true, unlike the reading calls above,
    // which report failure.
    EXPECT_TRUE(buffer.StoreBuffer(memory, -3));

    EXPECT_EQ(buffer.GetReadPos(), 0);
    EXPECT_EQ(Bytes(buffer), before);
    EXPECT_EQ(other.GetSize(), 0);
}

TEST(DataBuffer, ShortReadsChangeNothing) {
    DataBuffer buffer;
    buffer.StoreBuffer("\x05\x06\x07", 3);
    std::int32_t value = 99;
    // A long needs four bytes and only three are there. Both the value and the read position stay
    // put, which is why the next byte read is still the 5.
    EXPECT_FALSE(buffer.GetLong(value));
    EXPECT_EQ(value, 99);
    std::uint8_t byte = 0;
    EXPECT_TRUE(buffer.GetByte(byte));
    EXPECT_EQ(byte, 5);

    char memory[4] = {};
    // Two bytes remain after that read, so asking for three fails without moving the position.
    EXPECT_FALSE(buffer.GetBuffer(memory, 3));
    EXPECT_EQ(buffer.GetReadPos(), 1);
    EXPECT_EQ(buffer.PrepareReadAccess(3), nullptr);
    // Without memory the bytes are skipped and the answer is still false.
    EXPECT_FALSE(buffer.GetBuffer(nullptr, 1));
    EXPECT_EQ(buffer.GetReadPos(), 2);
    const std::uint8_t* last = buffer.PrepareReadAccess(1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(*last, 7);
}

TEST(DataBuffer, AnyNonZeroByteIsTrue) {
    DataBuffer buffer;
    // The length is given separately because the data starts with a NUL.
    buffer.StoreBuffer("\x00\x01\x02\xff", 4);
    for (bool expected : {false, true, true, true}) {
        // Starting from the opposite value exposes a read that answers true but never writes the
        // flag.
        bool flag = !expected;
        EXPECT_TRUE(buffer.GetBool(flag));
        EXPECT_EQ(flag, expected);
    }
    bool flag = true;
    EXPECT_FALSE(buffer.GetBool(flag));
}

TEST(DataBuffer, ReadPosition) {
    DataBuffer buffer;
    buffer.StoreShort(3);
    // A short takes two bytes, so positions 0 to 2 are valid. Position 2 is the end: it may be
    // set, but there is nothing to read there.
    EXPECT_FALSE(buffer.SetReadPos(3));
    EXPECT_FALSE(buffer.SetReadPos(-1));
    EXPECT_TRUE(buffer.SetReadPos(2));
    char c;
    EXPECT_FALSE(buffer.GetChar(c));

    // Writing over starts at the front; the read position stays where it was.
    buffer.BeginWriting();
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_EQ(buffer.GetReadPos(), 2);
    EXPECT_FALSE(buffer.GetChar(c));
    // The read position is still 2, beyond the emptied data, so p and q are passed over and r, at
    // index 2, is the first byte it can deliver.
    buffer.StoreChar('p');
    buffer.StoreChar('q');
    buffer.StoreChar('r');
    EXPECT_TRUE(buffer.GetChar(c));
    EXPECT_EQ(c, 'r');
}

TEST(DataBuffer, CopyingBetweenBuffers) {
    DataBuffer source;
    source.StoreBuffer("12345", 5);
    std::uint8_t byte;
    // Moves past the '1', leaving four of the five bytes.
    source.GetByte(byte);
    DataBuffer target;
    EXPECT_FALSE(source.GetBuffer(target));  // the whole buffer, but one byte is gone
    EXPECT_TRUE(source.GetBuffer(target, 4));
    // Exactly four bytes also shows that the failed call before it copied nothing and consumed
    // nothing.
    EXPECT_EQ(Bytes(target), (std::vector<std::uint8_t>{'2', '3', '4', '5'}));

    DataBuffer copy;
    target.SetReadPos(0);
    EXPECT_TRUE(copy.StoreBuffer(target));
    EXPECT_EQ(Bytes(copy), Bytes(target));
    target.SetReadPos(2);
    EXPECT_FALSE(copy.StoreBuffer(target));  // the bytes from the read position on still arrive
    // Only '4' and '5' lay beyond position 2, so 4 + 2 = 6, although the call answered false.
    EXPECT_EQ(copy.GetSize(), 6);
    EXPECT_EQ(target.GetReadPos(), 4);

    DataBuffer empty;
    EXPECT_TRUE(copy.StoreBuffer(empty));

    // A buffer may copy from itself.
    copy.SetReadPos(0);
    // Doubling six bytes to twelve may move the storage while it is also the source, so the copy
    // must not depend on the old address.
    EXPECT_TRUE(copy.StoreBuffer(copy));
    EXPECT_EQ(copy.GetSize(), 12);
}

TEST(DataBuffer, DirectAccessAndStorage) {
    DataBuffer buffer;
    // The size takes in all five bytes at once; the caller then has to fill them through the
    // pointer.
    std::uint8_t* at = buffer.PrepareWriteAccess(5);
    ASSERT_NE(at, nullptr);
    for (int i = 0; i < 5; ++i) at[i] = static_cast<std::uint8_t>(i + 1);
    EXPECT_EQ(buffer.GetSize(), 5);
    // Asking for less than is held cuts nothing off: all five bytes are still there after Refit
    // trims the capacity from 10 to 5.
    buffer.Resize(3);
    EXPECT_EQ(buffer.GetCapacity(), 10);
    EXPECT_TRUE(buffer.Refit());
    EXPECT_EQ(buffer.GetCapacity(), 5);
    EXPECT_EQ(Bytes(buffer), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));

    buffer.Empty();
    EXPECT_EQ(buffer.GetCapacity(), 0);
    EXPECT_EQ(buffer.GetSize(), 0);
    // With no storage there is nothing to trim, so the answer is false. The next store starts
    // again from a capacity of 2.
    EXPECT_FALSE(buffer.Refit());
    buffer.StoreByte(9);
    EXPECT_EQ(buffer.GetCapacity(), 2);
    EXPECT_EQ(buffer.GetGrowthFactor(), 2.0f);
}

}  // namespace
