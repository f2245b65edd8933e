#pragma once

#include "Runtime/Physics/Joint.h"

// Keeps the two anchors between a minimum and a maximum distance, pulled back
// by a spring and a damper when they leave that range: the kit's distance
// joint. It stores no axis; its frames use the constructed (1, 0, 0).
class SpringJoint : public Joint
{
    NEXIL_DECLARE_OBJECT_CLASS(SpringJoint, Joint, 145, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    SpringJoint(MemoryLabel label, ObjectCreationMode mode);
    ~SpringJoint() override;

    void Reset() override;
    void Create() override;
    void UpdateJointFrame(int flags) override;
    void SetEnableCollision(bool enable) override;

    // Stored only: the next Create uses them.
    void SetMinDistance(float distance) { m_MinDistance = distance; }
    void SetMaxDistance(float distance) { m_MaxDistance = distance; }
    void SetSpring(float spring) { m_Spring = spring; }
    void SetDamper(float damper) { m_Damper = damper; }
    float GetMinDistance() const { return m_MinDistance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    float GetSpring() const { return m_Spring; }
    float GetDamper() const { return m_Damper; }

private:
    float m_MinDistance = 0.0f;
    float m_MaxDistance = 0.5f;
    float m_Spring = 2.0f;
    float m_Damper = 0.2f;
};

template <class TransferFunction> void SpringJoint::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    TransferHead(transfer, HeadForm::kWithoutAxis);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Spring, "m_Spring", kJointHeadMetaFlags);
        transfer.Transfer(m_Damper, "m_Damper", kJointHeadMetaFlags);
        transfer.Transfer(m_MinDistance, "m_MinDistance", kJointHeadMetaFlags);
        transfer.Transfer(m_MaxDistance, "m_MaxDistance", kJointHeadMetaFlags);
    }
    TransferTail(transfer);
}
