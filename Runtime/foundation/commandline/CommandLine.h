#pragma once

#include <string>
#include <vector>

// The process's arguments as main received them. The application shell
// stores them once from main, before any other thread starts; afterwards they
// are only read.

// Keeps the vector itself (not a copy) and notes the "batchmode" and
// "automated" switches.
void StoreCommandLine(int argumentCount, const char* const* arguments);

// Some argument equals "-" followed by name, ASCII letters compared without
// case.
bool HasCommandLineSwitch(const char* name);

// The arguments after the first that matches the switch, up to the next one
// that begins with '-'; empty when no argument matches.
std::vector<std::string> GetCommandLineValues(const char* name);

// The first of those values, or empty.
std::string GetFirstCommandLineValue(const char* name);

// Neither batch mode nor automated.
bool IsInteractiveSession();
