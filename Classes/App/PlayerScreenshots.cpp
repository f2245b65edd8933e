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
int s_KeyScreenshots = 0;
} // namespace

void ConfigurePlayerScreenshots()
{
    s_LastFramePath = GetFirstCommandLineValue(kScreenshotSwitch);
    if (!s_LastFramePath.empty())
        s_LastFramePath = PathToAbsolutePath(s_LastFramePath);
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
    // The next free number in the current folder, so earlier ones stay.
    std::string path;
    std::error_code ignored;
    do
        path = AppendPathName(GetCurrentDirectory(),
                              kKeyScreenshotPrefix + std::to_string(++s_KeyScreenshots) + ".png");
    while (std::filesystem::exists(path, ignored));
    PrintConsole("Saving a screenshot to %s\n", path.c_str());
    QueueScreenshotToPath(path);
    return path;
}
