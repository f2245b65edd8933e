/*
 * Turns the environment's locale setting into an engine language number. GetSystemLanguage caches
 * what SystemLanguageFromEnvironment finds, which in turn picks one name and has
 * LanguageFromLocaleName look it up.
 */
#include "Runtime/PlatformIOS/SystemLanguage.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
struct LanguageCode
{
    // Two letters and the terminator; the lookup compares just the letters.
    char code[3];
    int language;
};

// In lookup order: the first match wins.
constexpr LanguageCode kLanguages[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"hr", 31}, {"cs", 7},
    {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
    {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22}, {"ko", 23},
    {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sr", 31},
    {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
};

// Main thread only; -1 until the first call.
int s_SystemLanguage = -1;
} // namespace

int LanguageFromLocaleName(const char* name)
{
    // Ensures two readable bytes before the comparison; the locale "C" ends here as unknown.
    if (name == nullptr || name[0] == '\0' || name[1] == '\0')
        return kSystemLanguageUnknown;
    for (const LanguageCode& entry : kLanguages)
    {
        // Case-sensitive, and whatever follows the second byte is ignored: "pt-BR" and "pt_PT"
        // both give 28.
        if (name[0] == entry.code[0] && name[1] == entry.code[1])
            return entry.language;
    }
    return kSystemLanguageUnknown;
}

int SystemLanguageFromEnvironment()
{
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value == nullptr || value[0] == '\0')
            continue;
        // LANGUAGE lists preferences separated by ':'; the first counts.
        const std::string first(value, std::strcspn(value, ":"));
        // The first non-empty variable settles the answer even if its language is not in the
        // table; later variables are not tried. "de:en" is cut to "de" and gives 15.
        return LanguageFromLocaleName(first.c_str());
    }
    return kSystemLanguageUnknown;
}

int GetSystemLanguage()
{
    // Unknown is 40, not negative, so a failed lookup is cached too and the environment is not
    // read again.
    if (s_SystemLanguage < 0)
        s_SystemLanguage = SystemLanguageFromEnvironment();
    return s_SystemLanguage;
}
