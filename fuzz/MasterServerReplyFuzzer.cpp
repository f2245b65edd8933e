// Reads arbitrary bytes as a packet from the master server, the way its
// client dispatches one: as a host-list reply (the table's columns and rows,
// each value as its column's type says, then the hosts taken from its rows
// with their address slots), and as one of the server's own messages (row
// identifier, redirect, text). Counts and lengths come from the network and
// must never read or allocate past the packet.
#include "Runtime/Networking/LightweightDatabase.h"
#include "Runtime/Networking/MasterServerInterface.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> packet(data, data + size);
    MasterServerMessage message;
    if (DecodeMasterServerMessage(packet, message) && message.text.size() > size)
        std::abort();
    DatabaseTable table;
    if (!DecodeDatabaseQueryReply(packet, table))
        return 0;
    size_t bytes = 0;
    for (const DatabaseRow& row : table.rows)
    {
        if (row.cells.size() != table.columns.size())
            std::abort();
        for (const auto& cell : row.cells)
            bytes += cell ? cell->bytes.size() : 0;
    }
    // Everything read came out of the packet.
    if (bytes > size)
        std::abort();
    size_t messages = 0;
    const std::vector<HostData> hosts = HostListFromTable(table, "fuzz", [&](const std::string&) { ++messages; });
    if (hosts.size() + messages < table.rows.size() || hosts.size() > table.rows.size())
        std::abort();
    for (const HostData& host : hosts)
    {
        for (const std::string& address : host.IP)
        {
            if (address.size() > MasterServerInterface::kAddressSize)
                std::abort();
        }
    }
    return 0;
}
