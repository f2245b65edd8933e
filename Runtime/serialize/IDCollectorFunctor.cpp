/*
 * Walks the graph of strong references by acting as the remap functor of a transfer that it starts
 * on each newly found object.
 */
#include "Runtime/serialize/IDCollectorFunctor.h"

#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/ReferenceRemapTransfer.h"
#include "Runtime/serialize/TransferFlags.h"

SInt32 IDCollectorFunctor::RemapID(SInt32 instanceID, int metaFlags)
{
    if ((metaFlags & kStrongPPtrMask) == 0)
        return instanceID;
    Object* object = PPtr<Object>(instanceID);
    if (object == nullptr)
        return instanceID;
    // Inserting before descending ends cycles: if A refers to B and B to A, the second visit to A
    // stops here.
    if (m_Collected->insert(instanceID).second)
    {
        ReferenceRemapTransfer transfer(kNoTransferInstructionFlags, false);
        transfer.SetGenerateIDFunctor(this);
        object->VirtualRedirectTransfer(transfer);
    }
    return instanceID;
}

void CollectReferencedInstanceIDs(Object& object, std::set<SInt32>& collected)
{
    IDCollectorFunctor functor(collected);
    functor.RemapID(object.GetInstanceID(), kStrongPPtrMask);
}
