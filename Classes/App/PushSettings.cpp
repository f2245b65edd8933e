/*
 * Builds the push client's settings by asking a lookup function supplied by the caller, so nothing
 * here touches the process environment directly. The id and the key are both required and checked,
 * and one bad value makes the whole result empty; the server name is optional and taken as it is.
 */
#include "Classes/App/PushSettings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace
{
constexpr const char* kAccessIdVariable = "NEXIL_PUSH_ACCESS_ID";
constexpr const char* kAccessKeyVariable = "NEXIL_PUSH_ACCESS_KEY";
constexpr const char* kGameServerVariable = "NEXIL_PUSH_GAME_SERVER";
constexpr size_t kAccessKeyLength = 12;

std::optional<uint32_t> ParseAccessId(const char* text)
{
    // strtoull on its own skips leading blanks and accepts a sign, turning "-1" into a huge
    // number, so the first character has to be a digit. The cast keeps isdigit defined for
    // negative char values.
    if (text == nullptr || !std::isdigit(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    // Refuses overflow, trailing characters as in "12a", 0, and anything from 4294967296 up;
    // 4294967295 is the largest id accepted.
    if (errno != 0 || *end != '\0' || value == 0 || value > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

bool IsWellFormedAccessKey(const std::string& key)
{
    if (key.size() != kAccessKeyLength)
        return false;
    for (const char c : key)
        if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9'))
            return false;
    return true;
}
} // namespace

std::optional<PushSettings> ReadPushSettings(EnvironmentLookup lookup)
{
    if (lookup == nullptr)
        return std::nullopt;
    const std::optional<uint32_t> accessId = ParseAccessId(lookup(kAccessIdVariable));
    const char* key = lookup(kAccessKeyVariable);
    if (!accessId || key == nullptr || !IsWellFormedAccessKey(key))
        return std::nullopt;
    PushSettings settings;
    settings.accessId = *accessId;
    settings.accessKey = key;
    if (const char* server = lookup(kGameServerVariable))
        settings.gameServer = server;
    return settings;
}
