/*
 * Runs a script class's transfer commands over one managed instance, for binary reading, binary
 * writing, type trees and reference remapping. Each overload only picks the key that belongs to
 * its transfer type, and RunCommands does the rest. Key and type must agree, because the transfer
 * travels as a void pointer that handlers cast back.
 */
#include "Runtime/Mono/ScriptFieldTransfer.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/TransferCommand.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/ReferenceRemapTransfer.h"
#include "Runtime/serialize/TypeTreeTransfer.h"

namespace
{
void RunCommands(void* transfer, TransferKey key, MonoObject* instance, ScriptingClassPtr klass,
                 ScriptMethodCache* record)
{
    // With a null instance nothing runs, so a type-tree transfer gets no nodes from this call
    // either.
    if (instance == nullptr)
        return;
    TransferCommandList* list = GetSerializationCommands(record, key);
    // Declared outside the branch because list may point to it until execution ends.
    TransferCommandList temporary(kMemSerialization);
    if (list == nullptr)
    {
        MonoManager* manager = GetMonoManagerPtr();
        // Without a manager there are no common classes to build from, and the call ends with
        // nothing transferred.
        if (manager == nullptr)
            return;
        BuildTransferCommands(klass, manager->GetCommonClasses(), 0, GetHandlersForKey(key), temporary, false);
        list = &temporary;
    }
    ScriptTransferContext context;
    // The base address is the start of the managed object, header included.
    context.instance = reinterpret_cast<char*>(instance);
    context.cursor = list->data();
    context.end = list->data() + list->size();
    context.transfer = transfer;
    ExecuteTransferCommands(context);
}

} // namespace

void TransferScriptInstance(BinaryReadTransfer& transfer, MonoObject* instance, ScriptingClassPtr klass,
                            ScriptMethodCache* record)
{
    RunCommands(&transfer, kBinaryReadKey, instance, klass, record);
}

void TransferScriptInstance(BinaryWriteTransfer& transfer, MonoObject* instance, ScriptingClassPtr klass,
                            ScriptMethodCache* record)
{
    RunCommands(&transfer, kBinaryWriteKey, instance, klass, record);
}

void TransferScriptInstance(TypeTreeTransfer& transfer, MonoObject* instance, ScriptingClassPtr klass,
                            ScriptMethodCache* record)
{
    RunCommands(&transfer, kTypeTreeKey, instance, klass, record);
}

void TransferScriptInstance(ReferenceRemapTransfer& transfer, MonoObject* instance, ScriptingClassPtr klass,
                            ScriptMethodCache* record)
{
    RunCommands(&transfer, kReferenceRemapKey, instance, klass, record);
}
