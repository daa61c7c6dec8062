#include "platform/desktop/links.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/log.h"

namespace platform::desktop {
namespace {

struct Scheme {
    std::string_view name;
    LinkKind kind;
};
constexpr std::array kSchemes{Scheme{"http", LinkKind::Web}, Scheme{"https", LinkKind::Web},
                              Scheme{"mailto", LinkKind::Mail}};

// A link with a blank or a control character in it is not one that a page or a mail needs.
bool IsPlain(const std::string& url) {
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

}  // namespace

LinkKind ClassifyLink(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || !IsPlain(url)) return LinkKind::Refused;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const Scheme& known : kSchemes) {
        if (scheme != known.name) continue;
        // A web link names a host: "http:" alone, or "https:/x", is not one.
        if (known.kind == LinkKind::Web && url.compare(colon, 3, "://") != 0) return LinkKind::Refused;
        if (url.size() == colon + (known.kind == LinkKind::Web ? 3 : 1)) return LinkKind::Refused;
        return known.kind;
    }
    return LinkKind::Refused;
}

bool DesktopLinks::OpenWithSystem(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

bool DesktopLinks::Open(const std::string& url) {
    if (ClassifyLink(url) == LinkKind::Refused) {
        engine::Log("this computer cannot open the link %s", url.c_str());
        return false;
    }
    return opener_ && opener_(url);
}

}  // namespace platform::desktop
