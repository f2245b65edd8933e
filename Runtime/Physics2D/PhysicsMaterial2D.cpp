/*
 * Resets a surface to friction 0.4 and no bounciness, and on CheckConsistency limits friction to
 * 0..100000 and bounciness to 0..1, passing the same defaults as fallbacks, after the base class
 * has done its part.
 */
#include "Runtime/Physics2D/PhysicsMaterial2D.h"

#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/serialize/TransferFunctions.h"

PhysicsMaterial2D::PhysicsMaterial2D(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

PhysicsMaterial2D::~PhysicsMaterial2D() = default;

void PhysicsMaterial2D::Reset()
{
    Super::Reset();
    friction = kDefaultFriction;
    bounciness = 0.0f;
}

void PhysicsMaterial2D::CheckConsistency()
{
    Super::CheckConsistency();
    friction = ClampOr(friction, 0.0f, kMaxFriction, kDefaultFriction);
    bounciness = ClampOr(bounciness, 0.0f, 1.0f, 0.0f);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(PhysicsMaterial2D)
