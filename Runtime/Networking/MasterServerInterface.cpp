/*
 * Registers a running host with a master server, keeps its row up to date and fetches the hosts of
 * a game type. Registration goes over the peer of the network services, queries over m_Peer. A
 * request made without a connection starts an attempt and sets a pending flag; HandlePacket
 * repeats the request once the connection is accepted. StepNetwork sends the periodic updates,
 * feeds m_Peer's packets to HandlePacket and shuts that peer down when idle. Both paths share the
 * resolved address, which a redirect replaces.
 */
#include "Runtime/Networking/MasterServerInterface.h"

#include "Runtime/Networking/BitStream.h"
#include "Runtime/Networking/MasterServerNetworkServices.h"
#include "Runtime/Networking/NetworkUtility.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/SaturatingInt.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"

#include <cstring>
#include <functional>

namespace
{
constexpr int kShutdownOnRedirectMilliseconds = 200;
constexpr int kShutdownWhenIdleMilliseconds = 50;
constexpr int kShutdownAtQuitMilliseconds = 100;
// Applies to the periodic updates in StepNetwork; RegisterHost itself refuses just the empty name.
constexpr size_t kMinimumGameNameLength = 2;

// Main thread only.
std::string s_DefaultHostName;

// The value is sign-extended to pointer width before it is stored, so a negative one comes back
// unchanged when the data is narrowed to int again.
void SendToScripts(const MessageIdentifier& message, int value)
{
    MessageData data;
    data.type = MessageIdentifier::kIntParameter;
    data.data = uintptr_t(intptr_t(value));
    SendMessageToAllActiveGameObjects(message, data);
}

// The row's value in the column when the column has the type and the row holds one.
const DatabaseValue* CellOf(const DatabaseTable& table, const DatabaseRow& row, size_t column, DatabaseCellType type)
{
    // The table comes from the network and may have fewer columns than HostColumn names, so both
    // sizes are tested before anything is indexed. The pointer returned points into the row and is
    // valid only as long as the row is.
    if (column >= table.columns.size() || column >= row.cells.size() || table.columns[column].type != type ||
        !row.cells[column].has_value())
        return nullptr;
    return &*row.cells[column];
}

// The order counts: RegisterHost reads the player count and the limit back as cells 2 and 3.
std::vector<DatabaseCell> HostCells(bool nat, const std::string& name, int players, int limit, bool password,
                                    const std::string& addresses, int port, const std::string& comment)
{
    return {
        {"NAT", DatabaseValue::Numeric(nat ? 1.0 : 0.0)},
        {"Game name", DatabaseValue::Text(name)},
        {"Connected players", DatabaseValue::Numeric(players)},
        {"Player limit", DatabaseValue::Numeric(limit)},
        {"Password protected", DatabaseValue::Numeric(password ? 1.0 : 0.0)},
        {"IP address", DatabaseValue::Binary(addresses)},
        {"Port", DatabaseValue::Numeric(port)},
        {"Comment", DatabaseValue::Text(comment)},
    };
}
} // namespace

// Starting the activity clock now makes the idle time in StepNetwork count from construction.
MasterServerInterface::MasterServerInterface(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_LastActivity(GetMonotonicSeconds())
{
}

MasterServerInterface::~MasterServerInterface() = default;

void MasterServerInterface::SetDefaultHostName(const std::string& hostName)
{
    s_DefaultHostName = hostName;
}

const std::string& MasterServerInterface::GetDefaultHostName()
{
    return s_DefaultHostName;
}

void MasterServerInterface::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &MasterServerInterface::RegisterClass, nullptr, nullptr, nullptr);
}

// Without network services the level is 0, which silences LogInfo and LogVerbose; LogError does
// not ask for the level.
int MasterServerInterface::GetLogLevel() const
{
    MasterServerNetworkServices* services = MasterServerNetworkLink::Current();
    return services != nullptr ? services->GetLogLevel() : 0;
}

void MasterServerInterface::LogError(const std::string& message) const
{
    ErrorString(message.c_str());
}

