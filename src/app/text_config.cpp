/*
 * Reads lines from a stream, splits them at the equals sign, and reads or builds names that end in
 * an index. The variants for 1, 2 and 3 digits share ReadIndex for reading and Built for the
 * length limit.
 */
#include "app/text_config.h"

#include <cstdlib>

#include <fmt/format.h>

namespace {

constexpr std::size_t kMaxBuiltName = 63;

bool IsLineEnd(int c) { return c == '\n' || c == '\r' || c == '\0' || c == 0xff; }

// "Level07" gives 7 with two digits, but 0 with three, as "l07" does not start with a number.
int ReadIndex(const std::string& name, std::size_t digits, int& index) {
    index = name.size() < digits ? 0 : std::atoi(name.c_str() + name.size() - digits);
    return index;
}

std::string Built(std::string name) {
    if (name.size() > kMaxBuiltName) name.resize(kMaxBuiltName);
    return name;
}

}  // namespace

// An empty line is still a line and returns true, so a carriage return with a line feed gives the
// text and then an empty line. Byte 255 ends the input only at the start of a line.
bool LoadStringLine(std::istream& in, std::string& line) {
    int c = in.get();
    if (c == std::char_traits<char>::eof() || c == 0xff) return false;
    line.clear();
    while (c != std::char_traits<char>::eof() && !IsLineEnd(c)) {
        line += static_cast<char>(c);
        c = in.get();
    }
    return true;
}

// Later equals signs stay in the value: "a=b=c" gives "a" and "b=c".
void ExtractVarAndVal(const std::string& line, std::string& name, std::string& value) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return;
    name = line.substr(0, eq);
    value = line.substr(eq + 1);
}

int ExtractVarIndex(const std::string& name, int& index) { return ReadIndex(name, 1, index); }
int ExtractVarIndex2Digit(const std::string& name, int& index) { return ReadIndex(name, 2, index); }
int ExtractVarIndex3Digit(const std::string& name, int& index) { return ReadIndex(name, 3, index); }

std::string MakeVarAppendIndex(const std::string& prefix, int index) {
    return Built(fmt::format("{}{}", prefix, index));
}

std::string MakeVarAppendIndex2Digit(const std::string& prefix, int index) {
    return Built(index <= 9 ? fmt::format("{}0{}", prefix, index) : fmt::format("{}{}", prefix, index));
}

std::string MakeVarAppendIndex3Digit(const std::string& prefix, int index) {
    if (index <= 9) return Built(fmt::format("{}00{}", prefix, index));
    return Built(index <= 99 ? fmt::format("{}0{}", prefix, index) : fmt::format("{}{}", prefix, index));
}
