/*
 * Constructs, destroys and registers a component that serializes nothing beyond its base class, so
 * its registration passes null for the optional callbacks.
 */
#include "Runtime/Rendering/LightProbeGroup.h"

#include "Runtime/serialize/TransferFunctions.h"

LightProbeGroup::LightProbeGroup(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

LightProbeGroup::~LightProbeGroup() = default;

void LightProbeGroup::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &LightProbeGroup::RegisterClass, nullptr, nullptr, nullptr);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(LightProbeGroup)
