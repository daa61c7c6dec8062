// A growable byte buffer for serialising plain values: a writer appends them, a reader takes them back in the
// same order. Values are their raw in-memory bytes (little-endian) with no tags or lengths, so a reader must
// know the sequence of types the writer used. Strings end in a NUL, or in a newline for lines.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class DataBuffer {
public:
    DataBuffer() = default;
    virtual ~DataBuffer() = default;
    DataBuffer(const DataBuffer&) = default;
    DataBuffer& operator=(const DataBuffer&) = default;
    DataBuffer(DataBuffer&&) = default;
    DataBuffer& operator=(DataBuffer&&) = default;

    bool StoreByte(const std::uint8_t& v) { return StoreValue(v); }
    bool StoreChar(const char& v) { return StoreValue(v); }
    bool StoreBool(const bool& v) { return StoreValue(static_cast<std::uint8_t>(v ? 1 : 0)); }
    bool StoreShort(const std::int16_t& v) { return StoreValue(v); }
    bool StoreUShort(const std::uint16_t& v) { return StoreValue(v); }
    bool StoreLong(const std::int32_t& v) { return StoreValue(v); }
    bool StoreULong(const std::uint32_t& v) { return StoreValue(v); }
    bool StoreLong64(const std::int64_t& v) { return StoreValue(v); }
    bool StoreFloat(const float& v) { return StoreValue(v); }
    bool StoreDouble(const double& v) { return StoreValue(v); }
    // The characters, then a NUL; no text stores the NUL alone.
    bool StoreString(const char* text);
    bool StoreString(const std::string& text);
    // The characters, then a newline; no text stores the newline alone.
    bool StoreStringLine(const char* text);
    bool StoreStringLine(const std::string& text);
    // No bytes, or a count below 1, store nothing and still succeed.
    bool StoreBuffer(const void* bytes, int count);
    // Takes the other buffer's bytes from its read position on; false when they end before its size is reached.
    bool StoreBuffer(DataBuffer& other);

    bool GetByte(std::uint8_t& v) { return GetValue(v); }
    bool GetChar(char& v) { return GetValue(v); }
    bool GetBool(bool& v);
    bool GetShort(std::int16_t& v) { return GetValue(v); }
    bool GetUShort(std::uint16_t& v) { return GetValue(v); }
    bool GetLong(std::int32_t& v) { return GetValue(v); }
    bool GetULong(std::uint32_t& v) { return GetValue(v); }
    bool GetLong64(std::int64_t& v) { return GetValue(v); }
    bool GetFloat(float& v) { return GetValue(v); }
    bool GetDouble(double& v) { return GetValue(v); }
    // Reads up to a NUL or newline (consumed, not kept) into `characters`, which holds maximum + 1 bytes and is
    // always terminated. A longer text is cut after `maximum` characters, the byte at the cut being consumed.
    bool GetString(char* characters, int maximum);
    // Reads up to a NUL (dropped) or a newline (kept).
    bool GetString(std::string& text);
    // Copies `count` bytes out. Without memory the bytes are skipped and the answer is false.
    bool GetBuffer(void* memory, int count);
    bool GetBuffer(DataBuffer& other, int count);
    // The whole buffer: succeeds only while nothing has been read yet.
    bool GetBuffer(DataBuffer& other) { return GetBuffer(other, size_); }

    // Makes room for `count` bytes at the end and answers where to write them; null for a negative count.
    std::uint8_t* PrepareWriteAccess(int count);
    // Answers the next `count` bytes and moves past them; null when fewer remain.
    const std::uint8_t* PrepareReadAccess(int count);
    bool SetReadPos(int position);
    // Writing starts over at the front; the read position stays where it was.
    void BeginWriting() { size_ = 0; }
    // Grows the storage by at least `extra` bytes.
    bool Resize(int extra);
    // Shrinks the storage to what has been written; an empty buffer lets its storage go and answers false.
    bool Refit();
    void Empty();

    int GetCapacity() const { return static_cast<int>(bytes_.size()); }
    int GetSize() const { return size_; }
    int GetReadPos() const { return readPos_; }
    const std::uint8_t* GetData() const { return bytes_.data(); }
    float GetGrowthFactor() const { return kGrowthFactor; }

private:
    static constexpr float kGrowthFactor = 2.0f;
    static constexpr int kFirstCapacity = 2;

    template <class T>
    bool StoreValue(const T& v) {
        std::memcpy(Append(sizeof(T)), &v, sizeof(T));
        return true;
    }
    template <class T>
    bool GetValue(T& v) {
        if (!Remains(sizeof(T))) return false;
        std::memcpy(&v, bytes_.data() + readPos_, sizeof(T));
        readPos_ += static_cast<int>(sizeof(T));
        return true;
    }
    bool Remains(std::size_t count) const {
        return readPos_ <= size_ && count <= static_cast<std::size_t>(size_ - readPos_);
    }
    // The capacity after one step of growth.
    static int Grown(int capacity);
    void Reallocate(int capacity);
    // Room for `count` more bytes as one value; answers where they go.
    std::uint8_t* Append(std::size_t count);
    // Appends as if byte by byte, growing step by step.
    void AppendBytes(const std::uint8_t* bytes, int count);

    std::vector<std::uint8_t> bytes_;  // the storage; its size is the capacity
    int size_ = 0;
    int readPos_ = 0;
};
