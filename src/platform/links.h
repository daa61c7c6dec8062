// Opening a link with the system: a web page in the browser, a mail in the mail program, a store page.
#pragma once

#include <string>

#include "platform/service.h"

namespace platform {

class NoLinks;

class LinkOpener {
public:
    using Absent = NoLinks;
    virtual ~LinkOpener() = default;
    // Whether the system could open it.
    virtual bool Open(const std::string& url) = 0;
};

class NoLinks final : public LinkOpener {
public:
    bool Open(const std::string&) override { return false; }
};

using Links = Service<LinkOpener>;

}  // namespace platform
