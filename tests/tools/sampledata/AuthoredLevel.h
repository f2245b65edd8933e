#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class Object;

// One level written by an authoring step of the sample data tool and read
// back as the player reads it: the objects the step adds are written into
// "level0" of a fresh temporary folder and deleted, then the level is loaded
// on the loading path and its objects awoken through the awake queue.
struct AuthoredLevel
{
    std::filesystem::path folder;
    // What the load logged.
    std::vector<std::string> loadMessages;
};

// Starts the authoring engine, writes and loads the level; false (with the
// reason in `error`) when a step fails.
bool WriteAndLoadLevel(const char* name, const std::function<void(std::vector<Object*>&)>& add, AuthoredLevel& level,
                       std::string& error);
void RemoveAuthoredLevel(const AuthoredLevel& level);
