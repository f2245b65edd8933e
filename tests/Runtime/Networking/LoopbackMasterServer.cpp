#include "tests/Runtime/Networking/LoopbackMasterServer.h"

#include "tests/Runtime/Networking/MasterServerPackets.h"

#include "Runtime/Networking/BitStream.h"
#include "Runtime/Networking/MasterServerInterface.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t kLoopback = 0x7F000001;
constexpr int kServerConnections = 8;

// Texts and values read the way the client writes them, by hand.
bool ReadText(BitStreamReader& reader, std::string& text)
{
    uint16_t length = 0;
    return reader.ReadUInt16(length) && reader.ReadRaw(length, text);
}

bool ReadValue(BitStreamReader& reader, uint8_t type, DatabaseValue& value)
{
    value.type = DatabaseCellType(type);
    if (type == 0)
        return reader.ReadDouble(value.number);
    if (type == 1)
        return ReadText(reader, value.bytes);
    uint32_t length = 0;
    return type == 2 && reader.ReadUInt32(length) && reader.ReadRaw(length, value.bytes);
}

} // namespace

LoopbackMasterServer::LoopbackMasterServer(uint16_t port)
{
    const NetworkAddress bind{kLoopback, port};
    EXPECT_TRUE(peer.Startup(kServerConnections, 0, &bind));
}

NetworkAddress LoopbackMasterServer::Address() const
{
    return NetworkAddress{kLoopback, peer.GetLocalPort()};
}

void LoopbackMasterServer::Send(const NetworkAddress& to, const std::vector<uint8_t>& bytes)
{
    EXPECT_TRUE(peer.Send(to, bytes));
}

void LoopbackMasterServer::Service()
{
    NetworkPacket packet;
    while (peer.Receive(packet))
    {
        BitStreamReader reader(packet.data);
        uint8_t identifier = 0;
        reader.ReadUInt8(identifier);
        if (identifier == NetworkPeer::kNewIncomingConnection)
        {
            clients.push_back(packet.sender);
        }
        else if (identifier == kDatabaseQueryRequest)
        {
            Query query;
            EXPECT_TRUE(ReadText(reader, query.table) && ReadText(reader, query.password) &&
                        reader.ReadUInt16(query.columnCount) && reader.ReadUInt16(query.filterCount));
            EXPECT_EQ(reader.GetRemaining(), 0u);
            queries.push_back(query);
            if (reply)
                Send(packet.sender, *reply);
        }
        else if (identifier == kDatabaseUpdateRow)
        {
            RowUpdate update;
            uint8_t newRow = 0;
            uint8_t count = 0;
            EXPECT_TRUE(ReadText(reader, update.table) && ReadText(reader, update.password) &&
                        reader.ReadUInt8(newRow) && reader.ReadUInt32(update.rowID) && reader.ReadUInt8(count));
            update.newRow = newRow != 0;
            for (uint8_t i = 0; i < count; ++i)
            {
                DatabaseCell cell;
                uint8_t type = 0;
                EXPECT_TRUE(ReadText(reader, cell.column) && reader.ReadUInt8(type) &&
                            ReadValue(reader, type, cell.value));
                update.cells.push_back(cell);
            }
            EXPECT_EQ(reader.GetRemaining(), 0u);
            updates.push_back(update);
            if (update.newRow)
                Send(packet.sender, MasterServerPackets::RowIdentifier(nextRowID++));
        }
    }
}

NetworkManagerStandIn::NetworkManagerStandIn()
{
    const NetworkAddress bind{kLoopback, 0};
    EXPECT_TRUE(peer.Startup(4, 0, &bind));
}

void NetworkManagerStandIn::Step(MasterServerInterface& client)
{
    NetworkPacket packet;
    while (peer.Receive(packet))
        client.HandlePacket(packet);
}
