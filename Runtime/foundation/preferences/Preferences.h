#pragma once

#include <string>

// Where string preferences are kept: the player preferences of the
// application shell, which registers its store at start-up. Until then
// nothing is stored, every read gives the default and writes are dropped.
class PlayerPrefsStore
{
public:
    virtual ~PlayerPrefsStore() = default;
    // The stored string, or defaultValue when the key is absent or holds no string.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

// The store is not owned; null removes it.
void SetPlayerPrefsStore(PlayerPrefsStore* store);

// The stored string; empty when absent.
std::string GetPreferenceString(const std::string& key);
void SetPreferenceString(const std::string& key, const std::string& value);

// Yes/no preferences are stored as the texts "yes" and "no" (exactly: any
// other text, "YES" included, reads as the default).
bool GetPreferenceBool(const std::string& key, bool defaultValue);
void SetPreferenceBool(const std::string& key, bool value);
