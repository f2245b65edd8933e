#include "Runtime/Player/QualitySettings.h"

#include "Runtime/PlatformIOS/PlayerPrefs.h"
#include "Runtime/PlatformIOS/UserDefaults.h"
#include "Runtime/Player/SettingsGraphicsServices.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/Runtime/Player/SettingsFixture.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{
void AppendLevel(StoredBytes& b, const QualitySetting& level)
{
    b.Text(level.name);
    b.Int(level.pixelLightCount).Int(level.shadows).Int(level.shadowResolution).Int(level.shadowProjection);
    b.Int(level.shadowCascades).Float(level.shadowDistance);
    b.Int(level.blendWeights).Int(level.textureQuality).Int(level.anisotropicTextures).Int(level.antiAliasing);
    b.Bool(level.softParticles).Bool(level.softVegetation).Align();
    b.Int(level.vSyncCount).Float(level.lodBias).Int(level.maximumLODLevel).Int(level.particleRaycastBudget);
    b.Align();
}

StoredBytes StoredQuality(int current, const std::vector<QualitySetting>& levels, int strippedLOD = 0)
{
    StoredBytes b;
    b.Int(current).Int(SInt32(levels.size()));
    for (const QualitySetting& level : levels)
        AppendLevel(b, level);
    b.Int(strippedLOD);
    return b;
}

std::vector<QualitySetting> SixDefaultLevels()
{
    std::vector<QualitySetting> levels;
    for (int i = 0; i < QualitySettings::kDefaultLevelCount; ++i)
        levels.push_back(QualitySettings::DefaultLevel(i));
    return levels;
}

class RecordingGraphics : public SettingsGraphicsServices
{
public:
    void setAnisotropicFilteringMode(int m) override { aniso = m; }
    int anisotropicFilteringMode() override { return aniso; }
    void setTextureQualityLimit(int limit, bool reupload) override
    {
        mipLimit = limit;
        reuploads += reupload ? 1 : 0;
    }
    int textureQualityLimit() override { return mipLimit; }
    bool hasLODManager() override { return lodManager; }
    void setLODBias(float bias) override { lodBias = bias; }
    void setMaximumLODLevel(int level) override { maximumLOD = level; }

    int aniso = -1;
    int mipLimit = 0;
    int reuploads = 0;
    bool lodManager = true;
    float lodBias = -1.0f;
    int maximumLOD = -1;
};
} // namespace

class QualitySettingsTest : public SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        SetStandardUserDefaults(&m_Prefs);
        m_GraphicsLink.emplace(&m_Graphics);
    }
    void TearDown() override
    {
        m_GraphicsLink.reset();
        SetStandardUserDefaults(nullptr);
        SettingsFixture::TearDown();
    }
    QualitySettings* Load(const StoredBytes& stored)
    {
        return LoadManager<QualitySettings>(stored, ManagerContext::kQualitySettings);
    }

    UserDefaults m_Prefs{std::string()};
    RecordingGraphics m_Graphics;
    std::optional<SettingsGraphicsLink> m_GraphicsLink;
};

TEST_F(QualitySettingsTest, Reset_GivesTheSixDefaultLevelsWithGoodCurrent)
{
    QualitySettings* quality = NewObject<QualitySettings>();
    quality->Reset();
    ASSERT_EQ(quality->GetLevels().size(), 6u);
    EXPECT_EQ(quality->GetCurrentIndex(), 3);
    const char* names[] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(quality->GetLevels()[size_t(i)].name, names[i]);
    const QualitySetting& good = quality->GetLevels()[3];
    EXPECT_EQ(good.pixelLightCount, 2);
    EXPECT_EQ(good.shadowCascades, 2);
    EXPECT_FLOAT_EQ(good.shadowDistance, 40.0f);
    EXPECT_TRUE(good.softVegetation);
    EXPECT_FALSE(good.softParticles);
    EXPECT_EQ(good.vSyncCount, 1);
    EXPECT_EQ(good.particleRaycastBudget, 256);
    const QualitySetting& fantastic = quality->GetLevels()[5];
    EXPECT_EQ(fantastic.shadowCascades, 4);
    EXPECT_FLOAT_EQ(fantastic.shadowDistance, 150.0f);
    EXPECT_EQ(fantastic.antiAliasing, 2);
    EXPECT_EQ(fantastic.particleRaycastBudget, 4096);
    EXPECT_EQ(quality->GetLevels()[0].textureQuality, 1);
    EXPECT_FLOAT_EQ(quality->GetLevels()[1].lodBias, 0.4f);
}

