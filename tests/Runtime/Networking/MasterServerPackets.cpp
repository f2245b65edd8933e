#include "tests/Runtime/Networking/MasterServerPackets.h"

#include "Runtime/Networking/BitStream.h"
#include "Runtime/Networking/MasterServerInterface.h"

namespace
{
void AppendValue(BitStreamWriter& writer, const DatabaseValue& value)
{
    if (value.type == DatabaseCellType::kNumeric)
        writer.WriteDouble(value.number);
    else if (value.type == DatabaseCellType::kText)
        writer.WriteText(value.bytes);
    else
        writer.WriteBinary(value.bytes);
}
} // namespace

namespace MasterServerPackets
{
std::vector<uint8_t> RowIdentifier(uint32_t rowID)
{
    BitStreamWriter writer;
    writer.WriteUInt8(MasterServerInterface::kRowIdentifier);
    writer.WriteUInt32(rowID);
    return writer.Data();
}

std::vector<uint8_t> Redirect(const NetworkAddress& master, const NetworkAddress& facilitator)
{
    BitStreamWriter writer;
    writer.WriteUInt8(MasterServerInterface::kRedirect);
    for (const NetworkAddress& address : {master, facilitator})
    {
        writer.WriteUInt32(~address.ip);
        writer.WriteUInt16(address.port);
    }
    return writer.Data();
}

std::vector<uint8_t> TextMessage(int32_t announcedLength, const std::string& text)
{
    BitStreamWriter writer;
    writer.WriteUInt8(MasterServerInterface::kTextMessage);
    writer.WriteInt32(announcedLength);
    writer.WriteRaw(text.data(), text.size());
    return writer.Data();
}

std::vector<uint8_t> QueryReply(const DatabaseTable& table)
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
                AppendValue(writer, *row.cells[i]);
        }
    }
    return writer.Data();
}

DatabaseTable HostTable(std::vector<DatabaseRow> rows)
{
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
                        std::move(rows)};
    return table;
}
} // namespace MasterServerPackets
