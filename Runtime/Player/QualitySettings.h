#pragma once

#include "Runtime/objects/GameManager.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <string>
#include <vector>

// One graphics quality level. The member defaults are the fresh level
// ("Fastest"), the base of every default level and of entries a longer stored
// list adds.
struct QualitySetting
{
    std::string name = "Fastest";
    int pixelLightCount = 0;
    int shadows = 0;
    int shadowResolution = 0;
    int shadowProjection = 1;
    int shadowCascades = 1;
    float shadowDistance = 15.0f;
    int blendWeights = 1;
    int textureQuality = 1;
    int anisotropicTextures = 0;
    int antiAliasing = 0;
    bool softParticles = false;
    bool softVegetation = false;
    int vSyncCount = 0;
    float lodBias = 0.3f;
    int maximumLODLevel = 0;
    int particleRaycastBudget = 4;

    static const char* GetTypeString() { return "QualitySetting"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(pixelLightCount, "pixelLightCount");
        transfer.Transfer(shadows, "shadows");
        transfer.Transfer(shadowResolution, "shadowResolution");
        transfer.Transfer(shadowProjection, "shadowProjection");
        transfer.Transfer(shadowCascades, "shadowCascades");
        transfer.Transfer(shadowDistance, "shadowDistance");
        transfer.Transfer(blendWeights, "blendWeights");
        transfer.Transfer(textureQuality, "textureQuality");
        transfer.Transfer(anisotropicTextures, "anisotropicTextures");
        transfer.Transfer(antiAliasing, "antiAliasing");
        transfer.Transfer(softParticles, "softParticles");
        transfer.Transfer(softVegetation, "softVegetation");
        transfer.Align();
        transfer.Transfer(vSyncCount, "vSyncCount");
        transfer.Transfer(lodBias, "lodBias");
        transfer.Transfer(maximumLODLevel, "maximumLODLevel");
        transfer.Transfer(particleRaycastBudget, "particleRaycastBudget");
        transfer.Align();
    }

    // Brings every value into its allowed range; the name, the two booleans
    // and the particle budget are left alone.
    void Clamp();
};

// The graphics quality levels and the one in use. The level is chosen at load
// from the preference "NexilGraphicsQuality" (read only, never written) and
// its texture and level-of-detail values are pushed into the engine. Main thread only.
class QualitySettings : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(QualitySettings, GlobalGameManager, 47, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr const char* kGraphicsQualityPreference = "NexilGraphicsQuality";
    static constexpr int kDefaultLevelCount = 6;
    static constexpr int kGoodLevel = 3;

    QualitySettings(MemoryLabel label, ObjectCreationMode mode);
    ~QualitySettings() override;

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;

    // The level's values, with a name from the default table, 0 to 5.
    static QualitySetting DefaultLevel(int index);

    const std::vector<QualitySetting>& GetLevels() const { return m_QualitySettings; }
    void SetLevels(const std::vector<QualitySetting>& levels) { m_QualitySettings = levels; }
    int GetCurrentIndex() const { return m_CurrentQuality; }
    // The fresh level while the list is still empty (before loading or Reset).
    const QualitySetting& GetCurrent() const;
    float GetShadowDistance() const { return GetCurrent().shadowDistance; }
    int GetStrippedMaximumLODLevel() const { return m_StrippedMaximumLODLevel; }

    // Pushes the current level's filtering, texture limit and level-of-detail
    // values into the engine. The arguments (the level applied before, and
    // whether costly changes may be made) are accepted for callers that
    // re-apply the level; every application is the same here.
    void ApplySettings(int previousIndex = -1, bool applyExpensiveChanges = false);

    static void ClassRegistrationStub();

private:
    std::vector<QualitySetting> m_QualitySettings;
    int m_StrippedMaximumLODLevel = 0;
    int m_CurrentQuality = 0;
};

// The manager of slot 11; GetQualitySettingsPtr is null while the slot is empty.
QualitySettings& GetQualitySettings();
QualitySettings* GetQualitySettingsPtr();

template <class TransferFunction> void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality");
    // The list keeps its entries' values when a shorter or equal list is read
    // into it; new entries start fresh.
    transfer.Transfer(m_QualitySettings, "m_QualitySettings");
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}
