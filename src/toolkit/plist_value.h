// A property-list file read whole into values: dictionaries, arrays, texts, numbers and booleans.
// For files that are only read (body definitions); MyDictionary edits documents in place.
#pragma once

#include <string>
#include <vector>

class PlistValue {
public:
    enum class Kind { None, Dict, Array, String, Integer, Real, Bool };

    // The root dictionary of a file on the search paths; None when the file is missing or malformed (logged).
    static PlistValue FromFile(const std::string& fileName);
    // The root dictionary of a document in memory; None when it is malformed.
    static PlistValue FromText(const std::string& text);

    Kind GetKind() const { return kind_; }
    bool IsNone() const { return kind_ == Kind::None; }
    bool IsDict() const { return kind_ == Kind::Dict; }
    bool IsArray() const { return kind_ == Kind::Array; }

    // A dictionary's value of the key (the first, should the key repeat); None when absent.
    const PlistValue& operator[](const std::string& key) const;
    // A dictionary's keys and values, in file order.
    const std::vector<std::string>& Keys() const { return keys_; }
    // An array's items, or a dictionary's values.
    const std::vector<PlistValue>& Items() const { return items_; }

    // Numbers read from numbers, texts and booleans; 0 from anything else.
    float AsFloat() const;
    int AsInt() const;
    // Booleans as they are; numbers when not 0; texts other than "", "0" and "false".
    bool AsBool() const;
    // The text of a text or number; empty for the rest.
    const std::string& AsString() const { return text_; }

private:
    friend class PlistReader;

    Kind kind_ = Kind::None;
    bool flag_ = false;
    std::string text_;
    std::vector<std::string> keys_;
    std::vector<PlistValue> items_;
};
