#pragma once

#include "Runtime/objects/Behaviour.h"
#include "Runtime/serialize/TransferFunctions.h"

// A component with a dozen animatable float fields (m_A to m_L), as a light
// or a camera has, for the benchmarks that bind curves to components. One
// program includes it once.
class FieldBag : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(FieldBag, Behaviour, 233, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()
public:
    static constexpr const char* kFieldNames[] = {"m_A", "m_B", "m_C", "m_D", "m_E", "m_F",
                                                  "m_G", "m_H", "m_I", "m_J", "m_K", "m_L"};
    FieldBag(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    float values[12] = {};
};

template <class TransferFunction> void FieldBag::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    for (int i = 0; i < 12; ++i)
        transfer.Transfer(values[i], kFieldNames[i]);
}
NEXIL_IMPLEMENT_OBJECT_SERIALIZE(FieldBag)
