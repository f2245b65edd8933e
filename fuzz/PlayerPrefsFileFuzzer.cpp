// Reads arbitrary bytes as the player preferences file. A file the reader
// takes gives values that the writer's form gives back unchanged: each value
// keeps its key, its kind, its type code and its number or text.
#include "Runtime/PlatformIOS/UserDefaults.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace
{
bool Same(const UserDefaults::Value& a, const UserDefaults::Value& b)
{
    return a.kind == b.kind && a.typeCode == b.typeCode && a.integer == b.integer &&
           std::memcmp(&a.real, &b.real, sizeof(double)) == 0 && a.text == b.text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::map<std::string, UserDefaults::Value> values;
    if (!UserDefaults::Decode(bytes, values))
    {
        if (!values.empty())
            std::abort();
        return 0;
    }
    std::map<std::string, UserDefaults::Value> again;
    if (!UserDefaults::Decode(UserDefaults::Encode(values), again) || again.size() != values.size())
        std::abort();
    for (const auto& [key, value] : values)
    {
        const auto found = again.find(key);
        if (found == again.end() || !Same(found->second, value))
            std::abort();
    }
    return 0;
}
