#pragma once

#include "Runtime/Networking/LightweightDatabase.h"
#include "Runtime/Networking/NetworkAddress.h"
#include "Runtime/Networking/NetworkPeer.h"
#include "Runtime/objects/GameManager.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

class MasterServerNetworkServices;

// One host of a host list.
struct HostData
{
    int32_t useNat = 0;
    std::string gameType;
    std::string gameName;
    int32_t connectedPlayers = 0;
    int32_t playerLimit = 0;
    std::vector<std::string> IP;
    int32_t port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid;
};

// The client of the master server of the legacy networking layer: a
// directory to which a game host registers itself under a game type, and
// from which clients fetch the hosts of a game type. Queries go over the
// manager's own peer; registrations and host updates go over the network
// manager's peer (MasterServerNetworkServices), whose packets from the master
// server it hands to HandlePacket. Results reach scripts as script messages
// to every active game object: "OnFailedToConnectToMasterServer",
// "OnDisconnectedFromMasterServer" and "OnMasterServerEvent".
//
// Messages are accepted only from the current master server's address.
//
// Threads: the main thread (the player loop steps it every frame).
class MasterServerInterface : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(MasterServerInterface, GlobalGameManager, 155, false)

public:
    static constexpr uint16_t kDefaultPort = 23466;
    static constexpr int kDefaultUpdateRate = 10;
    static constexpr double kMinimumRegistrationInterval = 2.0;
    static constexpr double kIdleShutdownSeconds = 20.0;
    static constexpr int kConnectionAttempts = 12;
    static constexpr int kConnectionAttemptInterval = 500;
    static constexpr int kPeerThreadSleep = 30;

    // The master server's own messages.
    enum MessageID : uint8_t
    {
        kRowIdentifier = 200,
        kRedirect = 201,
        kTextMessage = 202,
    };
    // "OnMasterServerEvent" values.
    enum Event : int
    {
        kEmptyGameType = 0,
        kEmptyGameName = 1,
        kHostNotRunning = 2,
        kRegistrationSucceeded = 3,
        kHostListReceived = 4,
    };
    // "OnFailedToConnectToMasterServer" values of the client's own.
    enum FailureCode : int
    {
        kPeerStartupFailed = -2,
        kConnectionRefused = -3,
        kRegistrationConnectionRefused = -5,
    };
    // Column numbers of a host-list reply.
    enum HostColumn : size_t
    {
        kNatColumn = 4,
        kNameColumn = 5,
        kPlayersColumn = 6,
        kLimitColumn = 7,
        kPasswordColumn = 8,
        kAddressesColumn = 9,
        kPortColumn = 10,
        kCommentColumn = 11,
        kGuidColumn = 12,
    };
    static constexpr size_t kAddressSize = 16;

    MasterServerInterface(MemoryLabel label, ObjectCreationMode mode);
    ~MasterServerInterface() override;

    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void QueryHostList(const std::string& gameType);
    void SendHostUpdate();
    // Per frame: the automatic host update, the idle shutdown and the
    // packets of the manager's own peer.
    void StepNetwork() override;
    // At application quit: every setting back to its default.
    void OnNetworkShutdown() override;
    // A packet from the master server (or the peer's notification about it).
    void HandlePacket(const NetworkPacket& packet);

    const std::vector<HostData>& GetHostList() const { return m_HostList; }
    int32_t GetRowID() const { return m_RowID; }
    bool IsRegistered() const { return m_Registered; }
    const std::optional<NetworkAddress>& GetMasterServerAddress() const { return m_MasterServerAddress; }
    uint16_t GetMasterServerPort() const { return m_MasterServerPort; }
    void SetMasterServerPort(uint16_t port) { m_MasterServerPort = port; }
    int32_t GetUpdateRate() const { return m_UpdateRate; }
    void SetUpdateRate(int32_t seconds) { m_UpdateRate = seconds; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    NetworkPeer& GetPeer() { return m_Peer; }

    // The master server's host name, resolved when an address is first
    // needed. Empty by default: there is no built-in endpoint. Main thread.
    static void SetDefaultHostName(const std::string& hostName);
    static const std::string& GetDefaultHostName();

    static void ClassRegistrationStub();

private:
    enum class RegistrationConnection
    {
        kConnected,
        kConnecting,
        kFailed,
    };

    bool ResolveMasterServer();
    bool ConnectForQuery();
    RegistrationConnection ConnectForRegistration();
    // The host's row from the network manager; false when nothing changed.
    bool RebuildCells();
    bool IsHostRunning() const;
    NetworkPeer* GetRegistrationPeer() const;
    void SendRowUpdate(bool newRow);
    void ClearRegistrationState();
    void ReceiveHostList(const NetworkPacket& packet);
    void HandleRedirect(const NetworkAddress& master, const NetworkAddress& facilitator);
    void HandleMasterServerMessage(const NetworkPacket& packet);

    int GetLogLevel() const;
    void LogError(const std::string& message) const;
    void LogInfo(const std::string& message) const;
    void LogVerbose(const std::string& message) const;

    NetworkPeer m_Peer;
    // Whether the database client is attached to m_Peer and to the network manager's peer.
    bool m_DatabaseAttached = false;
    bool m_RegistrationDatabaseAttached = false;
    bool m_RegisterPending = false;
    bool m_QueryPending = false;
    bool m_UpdatePending = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostData> m_HostList;
    int32_t m_RowID = -1;
    bool m_Registered = false;
    double m_LastUpdate = -std::numeric_limits<double>::infinity();
    std::optional<NetworkAddress> m_MasterServerAddress;
    uint16_t m_MasterServerPort = kDefaultPort;
    int32_t m_UpdateRate = kDefaultUpdateRate;
    std::vector<DatabaseCell> m_Cells;
    bool m_DedicatedServer = false;
    double m_LastActivity = 0.0;
};

// The master server's own messages, read from a packet's bytes alone.
struct MasterServerMessage
{
    uint8_t identifier = 0;
    // kRowIdentifier: the registered row.
    uint32_t rowID = 0;
    // kRedirect: where queries and host updates go now.
    NetworkAddress master;
    NetworkAddress facilitator;
    // kTextMessage: the text, as long as its length word says.
    std::string text;
};
// False for a packet that is empty, of another identifier, or shorter than
// its message (a text's length word past the packet's end included); the
// identifier is kept for the message about it.
bool DecodeMasterServerMessage(const std::vector<uint8_t>& packet, MasterServerMessage& message);

// A host's address cell: NUL-padded slots of MasterServerInterface::kAddressSize
// bytes, a text each (a slot without a NUL is all text). False, with no
// address, when the cell is not a whole number of slots.
bool DecodeHostAddresses(const std::string& bytes, std::vector<std::string>& addresses);

// The hosts of a host-list reply: a row without a name, addresses, port or
// guid of their column's type is skipped, a cell of addresses that is not
// whole leaves the host without addresses; each with its message to logError.
std::vector<HostData> HostListFromTable(const DatabaseTable& table, const std::string& gameType,
                                        const std::function<void(const std::string&)>& logError);
