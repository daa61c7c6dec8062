// A countdown or a running time on a label. The loops that keep one current ask every frame, but the time texts
// show whole seconds at most, so the text is formatted again only when the whole second changes.
#pragma once

#include <cmath>
#include <string>
#include <utility>

#include "engine/label.h"

class ClockText {
public:
    // Gives `label` the text `format()` of the time `seconds` unless it shows that second's text already; true when
    // the text changed.
    template <class Format>
    bool Show(engine::Label& label, double seconds, Format&& format) {
        const double whole = std::floor(seconds);
        // Also the instant on the second: "60 seconds" turns into "1m" the moment after 60000 ms.
        const Second second{static_cast<long long>(whole), seconds == whole};
        if (second == shown_ && label.GetString() == text_) return false;
        shown_ = second;
        text_ = std::forward<Format>(format)();
        label.SetString(text_);
        return true;
    }

private:
    using Second = std::pair<long long, bool>;
    Second shown_{0, false};
    std::string text_;
};
