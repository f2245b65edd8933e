/*
 * Answers system queries from uname and sysconf, with a fallback value for each failure. Only the
 * memory figure is cached; the version and architecture are asked for afresh on each call.
 */
#include "Runtime/PlatformIOS/SystemInfo.h"

#include <atomic>
#include <cstdint>
#include <sys/utsname.h>
#include <unistd.h>

namespace
{
constexpr uint64_t kBytesPerMB = 1048576;

// Kept once non-zero; any thread may compute it, all get the same figure.
std::atomic<int> s_PhysicalMemoryMB{0};
} // namespace

std::string GetOSVersionString()
{
    struct utsname names;
    // The failure value keeps the shape of the normal one, as if name and version were both empty.
    if (uname(&names) != 0)
        return " ";
    return std::string(names.sysname) + " " + names.release;
}

std::string GetSystemVersion()
{
    struct utsname names;
    return uname(&names) == 0 ? std::string(names.release) : std::string();
}

std::string GetProcessorType()
{
    struct utsname names;
    if (uname(&names) != 0 || names.machine[0] == '\0')
        return "UNKNOWN";
    return names.machine;
}

int GetPhysicalMemoryMB()
{
    const int known = s_PhysicalMemoryMB.load();
    if (known != 0)
        return known;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 on failure. Nothing is stored then, so the next call tries again.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying so that the byte count does not overflow a 32-bit long: 2097152
    // pages of 4096 bytes give 8192.
    const int megabytes = int(uint64_t(pages) * uint64_t(pageSize) / kBytesPerMB);
    s_PhysicalMemoryMB.store(megabytes);
    return megabytes;
}

bool IsSystemVersionInRange(const std::string& low, const std::string& high)
{
    const std::string version = GetSystemVersion();
    return CompareVersionStrings(version, low) >= 0 && CompareVersionStrings(version, high) < 0;
}

bool IsOSVersionInRange(const std::string& low, const std::string& high)
{
    return IsSystemVersionInRange(low, high);
}
