// The master-server client over ENet against loopback master servers:
// host-list queries, host registration and updates through the network
// manager's peer, the master server's own messages and the connection
// notifications.
#include "Runtime/Networking/BitStream.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/MasterServerNetworkServices.h"
#include "Runtime/Networking/NetworkUtility.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/Networking/LoopbackMasterServer.h"
#include "tests/Runtime/Networking/MasterServerPackets.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneStandInClasses.h"

#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
// Bounds each wait: 2400 turns with a 5 ms sleep make at least 12 s of real time, about twice the
// 6 s that a refused connection takes to give up (twelve tries, 500 ms apart). A lower bound near
// 6 s would make that test fail by timing alone.
constexpr int kMaxPumpTurns = 2400;
constexpr auto kPumpWait = std::chrono::milliseconds(5);
constexpr uint32_t kLoopback = 0x7F000001;

// The time the client sees through TestClock. It stands still until a test moves it, so update
// rates and idle times are crossed in one step, while the sleeps in PumpUntil pass real time only.
std::atomic<double> s_Now{1000.0};
double TestClock()
{
    return s_Now.load();
}

// (message name, value) of every script message an active game object received.
std::vector<std::pair<std::string, int>> s_ScriptMessages;

// Registered for Transform, so it runs once for each active object that has one. An identifier
// outside these three is still recorded, with an empty name, so an unexpected message breaks the
// comparisons instead of going unseen.
void RecordScriptMessage(Object*, int messageID, MessageData& data)
{
    std::string name;
    if (messageID == kOnMasterServerEvent.messageID)
        name = "OnMasterServerEvent";
    else if (messageID == kOnFailedToConnectToMasterServer.messageID)
        name = "OnFailedToConnectToMasterServer";
    else if (messageID == kOnDisconnectedFromMasterServer.messageID)
        name = "OnDisconnectedFromMasterServer";
    // The integer parameter travels inside the pointer field itself; it is converted back, not
    // dereferenced.
    s_ScriptMessages.emplace_back(name, int(intptr_t(data.data)));
}

using ScriptMessages = std::vector<std::pair<std::string, int>>;

