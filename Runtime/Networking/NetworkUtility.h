#pragma once

// Queries of the host's own network interfaces.
class NetworkUtility
{
public:
    static constexpr int kMaxAddresses = 10;
    static constexpr int kAddressLength = 16;

    // The dotted IPv4 addresses of the interfaces that are up, the loopback
    // address "127.0.0.1" left out, at most kMaxAddresses of them, each in a
    // slot of the cleared buffer; the count.
    static int GetIPs(char addresses[kMaxAddresses][kAddressLength]);
};
