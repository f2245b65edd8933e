#pragma once

// The engine's language numbers; 40 is unknown.
constexpr int kSystemLanguageUnknown = 40;

// The language number of a preferred-language or locale name ("pt-BR",
// "zh_TW.UTF-8"): its first two bytes looked up in the language table.
int LanguageFromLocaleName(const char* name);
// The first preferred language of the user's environment (LANGUAGE, then
// LC_ALL, LC_MESSAGES, LANG: the first that is set and not empty), uncached.
int SystemLanguageFromEnvironment();
// SystemLanguageFromEnvironment as found on the first call, kept for the run. Main thread only.
int GetSystemLanguage();
