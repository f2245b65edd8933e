#pragma once

#include "Runtime/objects/NamedObject.h"

// A surface of 2D colliders: its friction and its bounciness (Box2D's
// restitution). Colliders read it when they make their fixtures; changing a
// material leaves fixtures already made as they are.
class PhysicsMaterial2D : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(PhysicsMaterial2D, NamedObject, 62, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kMaxFriction = 100000.0f;

    PhysicsMaterial2D(MemoryLabel label, ObjectCreationMode mode);
    ~PhysicsMaterial2D() override;

    void CheckConsistency() override;
    void Reset() override;

    float friction = kDefaultFriction;
    float bounciness = 0.0f;
};

constexpr int kPhysicsMaterial2DValueMetaFlags = 0x800;

template <class TransferFunction> void PhysicsMaterial2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(friction, "friction", kPhysicsMaterial2DValueMetaFlags);
    transfer.Transfer(bounciness, "bounciness", kPhysicsMaterial2DValueMetaFlags);
}
