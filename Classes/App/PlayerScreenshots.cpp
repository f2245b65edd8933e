#include "Classes/App/PlayerScreenshots.h"

#include "Classes/Nexil/ScreenshotCapture.h"
#include "Runtime/foundation/commandline/CommandLine.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/logging/Logging.h"

#include <filesystem>

namespace
{
constexpr const char* kScreenshotSwitch = "screenshot";
constexpr const char* kKeyScreenshotPrefix = "nexil-screenshot-";

// Main thread only.
std::string s_LastFramePath;
// The folder the player was started from: the start-up moves the current
// folder into the data folder, and a person looks for the key's screenshots
// where they started the player.
std::string s_StartFolder;
int s_KeyScreenshots = 0;
} // namespace

void ConfigurePlayerScreenshots()
{
    // The engine's current folder is its own and stays empty until the
    // start-up sets it to the data folder; the folder a person started the
    // player from is the process's working folder.
    s_StartFolder = GetCurrentDirectory();
    if (s_StartFolder.empty())
    {
        std::error_code failed;
        const std::filesystem::path working = std::filesystem::current_path(failed);
        if (!failed)
            s_StartFolder = working.string();
    }
    s_LastFramePath = GetFirstCommandLineValue(kScreenshotSwitch);
    if (!s_LastFramePath.empty() && s_LastFramePath.front() != '/' && !s_StartFolder.empty())
        s_LastFramePath = AppendPathName(s_StartFolder, s_LastFramePath);
}

void PlayerScreenshotsAfterFrame(int framesRun, int frameLimit)
{
    if (s_LastFramePath.empty() || frameLimit <= 0 || framesRun != frameLimit - 1)
        return;
    PrintConsole("Saving the last frame to %s\n", s_LastFramePath.c_str());
    QueueScreenshotToPath(s_LastFramePath);
}

std::string SaveScreenshotOnRequest()
{
    // The next free number in the start folder, so earlier ones stay.
    const std::string folder = s_StartFolder.empty() ? GetCurrentDirectory() : s_StartFolder;
    std::string path;
    std::error_code ignored;
    do
        path = AppendPathName(folder,
                              kKeyScreenshotPrefix + std::to_string(++s_KeyScreenshots) + ".png");
    while (std::filesystem::exists(path, ignored));
    PrintConsole("Saving a screenshot to %s\n", path.c_str());
    QueueScreenshotToPath(path);
    return path;
}
