// The Facebook profile pictures of the multiplayer screens: one file per player in the data folder, written only
// after a download that decoded as a picture, and used as the cache from then on. A social id that could reach
// outside its file name is never read, fetched or written.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace profile_picture {

// 1 to 64 characters of A-Z, a-z, 0-9, "_" and "-".
bool IsValidSocialId(std::string_view id);
// "fb_profile_picture_<id>.jpg" in the data folder; empty for an id that is not valid.
std::string FilePath(const std::string& socialId);
bool IsCached(const std::string& socialId);
// Downloads the picture of `size` pixels and keeps it in its file. `done` runs once, on the game's thread, with
// the file's path, or with an empty text when nothing usable came (an empty body or one that is no picture
// counts as a failure and writes nothing).
void Download(const std::string& socialId, int size, std::function<void(const std::string& path)> done);

}  // namespace profile_picture
