/*
 * Declares a joint that limits or fixes the distance between two anchors; a setter rebuilds the
 * Box2D joint, so a change acts at once on an active object.
 */
#pragma once

#include "Runtime/Physics2D/Joint2D.h"

// Keeps the two anchors m_Distance apart: rigidly, or with m_MaxDistanceOnly
// as a rope that only stops them going farther.
class DistanceJoint2D : public AnchoredJoint2D
{
    NEXIL_DECLARE_OBJECT_CLASS(DistanceJoint2D, AnchoredJoint2D, 232, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    DistanceJoint2D(MemoryLabel label, ObjectCreationMode mode);
    ~DistanceJoint2D() override;

    void CheckConsistency() override;
    void Reset() override;
    void Create() override;

    float GetDistance() const { return m_Distance; }
    void SetDistance(float distance);
    bool GetMaxDistanceOnly() const { return m_MaxDistanceOnly; }
    void SetMaxDistanceOnly(bool maxOnly);

private:
    float m_Distance = 1.0f;
    bool m_MaxDistanceOnly = false;
};

// The order of the calls is the stored layout. A pass that only remaps references skips both
// fields, as neither is one, and Align pads after the bool.
template <class TransferFunction> void DistanceJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Distance, "m_Distance");
        transfer.Transfer(m_MaxDistanceOnly, "m_MaxDistanceOnly");
        transfer.Align();
    }
}
