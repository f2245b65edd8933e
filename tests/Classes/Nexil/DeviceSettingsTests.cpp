#include "Classes/Engine/PlayerSettingsServices.h"
#include "Classes/Engine/ShellEngineServices.h"
#include "Classes/Nexil/DeviceSettings.h"
#include "Classes/Platform/PlatformScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
std::string s_Model;
std::string TestModel()
{
    return s_Model;
}
std::string TestSystemName()
{
    return "Linux";
}
std::string TestSystemVersion()
{
    return "12";
}

// Upper-case "XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX" with Y one of 8, 9, A, B.
bool IsRandomUuidText(const std::string& text)
{
    if (text.size() != 36 || text[14] != '4' || std::string("89AB").find(text[19]) == std::string::npos)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool upperHex = (text[i] >= '0' && text[i] <= '9') || (text[i] >= 'A' && text[i] <= 'F');
        if (dash ? text[i] != '-' : !upperHex)
            return false;
    }
    return true;
}

class FixedScreens : public ScreenSource
{
public:
    std::vector<PlatformScreen*> screens() override { return {&main}; }
    PlatformScreen* mainScreen() override { return &main; }
    PlatformScreen main;
};

class TargetResolutionSettings : public PlayerSettingsServices
{
public:
    int targetResolution() override { return value; }
    int value = 0;
};
} // namespace

class DeviceSettingsTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = std::filesystem::temp_directory_path() /
                   ("nexil-device-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        m_PreviousConfigHome = previous ? previous : "";
        m_HadConfigHome = previous != nullptr;
        setenv("XDG_CONFIG_HOME", m_Folder.c_str(), 1);
        SetDeviceFactsSource(DeviceFactsSource{&TestModel, &TestSystemName, &TestSystemVersion});
        SetScreenSource(&m_Screens);
        ResetDeviceSettingsCaches();
    }
    void TearDown() override
    {
        ResetDeviceSettingsCaches();
        SetDeviceFactsSource(DeviceFactsSource{});
        SetScreenSource(nullptr);
        if (m_HadConfigHome)
            setenv("XDG_CONFIG_HOME", m_PreviousConfigHome.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(m_Folder);
    }

    std::filesystem::path m_Folder;
    std::string m_PreviousConfigHome;
    bool m_HadConfigHome = false;
    FixedScreens m_Screens;
};

TEST(DeviceGenerationTests, ModelsMapToTheirGenerationCodes)
{
    const std::pair<const char*, int> cases[] = {
        {"iPhone2,1", 3},   {"iPhone2,2", 10001}, {"iPhone3,3", 8},    {"iPhone4,1", 11},  {"iPhone5,1", 13},
        {"iPhone5,2", 13},  {"iPhone5,3", 17},    {"iPhone5,4", 17},   {"iPhone6,2", 18},  {"iPhone7,2", 21},
        {"iPhone7,1", 22},  {"iPhone9,1", 10001}, {"iPod1,1", 4},      {"iPod2,1", 5},     {"iPod3,1", 6},
        {"iPod4,1", 9},     {"iPod4,2", 10003},   {"iPod5,1", 14},     {"iPad1,1", 7},     {"iPad1,2", 10002},
        {"iPad2,4", 10},    {"iPad2,5", 15},      {"iPad2,10", 15},    {"iPad3,3", 12},    {"iPad3,4", 16},
        {"iPad4,3", 19},    {"iPad4,4", 20},      {"iPad5,1", 10002},  {"x86_64", 0},      {"", 0},
    };
    for (const auto& [model, code] : cases)
    {
        SCOPED_TRACE(model);
        EXPECT_EQ(DeviceGenerationForModel(model), code);
    }
}

TEST(DeviceGenerationTests, ScreenDPI_FollowsTheModelAndTheScale)
{
    EXPECT_FLOAT_EQ(ScreenDPIForModel("iPad2,5", 15, 1.0f), 163.0f);
    EXPECT_FLOAT_EQ(ScreenDPIForModel("iPad2,4", 10, 1.0f), 130.0f);
    EXPECT_FLOAT_EQ(ScreenDPIForModel("iPad3,4", 16, 2.0f), 260.0f);
    EXPECT_FLOAT_EQ(ScreenDPIForModel("iPhone5,3", 17, 2.0f), 320.0f);
    EXPECT_FLOAT_EQ(ScreenDPIForModel("x86_64", 0, 1.0f), 160.0f);
}

