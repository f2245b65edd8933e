#pragma once

#include "Runtime/Networking/LightweightDatabase.h"
#include "Runtime/Networking/NetworkAddress.h"

#include <cstdint>
#include <string>
#include <vector>

// The master server's own packets, written independently of the client's
// writers: what the tests' loopback master server sends, and the fuzz seeds.
namespace MasterServerPackets
{
std::vector<uint8_t> RowIdentifier(uint32_t rowID);
std::vector<uint8_t> Redirect(const NetworkAddress& master, const NetworkAddress& facilitator);
std::vector<uint8_t> TextMessage(int32_t announcedLength, const std::string& text);
std::vector<uint8_t> QueryReply(const DatabaseTable& table);
// A host-list table of the game type "rpg" with the master server's thirteen
// columns, in its order, and the rows.
DatabaseTable HostTable(std::vector<DatabaseRow> rows);
} // namespace MasterServerPackets
