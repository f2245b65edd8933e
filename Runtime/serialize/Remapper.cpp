/*
 * Gives file objects their instance IDs on demand and resolves the IDs back to places in files.
 * Both directions try the active preallocated range first, which needs only arithmetic. Everything
 * else goes through two maps that are filled and erased in pairs.
 */
#include "Runtime/serialize/Remapper.h"

#include "Runtime/foundation/logging/Logging.h"

#include <cstdint>

namespace
{
constexpr SInt32 kInstanceIDStep = 2;
} // namespace

SInt32 Remapper::InstanceIDFromSerializedObjectIdentifier(SInt32 fileIndex, SInt32 localID)
{
    if (fileIndex == -1)
        return 0;
    // With start 100, local ID 3 gives 106, and the reverse lookup computes (106 - 100) / 2 = 3.
    // The sum is formed in 64 bits so that int arithmetic cannot overflow.
    if (m_PreallocatedFileIndex != -1 && m_PreallocatedFileIndex == fileIndex)
        return SInt32(int64_t(m_PreallocatedStart) + int64_t(kInstanceIDStep) * localID);

    const SerializedObjectIdentifier key(fileIndex, localID);
    const auto it = m_SerializedObjectToInstanceID.find(key);
    if (it != m_SerializedObjectToInstanceID.end())
        return it->second;
    // Tested before adding, because signed overflow is undefined: 2147483646 is the last ID
    // allotted. After that nothing is mapped and the answer is 0.
    if (m_HighestMappedID > INT32_MAX - kInstanceIDStep)
    {
        LogString("File instance IDs are exhausted; the object can not be referenced", 0, __FILE__, __LINE__,
                  kLogModeError);
        return 0;
    }
    m_HighestMappedID += kInstanceIDStep;
    m_SerializedObjectToInstanceID.emplace(key, m_HighestMappedID);
    m_InstanceIDToSerializedObject.emplace(m_HighestMappedID, key);
    return m_HighestMappedID;
}

bool Remapper::InstanceIDToSerializedObjectIdentifier(SInt32 instanceID, SerializedObjectIdentifier& out) const
{
    if (IsInPreallocatedRange(instanceID))
    {
        out = SerializedObjectIdentifier(m_PreallocatedFileIndex, (instanceID - m_PreallocatedStart) / kInstanceIDStep);
        return true;
    }
    const auto it = m_InstanceIDToSerializedObject.find(instanceID);
    if (it == m_InstanceIDToSerializedObject.end())
    {
        out = SerializedObjectIdentifier(-1, 0);
        return false;
    }
    out = it->second;
    return true;
}

bool Remapper::IsMapped(SInt32 instanceID) const
{
    SerializedObjectIdentifier unused;
    return InstanceIDToSerializedObjectIdentifier(instanceID, unused);
}

void Remapper::RemoveInstanceID(SInt32 instanceID)
{
    const auto it = m_InstanceIDToSerializedObject.find(instanceID);
    if (it == m_InstanceIDToSerializedObject.end())
        return;
    // The key lives inside the entry that it points to, so that entry must be erased last.
    m_SerializedObjectToInstanceID.erase(it->second);
    m_InstanceIDToSerializedObject.erase(it);
}

std::vector<SInt32> Remapper::RemoveFile(SInt32 fileIndex)
{
    // Collected first, because RemoveInstanceID erases from the map this query walks.
    std::vector<SInt32> removed = GetInstanceIDsOfFile(fileIndex);
    for (SInt32 id : removed)
        RemoveInstanceID(id);
    return removed;
}

std::vector<SInt32> Remapper::GetInstanceIDsOfFile(SInt32 fileIndex) const
{
    std::vector<SInt32> ids;
    // Keys sort by file index, then local ID, so INT32_MIN lands on the file's first entry.
    auto it = m_SerializedObjectToInstanceID.lower_bound(SerializedObjectIdentifier(fileIndex, INT32_MIN));
    for (; it != m_SerializedObjectToInstanceID.end() && it->first.first == fileIndex; ++it)
        ids.push_back(it->second);
    return ids;
}

void Remapper::SetPreallocatedRange(SInt32 start, SInt32 end, SInt32 fileIndex)
{
    m_PreallocatedStart = start;
    m_PreallocatedEnd = end;
    m_PreallocatedFileIndex = fileIndex;
}
