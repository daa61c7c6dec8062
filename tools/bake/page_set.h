// A page set: pictures that are drawn together, packed onto pages of their own so that drawing them keeps only
// those pages decoded, not every page of every sheet that holds one of them. The farm draws a few pictures of
// many sheets (a zombie's figure beside its lab pictures, a few icons among the dialogs' buttons).
//
// Its file lists the pictures by name, one a line; `*` stands for any run of characters and `?` for one, and `#`
// starts a comment. The set is named after the file (`farm.pictures` is the set `farm`).
#pragma once

#include <string>
#include <vector>

namespace bake {

struct PageSet {
    std::string name;
    std::vector<std::string> patterns;

    bool Holds(const std::string& picture) const;
};

// Throws an Error naming the file when it cannot be read.
PageSet ReadPageSet(const std::string& path);
PageSet ParsePageSet(const std::string& name, const std::string& text);

}  // namespace bake
