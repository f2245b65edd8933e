/*
 * Turns the state of the network interfaces into one of three reachability answers: a walk over
 * the interface list sets flag bits, and a pure function maps those bits to the answer.
 */
#include "Runtime/PlatformIOS/InternetReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

InternetReachability ReachabilityFromFlags(bool flagsReadable, uint32_t flags)
{
    if (!flagsReadable || (flags & kReachabilityFlagReachable) == 0)
        return kNotReachable;
    const bool wwan = (flags & kReachabilityFlagIsWWAN) != 0;
    // A connection still to be set up counts as reachable only over the carrier network: flags 0x6
    // give kNotReachable, 0x40006 gives the carrier answer.
    if ((flags & kReachabilityFlagConnectionRequired) != 0 && !wwan)
        return kNotReachable;
    return wwan ? kReachableViaCarrierDataNetwork : kReachableViaLocalAreaNetwork;
}

bool ReadReachabilityFlags(uint32_t* flags)
{
    struct ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    *flags = 0;
    for (const struct ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next)
    {
        // Entries can come without an address, so this test must precede the family read.
        if (entry->ifa_addr == nullptr)
            continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6)
            continue;
        const unsigned required = IFF_UP | IFF_RUNNING;
        if ((entry->ifa_flags & required) != required || (entry->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        *flags |= kReachabilityFlagReachable;
        break;
    }
    freeifaddrs(interfaces);
    return true;
}

InternetReachability GetInternetReachability()
{
    uint32_t flags = 0;
    const bool readable = ReadReachabilityFlags(&flags);
    return ReachabilityFromFlags(readable, flags);
}
