#pragma once

#include "Runtime/serialize/TransferFlags.h"

// What every transfer kind carries: its transfer flags and a user-data word
// (for instance the blob allocator of array transfers).
class TransferBase
{
public:
    explicit TransferBase(int flags = 0) : m_Flags(flags) {}

    int GetFlags() const { return m_Flags; }
    void SetFlags(int flags) { m_Flags = flags; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }

    bool NeedsInstanceIDRemapping() const { return (m_Flags & kReadWriteFromSerializedFile) != 0; }
    bool IsSerializingForInMemoryCopy() const { return (m_Flags & kSerializeForInMemoryCopy) != 0; }
    bool IsThreadedSerialization() const { return (m_Flags & kThreadedSerialization) != 0; }

protected:
    int m_Flags;
    void* m_UserData = nullptr;
};
