/*
 * Parses a property list with pugixml into a tree of PlistValue nodes. FromFile and FromText both
 * load the document and pass it to PlistReader, which recurses through dicts and arrays and keeps
 * numbers as text. The conversion to a number happens later, in the As functions. A document that
 * does not parse, an absent key or an unknown tag yields a default value that can be queried like
 * the others.
 */
#include "toolkit/plist_value.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>

#include <pugixml.hpp>

#include "engine/files.h"
#include "engine/log.h"

// Turns the XML tree into values.
class PlistReader {
public:
    static PlistValue Read(const pugi::xml_document& document) {
        const pugi::xml_node root = document.child("plist").child("dict");
        // The root has to be a dict directly under plist; a top-level array gives a default value.
        return root ? Read(root, 0) : PlistValue{};
    }

private:
    // Deeper than any real file; a damaged one must not exhaust the stack.
    static constexpr int kMaxDepth = 64;

    static PlistValue Read(pugi::xml_node node, int depth) {
        PlistValue value;
        if (depth > kMaxDepth) return value;
        const std::string_view name = node.name();
        if (name == "dict") {
            value.kind_ = PlistValue::Kind::Dict;
            for (pugi::xml_node key = node.child("key"); key; key = key.next_sibling("key")) {
                pugi::xml_node item = key.next_sibling();
                while (item && item.type() != pugi::node_element) item = item.next_sibling();
                // A key with no value of its own is dropped: in key a, key b, integer 1, only b is
                // stored. Skipping both pushes keeps keys_ and items_ the same length, which the
                // lookup by index needs.
                if (!item || std::string_view(item.name()) == "key") continue;
                value.keys_.emplace_back(key.child_value());
                value.items_.push_back(Read(item, depth + 1));
            }
        } else if (name == "array") {
            value.kind_ = PlistValue::Kind::Array;
            for (pugi::xml_node item : node.children())
                if (item.type() == pugi::node_element) value.items_.push_back(Read(item, depth + 1));
        } else if (name == "string") {
            value.kind_ = PlistValue::Kind::String;
            value.text_ = node.child_value();
        } else if (name == "integer") {
            value.kind_ = PlistValue::Kind::Integer;
            value.text_ = node.child_value();
        } else if (name == "real") {
            value.kind_ = PlistValue::Kind::Real;
            value.text_ = node.child_value();
        } else if (name == "true" || name == "false") {
            value.kind_ = PlistValue::Kind::Bool;
            value.flag_ = name == "true";
        }
        return value;
    }
};

PlistValue PlistValue::FromFile(const std::string& fileName) {
    const auto bytes = engine::Files::Get().ReadBytes(fileName);
    if (!bytes) {
        engine::Log("%s: File was not found", fileName.c_str());
        return {};
    }
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(bytes->data(), bytes->size());
    if (!result) {
        engine::Log("%s: %s", fileName.c_str(), result.description());
        return {};
    }
    return PlistReader::Read(document);
}

PlistValue PlistValue::FromText(const std::string& text) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) return {};
    return PlistReader::Read(document);
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    static const PlistValue none;
    // The first of duplicate keys wins. Other kinds have no keys and give the shared static value,
    // so a chained lookup such as v["a"]["b"] works when "a" is absent.
    const auto at = std::find(keys_.begin(), keys_.end(), key);
    return at == keys_.end() ? none : items_[static_cast<std::size_t>(at - keys_.begin())];
}

float PlistValue::AsFloat() const {
    if (kind_ == Kind::Bool) return flag_ ? 1.0f : 0.0f;
    return static_cast<float>(std::strtod(text_.c_str(), nullptr));
}

int PlistValue::AsInt() const {
    if (kind_ == Kind::Bool) return flag_ ? 1 : 0;
    // Parsing stops at the first character that is not a digit, so a real of 2.9 gives 2. The
    // clamp matters where long is wider than int: 3000000000 becomes 2147483647.
    return static_cast<int>(std::clamp<long>(std::strtol(text_.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

bool PlistValue::AsBool() const {
    switch (kind_) {
        case Kind::Bool:
            return flag_;
        case Kind::Integer:
        case Kind::Real:
            return AsFloat() != 0.0f;
        case Kind::String:
            // Text is compared, not parsed: "0.0" is true as a string but false as a real.
            return !text_.empty() && text_ != "0" && text_ != "false";
        default:
            return false;
    }
}
