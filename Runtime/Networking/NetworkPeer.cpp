/*
 * Runs connections and reliable messages over one ENet host, hiding ENet's types behind addresses
 * and byte vectors. Startup creates the host and Shutdown destroys it; outside that span
 * m_Transport is null and the other methods return false or zero, or do nothing. Peers are looked
 * up by address on each call, so callers hold no handles. Receive turns ENet's connect and
 * disconnect events into one-byte packets, choosing the byte from flags kept in the peer's user
 * data. No thread is started here: handshakes, acknowledgements and resends advance while Receive
 * services the host.
 */
#include "Runtime/Networking/NetworkPeer.h"

#include <enet/enet.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>
#include <mutex>

namespace
{
constexpr size_t kChannelCount = 1;
constexpr uint8_t kChannel = 0;
// What a peer's user data records.
constexpr uintptr_t kOutgoing = 1;
// Set at the connect event, so a later disconnect can be told from an attempt that never
// succeeded.
constexpr uintptr_t kConnected = 2;

void InitializeTransportOnce()
{
    static std::once_flag s_Once;
    std::call_once(s_Once,
                   []
                   {
                       // Cleanup is registered only after a successful start, so the two calls
                       // stay paired however many peers are created.
                       if (enet_initialize() == 0)
                           std::atexit(&enet_deinitialize);
                   });
}

ENetAddress ToENet(const NetworkAddress& address)
{
    ENetAddress result;
    // ENet keeps the host in network byte order but the port in host order, so only the IP is
    // swapped.
    result.host = htonl(address.ip);
    result.port = address.port;
    return result;
}

NetworkAddress FromENet(const ENetAddress& address)
{
    return NetworkAddress{ntohl(address.host), address.port};
}

uintptr_t Flags(const ENetPeer* peer)
{
    // The flag bits are stored in the pointer value itself, which is never dereferenced; null
    // means no flags.
    return reinterpret_cast<uintptr_t>(peer->data);
}

void SetFlags(ENetPeer* peer, uintptr_t flags)
{
    peer->data = reinterpret_cast<void*>(flags);
}

bool IsInUse(const ENetPeer& peer)
{
    return peer.state != ENET_PEER_STATE_DISCONNECTED && peer.state != ENET_PEER_STATE_ZOMBIE;
}
} // namespace

struct NetworkPeer::Transport
{
    ENetHost* host = nullptr;
    int maximumConnections = 0;
    uint16_t boundPort = 0;

    // Scans the slots and skips unused ones, because a slot can still hold the address of a
    // finished connection. Peers still connecting or disconnecting are found too, so callers that
    // need an open connection also check the state.
    ENetPeer* Find(const NetworkAddress& address) const
    {
        const ENetAddress wanted = ToENet(address);
        for (size_t i = 0; i < host->peerCount; ++i)
        {
            ENetPeer& peer = host->peers[i];
            if (IsInUse(peer) && peer.address.host == wanted.host && peer.address.port == wanted.port)
                return &peer;
        }
        return nullptr;
    }
};

NetworkPeer::NetworkPeer() = default;

NetworkPeer::~NetworkPeer()
{
    Shutdown(0);
}

bool NetworkPeer::Startup(int maxConnections, int, const NetworkAddress* bindAddress)
{
    if (IsActive() || maxConnections < 1)
        return false;
    InitializeTransportOnce();
    ENetAddress bound{};
    if (bindAddress != nullptr)
        bound = ToENet(*bindAddress);
    // Without a bind address ENet creates a host that can only connect outwards, and boundPort
    // stays 0.
    ENetHost* host =
        enet_host_create(bindAddress != nullptr ? &bound : nullptr, size_t(maxConnections), kChannelCount, 0, 0);
    if (host == nullptr)
        return false;
    m_Transport = std::make_unique<Transport>();
    m_Transport->host = host;
    m_Transport->maximumConnections = maxConnections;
    if (bindAddress != nullptr)
    {
        // Asks the socket for its port, since binding to port 0 lets the system pick one.
        ENetAddress actual{};
        if (enet_socket_get_address(host->socket, &actual) == 0)
            m_Transport->boundPort = actual.port;
    }
    return true;
}

bool NetworkPeer::IsActive() const
{
    return m_Transport != nullptr;
}

