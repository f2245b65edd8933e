/*
 * Checks the system-level script bindings by comparing the text that scenario methods return, and
 * looks at native state where that text is not enough: the log and a file's extended attribute.
 * The shader level and the standard user defaults are swapped for a test and put back at its end.
 */
#include "Classes/Nexil/DeviceSettings.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/PlatformIOS/UserDefaults.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/objects/TagManager.h"
#include "tests/bindings/ServicesFixture.h"

#include <sys/xattr.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace
{
using SystemBindings = ServicesFixture;

TEST_F(SystemBindings, NameToLayer_FindsExactNamesOnly)
{
    TagManager::RegisterLayer(9, "Enemies");
    // -1 stands for no match: a name differing only in case, an empty name and an unregistered one
    // all get it.
    const struct
    {
        const char* name;
        const char* layer;
    } cases[] = {{"Default", "0"}, {"Ignore Raycast", "2"}, {"Water", "4"}, {"UI", "5"},
                 {"Enemies", "9"}, {"enemies", "-1"},       {"", "-1"},     {"Nowhere", "-1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Call("SystemScenarios", "Layer", {ManagedString(c.name)}), c.layer);
    }
}

TEST_F(SystemBindings, SystemInfo_AnswersWithTheShellsDeviceAndTheDevicesShaderLevel)
{
    const std::string identifier = ShellDeviceUniqueIdentifier() != nullptr ? ShellDeviceUniqueIdentifier() : "";
    GraphicsCapabilities& caps = GetGraphicsCaps();
    const int level = caps.shaderLevel;
    // A fixed level makes the expected text independent of the graphics device the tests run on.
    caps.shaderLevel = 30;
    EXPECT_EQ(Call("SystemScenarios", "Device"), "30 | " + std::string(ShellDeviceModel()) + " | " + identifier);
    caps.shaderLevel = level;
}

TEST_F(SystemBindings, NoBackupFlag_MarksFilesOfTheApplicationOnly)
{
    const std::string inside = ApplicationRoot() + "/Documents/save.dat";
    std::ofstream(inside) << "data";
    EXPECT_EQ(Call("SystemScenarios", "NoBackup", {ManagedString(inside)}), "marked");
    unsigned char value = 0;
    const ssize_t size = getxattr(inside.c_str(), "user.com.apple.MobileBackup", &value, sizeof(value));
    // Only a file system without extended attributes excuses a failed read; an attribute that is
    // simply missing gives another errno and fails the test.
    if (size < 0)
        EXPECT_TRUE(errno == ENOTSUP || errno == EOPNOTSUPP) << "the attribute was not set";
    else
        EXPECT_EQ(value, 1);
    EXPECT_TRUE(Log().Entries().empty());

    // The script gets the same answer for a file outside the folders, so the refusal shows only in
    // the log.
    EXPECT_EQ(Call("SystemScenarios", "NoBackup", {ManagedString("/etc/hostname")}), "marked");
    EXPECT_EQ(Log().CountOf("SetNoBackupFlag: only files inside the application's folders can be left out of backups."),
              1);
}

TEST_F(SystemBindings, PlayerPrefsOneArgumentGetters_DefaultToZeroAndEmpty)
{
    UserDefaults defaults(ApplicationRoot() + "/Documents/prefs");
    SetStandardUserDefaults(&defaults);
    EXPECT_EQ(Call("SystemScenarios", "PrefsDefaults"), "0 | [] || 4 | Ada");
    // The defaults object is a local, so the global pointer to it is cleared before it goes out of
    // scope.
    SetStandardUserDefaults(nullptr);
}

TEST_F(SystemBindings, AsyncOperation_ReleasedTwice_IsReleasedOnce)
{
    EXPECT_EQ(Call("SystemScenarios", "DestroyOperationTwice"), "System.NullReferenceException: GetRef");
    EXPECT_EQ(Call("SystemScenarios", "MadeOperationIsDone"), "System.NullReferenceException: GetRef");
    // Waits for pending operations here, while the host is still up.
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
}
} // namespace
