#pragma once

#include "Runtime/Networking/LightweightDatabase.h"
#include "Runtime/Networking/MasterServerNetworkServices.h"
#include "Runtime/Networking/NetworkPeer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class MasterServerInterface;

// A master server for tests on 127.0.0.1: it records the row updates and
// queries it receives (read with its own decoder) and answers queries with a
// prepared reply and new rows with the next row identifier.
class LoopbackMasterServer
{
public:
    struct RowUpdate
    {
        std::string table;
        std::string password;
        bool newRow = false;
        uint32_t rowID = 0;
        std::vector<DatabaseCell> cells;
    };
    struct Query
    {
        std::string table;
        std::string password;
        uint16_t columnCount = 0;
        uint16_t filterCount = 0;
    };

    // Port 0 picks a free one.
    explicit LoopbackMasterServer(uint16_t port = 0);

    NetworkAddress Address() const;
    // Receives what arrived, answering as it goes.
    void Service();
    void Send(const NetworkAddress& to, const std::vector<uint8_t>& bytes);

    NetworkPeer peer;
    std::vector<NetworkAddress> clients;
    std::vector<RowUpdate> updates;
    std::vector<Query> queries;
    std::optional<std::vector<uint8_t>> reply;
    uint32_t nextRowID = 7;
};

// The network manager a game host would have: a peer listening on 127.0.0.1
// with the counts and settings the client reads, and its step, which hands
// the master server's packets to the client.
class NetworkManagerStandIn final : public MasterServerNetworkServices
{
public:
    NetworkManagerStandIn();

    NetworkPeer* GetPeer() override { return peer.IsActive() ? &peer : nullptr; }
    bool IsServer() override { return server; }
    int GetConnectionCount() override { return connections; }
    int GetMaximumConnections() override { return maximumConnections; }
    int GetPort() override { return peer.GetLocalPort(); }
    bool UseNat() override { return nat; }
    bool HasIncomingPassword() override { return password; }
    int GetLogLevel() override { return logLevel; }
    bool ConnectToFacilitator(const NetworkAddress& address) override
    {
        facilitators.push_back(address);
        return true;
    }

    void Step(MasterServerInterface& client);

    NetworkPeer peer;
    bool server = true;
    int connections = 2;
    int maximumConnections = 8;
    bool nat = false;
    bool password = true;
    int logLevel = 2;
    std::vector<NetworkAddress> facilitators;
};
