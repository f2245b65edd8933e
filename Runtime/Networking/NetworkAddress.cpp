/*
 * Turns IPv4 addresses into text and host names into addresses, converting between the network
 * byte order of the socket calls and the host order NetworkAddress keeps.
 */
#include "Runtime/Networking/NetworkAddress.h"

#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>

std::string NetworkAddress::IPText() const
{
    in_addr address{};
    address.s_addr = htonl(ip);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof(text));
    return text;
}

std::string NetworkAddress::ToString() const
{
    return IPText() + ":" + std::to_string(port);
}

bool ResolveNetworkAddress(const std::string& hostName, uint16_t port, NetworkAddress& address)
{
    // Each failing return leaves the caller's address untouched.
    if (hostName.empty())
        return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* results = nullptr;
    if (getaddrinfo(hostName.c_str(), nullptr, &hints, &results) != 0 || results == nullptr)
        return false;
    // The AF_INET hint makes this cast valid; the IP is copied out before the list is freed.
    const sockaddr_in* first = reinterpret_cast<const sockaddr_in*>(results->ai_addr);
    address.ip = ntohl(first->sin_addr.s_addr);
    address.port = port;
    freeaddrinfo(results);
    return true;
}
