/*
 * Keeps a flat table of device texture IDs for the lightmap slots and binds one slot at a time for
 * drawing. RebuildTextureIDs resolves the slot references into the table after a load or an
 * append, and SetupLightmaps reads only that table, so a draw resolves no references. SetLightmaps
 * changes the slots without touching the table, so a caller that wants the new slots bound has to
 * call RebuildTextureIDs itself. Keywords and built-in parameter values are global or device state
 * that stays set until the next call changes it.
 */
#include "Runtime/Rendering/LightmapSettings.h"

#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>

LightmapSettings::LightmapSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

LightmapSettings::~LightmapSettings() = default;

void LightmapSettings::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // Transfer reads the references but not the IDs, so the table has to be built here. Without
    // this step SetupLightmaps would find zero slots and switch lightmaps off for every draw.
    RebuildTextureIDs();
}

LightProbes* LightmapSettings::GetLightProbes() const
{
    return m_LightProbes;
}

void LightmapSettings::SetLightProbes(LightProbes* probes)
{
    m_LightProbes = probes;
}

void LightmapSettings::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &LightmapSettings::RegisterClass, nullptr, nullptr, nullptr);
}

namespace
{
// Gives 0 for a reference that resolves to no texture. SetupLightmaps reads 0 in the first place
// of a slot as "no lightmap" and in the other two as "use black".
int TextureIDOf(const PPtr<Texture2D>& reference)
{
    Texture2D* texture = reference;
    return texture != nullptr ? texture->GetTextureID() : 0;
}
} // namespace

void LightmapSettings::RebuildTextureIDs()
{
    const size_t count = m_Lightmaps.size();
    // Slot i owns the entries 3i to 3i + 2, so slot 2 sits at 6, 7 and 8. Assigning also clears
    // whatever a longer, older table held.
    m_TextureIDs.assign(count * 3, 0);
    for (size_t i = 0; i < count; ++i)
    {
        m_TextureIDs[i * 3 + 0] = TextureIDOf(m_Lightmaps[i].m_Lightmap);
        m_TextureIDs[i * 3 + 1] = TextureIDOf(m_Lightmaps[i].m_IndirectLightmap);
        m_TextureIDs[i * 3 + 2] = TextureIDOf(m_Lightmaps[i].m_ThirdLightmap);
    }
    m_TextureIDSlotCount = int(count);
}

// The argument must not be this object's own slot list, because a vector cannot insert a range of
// itself.
void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& lightmaps)
{
    const int count = int(m_Lightmaps.size());
    // Clamped before the cast, so a huge size cannot become a negative int.
    int n = int(std::min<size_t>(lightmaps.size(), size_t(0x7FFFFFFF)));
    // With 250 slots present and 10 to append, 260 exceeds 254, so only the first 4 are taken. The
    // sum is 64-bit and cannot overflow, and the max keeps the result at 0 when the current list
    // is already past the limit.
    if (int64_t(count) + n > kMaxLightmaps)
    {
        const int fitting = std::max(0, kMaxLightmaps - count);
        ErrorString(FormatString("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. "
                                 "Appending only %i lightmaps. Objects that use lightmaps past that limit won't "
                                 "get proper lightmaps.",
                                 n, kMaxLightmaps, fitting)
                        .c_str());
        n = fitting;
    }
    if (n < 1)
        return;
    // The order is kept, so slot i of the appended list becomes slot count + i, which is what the
    // shifted renderer indices rely on.
    m_Lightmaps.insert(m_Lightmaps.end(), lightmaps.begin(), lightmaps.begin() + n);
    RebuildTextureIDs();
}

LightmapSettings* GetLightmapSettingsPtr()
{
    return static_cast<LightmapSettings*>(GetManagerFromSlotIfExists(ManagerContext::kLightmapSettings));
}

