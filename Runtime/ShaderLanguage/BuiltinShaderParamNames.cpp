/*
 * Maps built-in shader value names to slot numbers and back. The constant arrays list primary
 * names in slot order; MakeTable pairs each with its position, adds aliases and sorts the result.
 * Name lookups go through Tables, which builds the set on demand, and then through Find. The
 * reverse getters index the constant arrays directly, so they work whether or not the tables are
 * built.
 */
#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Holds a pointer to a string literal, not a copy of the text, so entries are cheap to move while
// sorting and the names outlive the tables.
struct NameAndIndex
{
    const char* name;
    int index;
};

// A name's position is its slot, so the order is part of the contract. The array length comes from
// the header: a surplus name fails to compile, but a missing one would leave a null pointer at the
// end, which the strcmp in MakeTable's sort cannot take. Change the count and the list together.
constexpr const char* kInstanceMatrixNames[kBuiltinInstanceMatrixParamCount] = {
    "glstate_matrix_mvp",
    "glstate_matrix_modelview0",
    "_Object2World",
    "_World2Object",
    "glstate_matrix_transpose_modelview0",
    "glstate_matrix_invtrans_modelview0",
    "glstate_matrix_texture0",
    "glstate_matrix_texture1",
    "glstate_matrix_texture2",
    "glstate_matrix_texture3",
    "glstate_matrix_texture4",
    "glstate_matrix_texture5",
    "glstate_matrix_texture6",
    "glstate_matrix_texture7",
    "_glesNormalMatrix",
};

constexpr const char* kInstanceVectorNames[kBuiltinInstanceVectorParamCount] = {"nexil_Scale"};

// Other code relies on runs within this order: BuiltinShaderParamValues starts slots 8 to 15 at
// (1, 0, 0, 0) as light positions, and SetCameraWorldClipPlanes writes six slots from
// nexil_CameraWorldClipPlanes0 on. Inserting a name shifts every later slot, including the numbers
// written by hand in kVectorAliases.
constexpr const char* kVectorNames[kBuiltinVectorParamCount] = {
    "nexil_LightColor0", "nexil_LightColor1", "nexil_LightColor2", "nexil_LightColor3", "nexil_LightColor4",
    "nexil_LightColor5", "nexil_LightColor6", "nexil_LightColor7",
    "nexil_LightPosition0", "nexil_LightPosition1", "nexil_LightPosition2", "nexil_LightPosition3",
    "nexil_LightPosition4", "nexil_LightPosition5", "nexil_LightPosition6", "nexil_LightPosition7",
    "nexil_SpotDirection0", "nexil_SpotDirection1", "nexil_SpotDirection2", "nexil_SpotDirection3",
    "nexil_SpotDirection4", "nexil_SpotDirection5", "nexil_SpotDirection6", "nexil_SpotDirection7",
    "nexil_LightAtten0", "nexil_LightAtten1", "nexil_LightAtten2", "nexil_LightAtten3", "nexil_LightAtten4",
    "nexil_LightAtten5", "nexil_LightAtten6", "nexil_LightAtten7",
    "glstate_lightmodel_ambient", // 32
    "_WorldSpaceLightPos0", "_LightColor0", "_WorldSpaceCameraPos", "_ProjectionParams", "_ScreenParams",
    "_ZBufferParams", "_LightPositionRange", "nexil_Ambient", "nexil_LightmapFade",
    "_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2", "_ShadowOffsets3", // 42-45
    "_LightShadowData", "nexil_LightShadowBias", "_LightSplitsNear", "_LightSplitsFar",
    "nexil_ShadowSplitSpheres0", "nexil_ShadowSplitSpheres1", "nexil_ShadowSplitSpheres2",
    "nexil_ShadowSplitSpheres3", "nexil_ShadowSplitSqRadii", "nexil_ShadowFadeCenterAndType", // 55
    "nexil_SHAr", "nexil_SHAg", "nexil_SHAb", "nexil_SHBr", "nexil_SHBg", "nexil_SHBb", "nexil_SHC", // 56-62
    "_Time", "_SinTime", "_CosTime", "_PiTime", "nexil_DeltaTime", // 63-67
    "nexil_4LightPosX0", "nexil_4LightPosY0", "nexil_4LightPosZ0", "nexil_4LightAtten0", "nexil_LightmapST",
    "nexil_FogStart", "nexil_FogEnd", "nexil_FogDensity", "nexil_FogColor", "nexil_ColorSpaceGrey", // 73-77
    "nexil_NPOTScale",
    "nexil_CameraWorldClipPlanes0", "nexil_CameraWorldClipPlanes1", "nexil_CameraWorldClipPlanes2",
    "nexil_CameraWorldClipPlanes3", "nexil_CameraWorldClipPlanes4", "nexil_CameraWorldClipPlanes5", // 79-84
    "white_TexelSize", "black_TexelSize", "red_TexelSize", "gray_TexelSize", "grey_TexelSize",
    "grayscaleRamp_TexelSize", "greyscaleRamp_TexelSize", "bump_TexelSize", "lightmap_TexelSize",
    "nexil_Lightmap_TexelSize", "nexil_LightmapInd_TexelSize", "nexil_LightmapThird_TexelSize",
    "_LightTextureB0_TexelSize", "_GUIClipTexture_TexelSize", "_DitherMaskLOD_TexelSize",
    "nexil_RandomRotation16_TexelSize", // 100
    "_glesFFColor", // 101
    "_glesTextureEnvColor0", "_glesTextureEnvColor1", "_glesTextureEnvColor2", "_glesTextureEnvColor3",
    "_glesTextureEnvColor4", "_glesTextureEnvColor5", "_glesTextureEnvColor6", "_glesTextureEnvColor7",
    "_glesFrontMaterial.emission", "_glesFrontMaterial.ambient", "_glesFrontMaterial.diffuse",
    "_glesFrontMaterial.specular", "_glesFrontMaterial.shininess", "_glesAlphaTestReference", "_glesFogColor",
    "_glesFogParams", // 117
};

