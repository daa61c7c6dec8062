/*
 * Maps a social id to a picture file and fills that file from the network. FilePath is the shared
 * gate: it gives an empty path for an id that fails IsValidSocialId, and both IsCached and
 * Download stop there. A downloaded body goes through KeepPicture, which writes it under a
 * temporary name, decodes it and only then renames it. Download does not look at the cache, so a
 * caller wanting to spare a request asks IsCached first.
 */
#include "online/multiplayer/profile_picture.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/files.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "online/facebook_manager.h"

namespace profile_picture {
namespace {

constexpr std::size_t kMaxSocialIdLength = 64;
// 2 × 1,048,576 = 2,097,152 bytes, the response limit given to each request.
constexpr std::size_t kMaxPictureBytes = 2 << 20;
constexpr const char* kFilePrefix = "fb_profile_picture_";
constexpr const char* kFileSuffix = ".jpg";
constexpr const char* kPartSuffix = ".part";

// Dots and slashes fall outside these ranges, so an id cannot form ".." or a path separator.
bool IsIdCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The body is kept as it came (SDL_image tells the kind of a picture by its bytes), once it decodes as one.
bool KeepPicture(const std::string& body, const std::string& path) {
    if (body.empty()) return false;
    const std::string part = path + kPartSuffix;
    if (!engine::Files::WriteAtomically(part, body.data(), body.size())) return false;
    std::error_code error;
    // The decoded image is dropped at once; loading it serves only as the test.
    if (engine::Image::Load(part).Empty()) {
        std::filesystem::remove(part, error);
        return false;
    }
    std::filesystem::rename(part, path, error);
    return !error;
}

}  // namespace

bool IsValidSocialId(std::string_view id) {
    return !id.empty() && id.size() <= kMaxSocialIdLength && std::all_of(id.begin(), id.end(), IsIdCharacter);
}

std::string FilePath(const std::string& socialId) {
    if (!IsValidSocialId(socialId)) return {};
    const std::string& folder = engine::Files::Get().DataDir();
    return (std::filesystem::path(folder) / (kFilePrefix + socialId + kFileSuffix)).string();
}

bool IsCached(const std::string& socialId) {
    const std::string path = FilePath(socialId);
    std::error_code error;
    // With the error code passed in, a missing file gives false instead of an exception.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

void Download(const std::string& socialId, int size, std::function<void(const std::string& path)> done) {
    const std::string path = FilePath(socialId);
    if (path.empty()) {
        done({});
        return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    request.url = FacebookManager::GetPictureURL(socialId, size);
    request.maxResponseBytes = kMaxPictureBytes;
    // The path is captured by value because the answer may come after the caller's id is gone.
    request.done = [path, done = std::move(done)](const engine::HttpResponse& response) {
        engine::Log("response code: %li", response.responseCode);
        if (!response.succeeded) {
            engine::Log("response failed");
            engine::Log("error buffer: %s", response.error.c_str());
            done({});
            return;
        }
        done(KeepPicture(response.data, path) ? path : std::string());
    };
    engine::HttpClient::Get().Send(std::move(request));
}

}  // namespace profile_picture
