#pragma once

#include "Runtime/serialize/SerializationTypes.h"

// Receives every reference a ReferenceRemapTransfer visits, with the meta flags
// in force, and answers the instance ID to store in its place.
class GenerateIDFunctor
{
public:
    virtual SInt32 RemapID(SInt32 instanceID, int metaFlags) = 0;
    virtual ~GenerateIDFunctor() = default;
};
