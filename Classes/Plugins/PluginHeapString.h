#pragma once

#include <string>

// A fresh copy of the text made with the C allocator, for results handed to
// scripts through platform invoke: the runtime's marshaller frees it with free().
char* CopyToPluginHeapString(const std::string& text);
// The argument text of a plugin entry point; null counts as empty.
inline std::string PluginArgumentText(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}
