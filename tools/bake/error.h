// What goes wrong while baking: one message that names the file and the picture, sound or line at fault.
#pragma once

#include <stdexcept>
#include <string>

namespace bake {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace bake