// Second names for the first four lights, with literal slots that must follow kVectorNames. For
// example, glstate_light1_position answers 9, the slot of nexil_LightPosition1. Lights 4 to 7 have
// no alias.
constexpr NameAndIndex kVectorAliases[] = {
    {"glstate_light0_diffuse", 0},        {"glstate_light1_diffuse", 1},
    {"glstate_light2_diffuse", 2},        {"glstate_light3_diffuse", 3},
    {"glstate_light0_position", 8},       {"glstate_light1_position", 9},
    {"glstate_light2_position", 10},      {"glstate_light3_position", 11},
    {"glstate_light0_spotDirection", 16}, {"glstate_light1_spotDirection", 17},
    {"glstate_light2_spotDirection", 18}, {"glstate_light3_spotDirection", 19},
    {"glstate_light0_attenuation", 24},   {"glstate_light1_attenuation", 25},
    {"glstate_light2_attenuation", 26},   {"glstate_light3_attenuation", 27},
};

constexpr const char* kMatrixNames[kBuiltinMatrixParamCount] = {
    "nexil_MatrixV",  "glstate_matrix_projection", "nexil_MatrixVP",     "_WorldToCamera",
    "_CameraToWorld", "_World2Shadow",             "_World2Shadow1",     "_World2Shadow2",
    "_World2Shadow3", "nexil_LightmapMatrix",      "_Projector",         "_ProjectorDistance",
    "_ProjectorClip", "_GUIClipTextureMatrix",     "_LightMatrix0",
};

// Two of these names, with and without the 0, share slot 5, whose primary name is _World2Shadow.
// Going from an alias to its slot and back therefore yields the primary name, not the alias.
constexpr NameAndIndex kMatrixAliases[] = {
    {"nexil_World2Shadow", 5},  {"nexil_World2Shadow0", 5}, {"nexil_World2Shadow1", 6},
    {"nexil_World2Shadow2", 7}, {"nexil_World2Shadow3", 8},
};

// Both spellings, gray and grey, are primary names with slots of their own (3 and 4), as are the
// two ramp spellings (5 and 6). They are not aliases, so a value stored for one is not seen
// through the other.
constexpr const char* kTexEnvNames[kBuiltinTexEnvParamCount] = {
    "white",    "black",          "red",               "gray",
    "grey",     "grayscaleRamp",  "greyscaleRamp",     "bump",
    "lightmap", "nexil_Lightmap", "nexil_LightmapInd", "nexil_LightmapThird",
    "_DitherMaskLOD", "nexil_RandomRotation16",
};

using NameTable = std::vector<NameAndIndex>;

// The five tables live in one object so that they are built and freed together; one pointer test
// tells whether all of them exist.
struct NameTables
{
    NameTable instanceMatrices;
    NameTable instanceVectors;
    NameTable vectors;
    NameTable matrices;
    NameTable texEnvs;
};

// Built lazily on the main thread; read-only between build and cleanup.
std::unique_ptr<NameTables> gTables;

