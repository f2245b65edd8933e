/*
 * Builds the row update and query messages and parses the query reply. The encoders append their
 * fields in a fixed order and return the bytes. The decoder reads the column descriptions first,
 * because a reply's values carry no type of their own and can be read only through their column's
 * type. Writing and reading a single value is left to one pair of functions that must stay in
 * step.
 */
#include "Runtime/Networking/LightweightDatabase.h"

#include "Runtime/Networking/BitStream.h"

namespace
{
// The types run from 0 to 2 without a gap, so one upper bound is enough; a type added after
// kBinary has to move it.
bool IsKnownType(uint8_t type)
{
    return type <= uint8_t(DatabaseCellType::kBinary);
}
} // namespace

// The type is not written here: a row update puts it in front of the value, a reply keeps it with
// the column.
void WriteDatabaseValue(BitStreamWriter& writer, const DatabaseValue& value)
{
    switch (value.type)
    {
    case DatabaseCellType::kNumeric:
        writer.WriteDouble(value.number);
        break;
    case DatabaseCellType::kText:
        writer.WriteText(value.bytes);
        break;
    case DatabaseCellType::kBinary:
        writer.WriteBinary(value.bytes);
        break;
    }
}

bool ReadDatabaseValue(BitStreamReader& reader, DatabaseCellType type, DatabaseValue& value)
{
    // Clears the field the type does not use, since DatabaseValue's equality compares number and
    // bytes whatever the type.
    value = DatabaseValue();
    value.type = type;
    switch (type)
    {
    case DatabaseCellType::kNumeric:
        return reader.ReadDouble(value.number);
    case DatabaseCellType::kText:
        return reader.ReadText(value.bytes);
    case DatabaseCellType::kBinary:
        return reader.ReadBinary(value.bytes);
    }
    return false;
}

std::vector<uint8_t> EncodeDatabaseRowUpdate(const std::string& table, const std::string& password, bool newRow,
                                             uint32_t rowID, const std::vector<DatabaseCell>& cells)
{
    BitStreamWriter writer;
    writer.WriteUInt8(kDatabaseUpdateRow);
    writer.WriteText(table);
    writer.WriteText(password);
    writer.WriteUInt8(newRow ? 1 : 0);
    writer.WriteUInt32(rowID);
    // One byte holds the count, so a caller may pass at most 255 cells.
    writer.WriteUInt8(uint8_t(cells.size()));
    for (const DatabaseCell& cell : cells)
    {
        writer.WriteText(cell.column);
        writer.WriteUInt8(uint8_t(cell.value.type));
        WriteDatabaseValue(writer, cell.value);
    }
    return writer.Data();
}

std::vector<uint8_t> EncodeDatabaseQuery(const std::string& table, const std::string& password,
                                         const std::vector<std::string>& columns)
{
    BitStreamWriter writer;
    writer.WriteUInt8(kDatabaseQueryRequest);
    writer.WriteText(table);
    writer.WriteText(password);
    writer.WriteUInt16(uint16_t(columns.size()));
    for (const std::string& column : columns)
        writer.WriteText(column);
    writer.WriteUInt16(0);
    return writer.Data();
}

// On false the table may already hold the columns and rows read so far, so use it only after true.
bool DecodeDatabaseQueryReply(const std::vector<uint8_t>& packet, DatabaseTable& table)
{
    BitStreamReader reader(packet);
    uint8_t identifier = 0;
    uint16_t columnCount = 0;
    if (!reader.ReadUInt8(identifier) || identifier != kDatabaseQueryReply || !reader.ReadText(table.name) ||
        !reader.ReadUInt16(columnCount))
        return false;
    table.columns.clear();
    table.rows.clear();
    for (uint16_t i = 0; i < columnCount; ++i)
    {
        DatabaseColumn column;
        uint8_t type = 0;
        // An unknown type would leave the length of its values unknown, and nothing after them
        // could be found.
        if (!reader.ReadText(column.name) || !reader.ReadUInt8(type) || !IsKnownType(type))
            return false;
        column.type = DatabaseCellType(type);
        table.columns.push_back(std::move(column));
    }
    uint32_t rowCount = 0;
    if (!reader.ReadUInt32(rowCount))
        return false;
    // Each row takes at least its identifier and one flag per column; the
    // count is never trusted beyond what the packet can hold.
    for (uint32_t i = 0; i < rowCount; ++i)
    {
        DatabaseRow row;
        if (!reader.ReadUInt32(row.rowID))
            return false;
        for (const DatabaseColumn& column : table.columns)
        {
            uint8_t present = 0;
            if (!reader.ReadUInt8(present))
                return false;
            if (present == 0)
            {
                // An empty slot keeps the cell index equal to the column index.
                row.cells.emplace_back();
                continue;
            }
            DatabaseValue value;
            if (!ReadDatabaseValue(reader, column.type, value))
                return false;
            row.cells.emplace_back(std::move(value));
        }
        table.rows.push_back(std::move(row));
    }
    return true;
}
