#pragma once

#include <cstdint>
#include <string>

class WWW;

// The hardware statistics report: once per installation, during the graphics
// start of the player, a form post describing the device and its graphics
// hardware. Nothing waits for the answer and nothing reads it.
//
// Nothing is sent unless an endpoint is configured (the default is empty).
// Main thread only.

// The report's settings. The endpoint is the statistics server's base
// address; the report goes to its "HWStats.cgi". The salt is put in front of
// the digested texts.
struct HardwareStatsSettings
{
    std::string endpoint;
    std::string salt = "NexilHardwareStatisticsSalt-";
};

HardwareStatsSettings& GetHardwareStatsSettings();

// The device facts the report describes. The defaults answer from this
// machine where Linux can tell (system name and version, architecture,
// processors, memory) and as a player without graphics device, settings or
// device identity otherwise: empty texts, no graphics features, reporting
// enabled as in the player settings' defaults.
class HardwareStatsSources
{
public:
    virtual ~HardwareStatsSources() = default;

    virtual std::string systemName();
    virtual std::string systemVersion();
    // "UNKNOWN" when the architecture cannot be named.
    virtual std::string cpuArchitecture();
    virtual int processorCount();
    virtual int physicalMemoryMB();

    virtual std::string graphicsRenderer();
    virtual std::string graphicsVendor();
    virtual std::string graphicsVersion();
    virtual std::string graphicsDriver();
    virtual float videoMemoryMB();
    virtual bool supportsDepthTextures();
    virtual bool supportsShadowSamplers();

    virtual unsigned screenWidth();
    virtual unsigned screenHeight();

    // The player settings' enableHWStatistics and iPhoneBundleIdentifier.
    virtual bool enableHWStatistics();
    virtual std::string bundleIdentifier();
    // The installation's random identifier and the device model.
    virtual std::string uniqueIdentifier();
    virtual std::string deviceModel();
    // The build settings' m_Version; false when there are no build settings.
    virtual bool buildVersion(std::string* version);
};

HardwareStatsSources& GetHardwareStatsSources();
// Null restores the defaults. The caller keeps ownership.
void SetHardwareStatsSources(HardwareStatsSources* sources);

// The runtime platform code this player reports.
constexpr int kHardwareStatsPlatform = 8;
// The report's path on the statistics server.
constexpr const char* kHardwareStatsPath = "HWStats.cgi";
// The preference that marks the report as done on this installation.
constexpr const char* kStatsDonePreference = "StatsDone";

// Flag bits: always 192 | 2048; depth textures and shadow samplers add theirs.
constexpr uint32_t kHardwareStatsAlwaysFlags = 192u | 2048u;
constexpr uint32_t kHardwareStatsDepthTextureFlag = 1u << 24;
constexpr uint32_t kHardwareStatsShadowSamplerFlag = 1u << 25;

// Sends the report when the session is interactive, the endpoint is set,
// reporting is enabled and "StatsDone" is not yet true; "StatsDone" is stored
// before anything is built, so a failed report is never repeated. The request
// is kept in *request until ReleaseHardwareStatsReport.
void SendHardwareStatsReport(WWW** request);
// Releases the kept request, when there is one, and empties the place.
void ReleaseHardwareStatsReport(WWW** request);

// The report's form encoding of one text: a blank becomes "+"; bytes below 32
// or above 126, the double quote and @ & ; : < > = ? ' / \ ! # % + become "%"
// and two lower-case hexadecimal digits; every other byte is kept.
std::string FormEncode(const std::string& text);

// The version text without the driver text and the one character before it,
// when the driver text occurs at a position of 2 or more; else the version text.
std::string StripDriverFromVersion(const std::string& version, const std::string& driver);

// The report's body and its flag word, from the sources and the salt.
std::string BuildHardwareStatsBody(HardwareStatsSources& sources, const std::string& salt);
uint32_t HardwareStatsFlags(HardwareStatsSources& sources);

// 32 lower-case hexadecimal digits of the MD5 digest of the bytes.
std::string MD5Hex(const std::string& bytes);
