/*
 * Answers questions about the device from static caches that are filled on first use. Texts go
 * through Cached, which prefers an installed DeviceFactsSource and otherwise asks the system. The
 * model text leads to a generation code, and the two feed the rules for screen density and
 * rendering size, which depend on their arguments alone. The identifier takes another way: it is
 * read from a file, or made and written there when no valid one is found.
 */
#include "Classes/Nexil/DeviceSettings.h"

#include "Classes/Engine/PlayerSettingsServices.h"
#include "Classes/Nexil/DisplayManager.h"
#include "Classes/Platform/PlatformScreen.h"
#include "Runtime/foundation/files/ApplicationFolders.h"

#include <sys/random.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

namespace
{
constexpr float kPhoneDPI = 160.0f;
constexpr float kPadDPI = 130.0f;
constexpr float kPadMiniDPI = 163.0f;
constexpr int kPadMiniGeneration = 15;
constexpr int kFirstPadGeneration = 7;
constexpr int kThirdPhoneGeneration = 8;
constexpr size_t kUuidTextLength = 36;

// One row of the model table. The text is compared with the whole model when exact is set, else
// with the model's beginning.
struct GenerationRule
{
    const char* text;
    bool exact;
    int code;
    // Models whose number after the comma is at least this get codeFromThreshold.
    int threshold;
    int codeFromThreshold;
};

// A row with this threshold gives its code without reading the number after the comma. In the
// table below, the bare family names have to stay last: as prefixes they also match the specific
// models listed above them.
constexpr int kNoThreshold = 0;

// The first matching row wins.
constexpr GenerationRule kGenerationRules[] = {
    {"iPhone2,1", true, 3, kNoThreshold, 0},
    {"iPhone3,", false, 8, kNoThreshold, 0},
    {"iPhone4,", false, 11, kNoThreshold, 0},
    {"iPhone6,", false, 18, kNoThreshold, 0},
    {"iPhone7,2", false, 21, kNoThreshold, 0},
    {"iPhone7,1", false, 22, kNoThreshold, 0},
    {"iPod1,1", true, 4, kNoThreshold, 0},
    {"iPod2,1", true, 5, kNoThreshold, 0},
    {"iPod3,1", true, 6, kNoThreshold, 0},
    {"iPod4,1", true, 9, kNoThreshold, 0},
    {"iPod5,", false, 14, kNoThreshold, 0},
    {"iPad1,1", true, 7, kNoThreshold, 0},
    {"iPhone5,", false, 13, 3, 17},
    {"iPad2,", false, 10, 5, 15},
    {"iPad3,", false, 12, 4, 16},
    {"iPad4,", false, 19, 4, 20},
    {"iPhone", false, 10001, kNoThreshold, 0},
    {"iPad", false, 10002, kNoThreshold, 0},
    {"iPod", false, 10003, kNoThreshold, 0},
};

struct TargetScale
{
    float thirdPhone;
    float firstPad;
    float others;
};
constexpr int kTargetResolutionLow = 3;
constexpr int kTargetResolutionMedium = 4;
constexpr TargetScale kLowScale{0.6f, 0.5f, 0.75f};
constexpr TargetScale kMediumScale{0.8f, 0.75f, 1.0f};

// Target resolutions with a size of their own, whatever the screen's size is.
struct FixedTarget
{
    int targetResolution;
    int width;
    int height;
};
constexpr FixedTarget kFixedTargets[] = {{5, 320, 480}, {6, 640, 960}, {7, 768, 1024}};

std::string SystemMachine()
{
    utsname names{};
    return uname(&names) == 0 ? names.machine : "";
}

std::string SystemName()
{
    utsname names{};
    return uname(&names) == 0 ? names.sysname : "";
}

// VERSION_ID of the distribution, else the kernel release.
std::string SystemVersion()
{
    std::ifstream release("/etc/os-release");
    std::string line;
    while (std::getline(release, line))
        if (line.rfind("VERSION_ID=", 0) == 0)
        {
            // The quotes are optional in this file, so both VERSION_ID="12" and VERSION_ID=12 give
            // 12. The size check keeps a lone quote from counting as both the opening and the
            // closing one.
            std::string value = line.substr(std::strlen("VERSION_ID="));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
    utsname names{};
    return uname(&names) == 0 ? names.release : "";
}

// Main thread only, like the shell's other caches.
DeviceFactsSource s_Source;
std::optional<std::string> s_UniqueIdentifier;
std::optional<std::string> s_VendorIdentifier;
std::optional<std::string> s_SystemName;
std::optional<std::string> s_SystemVersion;
std::optional<std::string> s_Model;
// 0 doubles as "not looked up yet" and "unknown model".
int s_Generation = 0;
// Negative means not computed yet.
float s_ScreenDPI = -1.0f;

// Runs query when one is installed, else fallback, and only while the cache is empty. An empty
// string counts as an answer and is kept, because the optional then holds a value. The reference
// stays valid until the cache is reset.
const std::string& Cached(std::optional<std::string>& cache, std::string (*query)(), std::string (*fallback)())
{
    if (!cache)
        cache = query ? query() : fallback();
    return *cache;
}

// Checks the form only: 36 characters, dashes at 8, 13, 18 and 23, hex digits of either case
// elsewhere. The version digit is not looked at.
bool IsUuidText(const std::string& text)
{
    if (text.size() != kUuidTextLength)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters because isxdigit is undefined for negative values, which a plain char
        // above 127 can be.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// A version-4 UUID in the platform's upper-case text form.
std::optional<std::string> NewRandomUuid()
{
    uint8_t bytes[16];
    if (getrandom(bytes, sizeof(bytes), 0) != ssize_t(sizeof(bytes)))
        return std::nullopt;
    // The high four bits of byte 6 carry the version and the top two bits of byte 8 the variant:
    // 0xAB becomes 0x4B, and 0xFF becomes 0xBF. The other 122 bits stay random.
    bytes[6] = uint8_t((bytes[6] & 0x0F) | 0x40);
    bytes[8] = uint8_t((bytes[8] & 0x3F) | 0x80);
    char text[kUuidTextLength + 1];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return std::string(text);
}

// The id stored in the documents folder, made and stored on first use.
std::optional<std::string> InstallationId()
{
    const std::string folder = GetPersistentDataPath();
    if (folder.empty())
        return std::nullopt;
    const std::string path = folder + "/" + kInstallationIdFileName;
    {
        // The inner block closes the file before it is opened again for writing. A missing file,
        // an empty one or a first line that is no UUID falls through to a new id, which replaces
        // the old content.
        std::ifstream existing(path);
        std::string text;
        if (existing && std::getline(existing, text) && IsUuidText(text))
            return text;
    }
    std::optional<std::string> id = NewRandomUuid();
    if (!id)
        return std::nullopt;
    std::ofstream stored(path, std::ios::trunc);
    stored << *id << "\n";
    // An id that could not be written is not handed out, since the next start would come up with a
    // different one.
    if (!stored)
        return std::nullopt;
    return id;
}
} // namespace

// Walks the table from the top and returns the first match's code, or 0 when no row matches. Rows
// with a threshold split a family by the number after the comma: "iPad2,4" gives 10, while
// "iPad2,5" reaches the threshold of 5 and gives 15.
int DeviceGenerationForModel(const std::string& model)
{
    for (const GenerationRule& rule : kGenerationRules)
    {
        const size_t length = std::strlen(rule.text);
        const bool matches = rule.exact ? model == rule.text : model.compare(0, length, rule.text) == 0;
        if (!matches)
            continue;
        if (rule.threshold == kNoThreshold)
            return rule.code;
        // Rows with a threshold end in a comma, so the number starts right behind the matched
        // text. atoi stops at the first non-digit and gives 0 when there is none, which selects
        // the lower code.
        const int number = std::atoi(model.c_str() + length);
        return number < rule.threshold ? rule.code : rule.codeFromThreshold;
    }
    return 0;
}

// Multiplies a base density by the screen scale: a model that does not start with "iPad" at scale
// 2 gives 160 * 2 = 320.
float ScreenDPIForModel(const std::string& model, int generation, float screenScale)
{
    float dpi = kPhoneDPI;
    if (model.rfind("iPad", 0) == 0)
        dpi = generation == kPadMiniGeneration ? kPadMiniDPI : kPadDPI;
    return dpi * screenScale;
}

// Fixed sizes come first, then scaled ones; any other value keeps the screen's size. With target 3
// and generation 7, a 1024x768 screen gives 512x384. Fractions are cut off, not rounded.
void TargetRenderingSizeFor(int targetResolution, int generation, int screenWidth, int screenHeight, int* width,
                            int* height)
{
    for (const FixedTarget& target : kFixedTargets)
        if (target.targetResolution == targetResolution)
        {
            *width = target.width;
            *height = target.height;
            return;
        }
    float scale = 1.0f;
    if (targetResolution == kTargetResolutionLow || targetResolution == kTargetResolutionMedium)
    {
        const TargetScale& table = targetResolution == kTargetResolutionLow ? kLowScale : kMediumScale;
        scale = generation == kThirdPhoneGeneration ? table.thirdPhone
                : generation == kFirstPadGeneration ? table.firstPad
                                                    : table.others;
    }
    *width = int(float(screenWidth) * scale);
    *height = int(float(screenHeight) * scale);
}

const char* ShellDeviceUniqueIdentifier()
{
    if (!s_UniqueIdentifier)
    {
        // A failed attempt leaves the cache empty, so the next call tries the file again.
        ShellVendorIdentifier();
        if (!s_VendorIdentifier)
            return nullptr;
        s_UniqueIdentifier = s_VendorIdentifier;
    }
    return s_UniqueIdentifier->c_str();
}

void ShellVendorIdentifier()
{
    if (!s_VendorIdentifier)
        s_VendorIdentifier = InstallationId();
}

const char* ShellSystemName()
{
    return Cached(s_SystemName, s_Source.systemName, &SystemName).c_str();
}

const char* ShellSystemVersion()
{
    return Cached(s_SystemVersion, s_Source.systemVersion, &SystemVersion).c_str();
}

const char* ShellDeviceModel()
{
    return Cached(s_Model, s_Source.model, &SystemMachine).c_str();
}

int ShellDeviceGeneration()
{
    // An unknown model (0) is looked up again at the next call.
    if (s_Generation == 0)
        s_Generation = DeviceGenerationForModel(ShellDeviceModel());
    return s_Generation;
}

float ShellScreenDPI()
{
    // The main screen's scale is read only for the first answer; a later change of scale does not
    // show until the caches are reset.
    if (s_ScreenDPI < 0.0f)
        s_ScreenDPI = ScreenDPIForModel(ShellDeviceModel(), ShellDeviceGeneration(), GetScreenSource().mainScreen()->scale);
    return s_ScreenDPI;
}

void ShellTargetRenderingSize(int* width, int* height)
{
    // Without a main display the screen counts as 0x0, so only the fixed targets give a usable
    // size.
    int screenWidth = 0;
    int screenHeight = 0;
    if (DisplayConnection* main = DisplayManager::Instance()->mainDisplay())
    {
        screenWidth = int(main->screenSize.width);
        screenHeight = int(main->screenSize.height);
    }
    TargetRenderingSizeFor(GetPlayerSettingsServices().targetResolution(), ShellDeviceGeneration(), screenWidth,
                           screenHeight, width, height);
}

const char* ShellDeviceStringProperty(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const std::string property = name;
    if (property == "systemName")
        return ShellSystemName();
    if (property == "systemVersion")
        return ShellSystemVersion();
    if (property == "model" || property == "localizedModel")
        return ShellDeviceModel();
    return nullptr;
}

// Answers already cached stay as they are; ResetDeviceSettingsCaches makes a new source take
// effect for them.
void SetDeviceFactsSource(const DeviceFactsSource& source)
{
    s_Source = source;
}

// Frees the cached strings, so pointers returned earlier by the text functions become invalid. The
// installed source is kept, and so is the stored installation id.
void ResetDeviceSettingsCaches()
{
    s_UniqueIdentifier.reset();
    s_VendorIdentifier.reset();
    s_SystemName.reset();
    s_SystemVersion.reset();
    s_Model.reset();
    s_Generation = 0;
    s_ScreenDPI = -1.0f;
}
