/*
 * Fills the serialization test object with known sample values and holds the macro that implements
 * its serialization.
 */
#include "tests/support/SerializationTestObject.h"

#include "Runtime/serialize/TransferFunctions.h"

SerializationTestObject::SerializationTestObject(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
}

void SerializationTestObject::FillWithSampleValues()
{
    SetName("Sample");
    m_Bool = true;
    // Several values show a wrong width or sign: 0xAB is 171 as a UInt8 but -85 as a signed byte,
    // and 3000000000 does not fit a signed 32-bit integer.
    m_Byte = 0xAB;
    m_SByte = -5;
    m_Char = 'q';
    m_Short = -1234;
    m_UShort = 54321;
    m_Int = -123456789;
    m_UInt = 3000000000u;
    m_Long = -1234567890123LL;
    m_ULong = 0xFEDCBA9876543210ULL;
    m_Float = 3.25f;
    m_Double = -2.5e100;
    m_DebugOnly = 77;
    m_Text = "abc";
    m_Numbers = {1, -2, 3, 0x7FFFFFFF};
    m_Bytes = {1, 2, 3, 4, 5};
    m_Strings = {"", "one", "three"};
    m_Table = {{"first", 1}, {"second", 2}};
    m_Set = {9, 3, 6};
    m_Point = {10, -20};
    m_Points = {{1, 2}, {3, 4}};
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(SerializationTestObject)