void MasterServerInterface::LogInfo(const std::string& message) const
{
    if (GetLogLevel() >= 1)
        LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeLog);
}

void MasterServerInterface::LogVerbose(const std::string& message) const
{
    if (GetLogLevel() >= 2)
        LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeLog);
}

// The peer that registration uses, owned by the network services and distinct from m_Peer; null
// when no services are linked.
NetworkPeer* MasterServerInterface::GetRegistrationPeer() const
{
    MasterServerNetworkServices* services = MasterServerNetworkLink::Current();
    return services != nullptr ? services->GetPeer() : nullptr;
}

bool MasterServerInterface::IsHostRunning() const
{
    const NetworkPeer* peer = GetRegistrationPeer();
    return peer != nullptr && peer->IsActive() && peer->GetLocalPort() != 0;
}

bool MasterServerInterface::ResolveMasterServer()
{
    // A resolved address is reused without another lookup, so a changed host name does not matter
    // while one is held. A redirect replaces it and OnNetworkShutdown drops it.
    if (m_MasterServerAddress)
        return true;
    NetworkAddress address;
    if (!ResolveNetworkAddress(s_DefaultHostName, m_MasterServerPort, address))
    {
        LogError("Cannot resolve master server address, you must be connected to the internet before using it or set "
                 "the address to something accessible to you.");
        return false;
    }
    m_MasterServerAddress = address;
    return true;
}

// Needs m_MasterServerAddress, so ResolveMasterServer must have succeeded before. Starts m_Peer if
// it is not running. True means that an attempt has begun, not that it succeeded: the outcome
// arrives later as a packet.
bool MasterServerInterface::ConnectForQuery()
{
    if (!m_Peer.IsActive() && !m_Peer.Startup(1, kPeerThreadSleep, nullptr))
    {
        SendToScripts(kOnFailedToConnectToMasterServer, kPeerStartupFailed);
        return false;
    }
    m_DatabaseAttached = true;
    if (m_Peer.Connect(*m_MasterServerAddress, kConnectionAttempts, kConnectionAttemptInterval))
        return true;
    // Scripts are told of the refusal only when a slot was free; a peer that is full leads to a
    // log entry alone.
    if (m_Peer.HasFreeConnectionSlots())
    {
        LogError("Internal error while attempting to connect to master server.");
        SendToScripts(kOnFailedToConnectToMasterServer, kConnectionRefused);
    }
    else
    {
        LogError("Internal error while connecting to master server. Too many connected peers.");
    }
    return false;
}

// Like ConnectForQuery, needs a resolved address. kConnected lets the caller send at once, while
// kConnecting means it has to return and wait for HandlePacket to repeat the request.
MasterServerInterface::RegistrationConnection MasterServerInterface::ConnectForRegistration()
{
    NetworkPeer* peer = GetRegistrationPeer();
    if (peer == nullptr)
        return RegistrationConnection::kFailed;
    if (peer->IsConnected(*m_MasterServerAddress))
        return RegistrationConnection::kConnected;
    if (!peer->Connect(*m_MasterServerAddress, kConnectionAttempts, kConnectionAttemptInterval))
    {
        LogError("Internal error while attempting to connect to master server\n");
        SendToScripts(kOnFailedToConnectToMasterServer, kRegistrationConnectionRefused);
        return RegistrationConnection::kFailed;
    }
    LogInfo(FormatString("Attempting to connect to master server at %s:%d", m_MasterServerAddress->IPText().c_str(),
                         int(m_MasterServerAddress->port)));
    // Set for SendHostUpdate's attempts as well. While it is set, RegisterHost returns at once and
    // StepNetwork neither sends updates nor shuts down an idle m_Peer.
    m_RegisterPending = true;
    return RegistrationConnection::kConnecting;
}