void NetworkPeer::Shutdown(int blockMilliseconds)
{
    if (!IsActive())
        return;
    ENetHost* host = m_Transport->host;
    int open = 0;
    for (size_t i = 0; i < host->peerCount; ++i)
    {
        if (host->peers[i].state == ENET_PEER_STATE_CONNECTED)
        {
            // The reason travels with the disconnect and becomes the notification byte in the
            // remote side's Receive.
            enet_peer_disconnect(&host->peers[i], kDisconnected);
            ++open;
        }
    }
    ENetEvent event;
    // Waits for the peers to confirm, discarding messages that still arrive. With a wait of 0, as
    // from the destructor, the loop is skipped and the flush below sends the notices once.
    while (open > 0 && blockMilliseconds > 0 && enet_host_service(host, &event, enet_uint32(blockMilliseconds)) > 0)
    {
        if (event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
        else if (event.type == ENET_EVENT_TYPE_DISCONNECT)
            --open;
    }
    enet_host_flush(host);
    enet_host_destroy(host);
    m_Transport.reset();
}

bool NetworkPeer::Connect(const NetworkAddress& address, int attempts, int intervalMilliseconds)
{
    // A connection in any stage to the same address blocks a second one, which keeps the lookup by
    // address unambiguous.
    if (!IsActive() || m_Transport->Find(address) != nullptr)
        return false;
    const ENetAddress to = ToENet(address);
    ENetPeer* peer = enet_host_connect(m_Transport->host, &to, kChannelCount, 0);
    if (peer == nullptr)
        return false;
    SetFlags(peer, kOutgoing);
    // ENet resends on its own schedule, so attempts and interval are folded into one time limit:
    // 12 attempts of 500 ms give up after 6000 ms.
    const enet_uint32 giveUp = enet_uint32(std::max(attempts, 1) * std::max(intervalMilliseconds, 1));
    enet_peer_timeout(peer, 0, giveUp, giveUp);
    enet_host_flush(m_Transport->host);
    return true;
}

bool NetworkPeer::IsConnected(const NetworkAddress& address) const
{
    if (!IsActive())
        return false;
    const ENetPeer* peer = m_Transport->Find(address);
    return peer != nullptr && peer->state == ENET_PEER_STATE_CONNECTED;
}

void NetworkPeer::CloseConnection(const NetworkAddress& address, Notification reason)
{
    if (!IsActive())
        return;
    if (ENetPeer* peer = m_Transport->Find(address))
    {
        // A connected peer keeps its slot until the disconnect completes, so IsConnected is false
        // at once while Connect to that address can still be refused.
        enet_peer_disconnect(peer, reason);
        enet_host_flush(m_Transport->host);
    }
}

int NetworkPeer::GetConnectionCount() const
{
    if (!IsActive())
        return 0;
    int count = 0;
    for (size_t i = 0; i < m_Transport->host->peerCount; ++i)
    {
        if (m_Transport->host->peers[i].state == ENET_PEER_STATE_CONNECTED)
            ++count;
    }
    return count;
}

int NetworkPeer::GetMaximumConnections() const
{
    return IsActive() ? m_Transport->maximumConnections : 0;
}

bool NetworkPeer::HasFreeConnectionSlots() const
{
    if (!IsActive())
        return false;
    for (size_t i = 0; i < m_Transport->host->peerCount; ++i)
    {
        if (!IsInUse(m_Transport->host->peers[i]))
            return true;
    }
    return false;
}

uint16_t NetworkPeer::GetLocalPort() const
{
    return IsActive() ? m_Transport->boundPort : 0;
}

bool NetworkPeer::Send(const NetworkAddress& address, const std::vector<uint8_t>& data)
{
    if (!IsActive() || data.empty())
        return false;
    ENetPeer* peer = m_Transport->Find(address);
    if (peer == nullptr || peer->state != ENET_PEER_STATE_CONNECTED)
        return false;
    ENetPacket* packet = enet_packet_create(data.data(), data.size(), ENET_PACKET_FLAG_RELIABLE);
    if (packet == nullptr || enet_peer_send(peer, kChannel, packet) != 0)
    {
        // ENet takes ownership of the packet only when the send succeeds; otherwise it must be
        // freed here.
        if (packet != nullptr)
            enet_packet_destroy(packet);
        return false;
    }
    enet_host_flush(m_Transport->host);
    return true;
}

bool NetworkPeer::Receive(NetworkPacket& packet)
{
    if (!IsActive())
        return false;
    ENetEvent event;
    // A timeout of 0 polls without waiting. Each call returns at most one packet, so callers
    // repeat it until it returns false.
    while (enet_host_service(m_Transport->host, &event, 0) > 0)
    {
        packet.sender = FromENet(event.peer->address);
        switch (event.type)
        {
        case ENET_EVENT_TYPE_CONNECT:
        {
            const bool outgoing = (Flags(event.peer) & kOutgoing) != 0;
            SetFlags(event.peer, Flags(event.peer) | kConnected);
            packet.data = {uint8_t(outgoing ? kConnectionAccepted : kNewIncomingConnection)};
            return true;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
        {
            const uintptr_t flags = Flags(event.peer);
            // ENet leaves user data in place when it reuses a slot, so old flags would mislabel
            // the next connection there.
            SetFlags(event.peer, 0);
            // A timeout carries no reason; an attempt that never connected failed.
            uint8_t notification = kConnectionLost;
            if ((flags & kConnected) == 0)
                notification = kConnectionAttemptFailed;
            else if (event.data != 0)
                notification = uint8_t(event.data);
            packet.data = {notification};
            return true;
        }
        case ENET_EVENT_TYPE_RECEIVE:
            // The bytes are copied before the ENet packet is freed. Empty messages are skipped, so
            // a true result comes with at least one byte.
            packet.data.assign(event.packet->data, event.packet->data + event.packet->dataLength);
            enet_packet_destroy(event.packet);
            if (packet.data.empty())
                continue;
            return true;
        default:
            break;
        }
    }
    return false;
}
