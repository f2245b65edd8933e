#pragma once

#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/GameObject.h"

// A group of light probe positions placed in a scene. At run time it holds
// nothing and does nothing: enabling or disabling it only changes m_Enabled.
class LightProbeGroup : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(LightProbeGroup, Behaviour, 220, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    LightProbeGroup(MemoryLabel label, ObjectCreationMode mode);
    ~LightProbeGroup() override;

    void AddToManager() override {}
    void RemoveFromManager() override {}

    static void ClassRegistrationStub();
};

template <class TransferFunction> void LightProbeGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
