/*
 * Turns notification payloads into records and keeps them for the life of the process. A payload
 * is a tree of PayloadValue nodes, each with a kind that says which field counts; the conversions
 * and Find answer a neutral value for a kind they cannot use, so parsing needs no error path. The
 * store appends parsed records to its lists, while the device token and the registration error
 * hold just the latest value.
 */
#include "Runtime/PlatformIOS/NotificationStore.h"

#include "Runtime/foundation/math/SaturatingInt.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace
{
constexpr const char* kApsKey = "aps";
constexpr const char* kUnknownError = "unknown error";
} // namespace

PayloadValue PayloadValue::Text(std::string value)
{
    PayloadValue v;
    v.kind = kText;
    v.text = std::move(value);
    return v;
}

PayloadValue PayloadValue::Number(double value)
{
    PayloadValue v;
    v.kind = kNumber;
    v.number = value;
    return v;
}

PayloadValue PayloadValue::Bool(bool value)
{
    PayloadValue v;
    v.kind = kBool;
    v.boolean = value;
    return v;
}

PayloadValue PayloadValue::Dict(Dictionary value)
{
    PayloadValue v;
    v.kind = kDictionary;
    v.dictionary = std::move(value);
    return v;
}

std::string PayloadValue::AsText() const
{
    switch (kind)
    {
    case kText:
        return text;
    case kNumber:
    {
        char buffer[64];
        // to_chars writes the shortest text that reads back as the same double, whatever the
        // locale, and no terminator, so the end comes from result.ptr: 3.0 gives "3", 0.5 gives
        // "0.5".
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
        return std::string(buffer, result.ptr);
    }
    case kBool:
        return boolean ? "1" : "0";
    case kDictionary:
        break;
    }
    return std::string();
}

int32_t PayloadValue::AsInt() const
{
    switch (kind)
    {
    case kNumber:
        return SaturatingInt(number);
    case kBool:
        return boolean ? 1 : 0;
    case kText:
    {
        int32_t value = 0;
        const char* first = text.data();
        while (first != text.data() + text.size() && *first == ' ')
            ++first;
        // from_chars leaves value at 0 when no number follows or it overflows, and stops at the
        // first other character: " 12ab" gives 12, "+5" gives 0.
        std::from_chars(first, text.data() + text.size(), value);
        return value;
    }
    case kDictionary:
        break;
    }
    return 0;
}

bool PayloadValue::AsBool() const
{
    switch (kind)
    {
    case kBool:
        return boolean;
    case kNumber:
        return number != 0.0;
    case kText:
        // Only the first character decides, with no blanks skipped: "yes" and "1" are true; "no",
        // "0" and " 1" are false.
        return !text.empty() && (text[0] == 'Y' || text[0] == 'y' || text[0] == 'T' || text[0] == 't' ||
                                 (text[0] >= '1' && text[0] <= '9'));
    case kDictionary:
        break;
    }
    return false;
}

const PayloadValue* PayloadValue::Find(const std::string& key) const
{
    if (kind != kDictionary)
        return nullptr;
    const auto it = dictionary.find(key);
    return it != dictionary.end() ? &it->second : nullptr;
}

RemoteNotification NotificationStore::ParseRemoteNotification(const PayloadValue::Dictionary& payload)
{
    RemoteNotification record;
    for (const auto& [key, value] : payload)
    {
        if (key != kApsKey)
        {
            if (record.otherEntries == nullptr)
                record.otherEntries = std::make_unique<PayloadValue::Dictionary>();
            (*record.otherEntries)[key] = value;
            continue;
        }
        // An "aps" that is not a dictionary makes Find answer null for all three keys, which
        // leaves the record's defaults.
        if (const PayloadValue* alert = value.Find("alert"))
        {
            // The alert is either a dictionary with its own body or the text itself; showView
            // stays true unless the dictionary says otherwise.
            if (alert->IsDictionary())
            {
                if (const PayloadValue* body = alert->Find("body"))
                    record.alertBody = body->AsText();
                if (const PayloadValue* showView = alert->Find("show-view"))
                    record.showView = showView->AsBool();
            }
            else
            {
                record.alertBody = alert->AsText();
            }
        }
        if (const PayloadValue* badge = value.Find("badge"))
            record.badgeNumber = badge->AsInt();
        if (const PayloadValue* sound = value.Find("sound"))
            record.soundName = sound->AsText();
    }
    return record;
}

void NotificationStore::StoreLocalNotification(const LocalNotification& notification)
{
    m_LocalNotifications.push_back(notification);
}

void NotificationStore::StoreRemoteNotification(const PayloadValue::Dictionary& payload)
{
    m_RemoteNotifications.push_back(ParseRemoteNotification(payload));
}

void NotificationStore::StoreDeviceToken(const std::vector<uint8_t>& token)
{
    m_DeviceToken = token;
    // Kept apart from the bytes, so an empty token still counts as received.
    m_HasDeviceToken = true;
}

void NotificationStore::StoreRegistrationError(const std::string& localizedDescription)
{
    m_RegistrationError = localizedDescription.empty() ? std::string(kUnknownError) : localizedDescription;
}

NotificationStore& GetNotificationStore()
{
    static NotificationStore s_Store;
    return s_Store;
}
