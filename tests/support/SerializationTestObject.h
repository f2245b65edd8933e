/*
 * Defines an object whose Transfer template hands its fields, by name, to whichever transfer
 * function it is instantiated with, so reading and writing share one body and one field order.
 * TestPoint has a Transfer of its own and appears both as a single field and inside a vector. The
 * last awake mode and the flags of the last read are kept in members that Transfer does not pass
 * on, where a test can check them.
 */
#pragma once

#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/SerializationTypes.h"
#include "Runtime/serialize/TransferFlags.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// A structure field with fields of its own.
struct TestPoint
{
    SInt32 x = 0;
    SInt32 y = 0;

    static const char* GetTypeString() { return "TestPoint"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
    // Also lets whole vectors of points, such as m_Points, be compared with ==.
    bool operator==(const TestPoint& other) const { return x == other.x && y == other.y; }
};

// A registered class whose one transfer body holds every basic kind, arrays,
// strings, maps, sets, references (strong and weak), a structure, alignment,
// a version and meta flags. Registered under a class ID that no engine class uses.
class SerializationTestObject : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(SerializationTestObject, NamedObject, 7, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kVersion = 2;

    SerializationTestObject(MemoryLabel label, ObjectCreationMode mode);

    // Distinct values in every field; references left null.
    void FillWithSampleValues();
    // Only records the mode; the base implementation is not called.
    void AwakeAfterLoad(int awakeMode) override { lastAwakeMode = awakeMode; }

    bool m_Bool = false;
    UInt8 m_Byte = 0;
    SInt8 m_SByte = 0;
    char m_Char = 0;
    SInt16 m_Short = 0;
    UInt16 m_UShort = 0;
    SInt32 m_Int = 0;
    UInt32 m_UInt = 0;
    SInt64 m_Long = 0;
    UInt64 m_ULong = 0;
    float m_Float = 0;
    double m_Double = 0;
    SInt32 m_DebugOnly = 0;
    std::string m_Text;
    std::vector<SInt32> m_Numbers;
    std::vector<UInt8> m_Bytes;
    std::vector<std::string> m_Strings;
    std::map<std::string, SInt32> m_Table;
    // A std::set iterates in ascending order, so the sample values 9, 3, 6 are walked as 3, 6, 9.
    std::set<SInt32> m_Set;
    TestPoint m_Point;
    std::vector<TestPoint> m_Points;
    PPtr<Object> m_Strong;
    PPtr<Object> m_Weak;
    std::vector<PPtr<Object>> m_StrongList;

    // Stays -1 until AwakeAfterLoad has run, which tells an object that was never woken from one
    // woken with mode 0.
    int lastAwakeMode = -1;
    // The transfer flags of the last read.
    int lastReadFlags = -1;
};

template <class TransferFunction> void SerializationTestObject::Transfer(TransferFunction& transfer)
{
    // The base class's fields come before this class's own. Moving this call or any field below
    // changes the order for readers and writers alike.
    Super::Transfer(transfer);
    transfer.SetVersion(kVersion);
    // The branch is discarded at compile time for transfers that do not read, so writing an object
    // leaves lastReadFlags as it was.
    if constexpr (TransferFunction::IsReading())
        lastReadFlags = transfer.GetFlags();
    transfer.Transfer(m_Bool, "m_Bool");
    transfer.Transfer(m_Byte, "m_Byte");
    // The two fields above are one byte each. Both directions pass through this same call, which
    // keeps a reader at the position the writer had.
    transfer.Align();
    transfer.Transfer(m_SByte, "m_SByte");
    transfer.Transfer(m_Char, "m_Char");
    transfer.Transfer(m_Short, "m_Short", kNotEditableMask);
    transfer.Transfer(m_UShort, "m_UShort");
    transfer.Transfer(m_Int, "m_Int");
    transfer.Transfer(m_UInt, "m_UInt");
    transfer.Transfer(m_Long, "m_Long");
    transfer.Transfer(m_ULong, "m_ULong");
    transfer.Transfer(m_Float, "m_Float");
    transfer.Transfer(m_Double, "m_Double");
    transfer.Transfer(m_DebugOnly, "m_DebugOnly", kDebugPropertyMask);
    transfer.Transfer(m_Text, "m_Text");
    transfer.Transfer(m_Numbers, "m_Numbers");
    transfer.Transfer(m_Bytes, "m_Bytes");
    transfer.Transfer(m_Strings, "m_Strings");
    transfer.Transfer(m_Table, "m_Table");
    transfer.Transfer(m_Set, "m_Set");
    transfer.Transfer(m_Point, "m_Point");
    transfer.Transfer(m_Points, "m_Points");
    // m_Strong and m_Weak have the same type; only kStrongPPtrMask tells a strong reference from a
    // weak one.
    transfer.Transfer(m_Strong, "m_Strong", kStrongPPtrMask);
    transfer.Transfer(m_Weak, "m_Weak");
    transfer.Transfer(m_StrongList, "m_StrongList", kStrongPPtrMask);
}