// A free UDP port on the loopback address, not listened on.
uint16_t UnusedPort()
{
    // Binding with sin_port left at zero makes the system choose a free port. The socket is closed
    // again before returning, so a later query to that port meets no listener, and a test can
    // still open a server there afterwards.
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(kLoopback);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    // bind does not write the chosen port back into the structure; getsockname does, in network
    // byte order.
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// Everything runs on the test's thread: servers, network manager and client advance only while
// PumpUntil or PumpTurns is running. A packet sent between two pumps therefore has no visible
// effect until the next one.
class MasterServerTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The callbacks of the classes are handed over before RegisterAllClasses, which works
        // through what has been registered up to then.
        Object::RegisterClassCallbacks(GameManager::kClassID, &GameManager::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterClassCallbacks(GlobalGameManager::kClassID, &GlobalGameManager::RegisterClass, nullptr, nullptr,
                                       nullptr);
        MasterServerInterface::ClassRegistrationStub();
        Object::RegisterAllClasses();
        // Transform is used as the receiver because a plain game object has one, so no script
        // class is needed to hear the messages. The callbacks must be known before the message
        // handler is initialized on the line after the loop.
        for (const MessageIdentifier* message :
             {&kOnMasterServerEvent, &kOnFailedToConnectToMasterServer, &kOnDisconnectedFromMasterServer})
            MessageHandler::RegisterMessageCallback(Transform::kClassID, *message, &RecordScriptMessage,
                                                    MessageIdentifier::kIntParameter);
        GetMessageHandler().Initialize();
        s_ScriptMessages.clear();
        // The one receiver of the script messages. The tests compare the whole recorded list, so a
        // second active object would double each entry.
        NewGameObject("Listener");

        // Time, clock and default host name are set before the client is created, so whatever it
        // reads from them while starting already comes from the test. The previous clock is kept
        // for TearDown.
        s_Now = 1000.0;
        m_PreviousClock = SetMonotonicClock(&TestClock);
        MasterServerInterface::SetDefaultHostName("127.0.0.1");
        m_Client = NewObject<MasterServerInterface>();
    }
    void TearDown() override
    {
        // The link was built from the raw pointer to m_Manager, so it goes first, while the
        // manager still exists. The host name and the clock are global and would otherwise carry
        // over into the next test.
        m_ManagerLink.reset();
        MasterServerInterface::SetDefaultHostName("");
        SetMonotonicClock(m_PreviousClock);
        s_ScriptMessages.clear();
        SceneFixture::TearDown();
    }

    // Frames of the player loop, with the servers and the network manager serviced.
    bool PumpUntil(const std::function<bool()>& condition)
    {
        // The condition is checked after a turn's work, so at least one turn runs even when it
        // already holds. Returns false once the turns are used up, which the tests turn into a
        // failure with ASSERT_TRUE.
        for (int turn = 0; turn < kMaxPumpTurns; ++turn)
        {
            for (LoopbackMasterServer* server : m_Servers)
                server->Service();
            // Null in tests that never call InstallNetworkManager; the client then works with its
            // own peer alone.
            if (m_Manager != nullptr)
                m_Manager->Step(*m_Client);
            m_Client->StepNetwork();
            if (condition())
                return true;
            std::this_thread::sleep_for(kPumpWait);
        }
        return false;
    }
    // Used mostly to show that something does not happen: 40 turns give a stray packet about 0.2 s
    // to arrive. The condition counts itself, becoming true on the last wanted turn, and the count
    // cannot exceed kMaxPumpTurns.
    void PumpTurns(int turns)
    {
        int done = 0;
        PumpUntil([&] { return ++done >= turns; });
    }
    // The returned reference stays valid when more servers are added: the vector may move its
    // pointers, but the servers themselves stay where they were allocated. With the default port a
    // test reads the real one from Address().
    LoopbackMasterServer& AddServer(uint16_t port = 0)
    {
        m_OwnedServers.push_back(std::make_unique<LoopbackMasterServer>(port));
        m_Servers.push_back(m_OwnedServers.back().get());
        return *m_OwnedServers.back();
    }
    void UseServer(const LoopbackMasterServer& server) { m_Client->SetMasterServerPort(server.Address().port); }
    NetworkManagerStandIn& InstallNetworkManager()
    {
        m_Manager = std::make_unique<NetworkManagerStandIn>();
        m_ManagerLink.emplace(m_Manager.get());
        return *m_Manager;
    }
    // The client connected to the server by a first query, the reply received.
    void ConnectByQuery(LoopbackMasterServer& server)
    {
        // The reply has to be in place before the query goes out, as the server answers while it
        // is being pumped. An empty table is enough to produce the event that ends the wait.
        server.reply = MasterServerPackets::QueryReply(DatabaseTable{"rpg", {}, {}});
        UseServer(server);
        m_Client->QueryHostList("rpg");
        ASSERT_TRUE(PumpUntil([&] { return !s_ScriptMessages.empty(); }));
        // The connection's own event and log lines are dropped, so the caller's expectations start
        // from nothing.
        s_ScriptMessages.clear();
        m_Log.Clear();
    }
    static std::optional<DatabaseValue> N(double value) { return DatabaseValue::Numeric(value); }
    static std::optional<DatabaseValue> T(const std::string& text) { return DatabaseValue::Text(text); }
    static std::optional<DatabaseValue> B(const std::string& bytes) { return DatabaseValue::Binary(bytes); }
    static std::string Slot(const std::string& address) { return address + std::string(16 - address.size(), '\0'); }

    LogCapture m_Log;
    MonotonicClockFunction m_PreviousClock = nullptr;
    MasterServerInterface* m_Client = nullptr;
    std::unique_ptr<NetworkManagerStandIn> m_Manager;
    // Declared after m_Manager, so it is also destroyed before it when TearDown did not get to
    // reset it.
    std::optional<MasterServerNetworkLink> m_ManagerLink;
    // Owns the servers; m_Servers holds plain pointers to the same objects for the pump and must
    // not outlive them.
    std::vector<std::unique_ptr<LoopbackMasterServer>> m_OwnedServers;
    std::vector<LoopbackMasterServer*> m_Servers;
};
} // namespace

