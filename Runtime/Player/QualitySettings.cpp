/*
 * Holds the graphics quality levels and the index of the one in use, and hands part of that level
 * to the graphics services. A load fills the fields unchecked, so AwakeAfterLoad first runs
 * CheckConsistency, then lets the stored preference replace the index, and then applies the level.
 * Reset refills the list from the default table without applying it. ApplySettings reads the level
 * through GetCurrent; values such as shadows and blend weights are not pushed and stay here for
 * readers to fetch.
 */
#include "Runtime/Player/QualitySettings.h"

#include "Runtime/PlatformIOS/PlayerPrefs.h"
#include "Runtime/Player/SettingsGraphicsServices.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>

namespace
{
constexpr int kMaxShadows = 2;
constexpr int kMaxShadowResolution = 3;
constexpr int kMaxShadowProjection = 1;
constexpr int kMaxShadowCascades = 4;
constexpr int kMaxBlendWeights = 4;
constexpr int kMaxTextureQuality = 10;
constexpr int kMaxAnisotropicTextures = 3;
constexpr int kMaxVSyncCount = 2;
constexpr int kMaxLODLevel = 7;

// The table's rows are filled by position, so the member order here must match the order of the
// values there; swapping two int members would still compile and mix them up.
struct DefaultLevelRow
{
    const char* name;
    int pixelLightCount;
    int shadows;
    int shadowResolution;
    int shadowCascades;
    float shadowDistance;
    int blendWeights;
    int textureQuality;
    int anisotropicTextures;
    int antiAliasing;
    bool softParticles;
    bool softVegetation;
    int vSyncCount;
    float lodBias;
    int particleRaycastBudget;
};

// Every default level has shadow projection 1 and LOD limit 0, as the fresh level does.
constexpr DefaultLevelRow kDefaultLevels[QualitySettings::kDefaultLevelCount] = {
    {"Fastest", 0, 0, 0, 1, 15.0f, 1, 1, 0, 0, false, false, 0, 0.3f, 4},
    {"Fast", 0, 0, 0, 1, 20.0f, 2, 0, 0, 0, false, false, 0, 0.4f, 16},
    {"Simple", 1, 1, 0, 1, 20.0f, 2, 0, 1, 0, false, false, 0, 0.7f, 64},
    {"Good", 2, 2, 1, 2, 40.0f, 2, 0, 1, 0, false, true, 1, 1.0f, 256},
    {"Beautiful", 3, 2, 2, 2, 70.0f, 4, 0, 2, 2, true, true, 1, 1.5f, 1024},
    {"Fantastic", 4, 2, 2, 4, 150.0f, 4, 0, 2, 2, true, true, 1, 2.0f, 4096},
};

// Multisample counts the devices take: 0, 2, 4 or 8.
int ClampAntiAliasing(int samples)
{
    // Counts round down to the next valid one: 1 or a negative count gives 0, 3 gives 2, 7 gives 4
    // and 16 gives 8.
    if (samples < 2)
        return 0;
    if (samples < 4)
        return 2;
    if (samples < 8)
        return 4;
    return 8;
}

// 1, 2 or 4 (3 is not a valid count).
int ClampToOneTwoOrFour(int value, int maximum)
{
    const int clamped = std::clamp(value, 1, maximum);
    return clamped == 3 ? 2 : clamped;
}

// GetCurrent returns a reference, so its fallback must be an object that outlives the call.
const QualitySetting s_FreshLevel;
} // namespace

void QualitySetting::Clamp()
{
    pixelLightCount = std::max(pixelLightCount, 0);
    shadows = std::clamp(shadows, 0, kMaxShadows);
    shadowResolution = std::clamp(shadowResolution, 0, kMaxShadowResolution);
    shadowProjection = std::clamp(shadowProjection, 0, kMaxShadowProjection);
    shadowCascades = ClampToOneTwoOrFour(shadowCascades, kMaxShadowCascades);
    antiAliasing = ClampAntiAliasing(antiAliasing);
    // Written so that NaN also becomes 0.
    if (!(shadowDistance >= 0.0f))
        shadowDistance = 0.0f;
    blendWeights = ClampToOneTwoOrFour(blendWeights, kMaxBlendWeights);
    textureQuality = std::clamp(textureQuality, 0, kMaxTextureQuality);
    anisotropicTextures = std::clamp(anisotropicTextures, 0, kMaxAnisotropicTextures);
    vSyncCount = std::clamp(vSyncCount, 0, kMaxVSyncCount);
    if (!(lodBias > 0.0f))
        lodBias = 0.0f;
    maximumLODLevel = std::clamp(maximumLODLevel, 0, kMaxLODLevel);
}

