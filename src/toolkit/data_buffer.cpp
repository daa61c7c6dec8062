#include "toolkit/data_buffer.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kNul = 0;
constexpr std::uint8_t kNewline = '\n';

}  // namespace

int DataBuffer::Grown(int capacity) {
    return capacity == 0 ? kFirstCapacity : static_cast<int>(static_cast<float>(capacity) * kGrowthFactor);
}

void DataBuffer::Reallocate(int capacity) {
    std::vector<std::uint8_t> storage(static_cast<std::size_t>(capacity));
    std::copy_n(bytes_.begin(), std::min(size_, capacity), storage.begin());
    bytes_ = std::move(storage);
}

std::uint8_t* DataBuffer::Append(std::size_t count) {
    const int needed = size_ + static_cast<int>(count);
    if (needed > GetCapacity()) Reallocate(std::max(needed, Grown(GetCapacity())));
    std::uint8_t* at = bytes_.data() + size_;
    size_ = needed;
    return at;
}

void DataBuffer::AppendBytes(const std::uint8_t* bytes, int count) {
    if (count <= 0) return;
    // One byte at a time would grow through every step; take the last of them at once.
    int capacity = GetCapacity();
    while (capacity < size_ + count) capacity = Grown(capacity);
    if (capacity != GetCapacity()) Reallocate(capacity);
    std::copy_n(bytes, count, bytes_.data() + size_);
    size_ += count;
}

bool DataBuffer::StoreString(const char* text) {
    if (text) AppendBytes(reinterpret_cast<const std::uint8_t*>(text), static_cast<int>(std::strlen(text)));
    AppendBytes(&kNul, 1);
    return true;
}

bool DataBuffer::StoreString(const std::string& text) {
    AppendBytes(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()));
    AppendBytes(&kNul, 1);
    return true;
}

bool DataBuffer::StoreStringLine(const char* text) {
    if (text) AppendBytes(reinterpret_cast<const std::uint8_t*>(text), static_cast<int>(std::strlen(text)));
    AppendBytes(&kNewline, 1);
    return true;
}

bool DataBuffer::StoreStringLine(const std::string& text) {
    AppendBytes(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()));
    AppendBytes(&kNewline, 1);
    return true;
}

bool DataBuffer::StoreBuffer(const void* bytes, int count) {
    if (!bytes || count < 1) return true;
    AppendBytes(static_cast<const std::uint8_t*>(bytes), count);
    return true;
}

bool DataBuffer::StoreBuffer(DataBuffer& other) {
    const int wanted = other.size_;
    if (wanted == 0) return true;
    const int taken = std::min(wanted, std::max(0, other.size_ - other.readPos_));
    // A copy first, since the other buffer may be this one.
    const std::vector<std::uint8_t> bytes(other.bytes_.begin() + other.readPos_,
                                          other.bytes_.begin() + other.readPos_ + taken);
    other.readPos_ += taken;
    AppendBytes(bytes.data(), taken);
    return taken == wanted;
}

bool DataBuffer::GetBool(bool& v) {
    std::uint8_t byte = 0;
    if (!GetValue(byte)) return false;
    v = byte != 0;
    return true;
}

bool DataBuffer::GetString(char* characters, int maximum) {
    if (!characters || maximum < 0) return false;
    for (int i = 0;; ++i) {
        if (!Remains(1)) {
            characters[i] = '\0';
            return false;
        }
        const char byte = static_cast<char>(bytes_[static_cast<std::size_t>(readPos_++)]);
        if (byte == '\0' || byte == '\n' || i == maximum) {
            characters[i] = '\0';
            return true;
        }
        characters[i] = byte;
    }
}

bool DataBuffer::GetString(std::string& text) {
    text.clear();
    while (Remains(1)) {
        const char byte = static_cast<char>(bytes_[static_cast<std::size_t>(readPos_++)]);
        if (byte == '\0') return true;
        text.push_back(byte);
        if (byte == '\n') return true;
    }
    return false;
}

bool DataBuffer::GetBuffer(void* memory, int count) {
    if (count < 0 || !Remains(static_cast<std::size_t>(count))) return false;
    const std::uint8_t* from = bytes_.data() + readPos_;
    readPos_ += count;
    if (!memory) return false;
    if (count > 0) std::memcpy(memory, from, static_cast<std::size_t>(count));
    return true;
}

bool DataBuffer::GetBuffer(DataBuffer& other, int count) {
    if (count < 0 || !Remains(static_cast<std::size_t>(count))) return false;
    // A copy first, since the other buffer may be this one.
    const std::vector<std::uint8_t> bytes(bytes_.begin() + readPos_, bytes_.begin() + readPos_ + count);
    readPos_ += count;
    other.AppendBytes(bytes.data(), count);
    return true;
}

std::uint8_t* DataBuffer::PrepareWriteAccess(int count) {
    if (count < 0) return nullptr;
    return Append(static_cast<std::size_t>(count));
}

const std::uint8_t* DataBuffer::PrepareReadAccess(int count) {
    if (count < 0 || !Remains(static_cast<std::size_t>(count))) return nullptr;
    const std::uint8_t* at = bytes_.data() + readPos_;
    readPos_ += count;
    return at;
}

bool DataBuffer::SetReadPos(int position) {
    if (position < 0 || position > size_) return false;
    readPos_ = position;
    return true;
}

bool DataBuffer::Resize(int extra) {
    Reallocate(std::max(Grown(GetCapacity()), size_ + extra));
    return true;
}

bool DataBuffer::Refit() {
    if (size_ == 0) {
        bytes_ = {};
        return false;
    }
    Reallocate(size_);
    return true;
}

void DataBuffer::Empty() {
    bytes_ = {};
    size_ = 0;
    readPos_ = 0;
}
