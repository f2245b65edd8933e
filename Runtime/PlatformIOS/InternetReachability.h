#pragma once

#include <cstdint>

// What Application.internetReachability answers.
enum InternetReachability : int
{
    kNotReachable = 0,
    kReachableViaCarrierDataNetwork = 1,
    kReachableViaLocalAreaNetwork = 2,
};

// Reachability flags, in the platform's bit values.
constexpr uint32_t kReachabilityFlagReachable = 0x2;
constexpr uint32_t kReachabilityFlagConnectionRequired = 0x4;
constexpr uint32_t kReachabilityFlagIsWWAN = 0x40000;

// The answer for flags read (or not) from the platform.
InternetReachability ReachabilityFromFlags(bool flagsReadable, uint32_t flags);

// The flags of this machine, from its network interfaces: reachable when an
// interface other than loopback is up and running with an address. Never a
// probe over the network; this platform has no carrier network flag. False
// when the interfaces cannot be listed.
bool ReadReachabilityFlags(uint32_t* flags);

InternetReachability GetInternetReachability();
