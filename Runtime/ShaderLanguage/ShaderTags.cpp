#include "Runtime/ShaderLanguage/ShaderTags.h"

#include "Runtime/foundation/strings/StringComparison.h"

#include <map>
#include <memory>

namespace Prismal
{
namespace
{
struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const { return StrICmp(a.c_str(), b.c_str()) < 0; }
};

using TagMap = std::map<std::string, int, CaseInsensitiveLess>;

// Main thread only. Made on first use and freed by the engine's clean-up. The
// owner is a namespace-scope object, set up before main, so it outlives the
// exit handler that runs that clean-up: a map local to the function would be
// built after the handler was registered and destroyed before it runs.
std::unique_ptr<TagMap> gTags;

TagMap& Tags()
{
    if (!gTags)
        gTags = std::make_unique<TagMap>();
    return *gTags;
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
    if (!gTags)
        return "<unknown tag>";
    for (const auto& [name, entryID] : *gTags)
    {
        if (entryID == id)
            return name;
    }
    return "<unknown tag>";
}

void ClearShaderTags()
{
    gTags.reset();
}
}
