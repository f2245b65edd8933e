#pragma once

#include "Runtime/serialize/SerializationTypes.h"

#include <map>
#include <utility>
#include <vector>

// The two-way mapping between instance IDs of file objects and their places
// (file index, local ID). Guarded by the persistent manager's main lock.
// Invariants: both maps hold the same pairs; every mapped ID is even, positive
// and not above the highest mapped ID.
class Remapper
{
public:
    using SerializedObjectIdentifier = std::pair<SInt32, SInt32>; // (file index, local ID)

    // Allots IDs 2, 4, 6 ... in order of first request; 0 for file index -1.
    SInt32 InstanceIDFromSerializedObjectIdentifier(SInt32 fileIndex, SInt32 localID);
    // Found in the active preallocated range or in the maps; (-1, 0) otherwise.
    bool InstanceIDToSerializedObjectIdentifier(SInt32 instanceID, SerializedObjectIdentifier& out) const;
    bool IsMapped(SInt32 instanceID) const;
    void RemoveInstanceID(SInt32 instanceID);
    // Removes every mapping of the file; returns the IDs removed.
    std::vector<SInt32> RemoveFile(SInt32 fileIndex);
    // The mapped IDs of one file, in local-ID order.
    std::vector<SInt32> GetInstanceIDsOfFile(SInt32 fileIndex) const;

    SInt32 GetHighestMappedID() const { return m_HighestMappedID; }
    void SetHighestMappedID(SInt32 id) { m_HighestMappedID = id; }

    // Objects read with preallocated IDs: ID = start + 2 x local ID, no map entries.
    void SetPreallocatedRange(SInt32 start, SInt32 end, SInt32 fileIndex);
    void ClearPreallocatedRange() { SetPreallocatedRange(0, 0, -1); }
    bool IsInPreallocatedRange(SInt32 instanceID) const
    {
        return m_PreallocatedFileIndex != -1 && instanceID >= m_PreallocatedStart && instanceID <= m_PreallocatedEnd;
    }

private:
    std::map<SerializedObjectIdentifier, SInt32> m_SerializedObjectToInstanceID;
    std::map<SInt32, SerializedObjectIdentifier> m_InstanceIDToSerializedObject;
    SInt32 m_HighestMappedID = 0;
    SInt32 m_PreallocatedStart = 0;
    SInt32 m_PreallocatedEnd = 0;
    SInt32 m_PreallocatedFileIndex = -1;
};
