/*
 * Gives each keyword name a small index that serves as its bit in a 64-bit set. The map is built
 * on the first lookup, while the global set is a separate value that lookups never touch.
 */
#include "Runtime/graphics/materials/ShaderKeywords.h"

#include <map>
#include <memory>

namespace
{
constexpr const char* kBuiltinKeywords[ShaderKeywords::kBuiltinKeywordCount] = {
    "SPOT",           "DIRECTIONAL",      "DIRECTIONAL_COOKIE",    "POINT",
    "POINT_COOKIE",   "SHADOWS_OFF",      "SHADOWS_DEPTH",         "SHADOWS_SCREEN",
    "SHADOWS_CUBE",   "SHADOWS_SOFT",     "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE",
    "LIGHTMAP_OFF",   "LIGHTMAP_ON",      "DIRLIGHTMAP_OFF",       "DIRLIGHTMAP_ON",
    "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON",
};

using KeywordMap = std::map<std::string, int>;

std::unique_ptr<KeywordMap> s_Keywords;
ShaderKeywordSet s_GlobalKeywords = 0;

int LookUpOrAdd(KeywordMap& map, const std::string& name)
{
    const auto found = map.find(name);
    if (found != map.end())
        return found->second;
    // Tested after the search, so known names still resolve in a full map. After the 19 built-ins,
    // 45 more names fit, at indices 19 to 63.
    if (map.size() >= size_t(ShaderKeywords::kMaxKeywords))
        return kNoShaderKeyword;
    const int index = int(map.size());
    map.emplace(name, index);
    return index;
}
} // namespace

namespace ShaderKeywords
{
int GetKeywordIndex(const std::string& name)
{
    if (!s_Keywords)
    {
        s_Keywords = std::make_unique<KeywordMap>();
        for (const char* builtin : kBuiltinKeywords)
            LookUpOrAdd(*s_Keywords, builtin);
    }
    return LookUpOrAdd(*s_Keywords, name);
}

int GetKeywordCount()
{
    return s_Keywords ? int(s_Keywords->size()) : 0;
}

// Built-ins get their old indices back, but a later name may get another one, so do not keep
// indices across this call.
void Cleanup()
{
    s_Keywords.reset();
}
} // namespace ShaderKeywords

ShaderKeywordSet GetGlobalShaderKeywords()
{
    return s_GlobalKeywords;
}

void SetGlobalShaderKeywords(ShaderKeywordSet set)
{
    s_GlobalKeywords = set;
}
