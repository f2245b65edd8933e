/*
 * Forwards string preferences to whichever store is registered and builds the yes/no preferences
 * on the string calls, so both kinds share one set of keys.
 */
#include "Runtime/foundation/preferences/Preferences.h"

#include <atomic>

namespace
{
std::atomic<PlayerPrefsStore*> s_Store{nullptr};

constexpr char kYes[] = "yes";
constexpr char kNo[] = "no";
} // namespace

void SetPlayerPrefsStore(PlayerPrefsStore* store)
{
    // Release here pairs with the acquire loads below: a thread that sees the new pointer also
    // sees the writes made to the store before it was registered.
    s_Store.store(store, std::memory_order_release);
}

std::string GetPreferenceString(const std::string& key)
{
    PlayerPrefsStore* store = s_Store.load(std::memory_order_acquire);
    return store ? store->GetString(key, std::string()) : std::string();
}

void SetPreferenceString(const std::string& key, const std::string& value)
{
    if (PlayerPrefsStore* store = s_Store.load(std::memory_order_acquire))
        store->SetString(key, value);
}

bool GetPreferenceBool(const std::string& key, bool defaultValue)
{
    const std::string stored = GetPreferenceString(key);
    if (stored == kYes)
        return true;
    if (stored == kNo)
        return false;
    return defaultValue;
}

void SetPreferenceBool(const std::string& key, bool value)
{
    SetPreferenceString(key, value ? kYes : kNo);
}
