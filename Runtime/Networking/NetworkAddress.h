#pragma once

#include <cstdint>
#include <string>

// An IPv4 address and port of the legacy networking layer.
struct NetworkAddress
{
    // Host byte order: 127.0.0.1 is 0x7F000001.
    uint32_t ip = 0;
    uint16_t port = 0;

    bool operator==(const NetworkAddress& other) const { return ip == other.ip && port == other.port; }
    bool operator!=(const NetworkAddress& other) const { return !(*this == other); }

    // "a.b.c.d".
    std::string IPText() const;
    // "a.b.c.d:port".
    std::string ToString() const;
};

// The first IPv4 address of the host name (a dotted address resolves to
// itself) with the port; false when the name has none.
bool ResolveNetworkAddress(const std::string& hostName, uint16_t port, NetworkAddress& address);