TEST(DeviceGenerationTests, TargetRenderingSize_ForEachTargetResolution)
{
    struct Case
    {
        int target;
        int generation;
        int width;
        int height;
    };
    const Case cases[] = {
        {3, 8, 192, 288},  {3, 7, 160, 240},  {3, 17, 240, 360}, {4, 8, 256, 384},    {4, 7, 240, 360},
        {4, 17, 320, 480}, {5, 17, 320, 480}, {6, 7, 640, 960},  {7, 17, 768, 1024}, {0, 17, 320, 480},
        {9, 8, 320, 480},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "target " << c.target << " generation " << c.generation);
        int width = -1;
        int height = -1;
        TargetRenderingSizeFor(c.target, c.generation, 320, 480, &width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST_F(DeviceSettingsTests, GenerationAndDPI_OfTheDevicesModel)
{
    s_Model = "iPad2,5";
    m_Screens.main.scale = 1.0f;
    EXPECT_STREQ(ShellDeviceModel(), "iPad2,5");
    EXPECT_EQ(ShellDeviceGeneration(), 15);
    EXPECT_FLOAT_EQ(ShellScreenDPI(), 163.0f);
    // Kept for the process.
    s_Model = "iPhone5,3";
    m_Screens.main.scale = 2.0f;
    EXPECT_EQ(ShellDeviceGeneration(), 15);
    EXPECT_FLOAT_EQ(ShellScreenDPI(), 163.0f);
}

TEST_F(DeviceSettingsTests, UnknownModel_GivesZeroAtEveryCall)
{
    s_Model = "x86_64";
    EXPECT_EQ(ShellDeviceGeneration(), 0);
    EXPECT_EQ(ShellDeviceGeneration(), 0);
    EXPECT_FLOAT_EQ(ShellScreenDPI(), 160.0f);
}

TEST_F(DeviceSettingsTests, SystemTexts_ComeFromTheDevice)
{
    EXPECT_STREQ(ShellSystemName(), "Linux");
    EXPECT_STREQ(ShellSystemVersion(), "12");
    EXPECT_STREQ(ShellDeviceStringProperty("systemVersion"), "12");
    EXPECT_EQ(ShellDeviceStringProperty("uniqueIdentifier"), nullptr);
    EXPECT_EQ(ShellDeviceStringProperty(nullptr), nullptr);
}

TEST_F(DeviceSettingsTests, DefaultSource_AsksTheSystem)
{
    SetDeviceFactsSource(DeviceFactsSource{});
    EXPECT_STRNE(ShellDeviceModel(), "");
    EXPECT_STREQ(ShellSystemName(), "Linux");
    EXPECT_STRNE(ShellSystemVersion(), "");
}

TEST_F(DeviceSettingsTests, TargetRenderingSize_OfTheSettings)
{
    TargetResolutionSettings settings;
    settings.value = 6;
    ShellEngineServices engine;
    engine.playerSettings = &settings;
    const ShellEngineLink link(engine);
    int width = 0;
    int height = 0;
    ShellTargetRenderingSize(&width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 960);
}

TEST_F(DeviceSettingsTests, UniqueIdentifier_IsARandomInstallationIdKeptAcrossRuns)
{
    const char* first = ShellDeviceUniqueIdentifier();
    ASSERT_NE(first, nullptr);
    const std::string id = first;
    EXPECT_TRUE(IsRandomUuidText(id)) << id;
    std::ifstream stored(m_Folder / "nexil" / kInstallationIdFileName);
    std::string storedText;
    std::getline(stored, storedText);
    EXPECT_EQ(storedText, id);

    // A later run reads the same id back.
    ResetDeviceSettingsCaches();
    ASSERT_NE(ShellDeviceUniqueIdentifier(), nullptr);
    EXPECT_EQ(std::string(ShellDeviceUniqueIdentifier()), id);

    // A new installation gets another one.
    std::filesystem::remove(m_Folder / "nexil" / kInstallationIdFileName);
    ResetDeviceSettingsCaches();
    EXPECT_NE(std::string(ShellDeviceUniqueIdentifier()), id);
}

TEST_F(DeviceSettingsTests, DamagedInstallationIdFile_IsReplaced)
{
    std::filesystem::create_directories(m_Folder / "nexil");
    std::ofstream(m_Folder / "nexil" / kInstallationIdFileName) << "not an id\n";
    const char* id = ShellDeviceUniqueIdentifier();
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(std::string(id).size(), 36u);
}
