/*
 * Turns an object into a byte array and back, and uses the pair to copy one object's state onto
 * another. Both directions go through the object's VirtualRedirectTransfer, so writer and reader
 * must be given the same flags to agree on the fields. The copy checks types first, then writes,
 * reads and awakens.
 */
#include "Runtime/serialize/SerializedObjectCopy.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/Object.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/MemoryCacheReader.h"
#include "Runtime/serialize/MemoryCacheWriter.h"
#include "Runtime/serialize/TypeTreeTransfer.h"

void WriteObjectToArray(Object& object, dynamic_array<UInt8>& bytes, int flags)
{
    bytes.clear();
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, flags);
    object.VirtualRedirectTransfer(transfer);
    // Taken before CompleteWriting, whereas bytes.size() is read after it because || runs left to
    // right: a position of 12 must leave 12 bytes.
    const UInt32 written = transfer.GetCachedWriter().GetPosition();
    if (!transfer.CompleteWriting() || written != bytes.size())
        LogString("Error while writing serialized data.", 0, __FILE__, __LINE__, kLogModeError);
}

void ReadObjectFromArray(Object& object, dynamic_array<UInt8>& bytes, int flags)
{
    MemoryCacheReader source(bytes);
    BinaryReadTransfer transfer;
    transfer.SetupRead(source, 0, UInt32(bytes.size()), flags);
    object.VirtualRedirectTransfer(transfer);
    const bool outOfData = transfer.GetCachedReader().IsOutOfData();
    const UInt32 end = transfer.EndRead();
    // With 12 bytes held, an end of 8 passes and an end of 16 is logged.
    if (outOfData || end > bytes.size())
        LogString("Error while reading serialized data.", 0, __FILE__, __LINE__, kLogModeError);
}

void CopySerialized(Object& source, Object& destination)
{
    if (source.GetClassID() != destination.GetClassID())
    {
        LogString("Source and Destination Types do not match", 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    // One class ID can cover different script layouts, so the trees are compared too, built with
    // the flags of the copy itself.
    if (source.HasScriptLayout())
    {
        TypeTree sourceTree;
        TypeTree destinationTree;
        GenerateTypeTree(source, sourceTree, kSerializeForInMemoryCopy);
        GenerateTypeTree(destination, destinationTree, kSerializeForInMemoryCopy);
        if (!CompareTypeTrees(sourceTree, destinationTree))
        {
            LogString("Source and Destination Types do not match", 0, __FILE__, __LINE__, kLogModeError);
            return;
        }
    }
    dynamic_array<UInt8> buffer(kMemTempAlloc);
    WriteObjectToArray(source, buffer, kSerializeForInMemoryCopy);
    ReadObjectFromArray(destination, buffer, kSerializeForInMemoryCopy);
    // Comes last so that the object awakens with the copied values in place.
    destination.AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}
