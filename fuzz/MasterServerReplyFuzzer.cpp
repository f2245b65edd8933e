// Reads arbitrary bytes as a master server's host-list reply: the table's
// columns and rows, each value as its column's type says. Counts and lengths
// come from the network and must never read or allocate past the packet.
#include "Runtime/Networking/LightweightDatabase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> packet(data, data + size);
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
    return 0;
}
