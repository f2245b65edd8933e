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

// The leading digits of the component starting at pos, which moves past the component's dot.
uint64_t NextVersionComponent(const std::string& text, size_t& pos)
{
    uint64_t value = 0;
    size_t i = pos;
    // A cap keeps absurd digit runs from overflowing; no version comes near it.
    constexpr uint64_t kCap = uint64_t(1) << 40;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
    {
        if (value < kCap)
            value = value * 10 + uint64_t(text[i] - '0');
        ++i;
    }
    while (i < text.size() && text[i] != '.')
        ++i;
    pos = i < text.size() ? i + 1 : i;
    return value;
}
} // namespace

std::string GetOSVersionString()
{
    struct utsname names;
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

int GetProcessorCount()
{
    const long count = sysconf(_SC_NPROCESSORS_CONF);
    return count > 0 ? int(count) : 0;
}

int GetPhysicalMemoryMB()
{
    const int known = s_PhysicalMemoryMB.load();
    if (known != 0)
        return known;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    const int megabytes = int(uint64_t(pages) * uint64_t(pageSize) / kBytesPerMB);
    s_PhysicalMemoryMB.store(megabytes);
    return megabytes;
}

int CompareVersionStrings(const std::string& a, const std::string& b)
{
    size_t posA = 0;
    size_t posB = 0;
    while (posA < a.size() || posB < b.size())
    {
        const uint64_t componentA = NextVersionComponent(a, posA);
        const uint64_t componentB = NextVersionComponent(b, posB);
        if (componentA != componentB)
            return componentA < componentB ? -1 : 1;
    }
    return 0;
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