// Collects the host's current state into m_Cells and tells whether it differs from the previous
// build. The services are used without a null test, so callers must have found the host running
// first.
bool MasterServerInterface::RebuildCells()
{
    MasterServerNetworkServices* services = MasterServerNetworkLink::Current();
    char addresses[NetworkUtility::kMaxAddresses][NetworkUtility::kAddressLength];
    const int count = NetworkUtility::GetIPs(addresses);
    if (count == 0)
        LogError("Could not retrieve internal IP address. Host registration failed.");
    std::string addressBytes;
    // Addresses are packed into slots of kAddressSize bytes with no separator or count, the layout
    // DecodeHostAddresses takes apart; two addresses give 2 × kAddressSize bytes.
    for (int i = 0; i < count; ++i)
        addressBytes.append(addresses[i], kAddressSize);
    // A host that is not a dedicated server plays too and counts as a player: 3 connections of at
    // most 7 are listed as 4 of 8, on a dedicated server as 3 of 7.
    const int host = m_DedicatedServer ? 0 : 1;
    std::vector<DatabaseCell> cells = HostCells(
        services->UseNat(), m_GameName, services->GetConnectionCount() + host, services->GetMaximumConnections() + host,
        services->HasIncomingPassword(), addressBytes, services->GetPort(), m_Comment);
    // The comparison has to come before the move, which replaces the old cells.
    const bool changed = cells != m_Cells;
    m_Cells = std::move(cells);
    return changed;
}

// The game type serves as the table name. A new row goes out with identifier 0, as m_RowID may
// still be -1. Callers must have a connected registration peer and fresh m_Cells.
void MasterServerInterface::SendRowUpdate(bool newRow)
{
    GetRegistrationPeer()->Send(
        *m_MasterServerAddress,
        EncodeDatabaseRowUpdate(m_GameType, "", newRow, newRow ? 0 : uint32_t(m_RowID), m_Cells));
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName,
                                         const std::string& comment)
{
    // Dropped without a log entry or event while a connection is being made or too soon after the
    // last send, which may also have been a host update.
    if (m_RegisterPending || GetMonotonicSeconds() - m_LastUpdate < kMinimumRegistrationInterval)
        return;
    if (gameType.empty())
    {
        LogError("Empty game type given during host registration, aborting");
        SendToScripts(kOnMasterServerEvent, kEmptyGameType);
        return;
    }
    if (gameName.empty())
    {
        LogError("Empty game name given during host registration, aborting");
        SendToScripts(kOnMasterServerEvent, kEmptyGameName);
        return;
    }
    if (!IsHostRunning())
    {
        LogError("It's not possible to register a host until it is running.");
        SendToScripts(kOnMasterServerEvent, kHostNotRunning);
        return;
    }
    // Stored before connecting, because HandlePacket repeats the call with these members. On that
    // repeat the arguments are the members themselves, and assigning a string to itself leaves it
    // unchanged.
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    m_RegistrationDatabaseAttached = true;
    // When a connection has only been started, m_RegisterPending is now set and the call is
    // repeated later; after a failure nothing is kept pending.
    if (!ResolveMasterServer() || ConnectForRegistration() != RegistrationConnection::kConnected)
        return;

    // Whether the cells changed does not matter here, since a registration sends the row in any
    // case.
    RebuildCells();
    m_LastUpdate = GetMonotonicSeconds();
    SendRowUpdate(true);
    MasterServerNetworkServices* services = MasterServerNetworkLink::Current();
    LogVerbose(FormatString("Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", "
                            "%d, %d, %s, \"%s\"",
                            services->UseNat() ? "" : "non-", m_GameName.c_str(), SaturatingInt(m_Cells[2].value.number),
                            SaturatingInt(m_Cells[3].value.number),
                            services->HasIncomingPassword() ? "password protected" : "not password protected",
                            m_Comment.c_str()));
    // Means that the row was sent, not that it was acknowledged: the identifier comes later in a
    // kRowIdentifier message, and scripts hear of success then.
    m_Registered = true;
}

