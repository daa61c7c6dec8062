// The digest under the game's request codes, the saved war-score hash and the award hash.
#pragma once

#include <string>
#include <string_view>

// The SHA-1 digest of `first` followed directly by `second`, as 40 lower-case hex digits. Texts of any length.
std::string HashString(std::string_view first, std::string_view second);
