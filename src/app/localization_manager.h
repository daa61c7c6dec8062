// The display language and, per language, the translated texts. Every text is written in English in the code
// and looked up with that English as the default.
#pragma once

#include <map>
#include <string>

// The platform's language numbers.
enum ELanguage {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_CHINESE = 1,
    LANGUAGE_FRENCH = 2,
    LANGUAGE_ITALIAN = 3,
    LANGUAGE_GERMAN = 4,
    LANGUAGE_SPANISH = 5,
    LANGUAGE_RUSSIAN = 7,
    LANGUAGE_KOREAN = 8,
    LANGUAGE_JAPANESE = 9,
    LANGUAGE_HUNGARIAN = 10,
};

class LocalizationManager {
public:
    static LocalizationManager* Get();

    // Reads a property list whose root dictionary maps keys to texts. A language keeps its first dictionary.
    // Always true: a file that cannot be read simply leaves the language without texts (logged).
    bool LoadLanguage(const std::string& file, int language);
    static bool IsLatinLanguage(int language);

    std::string LocalizedString(const std::string& key, const std::string& fallback) const;
    std::string LocalizedString(const std::string& key, int language, const std::string& fallback) const;

    int GetCurrentLanguage() const { return current_; }
    // Only the framework manager's ChangeLanguage sets it, so that the scenes hear of the change.
    void SetCurrentLanguage(int language) { current_ = language; }

private:
    int current_ = LANGUAGE_ENGLISH;
    std::map<int, std::map<std::string, std::string>> dictionaries_;
};