// Four rows come in and two hosts come out. Row 2 has 20 address bytes, which is no multiple of
// 16: it is kept, with an empty address list and an error. Row 3 lacks its guid and is dropped,
// and so is row 4, each with one error line.
TEST_F(MasterServerTest, QueryReceivesTheHostListAndSkipsMalformedRows)
{
    LoopbackMasterServer& server = AddServer();
    const std::optional<DatabaseValue> none;
    server.reply = MasterServerPackets::QueryReply(MasterServerPackets::HostTable({
        {1,
         {none, none, none, none, N(1), T("Dungeon"), N(3), N(8), N(1), B(Slot("10.0.0.5") + Slot("192.168.1.9")),
          N(25000), T("come in"), T("guid-1")}},
        {2,
         {none, none, none, none, N(0), T("Odd"), N(1), N(4), N(0), B(std::string(20, '1')), N(25001), none,
          T("guid-2")}},
        {3, {none, none, none, none, N(0), T("No guid"), N(1), N(4), N(0), B(Slot("10.0.0.7")), N(25002), none, none}},
        {4, {none, none, none, none, N(0), T("No addresses"), N(1), N(4), N(0), B(""), N(25003), none, T("g")}},
    }));
    UseServer(server);
    m_Client->QueryHostList("rpg");
    ASSERT_TRUE(PumpUntil([] { return !s_ScriptMessages.empty(); }));

    ASSERT_EQ(server.queries.size(), 1u);
    EXPECT_EQ(server.queries[0].table, "rpg");
    EXPECT_EQ(server.queries[0].password, "");
    // The query names no columns and no filters, so choosing and checking the cells is left to the
    // client.
    EXPECT_EQ(server.queries[0].columnCount, 0);
    EXPECT_EQ(server.queries[0].filterCount, 0);
    EXPECT_EQ(s_ScriptMessages, (ScriptMessages{{"OnMasterServerEvent", MasterServerInterface::kHostListReceived}}));

    const std::vector<HostData>& hosts = m_Client->GetHostList();
    // The indexes below are places in the result, not row numbers: hosts[1] is row 2, and rows 3
    // and 4 leave no gap or half-filled entry.
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_EQ(hosts[0].useNat, 1);
    EXPECT_EQ(hosts[0].gameType, "rpg");
    EXPECT_EQ(hosts[0].gameName, "Dungeon");
    EXPECT_EQ(hosts[0].connectedPlayers, 3);
    EXPECT_EQ(hosts[0].playerLimit, 8);
    EXPECT_TRUE(hosts[0].passwordProtected);
    // The 32 address bytes are two slots, and the NUL padding of each is gone from the strings.
    EXPECT_EQ(hosts[0].IP, (std::vector<std::string>{"10.0.0.5", "192.168.1.9"}));
    EXPECT_EQ(hosts[0].port, 25000);
    EXPECT_EQ(hosts[0].comment, "come in");
    EXPECT_EQ(hosts[0].guid, "guid-1");
    EXPECT_EQ(hosts[1].gameName, "Odd");
    EXPECT_TRUE(hosts[1].IP.empty());
    EXPECT_EQ(hosts[1].comment, "");
    // Without a network manager only errors are shown.
    EXPECT_EQ(m_Log.Messages(),
              (std::vector<std::string>{"Malformed data inside IP information packet. Size was 20.000000",
                                        "Received malformed data in the host list from the master server\n",
                                        "Received malformed data in the host list from the master server\n"}));
}