// N is deduced from the array, so the slot numbers run from 0 to N - 1. Each entry carries its
// slot because sorting breaks the link between position and number: _CosTime sorts ahead of _Time
// but still answers 65, against 63 for _Time.
template <size_t N>
NameTable MakeTable(const char* const (&names)[N], const NameAndIndex* aliases = nullptr, size_t aliasCount = 0)
{
    NameTable table;
    table.reserve(N + aliasCount);
    for (size_t i = 0; i < N; ++i)
        table.push_back({names[i], static_cast<int>(i)});
    for (size_t i = 0; i < aliasCount; ++i)
        table.push_back(aliases[i]);
    // Needs strcmp, since comparing the pointers would order by address. Names must be unique
    // within a table, aliases included: std::sort does not keep equal entries in order, so a
    // duplicate could answer either slot.
    std::sort(table.begin(), table.end(),
              [](const NameAndIndex& a, const NameAndIndex& b) { return std::strcmp(a.name, b.name) < 0; });
    return table;
}

// The returned reference is valid until CleanupBuiltinShaderParamNames runs, so callers use it at
// once and do not keep it.
const NameTables& Tables()
{
    if (!gTables)
        InitBuiltinShaderParamNames();
    return *gTables;
}

// The match is case-sensitive and covers the whole name. On a miss index is left untouched, so a
// caller that reads it regardless must set it beforehand. The name must not be null, as it goes
// straight to strcmp.
bool Find(const NameTable& table, const char* name, int* index)
{
    for (const NameAndIndex& entry : table)
    {
        if (std::strcmp(entry.name, name) == 0)
        {
            if (index)
                *index = entry.index;
            return true;
        }
    }
    return false;
}
}

void InitBuiltinShaderParamNames()
{
    // Makes repeated calls harmless: tables that already exist are kept, not rebuilt.
    if (gTables)
        return;
    // Filled through a local and published last, so gTables stays null if an allocation throws
    // part-way and the next lookup starts afresh.
    auto tables = std::make_unique<NameTables>();
    tables->instanceMatrices = MakeTable(kInstanceMatrixNames);
    tables->instanceVectors = MakeTable(kInstanceVectorNames);
    tables->vectors = MakeTable(kVectorNames, kVectorAliases, std::size(kVectorAliases));
    tables->matrices = MakeTable(kMatrixNames, kMatrixAliases, std::size(kMatrixAliases));
    tables->texEnvs = MakeTable(kTexEnvNames);
    gTables = std::move(tables);
}

void CleanupBuiltinShaderParamNames()
{
    // Slots and name pointers handed out earlier stay valid, since they come from the constant
    // arrays and not from the tables.
    gTables.reset();
}

bool AreBuiltinShaderParamNamesBuilt()
{
    // Tests the pointer directly; going through Tables would build what it is asking about.
    return gTables != nullptr;
}

bool IsBuiltinInstanceMatrixParam(const char* name, int* index)
{
    return Find(Tables().instanceMatrices, name, index);
}

bool IsBuiltinInstanceVectorParam(const char* name, int* index)
{
    return Find(Tables().instanceVectors, name, index);
}

bool IsBuiltinVectorParam(const char* name, int* index)
{
    return Find(Tables().vectors, name, index);
}

bool IsBuiltinMatrixParam(const char* name, int* index)
{
    return Find(Tables().matrices, name, index);
}

int FindBuiltinVectorParam(const char* name)
{
    // Folds the yes-or-no answer and the slot into one value. Slot 0 is a valid result, so callers
    // must test for a negative number and not for zero.
    int index = -1;
    return IsBuiltinVectorParam(name, &index) ? index : -1;
}

int FindBuiltinMatrixParam(const char* name)
{
    int index = -1;
    return IsBuiltinMatrixParam(name, &index) ? index : -1;
}

bool IsBuiltinTexEnvParam(const char* name, int* index)
{
    return Find(Tables().texEnvs, name, index);
}

const char* GetBuiltinInstanceMatrixParamName(int index)
{
    // The index is not checked, so a -1 from a failed lookup must be filtered out before it gets
    // here. The same holds for the three getters below.
    return kInstanceMatrixNames[index];
}

const char* GetBuiltinVectorParamName(int index)
{
    return kVectorNames[index];
}

const char* GetBuiltinMatrixParamName(int index)
{
    return kMatrixNames[index];
}

const char* GetBuiltinTexEnvParamName(int index)
{
    return kTexEnvNames[index];
}
