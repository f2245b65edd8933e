#include "Runtime/PlatformIOS/HardwareStatsReport.h"

#include "Runtime/PlatformIOS/SystemInfo.h"

#include "Runtime/foundation/commandline/CommandLine.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/jobs/ProcessorCount.h"
#include "Runtime/foundation/preferences/Preferences.h"
#include "Runtime/foundation/www/WWW.h"

#include <openssl/evp.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kUnknownArchitecture = "UNKNOWN";
constexpr const char* kNoBuildVersion = "0.0.0";
constexpr const char* kFormContentType = "application/x-www-form-urlencoded";
// The characters the form encoding escapes besides controls and non-ASCII bytes.
constexpr const char* kEscapedCharacters = "\"@&;:<>=?'/\\!#%+";
constexpr const char* kLowerHexDigits = "0123456789abcdef";

HardwareStatsSources s_DefaultSources;
// Main thread only.
HardwareStatsSources* s_Sources = nullptr;

bool Uname(utsname* name)
{
    return uname(name) == 0;
}

std::string Decimal(int64_t value)
{
    return std::to_string(value);
}

// Appends "&name=value" (no "&" before the first field); the value is form-encoded.
void AppendField(std::string& body, const char* name, const std::string& value)
{
    if (!body.empty())
        body += '&';
    body += name;
    body += '=';
    body += FormEncode(value);
}
} // namespace

HardwareStatsSettings& GetHardwareStatsSettings()
{
    static HardwareStatsSettings settings;
    return settings;
}

std::string HardwareStatsSources::systemName()
{
    utsname name;
    return Uname(&name) ? name.sysname : "";
}

std::string HardwareStatsSources::systemVersion()
{
    utsname name;
    return Uname(&name) ? name.release : "";
}

std::string HardwareStatsSources::cpuArchitecture()
{
    utsname name;
    if (!Uname(&name) || name.machine[0] == '\0')
        return kUnknownArchitecture;
    return name.machine;
}

int HardwareStatsSources::processorCount()
{
    return GetProcessorCount();
}

int HardwareStatsSources::physicalMemoryMB()
{
    return GetPhysicalMemoryMB();
}

std::string HardwareStatsSources::graphicsRenderer()
{
    return "";
}

std::string HardwareStatsSources::graphicsVendor()
{
    return "";
}

std::string HardwareStatsSources::graphicsVersion()
{
    return "";
}

std::string HardwareStatsSources::graphicsDriver()
{
    return "";
}

float HardwareStatsSources::videoMemoryMB()
{
    return 0.0f;
}

bool HardwareStatsSources::supportsDepthTextures()
{
    return false;
}

bool HardwareStatsSources::supportsShadowSamplers()
{
    return false;
}

unsigned HardwareStatsSources::screenWidth()
{
    return 0;
}

unsigned HardwareStatsSources::screenHeight()
{
    return 0;
}

bool HardwareStatsSources::enableHWStatistics()
{
    return true;
}

std::string HardwareStatsSources::bundleIdentifier()
{
    return "";
}

std::string HardwareStatsSources::uniqueIdentifier()
{
    return "";
}

std::string HardwareStatsSources::deviceModel()
{
    return "";
}

bool HardwareStatsSources::buildVersion(std::string*)
{
    return false;
}

HardwareStatsSources& GetHardwareStatsSources()
{
    return s_Sources != nullptr ? *s_Sources : s_DefaultSources;
}

void SetHardwareStatsSources(HardwareStatsSources* sources)
{
    s_Sources = sources;
}

std::string FormEncode(const std::string& text)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (const char ch : text)
    {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == ' ')
        {
            encoded += '+';
        }
        else if (byte < 32 || byte > 126 || std::strchr(kEscapedCharacters, ch) != nullptr)
        {
            encoded += '%';
            encoded += kLowerHexDigits[byte >> 4];
            encoded += kLowerHexDigits[byte & 0xF];
        }
        else
        {
            encoded += ch;
        }
    }
    return encoded;
}