void MasterServerInterface::SendHostUpdate()
{
    // The flag stands for an update waiting for its connection. It is cleared when the connection
    // is accepted and by ClearRegistrationState.
    if (m_UpdatePending)
    {
        LogInfo("Still waiting for a master server reponse to another host update, ignoring this update.");
        return;
    }
    if (!IsHostRunning())
    {
        LogError("It's not possible to register a host until it is running.");
        SendToScripts(kOnMasterServerEvent, kHostNotRunning);
        return;
    }
    if (!ResolveMasterServer())
        return;
    const RegistrationConnection connection = ConnectForRegistration();
    // Set on top of m_RegisterPending, so the accepted connection repeats the registration first
    // and this update after it.
    if (connection == RegistrationConnection::kConnecting)
        m_UpdatePending = true;
    if (connection != RegistrationConnection::kConnected)
        return;
    // A row the master server already holds is rewritten only when it changed.
    if (!RebuildCells() && m_Registered)
        return;
    // RebuildCells stands first in the test above so that m_Cells is refreshed even when
    // m_Registered is false. The time moves only on a send: once the update interval has passed
    // without a change, StepNetwork calls again on each step, and the next change goes out at
    // once.
    m_LastUpdate = GetMonotonicSeconds();
    // -1 means that no identifier has been received yet, so there is no row to name and a new one
    // is asked for.
    if (m_RowID == -1)
    {
        SendRowUpdate(true);
        LogInfo("Sent new host update to master server");
    }
    else
    {
        SendRowUpdate(false);
        LogInfo(FormatString("Sent host update to master server with identifier %d", m_RowID));
    }
    m_Registered = true;
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    // Noted before the early returns, so a query that is ignored still puts off the idle shutdown.
    m_LastActivity = GetMonotonicSeconds();
    if (m_QueryPending)
        return;
    if (gameType.empty())
    {
        LogError("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    // Kept for the repeat after connecting and for labelling the hosts in the reply. Registration
    // uses the same field as its table name.
    m_GameType = gameType;
    if (!ResolveMasterServer())
        return;
    if (m_Peer.IsActive() && m_Peer.IsConnected(*m_MasterServerAddress))
    {
        // No flag is set for a query sent over an open connection, so each further call sends
        // another one.
        m_Peer.Send(*m_MasterServerAddress, EncodeDatabaseQuery(m_GameType, "", {}));
        return;
    }
    // The pending flag is cleared by whatever ends the attempt.
    if (ConnectForQuery())
        m_QueryPending = true;
}

// Meant to be called regularly: without it neither periodic updates nor m_Peer's packets are
// handled.
void MasterServerInterface::StepNetwork()
{
    const double now = GetMonotonicSeconds();
    // Comes before the test of m_Peer because updates travel over the registration peer and are
    // due even when m_Peer is not running. An update rate below 1 turns them off. With a rate of
    // 60, the update is due once more than 60 seconds have passed since the last send.
    if (m_UpdateRate >= 1 && m_Registered && now - m_LastUpdate > double(m_UpdateRate) &&
        m_GameName.size() >= kMinimumGameNameLength && !m_RegisterPending)
        SendHostUpdate();
    if (!m_Peer.IsActive())
        return;
    // Queries and accepted connections renew m_LastActivity. A registered host, or one still
    // connecting, keeps m_Peer running however long it is idle.
    if (!m_Registered && !m_RegisterPending && now - m_LastActivity > kIdleShutdownSeconds)
    {
        m_Peer.Shutdown(kShutdownWhenIdleMilliseconds);
        m_DatabaseAttached = false;
        return;
    }
    NetworkPacket packet;
    // Takes all waiting packets in one step. A redirect among them may shut m_Peer down and start
    // it again inside the loop.
    while (m_Peer.Receive(packet))
        HandlePacket(packet);
}

// Puts the state back to its defaults, including the address, so the next request resolves the
// name again. m_LastUpdate stays, and RegisterHost's minimum interval still counts from the last
// send.
void MasterServerInterface::OnNetworkShutdown()
{
    m_Peer.Shutdown(kShutdownAtQuitMilliseconds);
    m_DatabaseAttached = false;
    m_RegistrationDatabaseAttached = false;
    m_HostList.clear();
    m_MasterServerAddress.reset();
    m_MasterServerPort = kDefaultPort;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_RegisterPending = false;
    m_QueryPending = false;
    m_UpdatePending = false;
    m_RowID = -1;
    m_Registered = false;
    m_UpdateRate = kDefaultUpdateRate;
    m_DedicatedServer = false;
}

// Leaves m_RowID alone, so the next update names the same row. With m_Registered false that update
// is sent even if no cell has changed.
void MasterServerInterface::ClearRegistrationState()
{
    m_RegisterPending = false;
    m_UpdatePending = false;
    m_Registered = false;
}

void MasterServerInterface::HandlePacket(const NetworkPacket& packet)
{
    // The identifier is read from the first byte, so an empty packet must be dropped before that.
    if (packet.data.empty())
        return;
    const uint8_t identifier = packet.data[0];
    const std::string sender = packet.sender.ToString();
    // Nothing but the master server may steer this client.
    if (!m_MasterServerAddress || packet.sender != *m_MasterServerAddress)
    {
        LogError(FormatString("Unknown message from master server (%s) %d", sender.c_str(), int(identifier)));
        return;
    }
    // Connection events and the master server's own messages share this one byte, so their values
    // must stay distinct.
    switch (identifier)
    {
    case NetworkPeer::kConnectionAccepted:
        LogInfo(FormatString("Connected to master server at %s", sender.c_str()));
        m_LastActivity = GetMonotonicSeconds();
        // Each flag is cleared before its call, because the three methods return at once while
        // their own flag is set. If the registration has just been sent, the pending update finds
        // the same cells and sends nothing.
        if (m_RegisterPending)
        {
            m_RegisterPending = false;
            RegisterHost(m_GameType, m_GameName, m_Comment);
        }
        if (m_QueryPending)
        {
            m_QueryPending = false;
            QueryHostList(m_GameType);
        }
        if (m_UpdatePending)
        {
            m_UpdatePending = false;
            SendHostUpdate();
        }
        break;
    case NetworkPeer::kConnectionAttemptFailed:
        LogError(FormatString("Failed to connect to master server at %s", sender.c_str()));
        SendToScripts(kOnFailedToConnectToMasterServer, NetworkPeer::kConnectionAttemptFailed);
        ClearRegistrationState();
        // The attempt is over: a later query must be able to start another.
        m_QueryPending = false;
        break;
    case NetworkPeer::kAlreadyConnected:
        LogError("Already connected to the master server, the server probably hasn't cleaned up because of an abrupt "
                 "disconnection.");
        SendToScripts(kOnFailedToConnectToMasterServer, NetworkPeer::kAlreadyConnected);
        m_QueryPending = false;
        break;
    case NetworkPeer::kDisconnected:
        LogInfo("Disconnected from master server");
        SendToScripts(kOnDisconnectedFromMasterServer, NetworkPeer::kDisconnected);
        m_QueryPending = false;
        break;
    case NetworkPeer::kConnectionLost:
    {
        MasterServerNetworkServices* services = MasterServerNetworkLink::Current();
        // A server restores its registration by itself. The flags must be cleared first: a pending
        // update would make SendHostUpdate return, and a set m_Registered would hold back a row
        // that has not changed. Anything else only tells the scripts and lets a new query start.
        if (services != nullptr && services->IsServer())
        {
            LogInfo("Lost connection to master server, reconnecting and resending host info");
            ClearRegistrationState();
            SendHostUpdate();
        }
        else
        {
            LogError("Connection with master server lost");
            SendToScripts(kOnDisconnectedFromMasterServer, NetworkPeer::kConnectionLost);
            m_QueryPending = false;
        }
        break;
    }
    case NetworkPeer::kBanned:
        LogError("Temporarily banned from the master server");
        SendToScripts(kOnFailedToConnectToMasterServer, NetworkPeer::kBanned);
        m_QueryPending = false;
        break;
    case kDatabaseQueryReply:
        ReceiveHostList(packet);
        break;
    // This and the wrong password are logged only; scripts get no event.
    case kDatabaseUnknownTable:
        LogError("Unkown game type");
        break;
    case kDatabaseIncorrectPassword:
        LogError("Incorrect master server password");
        break;
    case kRowIdentifier:
    case kRedirect:
    case kTextMessage:
        HandleMasterServerMessage(packet);
        break;
    default:
        LogError(FormatString("Unknown message from master server (%s) %d", sender.c_str(), int(identifier)));
        break;
    }
}

// Fills in the identifier before the rest, so the caller can still log it when the decoding fails.
bool DecodeMasterServerMessage(const std::vector<uint8_t>& packet, MasterServerMessage& message)
{
    BitStreamReader reader(packet);
    message = MasterServerMessage{};
    if (!reader.ReadUInt8(message.identifier))
        return false;
    switch (message.identifier)
    {
    case MasterServerInterface::kRowIdentifier:
        return reader.ReadUInt32(message.rowID);
    case MasterServerInterface::kRedirect:
        // Two addresses of six bytes each, the master server's first; a packet with only one of
        // them fails.
        return reader.ReadAddress(message.master) && reader.ReadAddress(message.facilitator);
    case MasterServerInterface::kTextMessage:
    {
        // This text has a signed 32-bit length in front, not the 16-bit one ReadText expects, so
        // the length and the bytes are read separately.
        int32_t length = 0;
        // The length is the sender's word: it must fit what the packet holds.
        return reader.ReadInt32(length) && length >= 0 && uint64_t(length) <= reader.GetRemaining() &&
               reader.ReadRaw(size_t(length), message.text);
    }
    default:
        return false;
    }
}

// Splits the packed slots that RebuildCells writes. No bytes at all is a valid, empty list; a size
// that is not a multiple of kAddressSize gives false and no addresses.
bool DecodeHostAddresses(const std::string& bytes, std::vector<std::string>& addresses)
{
    addresses.clear();
    if (bytes.size() % MasterServerInterface::kAddressSize != 0)
        return false;
    // An address may fill its slot with no terminating zero, so the search for the end stops at
    // the slot's border instead of running into the next one.
    for (size_t offset = 0; offset < bytes.size(); offset += MasterServerInterface::kAddressSize)
        addresses.emplace_back(bytes.data() + offset,
                               strnlen(bytes.data() + offset, MasterServerInterface::kAddressSize));
    return true;
}

std::vector<HostData> HostListFromTable(const DatabaseTable& table, const std::string& gameType,
                                        const std::function<void(const std::string&)>& logError)
{
    std::vector<HostData> hosts;
    for (const DatabaseRow& row : table.rows)
    {
        using Column = MasterServerInterface::HostColumn;
        const DatabaseValue* name = CellOf(table, row, Column::kNameColumn, DatabaseCellType::kText);
        const DatabaseValue* addresses = CellOf(table, row, Column::kAddressesColumn, DatabaseCellType::kBinary);
        const DatabaseValue* port = CellOf(table, row, Column::kPortColumn, DatabaseCellType::kNumeric);
        const DatabaseValue* guid = CellOf(table, row, Column::kGuidColumn, DatabaseCellType::kText);
        // A host cannot be listed without these four, so the row is logged and skipped while the
        // other rows are still taken. The remaining columns are optional.
        if (name == nullptr || addresses == nullptr || addresses->bytes.empty() || port == nullptr || guid == nullptr)
        {
            logError("Received malformed data in the host list from the master server\n");
            continue;
        }
        // A missing value, or a column of another type, reads as 0. The conversion goes through
        // SaturatingInt because casting a double outside int's range is undefined, and the number
        // comes from the network.
        auto numberOf = [&](size_t column)
        {
            const DatabaseValue* value = CellOf(table, row, column, DatabaseCellType::kNumeric);
            return value != nullptr ? SaturatingInt(value->number) : 0;
        };
        HostData host;
        host.useNat = numberOf(Column::kNatColumn);
        host.gameType = gameType;
        host.gameName = name->bytes;
        host.connectedPlayers = numberOf(Column::kPlayersColumn);
        host.playerLimit = numberOf(Column::kLimitColumn);
        host.passwordProtected = numberOf(Column::kPasswordColumn) != 0;
        // A badly sized address cell is logged, but the host stays in the list with no addresses.
        if (!DecodeHostAddresses(addresses->bytes, host.IP))
            logError(FormatString("Malformed data inside IP information packet. Size was %f",
                                  double(addresses->bytes.size())));
        host.port = SaturatingInt(port->number);
        if (const DatabaseValue* comment = CellOf(table, row, Column::kCommentColumn, DatabaseCellType::kText))
            host.comment = comment->bytes;
        host.guid = guid->bytes;
        hosts.push_back(std::move(host));
    }
    return hosts;
}

void MasterServerInterface::HandleMasterServerMessage(const NetworkPacket& packet)
{
    MasterServerMessage message;
    if (!DecodeMasterServerMessage(packet.data, message))
    {
        LogError(FormatString("Unknown message from master server (%s) %d", packet.sender.ToString().c_str(),
                              int(message.identifier)));
        return;
    }
    if (message.identifier == kRowIdentifier)
    {
        LogInfo(FormatString("Received identifier %u from master server", message.rowID));
        // Held as signed so that -1 can stand for no identifier; SendRowUpdate casts it back to
        // the same 32 bits.
        m_RowID = int32_t(message.rowID);
        SendToScripts(kOnMasterServerEvent, kRegistrationSucceeded);
    }
    else if (message.identifier == kRedirect)
    {
        HandleRedirect(message.master, message.facilitator);
    }
    else if (!message.text.empty())
    {
        LogInfo(FormatString("Message from master server: %s", message.text.c_str()));
    }
}

// Moves this client to another master server and facilitator. A server resends its row to the new
// address, anything else repeats its last query there. HandlePacket has already made sure that an
// address is set.
void MasterServerInterface::HandleRedirect(const NetworkAddress& master, const NetworkAddress& facilitator)
{
    MasterServerNetworkServices* services = MasterServerNetworkLink::Current();
    // A failure here is logged and does not stop the change of master server.
    if (services != nullptr && !services->ConnectToFacilitator(facilitator))
        LogError("Internal problem connecting to new facilitator address");
    // Copied before it is overwritten, as closing the old connection below needs it.
    const NetworkAddress previous = *m_MasterServerAddress;
    m_MasterServerAddress = master;
    // Requests pending on the old server no longer apply, and the new one must get the row even if
    // its cells are unchanged.
    ClearRegistrationState();
    if (services != nullptr && services->IsServer())
    {
        if (NetworkPeer* peer = services->GetPeer())
            peer->CloseConnection(previous);
        LogInfo(FormatString("Redirecting master server host updates to %s", master.ToString().c_str()));
        LogInfo(FormatString("Changing facilitator location to %s", facilitator.ToString().c_str()));
        // No connection to the new address is needed beforehand: SendHostUpdate starts one if
        // there is none, and the row follows once it is accepted.
        SendHostUpdate();
        return;
    }
    LogInfo(FormatString("Redirecting master server host list queries to %s", master.ToString().c_str()));
    LogInfo(FormatString("Changing facilitator location to %s", facilitator.ToString().c_str()));
    // Ends the connection to the old server; QueryHostList starts the peer again for the new
    // address. m_QueryPending must be false by then, or the query would return at once.
    m_Peer.Shutdown(kShutdownOnRedirectMilliseconds);
    m_DatabaseAttached = false;
    m_QueryPending = false;
    QueryHostList(m_GameType);
}

void MasterServerInterface::ReceiveHostList(const NetworkPacket& packet)
{
    // Cleared before decoding, so a malformed reply leaves an empty list instead of the previous
    // one.
    m_HostList.clear();
    DatabaseTable table;
    if (!DecodeDatabaseQueryReply(packet.data, table))
    {
        LogError("Received malformed data in the host list from the master server\n");
        return;
    }
    m_HostList = HostListFromTable(table, m_GameType, [this](const std::string& message) { LogError(message); });
    // Sent for a well-formed reply even when it lists no hosts, but not for a malformed one.
    SendToScripts(kOnMasterServerEvent, kHostListReceived);
}
