#pragma once

#include "Runtime/serialize/SerializationTypes.h"

// A 32-bit mask (layers, culling masks) stored as one "m_Bits" word.
struct BitField
{
    UInt32 m_Bits = 0;

    BitField() = default;
    explicit BitField(UInt32 bits) : m_Bits(bits) {}

    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(m_Bits, "m_Bits"); }
    bool operator==(const BitField& other) const { return m_Bits == other.m_Bits; }
};
