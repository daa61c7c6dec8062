// An editable property-list document: nested dictionaries of typed values, loaded from and saved to XML.
// A cursor selects the dictionary that every lookup and change works on; callers step into nested
// dictionaries and back out.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/geometry.h"

class MyDictionary {
public:
    // An empty document: a `plist` holding one empty root dictionary, with the cursor on it.
    MyDictionary();
    MyDictionary(const MyDictionary&) = delete;
    MyDictionary& operator=(const MyDictionary&) = delete;

    // --- Cursor and file ------------------------------------------------------------------------------
    // Finds the file on the search paths. False, logged, for a missing or malformed file and for a document
    // without a root dictionary; until the next good load every lookup then finds nothing.
    bool loadRootSubDictFromFile(const std::string& fileName);
    // Writes the whole document. A document without a root dictionary writes nothing and answers false.
    bool saveRootSubDictToFile(const std::string& fileName) const;
    bool stepIntoSubDictWithKey(const std::string& key);
    // The root is never left.
    void stepOutOfSubDict();
    void stepBackToRootSubDict();

    // --- Keys -----------------------------------------------------------------------------------------
    unsigned getNumKeys() const;
    std::string getKey(unsigned index) const;
    std::vector<std::string> getAllKeys() const;
    // Positions count `key` elements from 0; an absent key answers 0 as well.
    unsigned getIndexOfKey(const std::string& key) const;
    // The first key that `key` orders before, alphanumerically.
    unsigned getIndexOfKeyWithClosestAlphaNumericalMatch(const std::string& key) const;
    void removeKey(unsigned index);
    void removeKey(const std::string& key);
    void removeAllKeys();

    // --- Typed values ---------------------------------------------------------------------------------
    // The first entry of the key whose value has a fitting kind; otherwise 0, false, empty or zero.
    int getIntegerForKey(const std::string& key) const;
    float getFloatForKey(const std::string& key) const;
    bool getBoolForKey(const std::string& key) const;
    std::string getStringForKey(const std::string& key) const;
    engine::Vec2 getVec2ForKey(const std::string& key) const;
    engine::Rect getRectForKey(const std::string& key) const;
    std::vector<std::string> getStringArrayForKey(const std::string& key) const;
    // Empty when any item is not a vector (or rectangle).
    std::vector<engine::Vec2> getVec2ArrayForKey(const std::string& key) const;
    std::vector<engine::Rect> getRectArrayForKey(const std::string& key) const;

    // Each replaces any entry of the key. Sorted, the key goes in alphanumerical order; else at the end.
    void setIntegerForKey(const std::string& key, int value, bool sorted = false);
    void setFloatForKey(const std::string& key, float value, bool sorted = false);
    void setBoolForKey(const std::string& key, bool value, bool sorted = false);
    void setStringForKey(const std::string& key, const std::string& value, bool sorted = false);
    void setVec2ForKey(const std::string& key, engine::Vec2 value, bool sorted = false);
    void setRectForKey(const std::string& key, const engine::Rect& value, bool sorted = false);
    void setStringArrayForKey(const std::string& key, const std::vector<std::string>& value, bool sorted = false);
    void setVec2ArrayForKey(const std::string& key, const std::vector<engine::Vec2>& value, bool sorted = false);
    void setRectArrayForKey(const std::string& key, const std::vector<engine::Rect>& value, bool sorted = false);
    // An empty dictionary; step into it to fill it.
    void setSubDictForKey(const std::string& key, bool sorted = false);

    // --- Text forms: "{x,y}" and "{{x,y},{width,height}}" ----------------------------------------------
    static std::string cleanStringWhiteSpace(const std::string& text);
    // Appends the pieces between separators to `pieces`.
    static void split(const std::string& text, const std::string& separator, std::vector<std::string>& pieces);
    // The two pieces of "{a,b}".
    static bool splitWithForm(const std::string& text, std::vector<std::string>& pieces);
    // The value is left as it was when the text is not in the form.
    static bool vec2FromString(const std::string& text, engine::Vec2& vector);
    static bool rectFromString(const std::string& text, engine::Rect& rectangle);

private:
    pugi::xml_node Current() const { return cursor_.back(); }
    pugi::xml_node Root() const;
    // The first key of that text whose value has one of the names; null when none has.
    pugi::xml_node FindValue(const std::string& key, std::initializer_list<const char*> names) const;
    // Replaces the key's entry with a new value element and answers it.
    pugi::xml_node SetValue(const std::string& key, const char* name, bool sorted);
    pugi::xml_node SetText(const std::string& key, const char* name, const std::string& text, bool sorted);
    void SetArray(const std::string& key, const std::vector<std::string>& items, bool sorted);

    pugi::xml_document document_;
    // The open dictionaries, the current one last; never empty.
    std::vector<pugi::xml_node> cursor_;
};

// The number of digits 0 to 9 in the text.
int ndigits(const std::string& text);
// Keys with digits come first and compare digit by digit (item10 before item9); the rest compare without case.
bool alphaNumericallyLessThan(const std::string& a, const std::string& b);