std::string StripDriverFromVersion(const std::string& version, const std::string& driver)
{
    if (driver.empty())
        return version;
    const size_t position = version.find(driver);
    if (position == std::string::npos || position < 2)
        return version;
    std::string stripped = version;
    stripped.erase(position - 1, driver.size() + 1);
    return stripped;
}

std::string MD5Hex(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        return "";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i)
    {
        hex += kLowerHexDigits[digest[i] >> 4];
        hex += kLowerHexDigits[digest[i] & 0xF];
    }
    return hex;
}

uint32_t HardwareStatsFlags(HardwareStatsSources& sources)
{
    uint32_t flags = kHardwareStatsAlwaysFlags;
    if (sources.supportsDepthTextures())
        flags |= kHardwareStatsDepthTextureFlag;
    if (sources.supportsShadowSamplers())
        flags |= kHardwareStatsShadowSamplerFlag;
    return flags;
}

std::string BuildHardwareStatsBody(HardwareStatsSources& sources, const std::string& salt)
{
    const std::string os = sources.systemName() + " " + sources.systemVersion();
    const std::string cpu = sources.cpuArchitecture();
    const std::string gfxName = sources.graphicsRenderer();
    const std::string gfxVendor = sources.graphicsVendor();
    const std::string gfxDriver = sources.graphicsDriver();
    const std::string gfxVersion = StripDriverFromVersion(sources.graphicsVersion(), gfxDriver);
    const std::string uuid = sources.uniqueIdentifier();

    char screen[64];
    std::snprintf(screen, sizeof(screen), "%u x %u", sources.screenWidth(), sources.screenHeight());

    std::string build;
    if (!sources.buildVersion(&build))
        build = kNoBuildVersion;

    const std::string hash = MD5Hex(salt + uuid + os + cpu + gfxName + gfxVendor + gfxVersion);

    std::string body;
    AppendField(body, "os", os);
    AppendField(body, "cpu", cpu);
    AppendField(body, "gfxname", gfxName);
    AppendField(body, "gfxvendor", gfxVendor);
    AppendField(body, "gfxversion", gfxVersion);
    AppendField(body, "gfxdriver", gfxDriver);
    AppendField(body, "cpucount", Decimal(sources.processorCount()));
    AppendField(body, "ram", Decimal(sources.physicalMemoryMB()));
    AppendField(body, "vram", Decimal(static_cast<int64_t>(sources.videoMemoryMB())));
    AppendField(body, "screen", screen);
    AppendField(body, "platform", Decimal(kHardwareStatsPlatform));
    AppendField(body, "flags", Decimal(HardwareStatsFlags(sources)));
    AppendField(body, "hash", hash);
    AppendField(body, "appId", sources.bundleIdentifier());
    AppendField(body, "uuid", uuid);
    AppendField(body, "model", sources.deviceModel());
    AppendField(body, "nexil", WWW::kEngineVersion);
    AppendField(body, "build", build);
    return body;
}

void SendHardwareStatsReport(WWW** request)
{
    const HardwareStatsSettings& settings = GetHardwareStatsSettings();
    HardwareStatsSources& sources = GetHardwareStatsSources();
    if (!IsInteractiveSession() || settings.endpoint.empty() || !sources.enableHWStatistics() ||
        GetPreferenceBool(kStatsDonePreference, false))
        return;
    SetPreferenceBool(kStatsDonePreference, true);

    const std::string body = BuildHardwareStatsBody(sources, settings.salt);
    const std::string url = AppendPathName(settings.endpoint, kHardwareStatsPath);
    WWWHeaders headers;
    headers["Content-Type"] = kFormContentType;
    WWW* created = WWW::Create(url.c_str(), body.c_str(), static_cast<int>(body.size()), headers, false, 0, 0);
    // A request kept from an earlier call is not dropped on the floor.
    ReleaseHardwareStatsReport(request);
    *request = created;
}

void ReleaseHardwareStatsReport(WWW** request)
{
    if (*request != nullptr)
        (*request)->Release();
    *request = nullptr;
}
