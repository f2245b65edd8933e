#pragma once

#include "Runtime/Physics/Joint.h"

// Welds the two bodies in the relative pose they have when it is made: the
// kit's six-axis joint with every motion locked. It stores no anchor or axis.
class FixedJoint : public Joint
{
    NEXIL_DECLARE_OBJECT_CLASS(FixedJoint, Joint, 138, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    FixedJoint(MemoryLabel label, ObjectCreationMode mode);
    ~FixedJoint() override;

    void Create() override;
    void UpdateJointFrame(int flags) override;
    void SetEnableCollision(bool enable) override;
};

template <class TransferFunction> void FixedJoint::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    TransferHead(transfer, HeadForm::kBodyOnly);
    TransferTail(transfer);
}
