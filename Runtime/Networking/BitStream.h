#pragma once

#include "Runtime/Networking/NetworkAddress.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The byte layout of the legacy networking messages: integers big-endian,
// doubles as their IEEE bits, texts as a 16-bit length and the bytes, binary
// values as a 32-bit length and the bytes, addresses as the bit-inverted
// 32-bit IPv4 address and the 16-bit port.
class BitStreamWriter
{
public:
    static constexpr size_t kMaxTextLength = 0xFFFF;

    void WriteUInt8(uint8_t value) { m_Data.push_back(value); }
    void WriteUInt16(uint16_t value);
    void WriteUInt32(uint32_t value);
    void WriteInt32(int32_t value) { WriteUInt32(uint32_t(value)); }
    void WriteDouble(double value);
    // Longer texts are cut at kMaxTextLength bytes.
    void WriteText(const std::string& text);
    void WriteBinary(const std::string& bytes);
    void WriteAddress(const NetworkAddress& address);
    void WriteRaw(const void* data, size_t size);

    const std::vector<uint8_t>& Data() const { return m_Data; }

private:
    std::vector<uint8_t> m_Data;
};

// Reads what BitStreamWriter writes from bytes received from the network:
// every read checks the bytes left and fails, reading nothing, when they do
// not suffice; lengths are bounded by the bytes left before anything is
// allocated for them.
class BitStreamReader
{
public:
    BitStreamReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    explicit BitStreamReader(const std::vector<uint8_t>& data) : BitStreamReader(data.data(), data.size()) {}

    bool Skip(size_t count);
    bool ReadUInt8(uint8_t& value);
    bool ReadUInt16(uint16_t& value);
    bool ReadUInt32(uint32_t& value);
    bool ReadInt32(int32_t& value);
    bool ReadDouble(double& value);
    bool ReadText(std::string& text);
    bool ReadBinary(std::string& bytes);
    bool ReadAddress(NetworkAddress& address);
    // count bytes as text; false when fewer are left.
    bool ReadRaw(size_t count, std::string& bytes);

    size_t GetRemaining() const { return m_Size - m_Offset; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
};
