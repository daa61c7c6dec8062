/*
 * Loads translated texts from property lists and looks them up by key. Each language has a
 * dictionary of its own, and a lookup that finds nothing usable returns the caller's fallback, so
 * a missing file or text never leaves a label blank unless the fallback is.
 */
#include "app/localization_manager.h"

#include <pugixml.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace {

// The key-text pairs of a property list's root dictionary; other kinds of value are skipped.
std::map<std::string, std::string> ReadStringDictionary(const std::string& text) {
    std::map<std::string, std::string> out;
    pugi::xml_document doc;
    // Text that does not parse gives an empty dictionary. LoadLanguage still stores it, so that
    // language counts as loaded and is not read again.
    if (!doc.load_string(text.c_str())) return out;
    const pugi::xml_node dict = doc.child("plist").child("dict");
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        // The value is the node right after its key. If a key occurs twice, the later text
        // replaces the earlier.
        if (std::string(value.name()) == "string") out[key.text().as_string()] = value.text().as_string();
    }
    return out;
}

}  // namespace

LocalizationManager* LocalizationManager::Get() {
    static LocalizationManager manager;
    return &manager;
}

bool LocalizationManager::LoadLanguage(const std::string& file, int language) {
    if (dictionaries_.count(language)) return true;
    const auto text = engine::Files::Get().ReadText(file);
    // Nothing is stored here, so a later call for this language tries its file again.
    if (!text) {
        engine::Log("no texts for language %i in %s", language, file.c_str());
        return true;
    }
    dictionaries_[language] = ReadStringDictionary(*text);
    return true;
}

bool LocalizationManager::IsLatinLanguage(int language) {
    return language != LANGUAGE_CHINESE && language != LANGUAGE_RUSSIAN && language != LANGUAGE_KOREAN &&
           language != LANGUAGE_JAPANESE;
}

std::string LocalizationManager::LocalizedString(const std::string& key, const std::string& fallback) const {
    return LocalizedString(key, current_, fallback);
}

std::string LocalizationManager::LocalizedString(const std::string& key, int language,
                                                 const std::string& fallback) const {
    const auto dict = dictionaries_.find(language);
    if (dict == dictionaries_.end()) return fallback;
    const auto entry = dict->second.find(key);
    // An empty translation counts as missing.
    return entry == dict->second.end() || entry->second.empty() ? fallback : entry->second;
}