QualitySettings::QualitySettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

QualitySettings::~QualitySettings() = default;

QualitySetting QualitySettings::DefaultLevel(int index)
{
    // Indices outside the table take the nearest row: -1 gives Fastest and 9 gives Fantastic.
    const DefaultLevelRow& row = kDefaultLevels[std::clamp(index, 0, kDefaultLevelCount - 1)];
    // A field without a copy below keeps its member default in every default level.
    QualitySetting level;
    level.name = row.name;
    level.pixelLightCount = row.pixelLightCount;
    level.shadows = row.shadows;
    level.shadowResolution = row.shadowResolution;
    level.shadowCascades = row.shadowCascades;
    level.shadowDistance = row.shadowDistance;
    level.blendWeights = row.blendWeights;
    level.textureQuality = row.textureQuality;
    level.anisotropicTextures = row.anisotropicTextures;
    level.antiAliasing = row.antiAliasing;
    level.softParticles = row.softParticles;
    level.softVegetation = row.softVegetation;
    level.vSyncCount = row.vSyncCount;
    level.lodBias = row.lodBias;
    level.particleRaycastBudget = row.particleRaycastBudget;
    return level;
}

void QualitySettings::Reset()
{
    Super::Reset();
    m_QualitySettings.clear();
    for (int i = 0; i < kDefaultLevelCount; ++i)
        m_QualitySettings.push_back(DefaultLevel(i));
    m_CurrentQuality = kGoodLevel;
}

void QualitySettings::CheckConsistency()
{
    Super::CheckConsistency();
    // One level must exist before the index is clamped: with an empty list the upper bound would
    // be -1, below the lower bound 0, which std::clamp does not allow.
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(DefaultLevel(kGoodLevel));
    for (QualitySetting& level : m_QualitySettings)
        level.Clamp();
    m_CurrentQuality = std::clamp(m_CurrentQuality, 0, int(m_QualitySettings.size()) - 1);
}

void QualitySettings::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // The loader does not check what it read: the clamps (and the one level
    // an empty list gets) hold before a level is chosen.
    CheckConsistency();
    const int lastIndex = int(m_QualitySettings.size()) - 1;
    // The index just checked is the fallback handed to the lookup. The result is bounded again
    // because the preference is independent of the list's length: with six levels, 9 becomes 5 and
    // -4 becomes 0.
    const int preferred = PlayerPrefs::GetInt(kGraphicsQualityPreference, m_CurrentQuality);
    m_CurrentQuality = preferred < 0 ? 0 : std::min(preferred, lastIndex);
    ApplySettings();
}

const QualitySetting& QualitySettings::GetCurrent() const
{
    // SetLevels replaces the list without touching the index, so the index can point past the end
    // of a shorter list.
    if (m_CurrentQuality < 0 || size_t(m_CurrentQuality) >= m_QualitySettings.size())
        return s_FreshLevel;
    return m_QualitySettings[size_t(m_CurrentQuality)];
}

void QualitySettings::ApplySettings(int, bool)
{
    const QualitySetting& level = GetCurrent();
    SettingsGraphicsServices& graphics = GetSettingsGraphicsServices();
    graphics.setAnisotropicFilteringMode(level.anisotropicTextures);
    // Compared before the new limit is stored, since afterwards there would be no old value to
    // compare with. A limit equal to the one in force asks for no new upload of the textures.
    const bool limitChanged = graphics.textureQualityLimit() != level.textureQuality;
    graphics.setTextureQualityLimit(level.textureQuality, limitChanged);
    if (graphics.hasLODManager())
    {
        graphics.setLODBias(level.lodBias);
        int maximumLOD = level.maximumLODLevel;
        // While the game runs, the stripped level is a lower bound: a level with 0 and a stripped
        // value of 2 pushes 2. Otherwise the level's own value goes through.
        if (IsGameRunning())
            maximumLOD = std::max(maximumLOD, m_StrippedMaximumLODLevel);
        graphics.setMaximumLODLevel(maximumLOD);
    }
}

void QualitySettings::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &QualitySettings::RegisterClass, nullptr, nullptr, nullptr);
}

QualitySettings& GetQualitySettings()
{
    return *static_cast<QualitySettings*>(GetManagerFromSlot(ManagerContext::kQualitySettings));
}

QualitySettings* GetQualitySettingsPtr()
{
    return static_cast<QualitySettings*>(GetManagerPtrFromSlot(ManagerContext::kQualitySettings));
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(QualitySettings)
