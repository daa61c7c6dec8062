#include "toolkit/my_dictionary.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <strings.h>

#include "engine/files.h"
#include "engine/log.h"

namespace {

constexpr const char* kKey = "key";
constexpr const char* kDict = "dict";
constexpr const char* kPlist = "plist";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Floats are written as a stream writes them by default: six significant digits, general notation.
std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Vec2Text(engine::Vec2 v) { return "{" + FloatText(v.x) + "," + FloatText(v.y) + "}"; }

std::string RectText(const engine::Rect& r) {
    return "{" + Vec2Text(r.origin) + ",{" + FloatText(r.size.width) + "," + FloatText(r.size.height) + "}}";
}

const char* Text(pugi::xml_node node) { return node.type() == pugi::node_element ? node.child_value() : node.value(); }

// The element that directly follows a key: its value.
pugi::xml_node ValueOf(pugi::xml_node key) {
    pugi::xml_node value = key.next_sibling();
    while (value && value.type() != pugi::node_element) value = value.next_sibling();
    return value;
}

pugi::xml_node FindKey(pugi::xml_node dict, const std::string& key) {
    for (pugi::xml_node k = dict.child(kKey); k; k = k.next_sibling(kKey))
        if (key == k.child_value()) return k;
    return {};
}

pugi::xml_node KeyAt(pugi::xml_node dict, unsigned index) {
    pugi::xml_node k = dict.child(kKey);
    for (unsigned i = 0; k && i < index; ++i) k = k.next_sibling(kKey);
    return k;
}

// Removes a key element and the node after it, its value.
void RemoveEntry(pugi::xml_node dict, pugi::xml_node key) {
    if (!key) return;
    dict.remove_child(key.next_sibling());
    dict.remove_child(key);
}

// Negative when a orders before b, zero when neither orders first, positive otherwise.
int CompareAlphaNumerically(const std::string& a, const std::string& b) {
    const int digitsA = ndigits(a), digitsB = ndigits(b);
    if (digitsA == 0 && digitsB == 0) return strcasecmp(a.c_str(), b.c_str());
    if (digitsB == 0) return -1;
    if (digitsA == 0) return 1;
    std::size_t i = 0, j = 0, afterA = 0, afterB = 0;
    for (;;) {
        while (i < a.size() && !IsDigit(a[i])) ++i;
        while (j < b.size() && !IsDigit(b[j])) ++j;
        const bool moreA = i < a.size(), moreB = j < b.size();
        if (!moreA || !moreB) {
            if (moreA) return 1;
            if (moreB) return -1;
            break;
        }
        if (a[i] != b[j]) return a[i] - b[j];
        afterA = ++i;
        afterB = ++j;
    }
    return strcasecmp(a.c_str() + afterA, b.c_str() + afterB);
}

}  // namespace

int ndigits(const std::string& text) { return static_cast<int>(std::count_if(text.begin(), text.end(), IsDigit)); }

bool alphaNumericallyLessThan(const std::string& a, const std::string& b) { return CompareAlphaNumerically(a, b) < 0; }

MyDictionary::MyDictionary() {
    pugi::xml_node plist = document_.append_child(kPlist);
    plist.append_attribute("version") = "1.0";
    cursor_.push_back(plist.append_child(kDict));
}

pugi::xml_node MyDictionary::Root() const { return document_.child(kPlist).child(kDict); }

bool MyDictionary::loadRootSubDictFromFile(const std::string& fileName) {
    cursor_.assign(1, pugi::xml_node());
    pugi::xml_parse_result result;
    if (const auto bytes = engine::Files::Get().ReadBytes(fileName)) {
        result = document_.load_buffer(bytes->data(), bytes->size());
    } else {
        document_.reset();
        result.status = pugi::status_file_not_found;
    }
    if (!result) {
        // The parser keeps what it read before the error; a half document must never be saved back.
        document_.reset();
        engine::Log("%s", result.description());
        return false;
    }
    const pugi::xml_node root = Root();
    if (!root) {
        engine::Log("%s has no %s with a %s", fileName.c_str(), kPlist, kDict);
        return false;
    }
    cursor_.back() = root;
    return true;
}

bool MyDictionary::saveRootSubDictToFile(const std::string& fileName) const {
    // Never replace a file with a document that lost its root.
    if (!Root()) return false;
    return document_.save_file(fileName.c_str(), "\t");
}

bool MyDictionary::stepIntoSubDictWithKey(const std::string& key) {
    for (pugi::xml_node k = Current().child(kKey); k; k = k.next_sibling(kKey)) {
        const pugi::xml_node value = ValueOf(k);
        if (key == k.child_value() && value && std::string_view(value.name()) == kDict) {
            cursor_.push_back(value);
            return true;
        }
    }
    return false;
}

void MyDictionary::stepOutOfSubDict() {
    if (cursor_.size() > 1) cursor_.pop_back();
}

