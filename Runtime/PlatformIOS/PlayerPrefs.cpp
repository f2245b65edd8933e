/*
 * Maps typed preference calls onto the application's standard user defaults. Every keyed access
 * passes its key through ConvertKey first, so writes and reads meet at the same entry, and the
 * getters check the stored kind before they use the value. A small adapter object gives the
 * foundation's preference code the same text functions once it has been installed.
 */
#include "Runtime/PlatformIOS/PlayerPrefs.h"

#include "Runtime/PlatformIOS/UserDefaults.h"
#include "Runtime/foundation/preferences/Preferences.h"

#include <algorithm>
#include <cstdint>

namespace
{
// What the foundation's preference texts go through.
class PlayerPrefsPreferenceStore : public PlayerPrefsStore
{
public:
    std::string GetString(const std::string& key, const std::string& defaultValue) override
    {
        return PlayerPrefs::GetString(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override { PlayerPrefs::SetString(key, value); }
};

PlayerPrefsPreferenceStore s_PreferenceStore;

// Integers of wider kinds (stored by other code) are narrowed as a C cast would.
int NarrowToInt(int64_t value)
{
    // Keeps the low 32 bits: 4294967297 gives 1, 2147483648 gives -2147483648.
    return int(int32_t(uint32_t(uint64_t(value))));
}
} // namespace

std::string PlayerPrefs::ConvertKey(const std::string& key)
{
    std::string converted = key;
    // "a@b" and "a_b" end up as one entry, so the later write replaces the earlier.
    std::replace(converted.begin(), converted.end(), '@', '_');
    return converted;
}

bool PlayerPrefs::SetInt(const std::string& key, int value)
{
    GetStandardUserDefaults().SetInteger(ConvertKey(key), value);
    return true;
}

bool PlayerPrefs::SetFloat(const std::string& key, float value)
{
    GetStandardUserDefaults().SetFloat(ConvertKey(key), value);
    return true;
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    GetStandardUserDefaults().SetText(ConvertKey(key), value);
    return true;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    const std::optional<UserDefaults::Value> value = GetStandardUserDefaults().Lookup(ConvertKey(key));
    // The kind test comes before the read, so a stored text yields the default and is not
    // converted.
    if (!value || !value->IsIntegerNumber())
        return defaultValue;
    return NarrowToInt(value->integer);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    const std::optional<UserDefaults::Value> value = GetStandardUserDefaults().Lookup(ConvertKey(key));
    if (!value || !value->IsRealNumber())
        return defaultValue;
    return float(value->real);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    const std::optional<UserDefaults::Value> value = GetStandardUserDefaults().Lookup(ConvertKey(key));
    if (!value || value->kind != UserDefaults::Value::kText)
        return defaultValue;
    return value->text;
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    // Looks at presence alone, so a key can exist here while a getter of another kind still
    // answers its default.
    return GetStandardUserDefaults().Lookup(ConvertKey(key)).has_value();
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    GetStandardUserDefaults().Remove(ConvertKey(key));
}

void PlayerPrefs::Sync()
{
    GetStandardUserDefaults().Synchronize();
}

void InstallPlayerPrefsAsPreferenceStore()
{
    // The pointer stays valid for the whole run because the adapter has static storage.
    SetPlayerPrefsStore(&s_PreferenceStore);
}
