#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The push-notification client's settings: its numeric access id, its access
// key and the game-server name it is told. They come from the environment of
// the process ("NEXIL_PUSH_ACCESS_ID", "NEXIL_PUSH_ACCESS_KEY",
// "NEXIL_PUSH_GAME_SERVER"), never from the code, and are never logged.
struct PushSettings
{
    uint32_t accessId = 0;
    // 12 upper-case letters and digits.
    std::string accessKey;
    std::string gameServer;
};

// Reads a variable of the environment; null when it is not set.
using EnvironmentLookup = const char* (*)(const char* name);

// The settings when the id is a decimal unsigned 32-bit number other than 0
// and the key is well formed; otherwise none, and the push client is not
// started. A missing server name is empty.
std::optional<PushSettings> ReadPushSettings(EnvironmentLookup lookup);
