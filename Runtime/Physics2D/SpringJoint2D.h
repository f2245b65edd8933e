#pragma once

#include "Runtime/Physics2D/Joint2D.h"

// A spring of rest length m_Distance between the anchors, oscillating at
// m_Frequency with m_DampingRatio; a frequency of 0 holds the length rigidly.
class SpringJoint2D : public AnchoredJoint2D
{
    NEXIL_DECLARE_OBJECT_CLASS(SpringJoint2D, AnchoredJoint2D, 231, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    SpringJoint2D(MemoryLabel label, ObjectCreationMode mode);
    ~SpringJoint2D() override;

    void CheckConsistency() override;
    void Reset() override;
    void Create() override;

    float GetDistance() const { return m_Distance; }
    float GetDampingRatio() const { return m_DampingRatio; }
    float GetFrequency() const { return m_Frequency; }
    void SetSpring(float distance, float dampingRatio, float frequency);

private:
    float m_Distance = 1.0f;
    float m_DampingRatio = 0.0f;
    float m_Frequency = 1.0f;
};

template <class TransferFunction> void SpringJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Distance, "m_Distance");
        transfer.Transfer(m_DampingRatio, "m_DampingRatio");
        transfer.Transfer(m_Frequency, "m_Frequency");
    }
}
