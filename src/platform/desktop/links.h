// The desktop opens web pages and mails with the system's own handler (never through a shell). A store's own
// kind of link has no handler here: it is logged and refused.
#pragma once

#include <functional>
#include <string>

#include "platform/links.h"

namespace platform::desktop {

// What a link is, by the part before its first colon.
enum class LinkKind { Web, Mail, Refused };
LinkKind ClassifyLink(const std::string& url);

class DesktopLinks final : public LinkOpener {
public:
    // Hands a link to the system; true when it took it. Tests pass their own.
    using SystemOpener = std::function<bool(const std::string& url)>;
    static bool OpenWithSystem(const std::string& url);

    explicit DesktopLinks(SystemOpener opener = OpenWithSystem) : opener_(std::move(opener)) {}
    bool Open(const std::string& url) override;

private:
    SystemOpener opener_;
};

}  // namespace platform::desktop
