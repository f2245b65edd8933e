// Writes packets of the master server, as the tests' loopback master server
// writes them: a host-list reply of the full host table (a whole row, a row
// without its name, a row whose address cell is not whole), an empty reply,
// the row identifier, a redirect and a text message.
#include "fuzz/SeedFile.h"
#include "tests/Runtime/Networking/MasterServerPackets.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{
std::string Slot(const std::string& address)
{
    return address + std::string(16 - address.size(), '\0');
}

DatabaseRow Host(uint32_t id, std::optional<DatabaseValue> name, const std::string& addresses)
{
    using V = DatabaseValue;
    return {id,
            {V::Binary(std::string("\x7f\0\0\x01", 4)), V::Text("guid-system"), V::Numeric(1), V::Numeric(2),
             V::Numeric(1), std::move(name), V::Numeric(3), V::Numeric(8), V::Numeric(0), V::Binary(addresses),
             V::Numeric(25000), V::Text("come in"), V::Text("guid")}};
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 1;
    }
    const std::string folder = argv[1];
    const DatabaseTable hosts = MasterServerPackets::HostTable(
        {Host(1, DatabaseValue::Text("Camp"), Slot("10.0.0.2") + Slot("192.168.100.200")),
         Host(2, std::nullopt, Slot("10.0.0.3")), Host(3, DatabaseValue::Text("Keep"), Slot("x") + "y")});
    const NetworkAddress master{0x7f000001u, 23466};
    const NetworkAddress facilitator{0x7f000001u, 50005};
    return SaveSeedFile(folder + "/hosts", MasterServerPackets::QueryReply(hosts)) &&
                   SaveSeedFile(folder + "/no-hosts",
                                MasterServerPackets::QueryReply(MasterServerPackets::HostTable({}))) &&
                   SaveSeedFile(folder + "/row-identifier", MasterServerPackets::RowIdentifier(77)) &&
                   SaveSeedFile(folder + "/redirect", MasterServerPackets::Redirect(master, facilitator)) &&
                   SaveSeedFile(folder + "/text", MasterServerPackets::TextMessage(5, "hello"))
               ? 0
               : 1;
}
