#pragma once

#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <vector>

class AwakeAfterLoadQueue;
class GfxDevice;
class LightProbes;
class Texture2D;

// One lightmap slot; slot i is lightmap index i. The third map is never
// stored and is empty in every slot read or made here.
struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;
    PPtr<Texture2D> m_ThirdLightmap;

    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Lightmap, "m_Lightmap");
        transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
    }
};

// The scene's baked lighting: its lightmap slots, the lightmaps mode, the
// colour space they were baked in and the dual-lightmap choice of the
// forward loop. A table of the slots' device texture IDs is kept for quick
// binding; it is rebuilt only after load and after an append, so a slot
// texture destroyed meanwhile leaves a stale ID until then. Main thread.
class LightmapSettings : public LevelGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(LightmapSettings, LevelGameManager, 157, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // More slots than this cannot be addressed: 254 and 255 mean no lightmap.
    static constexpr int kMaxLightmaps = 254;

    enum LightmapsMode
    {
        kSingleLightmapsMode = 0,
        kDualLightmapsMode = 1,
        kDirectionalLightmapsMode = 2,
        kRNMMode = 3,
    };

    LightmapSettings(MemoryLabel label, ObjectCreationMode mode);
    ~LightmapSettings() override;

    void AwakeAfterLoad(int awakeMode) override;

    static void ClassRegistrationStub();

    // The additive load step of the class (see Object::AdditiveLoadStep): the
    // settings an additively loaded level brought join the current ones. When
    // the loaded settings hold lightmaps, a differing lightmaps mode is warned
    // about (the current mode stays), the level's renderers' lightmap indices
    // and its behaviours running the built-in "Terrain" script are shifted by
    // the current lightmap count, and the loaded lightmaps are appended. The
    // loaded settings are destroyed in every case.
    static void MergeAdditivelyLoaded(Object* loaded, const AwakeAfterLoadQueue& levelObjects);
    static constexpr AdditiveLoadStep kAdditiveLoadStep = &MergeAdditivelyLoaded;

    // Appends the slots of an additively loaded level, up to the limit; the
    // loader has already shifted the loaded renderers' indices.
    void AppendLightmaps(const std::vector<LightmapData>& lightmaps);
    void RebuildTextureIDs();

    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    void SetLightmaps(const std::vector<LightmapData>& lightmaps) { m_Lightmaps = lightmaps; }
    int GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int mode) { m_LightmapsMode = mode; }
    int GetBakedColorSpace() const { return m_BakedColorSpace; }
    // Only dual lightmaps can be used in the forward loop.
    bool GetUseDualLightmapsInForward() const
    {
        return m_LightmapsMode == kDualLightmapsMode && m_UseDualLightmapsInForward;
    }
    void SetUseDualLightmapsInForward(bool use) { m_UseDualLightmapsInForward = use; }
    // The baked light probes the reference resolves to, or null.
    LightProbes* GetLightProbes() const;
    void SetLightProbes(LightProbes* probes);

    // Three device texture IDs per slot (lightmap, indirect, third; 0 for an
    // empty reference), for the slot count recorded when it was built.
    const std::vector<int>& GetTextureIDs() const { return m_TextureIDs; }
    int GetTextureIDSlotCount() const { return m_TextureIDSlotCount; }

private:
    PPtr<LightProbes> m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    SInt32 m_LightmapsMode = kDualLightmapsMode;
    SInt32 m_BakedColorSpace = 0;
    bool m_UseDualLightmapsInForward = false;

    std::vector<int> m_TextureIDs;
    int m_TextureIDSlotCount = 0;
};

template <class TransferFunction> void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
    transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
    transfer.Align();
}

// The lightmaps settings of the loaded level (null before one is loaded).
LightmapSettings* GetLightmapSettingsPtr();

// Binds the lightmap of one draw: with a valid slot that has a lightmap, the
// "LIGHTMAP_ON" keywords (directional ones in directional mode), the three
// built-in lightmap textures (empty second and third ones as the black
// texture), "nexil_LightmapST" and, when asked, "nexil_LightmapMatrix";
// returns true. Otherwise the "LIGHTMAP_OFF" pair, the device values left as
// they were, and false.
bool SetupLightmaps(GfxDevice& device, const LightmapSettings& settings, int lightmapIndex, const float scaleOffset[4],
                    bool setMatrix);
