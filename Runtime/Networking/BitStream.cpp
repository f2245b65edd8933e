/*
 * Converts values to bytes and back by shifting, so the layout does not depend on the host's byte
 * order. The writer appends to its own vector, while the reader moves an offset over memory it
 * does not own, which must outlive it. A failed read leaves the offset where it was, so a caller
 * can still act on the same bytes.
 */
#include "Runtime/Networking/BitStream.h"

#include <algorithm>
#include <cstring>

void BitStreamWriter::WriteUInt16(uint16_t value)
{
    m_Data.push_back(uint8_t(value >> 8));
    m_Data.push_back(uint8_t(value));
}

void BitStreamWriter::WriteUInt32(uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        m_Data.push_back(uint8_t(value >> shift));
}

void BitStreamWriter::WriteDouble(double value)
{
    uint64_t bits = 0;
    // Copying the bits avoids reading a double through an integer pointer; 1.0 goes out as 3F F0
    // and six zero bytes.
    std::memcpy(&bits, &value, sizeof(bits));
    WriteUInt32(uint32_t(bits >> 32));
    WriteUInt32(uint32_t(bits));
}

void BitStreamWriter::WriteText(const std::string& text)
{
    // The length written is the length after the cut, so a text of 70000 bytes gives the prefix
    // 65535 and exactly that many bytes.
    const size_t length = std::min(text.size(), kMaxTextLength);
    WriteUInt16(uint16_t(length));
    WriteRaw(text.data(), length);
}

void BitStreamWriter::WriteBinary(const std::string& bytes)
{
    WriteUInt32(uint32_t(bytes.size()));
    WriteRaw(bytes.data(), bytes.size());
}

void BitStreamWriter::WriteAddress(const NetworkAddress& address)
{
    // An ip of 0x7F000001 goes out as 80 FF FF FE.
    WriteUInt32(~address.ip);
    WriteUInt16(address.port);
}

void BitStreamWriter::WriteRaw(const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_Data.insert(m_Data.end(), bytes, bytes + size);
}

bool BitStreamReader::Skip(size_t count)
{
    // Comparing with the remainder, instead of adding to the offset first, keeps a huge count from
    // wrapping.
    if (count > GetRemaining())
        return false;
    m_Offset += count;
    return true;
}

bool BitStreamReader::ReadUInt8(uint8_t& value)
{
    if (GetRemaining() < 1)
        return false;
    value = m_Data[m_Offset++];
    return true;
}

bool BitStreamReader::ReadUInt16(uint16_t& value)
{
    if (GetRemaining() < 2)
        return false;
    value = uint16_t((uint16_t(m_Data[m_Offset]) << 8) | m_Data[m_Offset + 1]);
    m_Offset += 2;
    return true;
}

bool BitStreamReader::ReadUInt32(uint32_t& value)
{
    if (GetRemaining() < 4)
        return false;
    value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | m_Data[m_Offset + size_t(i)];
    m_Offset += 4;
    return true;
}

bool BitStreamReader::ReadInt32(int32_t& value)
{
    uint32_t bits = 0;
    if (!ReadUInt32(bits))
        return false;
    value = int32_t(bits);
    return true;
}

bool BitStreamReader::ReadDouble(double& value)
{
    // Eight bytes are checked at once, so neither half below can fail after the other has moved
    // the offset.
    if (GetRemaining() < 8)
        return false;
    uint32_t high = 0;
    uint32_t low = 0;
    ReadUInt32(high);
    ReadUInt32(low);
    const uint64_t bits = (uint64_t(high) << 32) | low;
    std::memcpy(&value, &bits, sizeof(value));
    return true;
}

bool BitStreamReader::ReadRaw(size_t count, std::string& bytes)
{
    if (count > GetRemaining())
        return false;
    bytes.assign(reinterpret_cast<const char*>(m_Data + m_Offset), count);
    m_Offset += count;
    return true;
}

bool BitStreamReader::ReadText(std::string& text)
{
    // The prefix may be read before the body turns out short; going back to the start keeps the
    // read all or nothing, and text is then untouched.
    const size_t start = m_Offset;
    uint16_t length = 0;
    if (ReadUInt16(length) && ReadRaw(length, text))
        return true;
    m_Offset = start;
    return false;
}

bool BitStreamReader::ReadBinary(std::string& bytes)
{
    const size_t start = m_Offset;
    uint32_t length = 0;
    if (ReadUInt32(length) && ReadRaw(length, bytes))
        return true;
    m_Offset = start;
    return false;
}

bool BitStreamReader::ReadAddress(NetworkAddress& address)
{
    if (GetRemaining() < 6)
        return false;
    uint32_t inverted = 0;
    ReadUInt32(inverted);
    address.ip = ~inverted;
    ReadUInt16(address.port);
    return true;
}
