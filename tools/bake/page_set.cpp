/*
 * Turns the text of a picture list into glob patterns and matches picture names against them.
 */
#include "bake/page_set.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "bake/files.h"

namespace bake {

// One matching pattern is enough, and a set without patterns holds nothing. With no flags given,
// `*` also runs across a '/' in the name.
bool PageSet::Holds(const std::string& picture) const {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& pattern) { return ::fnmatch(pattern.c_str(), picture.c_str(), 0) == 0; });
}

PageSet ParsePageSet(const std::string& name, const std::string& text) {
    PageSet set{name, {}};
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The comment goes before the split, so its words never become patterns.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        for (std::string pattern; words >> pattern;) set.patterns.push_back(pattern);
    }
    return set;
}

PageSet ReadPageSet(const std::string& path) {
    return ParsePageSet(std::filesystem::path(path).stem().string(), ReadWholeFile(path));
}

}  // namespace bake
