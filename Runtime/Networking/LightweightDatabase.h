#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The small table database that the master server keeps its hosts in, and
// the messages through which a client writes a row and queries a table. Each
// message starts with its identifier byte; the layout is that of BitStream.h.
//
//   row update (76):  table (text), password (text), new-row flag (u8),
//                     row identifier (u32, ignored for a new row), cell count
//                     (u8), then each cell: column (text), type (u8), value
//   query (75):       table (text), password (text), column count (u16) with
//                     the column names (texts), filter count (u16, 0)
//   query reply (78): table (text), column count (u16), each column: name
//                     (text), type (u8); row count (u32), each row: row
//                     identifier (u32), then per column a present flag (u8)
//                     and, when present, the value
//   unknown table (79), incorrect password (80): the identifier alone
// A value is a double (numeric), a text, or a 32-bit length and the bytes
// (binary), as its column's type says.
enum DatabaseMessageID : uint8_t
{
    kDatabaseQueryRequest = 75,
    kDatabaseUpdateRow = 76,
    kDatabaseQueryReply = 78,
    kDatabaseUnknownTable = 79,
    kDatabaseIncorrectPassword = 80,
};

enum class DatabaseCellType : uint8_t
{
    kNumeric = 0,
    kText = 1,
    kBinary = 2,
};

struct DatabaseValue
{
    DatabaseCellType type = DatabaseCellType::kNumeric;
    double number = 0.0;
    // Text or binary bytes.
    std::string bytes;

    static DatabaseValue Numeric(double value) { return {DatabaseCellType::kNumeric, value, {}}; }
    static DatabaseValue Text(std::string text) { return {DatabaseCellType::kText, 0.0, std::move(text)}; }
    static DatabaseValue Binary(std::string bytes) { return {DatabaseCellType::kBinary, 0.0, std::move(bytes)}; }
    bool operator==(const DatabaseValue& other) const
    {
        return type == other.type && number == other.number && bytes == other.bytes;
    }
};

struct DatabaseCell
{
    std::string column;
    DatabaseValue value;
    bool operator==(const DatabaseCell& other) const { return column == other.column && value == other.value; }
};

struct DatabaseColumn
{
    std::string name;
    DatabaseCellType type = DatabaseCellType::kNumeric;
};

struct DatabaseRow
{
    uint32_t rowID = 0;
    // One per column; empty where the row holds no value.
    std::vector<std::optional<DatabaseValue>> cells;
};

struct DatabaseTable
{
    std::string name;
    std::vector<DatabaseColumn> columns;
    std::vector<DatabaseRow> rows;
};

std::vector<uint8_t> EncodeDatabaseRowUpdate(const std::string& table, const std::string& password, bool newRow,
                                             uint32_t rowID, const std::vector<DatabaseCell>& cells);
std::vector<uint8_t> EncodeDatabaseQuery(const std::string& table, const std::string& password,
                                         const std::vector<std::string>& columns);
// A whole query reply, identifier included; false when the bytes are cut
// short or a column's type is unknown.
bool DecodeDatabaseQueryReply(const std::vector<uint8_t>& packet, DatabaseTable& table);

// Shared by the value writers and readers.
class BitStreamWriter;
class BitStreamReader;
void WriteDatabaseValue(BitStreamWriter& writer, const DatabaseValue& value);
bool ReadDatabaseValue(BitStreamReader& reader, DatabaseCellType type, DatabaseValue& value);