void MyDictionary::stepBackToRootSubDict() {
    if (cursor_.size() > 1) cursor_.assign(1, Root());
}

unsigned MyDictionary::getNumKeys() const {
    const auto children = Current().children();
    const auto count = static_cast<unsigned>(std::distance(children.begin(), children.end()));
    return (count + 1) / 2;
}

std::string MyDictionary::getKey(unsigned index) const {
    unsigned i = 0;
    for (pugi::xml_node node : Current().children())
        if (i++ == 2 * index) return Text(node);
    return {};
}

std::vector<std::string> MyDictionary::getAllKeys() const {
    std::vector<std::string> keys;
    unsigned i = 0;
    for (pugi::xml_node node : Current().children())
        if (i++ % 2 == 0) keys.emplace_back(Text(node));
    return keys;
}

unsigned MyDictionary::getIndexOfKey(const std::string& key) const {
    unsigned index = 0;
    for (pugi::xml_node k = Current().child(kKey); k; k = k.next_sibling(kKey), ++index)
        if (key == k.child_value()) return index;
    return 0;
}

unsigned MyDictionary::getIndexOfKeyWithClosestAlphaNumericalMatch(const std::string& key) const {
    unsigned index = 0;
    for (pugi::xml_node k = Current().child(kKey); k; k = k.next_sibling(kKey), ++index)
        if (alphaNumericallyLessThan(key, k.child_value())) return index;
    return 0;
}

void MyDictionary::removeKey(unsigned index) { RemoveEntry(Current(), KeyAt(Current(), index)); }

void MyDictionary::removeKey(const std::string& key) { RemoveEntry(Current(), FindKey(Current(), key)); }

void MyDictionary::removeAllKeys() {
    while (pugi::xml_node k = Current().child(kKey)) RemoveEntry(Current(), k);
}

pugi::xml_node MyDictionary::FindValue(const std::string& key, std::initializer_list<const char*> names) const {
    for (pugi::xml_node k = Current().child(kKey); k; k = k.next_sibling(kKey)) {
        if (key != k.child_value()) continue;
        const pugi::xml_node value = ValueOf(k);
        if (!value) continue;
        for (const char* name : names)
            if (std::string_view(value.name()) == name) return value;
    }
    return {};
}

int MyDictionary::getIntegerForKey(const std::string& key) const {
    const pugi::xml_node value = FindValue(key, {"integer", "real"});
    if (!value) return 0;
    const long number = std::strtol(value.child_value(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX));
}

float MyDictionary::getFloatForKey(const std::string& key) const {
    const pugi::xml_node value = FindValue(key, {"integer", "real"});
    return value ? static_cast<float>(std::strtod(value.child_value(), nullptr)) : 0.0f;
}

bool MyDictionary::getBoolForKey(const std::string& key) const {
    const pugi::xml_node value = FindValue(key, {"true", "1", "false", "0"});
    if (!value) return false;
    const std::string_view name = value.name();
    return name == "true" || name == "1";
}

std::string MyDictionary::getStringForKey(const std::string& key) const {
    return FindValue(key, {"string"}).child_value();
}

engine::Vec2 MyDictionary::getVec2ForKey(const std::string& key) const {
    std::vector<std::string> pieces;
    if (!splitWithForm(FindValue(key, {"string"}).child_value(), pieces)) return {};
    return {static_cast<float>(std::atof(pieces[0].c_str())), static_cast<float>(std::atof(pieces[1].c_str()))};
}

engine::Rect MyDictionary::getRectForKey(const std::string& key) const {
    engine::Rect rectangle;
    rectFromString(FindValue(key, {"string"}).child_value(), rectangle);
    return rectangle;
}

std::vector<std::string> MyDictionary::getStringArrayForKey(const std::string& key) const {
    std::vector<std::string> items;
    for (pugi::xml_node item : FindValue(key, {"array"}).children())
        if (item.type() == pugi::node_element) items.emplace_back(item.child_value());
    return items;
}

std::vector<engine::Vec2> MyDictionary::getVec2ArrayForKey(const std::string& key) const {
    std::vector<engine::Vec2> vectors;
    for (const std::string& item : getStringArrayForKey(key))
        if (!vec2FromString(item, vectors.emplace_back())) return {};
    return vectors;
}

std::vector<engine::Rect> MyDictionary::getRectArrayForKey(const std::string& key) const {
    std::vector<engine::Rect> rectangles;
    for (const std::string& item : getStringArrayForKey(key))
        if (!rectFromString(item, rectangles.emplace_back())) return {};
    return rectangles;
}

pugi::xml_node MyDictionary::SetValue(const std::string& key, const char* name, bool sorted) {
    pugi::xml_node dict = Current();
    removeKey(key);
    pugi::xml_node before;
    if (sorted) {
        for (pugi::xml_node k = dict.child(kKey); k && !before; k = k.next_sibling(kKey))
            if (!alphaNumericallyLessThan(k.child_value(), key)) before = k;
    }
    pugi::xml_node keyNode = before ? dict.insert_child_before(kKey, before) : dict.append_child(kKey);
    keyNode.append_child(pugi::node_pcdata).set_value(key.c_str());
    return dict.insert_child_after(name, keyNode);
}

