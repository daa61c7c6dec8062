// UTF-8 for the text the player sees and types: decoding for layout, counting and trimming by characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Stands in for a byte sequence that is not UTF-8 (a stray byte, an overlong form, a surrogate).
constexpr char32_t kReplacement = 0xFFFD;

// Decodes into `out`, reusing its storage. Every malformed sequence becomes one kReplacement.
void Decode(std::string_view text, std::u32string& out);
std::u32string Decode(std::string_view text);
void Append(char32_t codePoint, std::string& out);

// The number of characters (code points), malformed bytes counting one each.
std::size_t Length(std::string_view text);
// The byte length of the first `characters` characters.
std::size_t PrefixBytes(std::string_view text, std::size_t characters);
// The byte offset where the last character starts; 0 for an empty text.
std::size_t LastCharacterStart(std::string_view text);

}  // namespace engine::utf8
