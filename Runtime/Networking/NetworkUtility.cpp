/*
 * Walks the system's interface list and packs the text of the addresses that pass its checks into
 * the caller's table from slot 0, so the returned count is also the index of the first unused
 * slot.
 */
#include "Runtime/Networking/NetworkUtility.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace
{
constexpr const char* kLoopbackAddress = "127.0.0.1";
} // namespace

int NetworkUtility::GetIPs(char addresses[kMaxAddresses][kAddressLength])
{
    // Cleared before anything can fail, so a caller that ignores the count still reads empty
    // strings.
    std::memset(addresses, 0, sizeof(char) * kMaxAddresses * kAddressLength);
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
    {
        ErrorString(FormatString("Error getting interface addresses: %s", std::strerror(errno)).c_str());
        return 0;
    }
    int count = 0;
    for (ifaddrs* item = interfaces; item != nullptr && count < kMaxAddresses; item = item->ifa_next)
    {
        // An interface without an address has a null ifa_addr, so that test must come before the
        // family is read.
        if (item->ifa_addr == nullptr || item->ifa_addr->sa_family != AF_INET || (item->ifa_flags & IFF_UP) == 0)
            continue;
        const sockaddr_in* address = reinterpret_cast<const sockaddr_in*>(item->ifa_addr);
        char text[kAddressLength] = {};
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)) == nullptr)
        {
            PrintConsole("%s: inet_ntop failed!\n", item->ifa_name);
            continue;
        }
        if (std::strcmp(text, kLoopbackAddress) == 0)
            continue;
        std::memcpy(addresses[count], text, sizeof(text));
        ++count;
    }
    freeifaddrs(interfaces);
    return count;
}
