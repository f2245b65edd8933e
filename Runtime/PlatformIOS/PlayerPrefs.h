#pragma once

#include <string>

// Small named values that scripts and the engine keep between runs, stored
// straight in the application's user defaults (no cache of their own). Keys
// are UTF-8; every "@" in a key is read as "_", so the two spellings name the
// same entry. Each reader sees only its own kind of value: an integer is not a
// float or a text, and the other way round. Any thread.
namespace PlayerPrefs
{
// The setters always answer true.
bool SetInt(const std::string& key, int value);
bool SetFloat(const std::string& key, float value);
bool SetString(const std::string& key, const std::string& value);
// The default when the key is absent or holds another kind of value.
int GetInt(const std::string& key, int defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0.0f);
std::string GetString(const std::string& key, const std::string& defaultValue = std::string());
// True for a value of any kind.
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
// Writes pending changes out.
void Sync();

// The store's key of a preference key.
std::string ConvertKey(const std::string& key);
} // namespace PlayerPrefs

// Makes the player preferences the foundation's string-preference store (the
// yes/no preferences and the other engine texts). Done at start-up.
void InstallPlayerPrefsAsPreferenceStore();