namespace
{
struct LightmapKeywords
{
    int off, on, dirOff, dirOn;
};

// Looked up once: keyword indices never change for the run.
const LightmapKeywords& GetLightmapKeywords()
{
    static const LightmapKeywords keywords = {
        ShaderKeywords::GetKeywordIndex("LIGHTMAP_OFF"), ShaderKeywords::GetKeywordIndex("LIGHTMAP_ON"),
        ShaderKeywords::GetKeywordIndex("DIRLIGHTMAP_OFF"), ShaderKeywords::GetKeywordIndex("DIRLIGHTMAP_ON")};
    return keywords;
}

// Gives -1 for a name that is not a built-in texture parameter, which lets the caller skip it.
int BuiltinTexEnvIndex(const char* name)
{
    int index = -1;
    return IsBuiltinTexEnvParam(name, &index) ? index : -1;
}

// Leaves exactly one keyword of each pair on. The directional pair follows lightmapOn as well:
// with lightmapOn false, DIRLIGHTMAP_OFF is chosen whatever the second argument says. All four
// changes go into a local set that is written back once.
void SetLightmapKeywords(bool lightmapOn, bool directional)
{
    const LightmapKeywords& k = GetLightmapKeywords();
    ShaderKeywordSet set = GetGlobalShaderKeywords();
    auto turn = [&set](int index, bool on)
    {
        if (on)
            EnableShaderKeyword(set, index);
        else
            DisableShaderKeyword(set, index);
    };
    turn(k.on, lightmapOn);
    turn(k.off, !lightmapOn);
    turn(k.dirOn, lightmapOn && directional);
    turn(k.dirOff, !(lightmapOn && directional));
    SetGlobalShaderKeywords(set);
}
} // namespace

bool SetupLightmaps(GfxDevice& device, const LightmapSettings& settings, int lightmapIndex, const float scaleOffset[4],
                    bool setMatrix)
{
    // The table's own slot count, not the settings': the table is rebuilt
    // only at load and append, and must never be read past its end.
    const std::vector<int>& ids = settings.GetTextureIDs();
    const int slotCount = std::min(settings.GetTextureIDSlotCount(), int(ids.size() / 3));
    // The range tests come first because the last one reads the table. A slot without a first
    // texture is treated like an index out of range.
    if (lightmapIndex < 0 || lightmapIndex >= slotCount || ids[size_t(lightmapIndex) * 3] == 0)
    {
        SetLightmapKeywords(false, false);
        return false;
    }
    const int lightmap = ids[size_t(lightmapIndex) * 3];
    int second = ids[size_t(lightmapIndex) * 3 + 1];
    int third = ids[size_t(lightmapIndex) * 3 + 2];
    // Black is bound rather than nothing, because the device values persist and a skipped texture
    // would leave the one from the previous draw in place.
    if (second == 0)
        second = GetBlackTextureID();
    if (third == 0)
        third = GetBlackTextureID();
    SetLightmapKeywords(true, settings.GetLightmapsMode() == LightmapSettings::kDirectionalLightmapsMode);

    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const struct
    {
        const char* name;
        int id;
    } textures[] = {{"nexil_Lightmap", lightmap}, {"nexil_LightmapInd", second}, {"nexil_LightmapThird", third}};
    for (const auto& t : textures)
    {
        const int slot = BuiltinTexEnvIndex(t.name);
        if (slot >= 0)
            values.texEnvs[slot].SetTextureID(t.id, 1.0f, 1.0f);
    }
    int vectorSlot = -1;
    if (IsBuiltinVectorParam("nexil_LightmapST", &vectorSlot))
        values.vectors[vectorSlot] = Vector4f(scaleOffset[0], scaleOffset[1], scaleOffset[2], scaleOffset[3]);
    int matrixSlot = -1;
    // The same mapping as the vector, in matrix form: scales on the diagonal, offsets in the last
    // column. With scaleOffset {0.5, 0.5, 0.25, 0}, a u of 1 becomes 0.5 * 1 + 0.25 = 0.75.
    if (setMatrix && IsBuiltinMatrixParam("nexil_LightmapMatrix", &matrixSlot))
    {
        Matrix4x4f m;
        m.SetIdentity();
        m.Get(0, 0) = scaleOffset[0];
        m.Get(1, 1) = scaleOffset[1];
        m.Get(0, 3) = scaleOffset[2];
        m.Get(1, 3) = scaleOffset[3];
        values.matrices[matrixSlot] = m;
    }
    return true;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(LightmapSettings)
