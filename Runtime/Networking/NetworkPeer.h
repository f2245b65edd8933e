#pragma once

#include "Runtime/Networking/NetworkAddress.h"

#include <cstdint>
#include <memory>
#include <vector>

// One packet received by a peer: its sender and its bytes. The first byte is
// the message identifier; the peer's own notifications are packets of that
// one byte (see NetworkPeer::Notification).
struct NetworkPacket
{
    NetworkAddress sender;
    std::vector<uint8_t> data;
};

// A reliable-UDP peer of the legacy networking layer: it connects to other
// peers (and, when bound to a port, accepts them) and exchanges reliable,
// ordered packets with them. Changes of a connection arrive among the
// received packets as one-byte notifications.
//
// Threads: one thread at a time; the transport is serviced inside Receive, so
// a peer makes progress only while its owner receives.
class NetworkPeer
{
public:
    enum Notification : uint8_t
    {
        kConnectionAccepted = 14,
        kConnectionAttemptFailed = 15,
        kAlreadyConnected = 16,
        kNewIncomingConnection = 17,
        kDisconnected = 19,
        kConnectionLost = 20,
        kBanned = 22,
    };

    NetworkPeer();
    ~NetworkPeer();
    NetworkPeer(const NetworkPeer&) = delete;
    NetworkPeer& operator=(const NetworkPeer&) = delete;

    // Starts the transport for up to maxConnections connections; with a bind
    // address it also accepts connections there (port 0 picks a free one).
    // The sleep of the original kit's thread has no meaning here and is
    // accepted for its callers' sake. False when the transport cannot start.
    bool Startup(int maxConnections, int threadSleepMilliseconds, const NetworkAddress* bindAddress);
    bool IsActive() const;
    // Ends every connection (waiting up to the time for the far sides to
    // hear of it) and stops the transport.
    void Shutdown(int blockMilliseconds);

    // Starts a connection attempt that gives up after attempts × interval;
    // its outcome arrives as kConnectionAccepted or kConnectionAttemptFailed.
    // False when the attempt is refused: the peer is not active, already
    // connected or connecting there, or has no free connection.
    bool Connect(const NetworkAddress& address, int attempts, int intervalMilliseconds);
    bool IsConnected(const NetworkAddress& address) const;
    // Ends the connection; the far side receives the reason as notification.
    void CloseConnection(const NetworkAddress& address, Notification reason = kDisconnected);
    int GetConnectionCount() const;
    int GetMaximumConnections() const;
    bool HasFreeConnectionSlots() const;
    // The bound port, 0 when not bound or not active.
    uint16_t GetLocalPort() const;

    // Reliable and ordered; false without a connection to the address.
    bool Send(const NetworkAddress& address, const std::vector<uint8_t>& data);
    // The next packet or notification, servicing the transport first.
    bool Receive(NetworkPacket& packet);

private:
    struct Transport;
    std::unique_ptr<Transport> m_Transport;
};
