#pragma once

#include <cstddef>

// One native entry point that scripts bind by name through "__Internal".
struct PluginEntryPoint
{
    const char* name;
    void* function;
};

// Every entry point of the studio's plugins (store channel, device
// information, push); the scripting bridge resolves "__Internal" names in it.
// The table lives for the whole process.
const PluginEntryPoint* GetPluginEntryPoints(size_t* count);
// The function of the name, or null.
void* FindPluginEntryPoint(const char* name);
