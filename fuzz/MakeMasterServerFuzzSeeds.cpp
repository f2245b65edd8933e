// Writes packets of the master server with the networking layer's own
// writers: a host-list reply of the full host table (a whole row, a row
// without its name, a row whose address cell is not whole), an empty reply,
// the row identifier, a redirect and a text message.
#include "Runtime/Networking/BitStream.h"
#include "Runtime/Networking/LightweightDatabase.h"
#include "Runtime/Networking/MasterServerInterface.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{
bool Save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

std::vector<uint8_t> Reply(const DatabaseTable& table)
{
    BitStreamWriter writer;
    writer.WriteUInt8(kDatabaseQueryReply);
    writer.WriteText(table.name);
    writer.WriteUInt16(uint16_t(table.columns.size()));
    for (const DatabaseColumn& column : table.columns)
    {
        writer.WriteText(column.name);
        writer.WriteUInt8(uint8_t(column.type));
    }
    writer.WriteUInt32(uint32_t(table.rows.size()));
    for (const DatabaseRow& row : table.rows)
    {
        writer.WriteUInt32(row.rowID);
        for (size_t i = 0; i < table.columns.size(); ++i)
        {
            const bool present = i < row.cells.size() && row.cells[i].has_value();
            writer.WriteUInt8(present ? 1 : 0);
            if (present)
                WriteDatabaseValue(writer, *row.cells[i]);
        }
    }
    return writer.Data();
}

std::string Slot(const std::string& address)
{
    return address + std::string(MasterServerInterface::kAddressSize - address.size(), '\0');
}

DatabaseRow Host(uint32_t id, std::optional<DatabaseValue> name, const std::string& addresses)
{
    using V = DatabaseValue;
    return {id,
            {V::Binary(std::string("\x7f\0\0\x01", 4)), V::Text("guid-system"), V::Numeric(1), V::Numeric(2), V::Numeric(1),
             std::move(name), V::Numeric(3), V::Numeric(8), V::Numeric(0), V::Binary(addresses), V::Numeric(25000),
             V::Text("come in"), V::Text("guid")}};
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
    using Type = DatabaseCellType;
    DatabaseTable table{"rpg",
                        {{"__SystemAddress", Type::kBinary},
                         {"__SystemGUID", Type::kText},
                         {"__LastPing", Type::kNumeric},
                         {"__NextPing", Type::kNumeric},
                         {"NAT", Type::kNumeric},
                         {"Game name", Type::kText},
                         {"Connected players", Type::kNumeric},
                         {"Player limit", Type::kNumeric},
                         {"Password protected", Type::kNumeric},
                         {"IP address", Type::kBinary},
                         {"Port", Type::kNumeric},
                         {"Comment", Type::kText},
                         {"GUID", Type::kText}},
                        {}};
    DatabaseTable empty = table;
    table.rows = {Host(1, DatabaseValue::Text("Camp"), Slot("10.0.0.2") + Slot("192.168.100.200")),
                  Host(2, std::nullopt, Slot("10.0.0.3")), Host(3, DatabaseValue::Text("Keep"), Slot("x") + "y")};

    BitStreamWriter row;
    row.WriteUInt8(MasterServerInterface::kRowIdentifier);
    row.WriteUInt32(77);
    BitStreamWriter redirect;
    redirect.WriteUInt8(MasterServerInterface::kRedirect);
    redirect.WriteAddress(NetworkAddress{0x7f000001u, 23466});
    redirect.WriteAddress(NetworkAddress{0x7f000001u, 50005});
    BitStreamWriter text;
    text.WriteUInt8(MasterServerInterface::kTextMessage);
    text.WriteInt32(5);
    text.WriteRaw("hello", 5);
    return Save(folder + "/hosts", Reply(table)) && Save(folder + "/no-hosts", Reply(empty)) &&
                   Save(folder + "/row-identifier", row.Data()) && Save(folder + "/redirect", redirect.Data()) &&
                   Save(folder + "/text", text.Data())
               ? 0
               : 1;
}