pugi::xml_node MyDictionary::SetText(const std::string& key, const char* name, const std::string& text, bool sorted) {
    pugi::xml_node value = SetValue(key, name, sorted);
    value.append_child(pugi::node_pcdata).set_value(text.c_str());
    return value;
}

void MyDictionary::SetArray(const std::string& key, const std::vector<std::string>& items, bool sorted) {
    pugi::xml_node array = SetValue(key, "array", sorted);
    for (const std::string& item : items)
        array.append_child("string").append_child(pugi::node_pcdata).set_value(item.c_str());
}

void MyDictionary::setIntegerForKey(const std::string& key, int value, bool sorted) {
    SetText(key, "integer", std::to_string(value), sorted);
}

void MyDictionary::setFloatForKey(const std::string& key, float value, bool sorted) {
    SetText(key, "real", FloatText(value), sorted);
}

void MyDictionary::setBoolForKey(const std::string& key, bool value, bool sorted) {
    SetValue(key, value ? "true" : "false", sorted);
}

void MyDictionary::setStringForKey(const std::string& key, const std::string& value, bool sorted) {
    SetText(key, "string", value, sorted);
}

void MyDictionary::setVec2ForKey(const std::string& key, engine::Vec2 value, bool sorted) {
    SetText(key, "string", Vec2Text(value), sorted);
}

void MyDictionary::setRectForKey(const std::string& key, const engine::Rect& value, bool sorted) {
    SetText(key, "string", RectText(value), sorted);
}

void MyDictionary::setStringArrayForKey(const std::string& key, const std::vector<std::string>& value, bool sorted) {
    SetArray(key, value, sorted);
}

void MyDictionary::setVec2ArrayForKey(const std::string& key, const std::vector<engine::Vec2>& value, bool sorted) {
    std::vector<std::string> items;
    items.reserve(value.size());
    for (engine::Vec2 v : value) items.push_back(Vec2Text(v));
    SetArray(key, items, sorted);
}

void MyDictionary::setRectArrayForKey(const std::string& key, const std::vector<engine::Rect>& value, bool sorted) {
    std::vector<std::string> items;
    items.reserve(value.size());
    for (const engine::Rect& r : value) items.push_back(RectText(r));
    SetArray(key, items, sorted);
}

void MyDictionary::setSubDictForKey(const std::string& key, bool sorted) { SetValue(key, kDict, sorted); }

std::string MyDictionary::cleanStringWhiteSpace(const std::string& text) {
    std::string clean;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) clean.push_back(c);
    return clean;
}

void MyDictionary::split(const std::string& text, const std::string& separator, std::vector<std::string>& pieces) {
    if (separator.empty()) {
        pieces.push_back(text);
        return;
    }
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
}

bool MyDictionary::splitWithForm(const std::string& text, std::vector<std::string>& pieces) {
    if (text.empty()) return false;
    const std::size_t open = text.find('{'), close = text.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    const std::string inner = text.substr(open + 1, close - open - 1);
    if (inner.empty() || inner.find_first_of("{}") != std::string::npos) return false;
    split(inner, ",", pieces);
    return pieces.size() == 2 && !pieces[0].empty() && !pieces[1].empty();
}

bool MyDictionary::vec2FromString(const std::string& text, engine::Vec2& vector) {
    std::vector<std::string> pieces;
    if (!splitWithForm(cleanStringWhiteSpace(text), pieces)) return false;
    vector = {static_cast<float>(std::atof(pieces[0].c_str())), static_cast<float>(std::atof(pieces[1].c_str()))};
    return true;
}

bool MyDictionary::rectFromString(const std::string& text, engine::Rect& rectangle) {
    const std::string clean = cleanStringWhiteSpace(text);
    if (clean.empty()) return false;
    const std::size_t open = clean.find('{');
    std::size_t close = clean.find('}');
    for (int more = 0; more < 2 && close != std::string::npos; ++more) close = clean.find('}', close + 1);
    if (open == std::string::npos || close == std::string::npos || close < open) return false;

    const std::string content = clean.substr(open + 1, close - open - 1);
    const std::size_t pointEnd = content.find('}');
    const std::size_t comma = pointEnd == std::string::npos ? std::string::npos : content.find(',', pointEnd);
    if (comma == std::string::npos) return false;

    std::vector<std::string> point, size;
    if (!splitWithForm(content.substr(0, comma), point) || !splitWithForm(content.substr(comma + 1), size))
        return false;
    auto number = [](const std::string& piece) { return static_cast<float>(std::atof(piece.c_str())); };
    rectangle = {number(point[0]), number(point[1]), number(size[0]), number(size[1])};
    return true;
}
