// A contact sheet: the baked pictures laid out on a neutral checker with their names, for looking at art.
#pragma once

#include <string>

namespace bake {

struct ContactOptions {
    std::string assets;        // the baked assets' folder (or its graphics/ folder)
    std::string out;           // the PNG to write
    std::string match = ".*";  // pictures whose name this regular expression finds a match in
    double scale = 1.0;
};

// Returns how many pictures it laid out. Throws an Error on a bad expression or when nothing matches.
int WriteContactSheet(const ContactOptions& options);

}  // namespace bake
