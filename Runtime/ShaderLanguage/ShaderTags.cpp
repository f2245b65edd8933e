#include "Runtime/ShaderLanguage/ShaderTags.h"

#include "Runtime/foundation/strings/StringComparison.h"

#include <map>

namespace Prismal
{
namespace
{
struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const { return StrICmp(a.c_str(), b.c_str()) < 0; }
};

// Main thread only; lives as long as the process.
std::map<std::string, int, CaseInsensitiveLess>& Tags()
{
    static std::map<std::string, int, CaseInsensitiveLess> tags;
    return tags;
}
}

int GetShaderTagID(const std::string& name)
{
    auto& tags = Tags();
    const auto found = tags.find(name);
    if (found != tags.end())
        return found->second;
    const int id = static_cast<int>(tags.size());
    tags.emplace(name, id);
    return id;
}

std::string GetShaderTagName(int id)
{
    for (const auto& [name, entryID] : Tags())
    {
        if (entryID == id)
            return name;
    }
    return "<unknown tag>";
}

void ClearShaderTags()
{
    Tags().clear();
}
}
