/*
 * Finds the keyword a scanned word stands for, given the scanner's current state. Constant tables
 * pair each spelling with a token, a value and, for some words, the state to enter next. On the
 * first lookup the tables are turned into hash maps keyed by lower-case text, which then stay
 * unchanged. A lookup lowers the word and searches the state's own map, then the map it shares
 * with other states, where it has them. The result points into the constant tables, so it needs no
 * freeing; null means the word is no keyword in that state.
 */
#include "Runtime/ShaderLanguage/ShaderKeywords.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Prismal
{
namespace
{
using T = ShaderToken;
using S = ShaderScanState;

// An entry that leaves the scan state alone; the S::Initial it carries is only filler behind the
// false flag.
constexpr ShaderKeyword Word(const char* text, ShaderToken token, int value = 0)
{
    return {text, token, value, false, S::Initial};
}

// An entry that asks for a state change. Switching to S::Initial is a real request, unlike the
// S::Initial in a Word entry: Pass met in the Compare state asks for a return to Initial.
constexpr ShaderKeyword Switch(const char* text, ShaderToken token, ShaderScanState next, int value = 0)
{
    return {text, token, value, true, next};
}

// Active in INITIAL, COMPARE, COLORMASK, BIND and TEXGEN.
constexpr ShaderKeyword kCommonKeywords[] = {
    Word("Shader", T::Shader), Word("Properties", T::Properties), Word("SubShader", T::SubShader),
    Word("Category", T::Category), Switch("Pass", T::Pass, S::Initial), Switch("GrabPass", T::GrabPass, S::Initial),
    Switch("UsePass", T::UsePass, S::Initial), Word("Fallback", T::Fallback), Word("Dependency", T::Dependency),
    Word("CustomEditor", T::CustomEditor), Word("Tags", T::Tags), Word("LOD", T::LOD), Word("Name", T::Name),
    Switch("Program", T::Program, S::Initial), Switch("SubProgram", T::SubProgram, S::Initial),
    Word("GpuProgramID", T::GpuProgramID), Word("Range", T::Range), Switch("Bind", T::Bind, S::Bind),
    Word("BindChannels", T::BindChannels), Word("On", T::On), Word("True", T::On), Word("Off", T::Off),
    Word("False", T::Off),
    Word("ZWrite", T::ZWrite), Switch("ZTest", T::ZTest, S::Compare), Switch("AlphaTest", T::AlphaTest, S::Compare),
    Word("Cull", T::Cull), Word("Offset", T::Offset), Switch("Blend", T::Blend, S::Initial),
    Switch("BlendOp", T::BlendOp, S::Initial), Switch("ColorMask", T::ColorMask, S::ColorMask),
    Word("AlphaToMask", T::AlphaToMask), Switch("Stencil", T::Stencil, S::Stencil), Switch("Fog", T::Fog, S::Fog),
    Word("SeparateSpecular", T::SeparateSpecular), Word("Lighting", T::Lighting), Word("Material", T::Material),
    Word("Ambient", T::Ambient), Word("Diffuse", T::Diffuse), Word("Specular", T::Specular),
    Word("Emission", T::Emission), Word("Shininess", T::Shininess),
    Switch("ColorMaterial", T::ColorMaterial, S::ColorMaterial), Word("Color", T::Color),
    Word("Front", T::CullFace, 1), Word("Back", T::CullFace, 2),
    Word("Zero", T::BlendFactor, 0), Word("One", T::BlendFactor, 1), Word("DstColor", T::BlendFactor, 2),
    Word("SrcColor", T::BlendFactor, 3), Word("OneMinusDstColor", T::BlendFactor, 4),
    Word("SrcAlpha", T::BlendFactor, 5), Word("OneMinusSrcColor", T::BlendFactor, 6),
    Word("DstAlpha", T::BlendFactor, 7), Word("OneMinusDstAlpha", T::BlendFactor, 8),
    Word("SrcAlphaSaturate", T::BlendFactor, 9), Word("OneMinusSrcAlpha", T::BlendFactor, 10),
    // The constant factors are not supported and become One and Zero.
    Word("ConstantColor", T::BlendFactor, 1), Word("OneMinusConstantColor", T::BlendFactor, 0),
    Word("ConstantAlpha", T::BlendFactor, 1), Word("OneMinusConstantAlpha", T::BlendFactor, 0),
    Word("Add", T::BlendOperation, 0), Word("Sub", T::BlendOperation, 1), Word("RevSub", T::BlendOperation, 2),
    Word("Min", T::BlendOperation, 3), Word("Max", T::BlendOperation, 4),
    Word("LogicalClear", T::BlendOperation, 5), Word("LogicalSet", T::BlendOperation, 6),
    Word("LogicalCopy", T::BlendOperation, 7), Word("LogicalCopyInverted", T::BlendOperation, 8),
    Word("LogicalNoop", T::BlendOperation, 9), Word("LogicalInvert", T::BlendOperation, 10),
    Word("LogicalAnd", T::BlendOperation, 11), Word("LogicalNand", T::BlendOperation, 12),
    Word("LogicalOr", T::BlendOperation, 13), Word("LogicalNor", T::BlendOperation, 14),
    Word("LogicalXor", T::BlendOperation, 15), Word("LogicalEquiv", T::BlendOperation, 16),
    Word("LogicalAndReverse", T::BlendOperation, 17), Word("LogicalAndInverted", T::BlendOperation, 18),
    Word("LogicalOrReverse", T::BlendOperation, 19), Word("LogicalOrInverted", T::BlendOperation, 20),
};

// Active in INITIAL and TEXTURE only.
constexpr ShaderKeyword kInitialAndTextureKeywords[] = {
    Switch("SetTexture", T::SetTexture, S::Texture),
    Switch("2D", T::TextureDimension, S::Texture, 2), Switch("3D", T::TextureDimension, S::Texture, 3),
    Switch("Cube", T::TextureDimension, S::Texture, 4), Switch("Rect", T::TextureDimension, S::Texture, 2),
    Switch("Any", T::TextureDimension, S::Texture, 5),
    Word("Float", T::Float), Word("Int", T::Float), Word("Vector", T::Vector), Word("Matrix", T::Matrix),
    Word("Keywords", T::Keywords), Word("ConstBuffer", T::ConstBuffer), Word("BindCB", T::BindCB),
    Word("SetBuffer", T::SetBuffer), Word("VectorInt", T::VectorInt), Word("ScalarInt", T::ScalarInt),
    Word("VectorBool", T::VectorBool), Word("ScalarBool", T::ScalarBool),
};

// One list serves two tables: through CompareWord each function also returns to S::Initial,
// through Word it leaves the Stencil state as it is. LEqual has value 4 in both.
#define NEXIL_COMPARE_FUNCTIONS(make)                                                                                 \
    make("Never", T::CompareFunction, 1), make("Less", T::CompareFunction, 2),                                        \
        make("Equal", T::CompareFunction, 3), make("LEqual", T::CompareFunction, 4),                                  \
        make("Greater", T::CompareFunction, 5), make("NotEqual", T::CompareFunction, 6),                              \
        make("GEqual", T::CompareFunction, 7), make("Always", T::CompareFunction, 8)

constexpr ShaderKeyword CompareWord(const char* text, ShaderToken token, int value)
{
    return Switch(text, token, S::Initial, value);
}

constexpr ShaderKeyword kCompareKeywords[] = {NEXIL_COMPARE_FUNCTIONS(CompareWord)};

// The Bind keyword enters the Bind state and the channel name leaves it, so a later Color is the
// ordinary Color keyword again rather than channel 2.
constexpr ShaderKeyword BindWord(const char* text, int value)
{
    return Switch(text, T::VertexChannel, S::Initial, value);
}

// Color and Color0 share value 2, but TexCoord (4) and TexCoord0 (5) are distinct. These values
// differ from the ShaderChannel enum, where the vertex channel is 0 and not 1, so the two must not
// be mixed.
constexpr ShaderKeyword kBindKeywords[] = {
    BindWord("Vertex", 1),     BindWord("Color", 2),      BindWord("Color0", 2),     BindWord("Normal", 3),
    BindWord("TexCoord", 4),   BindWord("TexCoord0", 5),  BindWord("TexCoord1", 6),  BindWord("TexCoord2", 7),
    BindWord("TexCoord3", 8),  BindWord("TexCoord4", 9),  BindWord("TexCoord5", 10), BindWord("TexCoord6", 11),
    BindWord("TexCoord7", 12), BindWord("Attr0", 13),     BindWord("Attr1", 14),     BindWord("Attr2", 15),
    BindWord("Attr3", 16),     BindWord("Attr4", 17),     BindWord("Attr5", 18),     BindWord("Attr6", 19),
    BindWord("Attr7", 20),     BindWord("Attr8", 21),     BindWord("Attr9", 22),     BindWord("Attr10", 23),
    BindWord("Attr11", 24),    BindWord("Attr12", 25),    BindWord("Attr13", 26),    BindWord("Attr14", 27),
    BindWord("Attr15", 28),
};

// TexGen is entered from the Texture state, so each mode goes back there and not to Initial.
constexpr ShaderKeyword kTexGenKeywords[] = {
    Switch("SphereMap", T::TexGenMode, S::Texture, 1),   Switch("ObjectLinear", T::TexGenMode, S::Texture, 2),
    Switch("EyeLinear", T::TexGenMode, S::Texture, 3),   Switch("CubeReflect", T::TexGenMode, S::Texture, 4),
    Switch("CubeNormal", T::TexGenMode, S::Texture, 5),
};

// No other table is searched in the Fog state, so Color and Range are repeated here, and Off means
// fog mode 0 instead of the common Off token. Global is -1, outside the 0 to 3 of the other modes.
// No word here changes the state.
constexpr ShaderKeyword kFogKeywords[] = {
    Word("Color", T::Color),         Word("Mode", T::Mode),           Word("Density", T::Density),
    Word("Range", T::Range),         Word("Off", T::FogMode, 0),      Word("Linear", T::FogMode, 1),
    Word("Exp", T::FogMode, 2),      Word("Exp2", T::FogMode, 3),     Word("Global", T::FogMode, -1),
};

// Searched alone in the Stencil state, which gives some words another meaning: Pass is StencilPass
// with no state change, and Zero is stencil operation 1 where the common table has blend factor 0.
constexpr ShaderKeyword kStencilKeywords[] = {
    Word("Ref", T::Ref), Word("ReadMask", T::ReadMask), Word("WriteMask", T::WriteMask), Word("Comp", T::Comp),
    Word("CompFront", T::CompFront), Word("CompBack", T::CompBack), Word("Pass", T::StencilPass),
    Word("Fail", T::Fail), Word("ZFail", T::ZFail), Word("PassFront", T::PassFront), Word("FailFront", T::FailFront),
    Word("ZFailFront", T::ZFailFront), Word("PassBack", T::PassBack), Word("FailBack", T::FailBack),
    Word("ZFailBack", T::ZFailBack),
    NEXIL_COMPARE_FUNCTIONS(Word),
    Word("Keep", T::StencilOperation, 0), Word("Zero", T::StencilOperation, 1),
    Word("Replace", T::StencilOperation, 2), Word("IncrSat", T::StencilOperation, 3),
    Word("DecrSat", T::StencilOperation, 4), Word("Invert", T::StencilOperation, 5),
    Word("IncrWrap", T::StencilOperation, 6), Word("DecrWrap", T::StencilOperation, 7),
};

#undef NEXIL_COMPARE_FUNCTIONS

// Bind is a plain word here, so it does not enter the Bind state as the common one does. The
// common table is not searched in the Texture state, so One is its own token here instead of a
// blend factor.
constexpr ShaderKeyword kTextureKeywords[] = {
    Word("Bind", T::Bind), Switch("SetTexture", T::SetTexture, S::Texture), Word("ConstantColor", T::ConstantColor),
    Word("Combine", T::Combine), Word("One", T::One), Word("Quad", T::Quad), Word("Double", T::Double),
    Word("Lerp", T::Lerp), Word("Dot3", T::Dot3), Word("Dot3rgba", T::Dot3rgba), Word("LightmapMode", T::LightmapMode),
    Switch("TexGen", T::TexGen, S::TexGen),
    Word("Previous", T::CombinerSource, 0), Word("Texture", T::CombinerSource, 1),
    Word("Constant", T::CombinerSource, 2), Word("Primary", T::CombinerSource, 3),
    // The alpha forms: the two words separated by exactly one space.
    Word("Previous Alpha", T::CombinerSource, 4), Word("Texture Alpha", T::CombinerSource, 5),
    Word("Constant Alpha", T::CombinerSource, 6), Word("Primary Alpha", T::CombinerSource, 7),
};

// No keyword is longer than this; longer words are identifiers.
constexpr size_t kLongestKeyword = 24;

// Changes ASCII letters only, whatever the locale, and writes no terminator. text and out may be
// the same memory, which MakeMap relies on.
void LowerInto(const char* text, size_t length, char* out)
{
    for (size_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        out[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

// Keys view the lowered texts, which the deque keeps in place.
using KeywordMap = std::unordered_map<std::string_view, const ShaderKeyword*>;

// Must not be copied: the keys of a copy would still view the texts of the source.
struct KeywordMaps
{
    // Declared before the maps because members are initialised in this order and each MakeMap call
    // appends to it. A deque does not move its elements when it grows at the end; moving a short
    // string could move its characters too and leave the keys dangling.
    std::deque<std::string> texts;
    KeywordMap common = MakeMap(kCommonKeywords);
    KeywordMap initialAndTexture = MakeMap(kInitialAndTextureKeywords);
    KeywordMap compare = MakeMap(kCompareKeywords);
    KeywordMap bind = MakeMap(kBindKeywords);
    KeywordMap texGen = MakeMap(kTexGenKeywords);
    KeywordMap fog = MakeMap(kFogKeywords);
    KeywordMap stencil = MakeMap(kStencilKeywords);
    KeywordMap texture = MakeMap(kTextureKeywords);

    template <size_t N>
    KeywordMap MakeMap(const ShaderKeyword (&keywords)[N])
    {
        KeywordMap map;
        for (const ShaderKeyword& keyword : keywords)
        {
            std::string& lowered = texts.emplace_back(keyword.text);
            LowerInto(lowered.data(), lowered.size(), lowered.data());
            // emplace keeps the first entry when two spellings lower to the same text, so the
            // earlier one in a table wins.
            map.emplace(std::string_view(lowered), &keyword);
        }
        return map;
    }
};

// Built on first use and read-only afterwards.
const KeywordMaps& Maps()
{
    static const KeywordMaps maps;
    return maps;
}

const ShaderKeyword* Lookup(const KeywordMap& map, std::string_view word)
{
    const auto it = map.find(word);
    return it != map.end() ? it->second : nullptr;
}
}

const ShaderKeyword* FindShaderKeyword(ShaderScanState state, const char* word, size_t length)
{
    // Must come before the copy, since buffer has room for 24 characters. The longest keyword in
    // the tables has 21, so no match is lost.
    if (length == 0 || length > kLongestKeyword)
        return nullptr;
    const KeywordMaps& maps = Maps();
    char buffer[kLongestKeyword];
    LowerInto(word, length, buffer);
    const std::string_view lowered(buffer, length);
    const KeywordMap* own = nullptr;
    const KeywordMap* shared = nullptr;
    switch (state)
    {
    case S::Initial:
        own = &maps.common;
        shared = &maps.initialAndTexture;
        break;
    case S::Compare:
        own = &maps.compare;
        shared = &maps.common;
        break;
    // The mask letters are not keywords: RGBA gives null here, while the common words are still
    // found.
    case S::ColorMask:
        shared = &maps.common;
        break;
    case S::Bind:
        own = &maps.bind;
        shared = &maps.common;
        break;
    case S::TexGen:
        own = &maps.texGen;
        shared = &maps.common;
        break;
    case S::Fog:
        own = &maps.fog;
        break;
    case S::Stencil:
        own = &maps.stencil;
        break;
    case S::Texture:
        own = &maps.texture;
        shared = &maps.initialAndTexture;
        break;
    // Neither map is set, so no word is a keyword in this state and the result is null.
    case S::ColorMaterial:
        break;
    }
    if (own)
    {
        // The state's own meaning wins: Color in the Bind state is vertex channel 2, and only a
        // word missing from the own map, such as Lighting, reaches the common one.
        if (const ShaderKeyword* keyword = Lookup(*own, lowered))
            return keyword;
    }
    return shared ? Lookup(*shared, lowered) : nullptr;
}
}