TEST_F(QualitySettingsTest, StoredLevels_AreReadAndWrittenInTheirLayout)
{
    std::vector<QualitySetting> levels = SixDefaultLevels();
    levels[2].name = "Custom";
    levels[2].particleRaycastBudget = 99;
    QualitySettings* quality = Load(StoredQuality(2, levels, 5));
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(quality->GetCurrentIndex(), 2);
    EXPECT_EQ(quality->GetCurrent().name, "Custom");
    EXPECT_EQ(quality->GetCurrent().particleRaycastBudget, 99);
    EXPECT_EQ(quality->GetStrippedMaximumLODLevel(), 5);

    dynamic_array<UInt8> written(kMemTempAlloc);
    WriteObjectToArray(*quality, written, 0);
    const StoredBytes storedForm = StoredQuality(2, levels, 5);
    const std::vector<UInt8>& stored = storedForm.Bytes();
    ASSERT_EQ(written.size(), stored.size());
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), written.begin()));
}

TEST_F(QualitySettingsTest, StoredValuesOutOfRange_AreClamped)
{
    const struct
    {
        const char* what;
        void (*set)(QualitySetting&);
        bool (*check)(const QualitySetting&);
    } cases[] = {
        {"antiAliasing 3", [](QualitySetting& l) { l.antiAliasing = 3; },
         [](const QualitySetting& l) { return l.antiAliasing == 2; }},
        {"antiAliasing 1", [](QualitySetting& l) { l.antiAliasing = 1; },
         [](const QualitySetting& l) { return l.antiAliasing == 0; }},
        {"antiAliasing 6", [](QualitySetting& l) { l.antiAliasing = 6; },
         [](const QualitySetting& l) { return l.antiAliasing == 4; }},
        {"antiAliasing 16", [](QualitySetting& l) { l.antiAliasing = 16; },
         [](const QualitySetting& l) { return l.antiAliasing == 8; }},
        {"shadowCascades 3", [](QualitySetting& l) { l.shadowCascades = 3; },
         [](const QualitySetting& l) { return l.shadowCascades == 2; }},
        {"shadowCascades 9", [](QualitySetting& l) { l.shadowCascades = 9; },
         [](const QualitySetting& l) { return l.shadowCascades == 4; }},
        {"blendWeights 3", [](QualitySetting& l) { l.blendWeights = 3; },
         [](const QualitySetting& l) { return l.blendWeights == 2; }},
        {"blendWeights 0", [](QualitySetting& l) { l.blendWeights = 0; },
         [](const QualitySetting& l) { return l.blendWeights == 1; }},
        {"pixelLightCount -2", [](QualitySetting& l) { l.pixelLightCount = -2; },
         [](const QualitySetting& l) { return l.pixelLightCount == 0; }},
        {"shadows 5", [](QualitySetting& l) { l.shadows = 5; }, [](const QualitySetting& l) { return l.shadows == 2; }},
        {"shadowResolution 4", [](QualitySetting& l) { l.shadowResolution = 4; },
         [](const QualitySetting& l) { return l.shadowResolution == 3; }},
        {"shadowProjection -1", [](QualitySetting& l) { l.shadowProjection = -1; },
         [](const QualitySetting& l) { return l.shadowProjection == 0; }},
        {"shadowDistance -5", [](QualitySetting& l) { l.shadowDistance = -5.0f; },
         [](const QualitySetting& l) { return l.shadowDistance == 0.0f; }},
        {"textureQuality 11", [](QualitySetting& l) { l.textureQuality = 11; },
         [](const QualitySetting& l) { return l.textureQuality == 10; }},
        {"anisotropicTextures 4", [](QualitySetting& l) { l.anisotropicTextures = 4; },
         [](const QualitySetting& l) { return l.anisotropicTextures == 3; }},
        {"vSyncCount 3", [](QualitySetting& l) { l.vSyncCount = 3; },
         [](const QualitySetting& l) { return l.vSyncCount == 2; }},
        {"lodBias -1", [](QualitySetting& l) { l.lodBias = -1.0f; },
         [](const QualitySetting& l) { return l.lodBias == 0.0f; }},
        {"maximumLODLevel 8", [](QualitySetting& l) { l.maximumLODLevel = 8; },
         [](const QualitySetting& l) { return l.maximumLODLevel == 7; }},
        {"particleRaycastBudget -7 untouched", [](QualitySetting& l) { l.particleRaycastBudget = -7; },
         [](const QualitySetting& l) { return l.particleRaycastBudget == -7; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QualitySetting level;
        c.set(level);
        QualitySettings* quality = Load(StoredQuality(0, {level}));
        ASSERT_NE(quality, nullptr);
        ASSERT_EQ(quality->GetLevels().size(), 1u);
        EXPECT_TRUE(c.check(quality->GetLevels()[0]));
    }
}

TEST_F(QualitySettingsTest, EmptyStoredList_EndsWithOneGoodLevelAndCurrentZero)
{
    QualitySettings* quality = Load(StoredQuality(4, {}));
    ASSERT_NE(quality, nullptr);
    ASSERT_EQ(quality->GetLevels().size(), 1u);
    EXPECT_EQ(quality->GetLevels()[0].name, "Good");
    EXPECT_EQ(quality->GetLevels()[0].particleRaycastBudget, 256);
    EXPECT_EQ(quality->GetCurrentIndex(), 0);
}

TEST_F(QualitySettingsTest, PreferenceChoosesTheLevelWithinTheList)
{
    const struct
    {
        bool stored;
        int preference;
        int storedCurrent;
        int chosen;
    } cases[] = {{false, 0, 2, 2}, {false, 0, 9, 5}, {true, 99, 2, 5},
                 {true, -3, 2, 0}, {true, 1, 4, 1},  {true, 5, 0, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.preference << " " << c.storedCurrent);
        m_Prefs.Remove("NexilGraphicsQuality");
        if (c.stored)
            PlayerPrefs::SetInt("NexilGraphicsQuality", c.preference);
        QualitySettings* quality = Load(StoredQuality(c.storedCurrent, SixDefaultLevels()));
        ASSERT_NE(quality, nullptr);
        EXPECT_EQ(quality->GetCurrentIndex(), c.chosen);
    }
}

TEST_F(QualitySettingsTest, PreferenceOfAnotherKind_IsIgnored)
{
    PlayerPrefs::SetFloat("NexilGraphicsQuality", 1.0f);
    QualitySettings* quality = Load(StoredQuality(4, SixDefaultLevels()));
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(quality->GetCurrentIndex(), 4);
}

TEST_F(QualitySettingsTest, Loading_AppliesTheLevelsTextureAndDetailValues)
{
    std::vector<QualitySetting> levels = SixDefaultLevels();
    levels[4].textureQuality = 2;
    levels[4].maximumLODLevel = 1;
    QualitySettings* quality = Load(StoredQuality(4, levels, 3));
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(m_Graphics.aniso, 2);
    EXPECT_EQ(m_Graphics.mipLimit, 2);
    EXPECT_EQ(m_Graphics.reuploads, 1);
    EXPECT_FLOAT_EQ(m_Graphics.lodBias, 1.5f);
    // The stripped level is a floor while the game runs.
    EXPECT_EQ(m_Graphics.maximumLOD, 3);

    // The same limit again uploads nothing.
    quality->ApplySettings(-1, false);
    EXPECT_EQ(m_Graphics.reuploads, 1);
}

TEST_F(QualitySettingsTest, WithoutLODManager_OnlyTheTextureValuesAreApplied)
{
    m_Graphics.lodManager = false;
    QualitySettings* quality = Load(StoredQuality(1, SixDefaultLevels()));
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(m_Graphics.aniso, 0);
    EXPECT_EQ(m_Graphics.lodBias, -1.0f);
    EXPECT_EQ(m_Graphics.maximumLOD, -1);
}

TEST_F(QualitySettingsTest, LongerStoredList_NewEntriesStartFromTheFreshLevel)
{
    QualitySettings* quality = NewObject<QualitySettings>();
    quality->SetLevels({QualitySettings::DefaultLevel(5)});
    std::vector<QualitySetting> stored(2);
    stored[1].name = "Second";
    StoredBytes bytes = StoredQuality(1, stored);
    dynamic_array<UInt8> data(kMemTempAlloc);
    for (const UInt8 byte : bytes.Bytes())
        data.push_back(byte);
    ReadObjectFromArray(*quality, data, 0);
    ASSERT_EQ(quality->GetLevels().size(), 2u);
    EXPECT_EQ(quality->GetLevels()[0].name, "Fastest");
    EXPECT_EQ(quality->GetLevels()[1].name, "Second");
    EXPECT_EQ(quality->GetLevels()[1].particleRaycastBudget, 4);
}