// The query is refused before any networking: the client's own peer is not even started, and the
// server sees no client after 40 turns.
TEST_F(MasterServerTest, QueryWithAnEmptyTypeSendsNothing)
{
    LoopbackMasterServer& server = AddServer();
    UseServer(server);
    m_Client->QueryHostList("");
    PumpTurns(40);
    EXPECT_EQ(m_Log.Messages(), std::vector<std::string>{"Empty game type given in QueryHostList(), aborting query."});
    EXPECT_FALSE(m_Client->GetPeer().IsActive());
    EXPECT_TRUE(server.clients.empty());
}

// Each refusal is reported twice, as one log line and as one event whose value tells the reasons
// apart. The third case has a type and a name and fails because no network manager is installed,
// so no host is running.
TEST_F(MasterServerTest, RegistrationIsRefusedWithoutTypeNameOrRunningHost)
{
    struct Case
    {
        std::string type;
        std::string name;
        std::string error;
        int event;
    };
    const Case cases[] = {
        {"", "My Game", "Empty game type given during host registration, aborting", 0},
        {"rpg", "", "Empty game name given during host registration, aborting", 1},
        {"rpg", "My Game", "It's not possible to register a host until it is running.", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        // The three cases share one client, log and message list, so the last two are emptied
        // before each call.
        m_Log.Clear();
        s_ScriptMessages.clear();
        m_Client->RegisterHost(c.type, c.name, "comment");
        EXPECT_EQ(m_Log.Messages(), std::vector<std::string>{c.error});
        EXPECT_EQ(s_ScriptMessages, (ScriptMessages{{"OnMasterServerEvent", c.event}}));
        EXPECT_FALSE(m_Client->IsRegistered());
    }
}

// One registration followed through time. The clock goes 1000 (registered), 1001 (a second
// registration is ignored), 1011.5 (the changed row is sent) and 1022 (nothing changed, nothing
// sent). The steps build on each other and cannot be reordered.
TEST_F(MasterServerTest, RegistrationSendsTheHostsRowAndUpdatesItLater)
{
    LoopbackMasterServer& server = AddServer();
    NetworkManagerStandIn& manager = InstallNetworkManager();
    UseServer(server);
    const std::string master = server.Address().ToString();

    m_Client->RegisterHost("rpg", "My Game", "welcome");
    ASSERT_TRUE(PumpUntil([] { return !s_ScriptMessages.empty(); }));
    EXPECT_EQ(s_ScriptMessages,
              (ScriptMessages{{"OnMasterServerEvent", MasterServerInterface::kRegistrationSucceeded}}));
    EXPECT_EQ(m_Client->GetRowID(), 7);
    EXPECT_TRUE(m_Client->IsRegistered());
    // The row went over the network manager's peer.
    ASSERT_EQ(server.clients.size(), 1u);
    EXPECT_EQ(server.clients[0].port, manager.peer.GetLocalPort());

    ASSERT_EQ(server.updates.size(), 1u);
    const LoopbackMasterServer::RowUpdate& row = server.updates[0];
    EXPECT_EQ(row.table, "rpg");
    EXPECT_TRUE(row.newRow);
    // The expected address cell is built from this machine's own addresses, so the test holds for
    // whatever number of network interfaces it has.
    char addresses[NetworkUtility::kMaxAddresses][NetworkUtility::kAddressLength];
    const int count = NetworkUtility::GetIPs(addresses);
    std::string addressBytes;
    // All 16 bytes of a slot are appended, padding included, because the cell is compared byte by
    // byte.
    for (int i = 0; i < count; ++i)
        addressBytes.append(addresses[i], 16);
    const std::vector<DatabaseCell> expected = {
        {"NAT", DatabaseValue::Numeric(0)},
        {"Game name", DatabaseValue::Text("My Game")},
        {"Connected players", DatabaseValue::Numeric(3)},
        {"Player limit", DatabaseValue::Numeric(9)},
        {"Password protected", DatabaseValue::Numeric(1)},
        {"IP address", DatabaseValue::Binary(addressBytes)},
        {"Port", DatabaseValue::Numeric(manager.peer.GetLocalPort())},
        {"Comment", DatabaseValue::Text("welcome")},
    };
    // Compares names, types, values and order of the cells at once; the update check further down
    // relies on that order when it looks at cells[2].
    EXPECT_EQ(row.cells, expected);
    std::vector<std::string> lines = {
        FormatString("Attempting to connect to master server at 127.0.0.1:%d", int(server.Address().port)),
        "[not an error] Connected to master server at " + master,
        "[not an error] Sent host registration to master server, registering a non-NAT assisted game as\n "
        "\"My Game\", 3, 9, password protected, \"welcome\"",
        "[not an error] Received identifier 7 from master server"};
    lines[0] = "[not an error] " + lines[0];
    // A machine without a usable address logs one more line, between connecting and sending. The
    // row still goes out, as the other expectations are the same in both cases.
    if (count == 0)
        lines.insert(lines.begin() + 2, "Could not retrieve internal IP address. Host registration failed.");
    EXPECT_EQ(m_Log.Messages(), lines);

    // Within 2 s of the last update a registration does nothing.
    s_Now = s_Now + 1.0;
    m_Client->RegisterHost("rpg", "Other Game", "");
    // Turns are needed even though nothing is expected: without them a wrongly sent row would not
    // have reached the server yet.
    PumpTurns(40);
    EXPECT_EQ(server.updates.size(), 1u);

    // After the update rate the changed row is sent again, as an update of its row.
    manager.connections = 3;
    // The cell counts one more than the manager's connections: 3 connections are sent as 4
    // players. No call asks for the update; the client notices the difference itself while being
    // pumped.
    s_Now = s_Now + 10.5;
    ASSERT_TRUE(PumpUntil([&] { return server.updates.size() == 2; }));
    EXPECT_FALSE(server.updates[1].newRow);
    EXPECT_EQ(server.updates[1].rowID, 7u);
    EXPECT_EQ(server.updates[1].cells[2], (DatabaseCell{"Connected players", DatabaseValue::Numeric(4)}));
    EXPECT_EQ(m_Log.CountOf("Sent host update to master server with identifier 7"), 1);
    // A row that did not change is not sent.
    s_Now = s_Now + 10.5;
    // The time for another update has come again, but the cells equal those last sent.
    PumpTurns(40);
    EXPECT_EQ(server.updates.size(), 2u);

    // Shutdown drops the row identifier and also the settings: the port given by UseServer falls
    // back to the default, so a later query needs it set again.
    m_Client->OnNetworkShutdown();
    EXPECT_FALSE(m_Client->IsRegistered());
    EXPECT_EQ(m_Client->GetRowID(), -1);
    EXPECT_FALSE(m_Client->GetMasterServerAddress().has_value());
    EXPECT_EQ(m_Client->GetMasterServerPort(), MasterServerInterface::kDefaultPort);
    EXPECT_EQ(m_Client->GetUpdateRate(), MasterServerInterface::kDefaultUpdateRate);
}

// Packets are handed straight to HandlePacket, so each case is exact in bytes and sender without
// depending on what a real server would send. The client stays the same throughout, and the cases
// run in order on the state the earlier ones left.
TEST_F(MasterServerTest, MessagesAndNotificationsOfTheMasterServer)
{
    LoopbackMasterServer& server = AddServer();
    NetworkManagerStandIn& manager = InstallNetworkManager();
    manager.server = false;
    // Without a manager only errors are logged; with this level the "[not an error]" lines
    // expected below appear too.
    manager.logLevel = 1;
    ConnectByQuery(server);
    const NetworkAddress master = server.Address();
    const std::string at = master.ToString();
    // An empty log means that no line at all may be written, and empty messages that no script
    // hears anything.
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        NetworkAddress sender;
        std::string log;
        ScriptMessages messages;
    };
    // Same host as the master server, next port: only the port tells the two apart, so accepting
    // its redirect would show that the port is not compared.
    const NetworkAddress stranger{kLoopback, uint16_t(master.port + 1)};
    // The first byte of a packet names the message. Packets too short for their kind (a text
    // claiming 1000 bytes but carrying 5, an identifier with 2 of its 4) are reported like unknown
    // ones, under their own number. Where a script message follows, its value is that same first
    // byte, such as 16 or 22.
    const std::vector<Case> cases = {
        {"text",
         MasterServerPackets::TextMessage(5, "hello"),
         master,
         "[not an error] Message from master server: hello",
         {}},
        {"empty text", MasterServerPackets::TextMessage(0, ""), master, "", {}},
        {"text longer than its packet",
         MasterServerPackets::TextMessage(1000, "hello"),
         master,
         "Unknown message from master server (" + at + ") 202",
         {}},
        {"row identifier cut short", {200, 0, 1}, master, "Unknown message from master server (" + at + ") 200", {}},
        {"redirect from another peer",
         MasterServerPackets::Redirect(stranger, stranger),
         stranger,
         "Unknown message from master server (" + stranger.ToString() + ") 201",
         {}},
        {"unknown message", {123, 1, 2}, master, "Unknown message from master server (" + at + ") 123", {}},
        {"unknown table", {79}, master, "Unkown game type", {}},
        {"wrong password", {80}, master, "Incorrect master server password", {}},
        {"already connected",
         {16},
         master,
         "Already connected to the master server, the server probably hasn't cleaned up because of an abrupt "
         "disconnection.",
         {{"OnFailedToConnectToMasterServer", 16}}},
        {"banned",
         {22},
         master,
         "Temporarily banned from the master server",
         {{"OnFailedToConnectToMasterServer", 22}}},
        {"disconnected",
         {19},
         master,
         "[not an error] Disconnected from master server",
         {{"OnDisconnectedFromMasterServer", 19}}},
        {"connection lost",
         {20},
         master,
         "Connection with master server lost",
         {{"OnDisconnectedFromMasterServer", 20}}},
        {"attempt failed",
         {15},
         master,
         "Failed to connect to master server at " + at,
         {{"OnFailedToConnectToMasterServer", 15}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Log.Clear();
        s_ScriptMessages.clear();
        m_Client->HandlePacket(NetworkPacket{c.sender, c.bytes});
        EXPECT_EQ(m_Log.Messages(), c.log.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.log});
        EXPECT_EQ(s_ScriptMessages, c.messages);
        // Holds after each case: neither the stranger's redirect nor a lost connection makes the
        // client forget its master server.
        EXPECT_EQ(m_Client->GetMasterServerAddress(), std::optional<NetworkAddress>(master));
    }
}

// The test queries once, through the first server. The query that reaches the second one is sent
// by the client itself after the redirect.
TEST_F(MasterServerTest, RedirectMovesQueriesToTheNewMasterServer)
{
    LoopbackMasterServer& first = AddServer();
    LoopbackMasterServer& second = AddServer();
    // Set before the redirect, since the repeated query may arrive in the same wait that follows
    // it.
    second.reply = MasterServerPackets::QueryReply(DatabaseTable{"rpg", {}, {}});
    NetworkManagerStandIn& manager = InstallNetworkManager();
    manager.server = false;
    manager.logLevel = 1;
    ConnectByQuery(first);
    ASSERT_EQ(first.clients.size(), 1u);

    const NetworkAddress facilitator{0x0A000001, 50005};
    first.Send(first.clients[0], MasterServerPackets::Redirect(second.Address(), facilitator));
    ASSERT_TRUE(PumpUntil([&] { return !second.queries.empty(); }));
    EXPECT_EQ(second.queries[0].table, "rpg");
    EXPECT_EQ(m_Client->GetMasterServerAddress(), std::optional<NetworkAddress>(second.Address()));
    EXPECT_EQ(manager.facilitators, std::vector<NetworkAddress>{facilitator});
    EXPECT_EQ(m_Log.CountOf("Redirecting master server host list queries to " + second.Address().ToString()), 1);
    EXPECT_EQ(m_Log.CountOf("Changing facilitator location to 10.0.0.1:50005"), 1);
}

// The clock did not move while connecting, so the idle time counts from 1000: at 1019 the peer
// still runs, at 1020.5 it is down. The turns in between matter, as the client checks the time
// only when stepped.
TEST_F(MasterServerTest, IdlePeerShutsDownAfterTwentySeconds)
{
    LoopbackMasterServer& server = AddServer();
    ConnectByQuery(server);
    s_Now = s_Now + 19.0;
    PumpTurns(5);
    EXPECT_TRUE(m_Client->GetPeer().IsActive());
    s_Now = s_Now + 1.5;
    PumpTurns(5);
    EXPECT_FALSE(m_Client->GetPeer().IsActive());
}

// The test clock stays still here, so the attempt ends by the connection's own timing and the wait
// takes real seconds.
TEST_F(MasterServerTest, FailedConnectionAttemptLetsTheNextQueryTryAgain)
{
    const uint16_t port = UnusedPort();
    m_Client->SetMasterServerPort(port);
    m_Client->QueryHostList("rpg");
    // The attempt gives up after its twelve tries, 500 ms apart.
    ASSERT_TRUE(PumpUntil([] { return !s_ScriptMessages.empty(); }));
    EXPECT_EQ(s_ScriptMessages, (ScriptMessages{{"OnFailedToConnectToMasterServer", 15}}));
    EXPECT_EQ(m_Log.Messages(),
              std::vector<std::string>{"Failed to connect to master server at 127.0.0.1:" + std::to_string(port)});

    // Opened on the very port that failed, with no setting changed on the client, so only a
    // cleared attempt lets the second query through.
    LoopbackMasterServer& server = AddServer(port);
    server.reply = MasterServerPackets::QueryReply(DatabaseTable{"rpg", {}, {}});
    m_Client->QueryHostList("rpg");
    ASSERT_TRUE(PumpUntil([&] { return !server.queries.empty(); }));
}

TEST(NetworkUtility, ListsTheHostsIPv4AddressesWithoutLoopback)
{
    char addresses[NetworkUtility::kMaxAddresses][NetworkUtility::kAddressLength];
    // Filled with a visible byte, so that what GetIPs wrote can be told from what was there
    // before, in the slots past the count as well.
    std::memset(addresses, 'x', sizeof(addresses));
    const int count = NetworkUtility::GetIPs(addresses);
    // Zero is accepted: a machine may have no address besides loopback.
    ASSERT_GE(count, 0);
    ASSERT_LE(count, NetworkUtility::kMaxAddresses);
    for (int i = 0; i < NetworkUtility::kMaxAddresses; ++i)
    {
        // strnlen keeps the read inside the slot even when no NUL ends it.
        const std::string text(addresses[i], strnlen(addresses[i], NetworkUtility::kAddressLength));
        if (i >= count)
        {
            EXPECT_EQ(text, "");
            continue;
        }
        in_addr parsed{};
        EXPECT_EQ(inet_pton(AF_INET, text.c_str(), &parsed), 1) << text;
        EXPECT_NE(text, "127.0.0.1");
    }
}

// The server's own messages and the host addresses at the edges of their
// lengths, read from bytes alone.
TEST(MasterServerDecodingTest, MessagesAreWholeOrRefused)
{
    const NetworkAddress master{kLoopback, 23466};
    const NetworkAddress facilitator{kLoopback, 50005};
    std::vector<uint8_t> redirect = MasterServerPackets::Redirect(master, facilitator);
    // The same packet without its last byte, the closest miss to a whole redirect.
    std::vector<uint8_t> redirectShort(redirect.begin(), redirect.end() - 1);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool read;
    } cases[] = {
        {"row identifier", {200, 7, 0, 0, 0}, true},
        {"row identifier a byte short", {200, 7, 0, 0}, false},
        {"redirect", redirect, true},
        {"redirect a byte short", redirectShort, false},
        {"text as long as its packet", MasterServerPackets::TextMessage(5, "hello"), true},
        {"text one past its packet", MasterServerPackets::TextMessage(6, "hello"), false},
        {"text of a negative length", MasterServerPackets::TextMessage(-1, "hello"), false},
        {"empty text", MasterServerPackets::TextMessage(0, ""), true},
        {"text without its length", {202, 1, 0}, false},
        {"another identifier", {123, 0, 0, 0, 0}, false},
        {"empty packet", {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MasterServerMessage message;
        ASSERT_EQ(DecodeMasterServerMessage(c.bytes, message), c.read);
        // The identifier is filled in even for a refused message: {202, 1, 0} gives false but
        // leaves 202, the number the client's error line shows. An empty packet has no first byte
        // to compare.
        if (!c.bytes.empty())
        {
            EXPECT_EQ(message.identifier, c.bytes[0]);
        }
    }
    MasterServerMessage message;
    ASSERT_TRUE(DecodeMasterServerMessage(redirect, message));
    EXPECT_EQ(message.master, master);
    EXPECT_EQ(message.facilitator, facilitator);
    // The identifier is read with the highest byte first: 0, 0, 1, 7 make 0x107, which is 263. The
    // other byte order would give a different number.
    ASSERT_TRUE(DecodeMasterServerMessage({200, 0, 0, 1, 7}, message));
    EXPECT_EQ(message.rowID, 0x107u);
    ASSERT_TRUE(DecodeMasterServerMessage(MasterServerPackets::TextMessage(5, "hello"), message));
    EXPECT_EQ(message.text, "hello");
}

TEST(MasterServerDecodingTest, AddressCellsAreWholeSlotsOfSixteenBytes)
{
    const std::string slot = std::string("10.0.0.2") + std::string(8, '\0');
    // A slot used to its last byte, with no NUL to end the text. The digits are no address, and
    // the decoder takes them all the same: it checks lengths, not contents.
    const std::string full(16, '7');
    const struct
    {
        const char* name;
        std::string bytes;
        bool read;
        std::vector<std::string> addresses;
    } cases[] = {
        {"none", "", true, {}},
        {"one", slot, true, {"10.0.0.2"}},
        {"one without a NUL", full, true, {full}},
        {"two", slot + full, true, {"10.0.0.2", full}},
        {"a byte short of one", slot.substr(0, 15), false, {}},
        {"a byte past one", slot + "1", false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts out filled to show that the result replaces earlier contents, also when the bytes
        // are refused (15 or 17 of them) and the list must end up empty.
        std::vector<std::string> addresses{"left over"};
        EXPECT_EQ(DecodeHostAddresses(c.bytes, addresses), c.read);
        EXPECT_EQ(addresses, c.addresses);
    }
}

// A text's length goes out in 16 bits: 65,535 bytes are sent whole, a longer
// text is cut to them, and the reader gets back what was sent.
TEST(MasterServerDecodingTest, TextsUpToTheSixteenBitLengthAreWhole_LongerOnesAreCut)
{
    constexpr size_t kLongest = BitStreamWriter::kMaxTextLength;
    // The limit itself and one byte more, the first length that is cut.
    for (const size_t length : {kLongest, kLongest + 1})
    {
        SCOPED_TRACE(length);
        std::string text(length, 'a');
        // Marks the end of the text: at the limit the 'z' comes back, one byte longer it is the
        // part cut off and the last character read is an 'a'.
        text.back() = 'z';
        BitStreamWriter writer;
        writer.WriteText(text);
        // A byte behind the text. Reading 7 back shows that the length written matches the bytes
        // written; had the cut text gone out whole, its leftover would be read here instead.
        writer.WriteUInt8(7);
        BitStreamReader reader(writer.Data());
        std::string read;
        ASSERT_TRUE(reader.ReadText(read));
        ASSERT_EQ(read.size(), kLongest);
        EXPECT_EQ(read.back(), length == kLongest ? 'z' : 'a');
        uint8_t after = 0;
        ASSERT_TRUE(reader.ReadUInt8(after));
        EXPECT_EQ(after, 7);
    }
}
