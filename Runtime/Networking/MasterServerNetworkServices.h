#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

class NetworkPeer;
struct NetworkAddress;

// What the master-server client asks of the network manager, the game's own
// peer of the legacy networking layer, which this player does not contain.
// Whatever takes its place installs an implementation; without one (the
// default) there is no running host to register, and the client's messages
// are shown at log level 0 (errors only). Its peer hands the packets it
// receives from the master server to MasterServerInterface::HandlePacket.
//
// Threads: the main thread.
class MasterServerNetworkServices
{
public:
    virtual ~MasterServerNetworkServices() = default;

    // The network manager's peer; null while it has none.
    virtual NetworkPeer* GetPeer() = 0;
    // Whether this game is the network server.
    virtual bool IsServer() = 0;
    virtual int GetConnectionCount() = 0;
    virtual int GetMaximumConnections() = 0;
    // The port the server listens on.
    virtual int GetPort() = 0;
    virtual bool UseNat() = 0;
    virtual bool HasIncomingPassword() = 0;
    // 0 errors only, 1 informational lines too, 2 everything.
    virtual int GetLogLevel() = 0;
    // Connects to a new facilitator; false when the attempt is refused.
    virtual bool ConnectToFacilitator(const NetworkAddress& address) = 0;
};

// The client's link to it (ServiceLink.h): the network manager, or null for
// none; only tests make one so far.
using MasterServerNetworkLink = ServiceLink<MasterServerNetworkServices*>;
