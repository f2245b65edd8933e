#include "Classes/Plugins/PluginHeapString.h"

#include <cstdlib>
#include <cstring>

char* CopyToPluginHeapString(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
