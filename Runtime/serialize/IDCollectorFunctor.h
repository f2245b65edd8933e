#pragma once

#include "Runtime/serialize/GenerateIDFunctor.h"

#include <set>

class Object;

// Collects the instance IDs reachable through strong references (kStrongPPtrMask),
// visiting each object once. Answers every ID unchanged.
class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    // The set is the caller's.
    explicit IDCollectorFunctor(std::set<SInt32>& collected) : m_Collected(&collected) {}

    SInt32 RemapID(SInt32 instanceID, int metaFlags) override;

private:
    std::set<SInt32>* m_Collected;
};

// Adds the object itself and, recursively, everything it references strongly;
// a reference that cannot be dereferenced is neither added nor followed.
void CollectReferencedInstanceIDs(Object& object, std::set<SInt32>& collected);
