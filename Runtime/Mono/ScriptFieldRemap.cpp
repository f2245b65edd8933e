/*
 * Walks a script instance's fields and passes the instance IDs of its object references, including
 * those inside styles, through the transfer's ID functor. A handler turns the managed reference
 * into an ID, remaps it while the command's meta flags are pushed, and stores the object that the
 * result resolves to. Array commands enter through RemapArray, which fetches the array and lets
 * the command's element handler do the work. GetReferenceRemapHandlers exposes the handlers as one
 * table under kReferenceRemapKey.
 */
#include "Runtime/Mono/ScriptFieldArrays.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/serialize/ReferenceRemapTransfer.h"

#include <vector>

// Hands every object reference of a script instance to the remap functor;
// with write-back the functor's answers replace the references.
namespace
{
// The cast is unchecked. It holds because TransferScriptInstance pairs kReferenceRemapKey with a
// ReferenceRemapTransfer, so a context built elsewhere must do the same.
ReferenceRemapTransfer& Remap(const ScriptTransferContext& context)
{
    return *static_cast<ReferenceRemapTransfer*>(context.transfer);
}

// Pushes the command's meta flags for its lifetime; flags 0 push nothing.
class ScopedMetaFlags
{
public:
    // The decision to push is kept in m_Pushed so that the destructor pops exactly when the
    // constructor pushed.
    ScopedMetaFlags(ReferenceRemapTransfer& transfer, uint32_t flags) : m_Transfer(transfer), m_Pushed(flags != 0)
    {
        if (m_Pushed)
            m_Transfer.PushMetaFlag(int(flags));
    }
    ~ScopedMetaFlags()
    {
        if (m_Pushed)
            m_Transfer.PopMetaFlag();
    }
    // A copy would pop a second time for a single push, so copying is ruled out.
    ScopedMetaFlags(const ScopedMetaFlags&) = delete;
    ScopedMetaFlags& operator=(const ScopedMetaFlags&) = delete;

private:
    ReferenceRemapTransfer& m_Transfer;
    bool m_Pushed;
};

// Calls the functor even when the transfer does not write back, so it still sees the reference,
// but its answer is then dropped. If the functor maps 12 to 40, the result is 40 with write-back
// and 12 without. With no functor the ID comes back unchanged.
SInt32 RemapOne(ReferenceRemapTransfer& transfer, SInt32 instanceID)
{
    GenerateIDFunctor* functor = transfer.GetGenerateIDFunctor();
    if (functor == nullptr)
        return instanceID;
    // The flags are read at the moment of the call, so callers must hold their ScopedMetaFlags
    // around RemapOne.
    const SInt32 remapped = functor->RemapID(instanceID, transfer.GetCurrentMetaFlags());
    return transfer.WritesBack() ? remapped : instanceID;
}

void RemapReferenceField(const TransferCommand& command, ScriptTransferContext& context)
{
    ReferenceRemapTransfer& transfer = Remap(context);
    SInt32 instanceID = ScriptReferenceInstanceID(LoadScriptFieldReference(command, context));
    {
        // The inner scope pops the flags before the reference is resolved and stored.
        ScopedMetaFlags flags(transfer, command.metaFlags);
        instanceID = RemapOne(transfer, instanceID);
    }
    // Runs without write-back too; the ID is then the one loaded above, resolved again.
    StoreScriptFieldReference(command, context,
                              ResolveScriptReference(instanceID, command.klass, transfer.IsThreadedSerialization()));
}

// The style's nine references, backgrounds first and the font last.
void RemapStyleReferences(ReferenceRemapTransfer& transfer, GUIStyle& style)
{
    for (int i = 0; i < GUIStyle::kReferenceCount; ++i)
        style.Reference(i) = RemapOne(transfer, style.Reference(i));
}

// The owner must point to a pair of exactly this type, as built in RemapStyleField, because the
// void pointer hides any mismatch.
void StoreStyleIntoField(const void* owner, MonoObject* object)
{
    const auto& field = *static_cast<const std::pair<const TransferCommand*, const ScriptTransferContext*>*>(owner);
    StoreScriptFieldReference(*field.first, *field.second, object);
}

// A null field gets a new constructed style, which stays in the field.
void RemapStyleField(const TransferCommand& command, ScriptTransferContext& context)
{
    ReferenceRemapTransfer& transfer = Remap(context);
    // The slot keeps only the address of this pair, so it has to outlive both conversions below.
    const std::pair<const TransferCommand*, const ScriptTransferContext*> owner{&command, &context};
    ManagedValueSlot slot{LoadScriptFieldReference(command, context), &StoreStyleIntoField, &owner};
    GUIStyle style;
    // For a null field this call already creates the object and records it in the slot, so the
    // write at the end reuses it instead of making a second one.
    ManagedToNativeValue(command.klass, slot, style);
    {
        ScopedMetaFlags flags(transfer, command.metaFlags);
        RemapStyleReferences(transfer, style);
    }
    NativeToManagedValue(command.klass, style, slot);
}

void StoreStyleIntoElement(const void* owner, MonoObject* object)
{
    const auto& element = *static_cast<const std::pair<MonoArray*, int>*>(owner);
    SetScriptingArrayElementPtr(element.first, element.second, object);
}

// Null elements are remapped as default styles and receive new constructed styles.
void RemapStyleElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle& handle)
{
    ReferenceRemapTransfer& transfer = Remap(context);
    // Starts with default styles; an element that is null or has no native value keeps its default
    // through the remap.
    std::vector<GUIStyle> styles(static_cast<size_t>(handle.count));
    for (int i = 0; i < handle.count; ++i)
    {
        if (MonoObject* element = GetScriptingArrayObject(handle.array, i))
        {
            // No store function is needed, since a non-null element never leads to a new object.
            ManagedValueSlot slot{element, nullptr, nullptr};
            ManagedToNativeValue(command.klass, slot, styles[size_t(i)]);
        }
    }
    {
        ScopedMetaFlags flags(transfer, command.metaFlags);
        for (GUIStyle& style : styles)
            RemapStyleReferences(transfer, style);
    }
    for (int i = 0; i < handle.count; ++i)
    {
        // With three elements and the second null, styles[1] is a remapped default. The conversion
        // makes an object, stores it through {array, 1} and copies the style into it.
        const std::pair<MonoArray*, int> owner{handle.array, i};
        ManagedValueSlot slot{GetScriptingArrayObject(handle.array, i), &StoreStyleIntoElement, &owner};
        NativeToManagedValue(command.klass, styles[size_t(i)], slot);
    }
}

void RemapNested(const TransferCommand& command, ScriptTransferContext& context)
{
    ScriptTransferContext child = GetNestedInstance(command, context);
    // Stays alive until the child commands have run, so the flags cover the whole nested object.
    ScopedMetaFlags flags(Remap(context), command.metaFlags);
    ExecuteChildCommands(context, command.childCount, child);
}

// A null array is handled as an empty one, so element handlers can rely on a real array. The
// replacement reaches the field only when the transfer writes back.
void RemapArray(const TransferCommand& command, ScriptTransferContext& context)
{
    const ScriptArrayAccessor accessor = MakeArrayAccessor(command, context);
    ArrayHandle handle = GetArray(accessor);
    if (handle.array == nullptr)
        handle = {CreateScriptingArray(command.klass, 0), 0};
    command.elementHandler(command, context, handle);
    if (Remap(context).WritesBack())
        WriteBack(accessor, handle);
}

// Collects all IDs, remaps them under one push of the flags, then resolves them into the same
// array, whose length does not change.
void RemapReferenceElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle& handle)
{
    ReferenceRemapTransfer& transfer = Remap(context);
    std::vector<SInt32> instanceIDs(size_t(handle.count), 0);
    for (int i = 0; i < handle.count; ++i)
        instanceIDs[size_t(i)] = ScriptReferenceInstanceID(GetScriptingArrayObject(handle.array, i));
    {
        ScopedMetaFlags flags(transfer, command.metaFlags);
        for (SInt32& instanceID : instanceIDs)
            instanceID = RemapOne(transfer, instanceID);
    }
    for (int i = 0; i < handle.count; ++i)
    {
        SetScriptingArrayElementPtr(handle.array, i,
                                    ResolveScriptReference(instanceIDs[size_t(i)], command.klass,
                                                           transfer.IsThreadedSerialization()));
    }
}

void RemapNestedElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle& handle)
{
    const TransferCommand* children = context.cursor;
    // Skips the children once for the outer object, even for an empty array; otherwise the outer
    // loop would run them against the wrong instance. With two child commands and three elements,
    // the outer cursor moves by two while that range is executed three times.
    context.cursor += command.childCount;
    ScopedMetaFlags flags(Remap(context), command.metaFlags);
    for (int i = 0; i < handle.count; ++i)
    {
        ScriptTransferContext element = GetArrayElementContext(handle, command.klass, i);
        // Each element restarts at the first child with its own cursor, leaving the outer one
        // alone.
        element.cursor = children;
        element.end = children + command.childCount;
        element.transfer = context.transfer;
        ExecuteTransferCommands(element);
    }
}

void RemapCallback(const TransferCommand& command, ScriptTransferContext& context)
{
    // A callback marked as before runs in either mode; the others run only when the transfer
    // writes back.
    if (command.before || Remap(context).WritesBack())
        InvokeSerializationCallback(command, context);
}

// Kinds not assigned here keep the defaults of ScriptFieldHandlers. Arrays of nested classes use
// nestedArrayElement instead of an entry in the element table.
ScriptFieldHandlers MakeRemapHandlers()
{
    ScriptFieldHandlers handlers;
    handlers.key = kReferenceRemapKey;
    handlers.single[int(ScriptFieldKind::ObjectReference)] = RemapReferenceField;
    handlers.element[int(ScriptFieldKind::ObjectReference)] = RemapReferenceElements;
    handlers.single[int(ScriptFieldKind::GUIStyle)] = RemapStyleField;
    handlers.element[int(ScriptFieldKind::GUIStyle)] = RemapStyleElements;
    handlers.single[int(ScriptFieldKind::NestedClass)] = RemapNested;
    handlers.array = RemapArray;
    handlers.nestedArrayElement = RemapNestedElements;
    handlers.callback = RemapCallback;
    return handlers;
}
} // namespace

// The table is built on the first call and shared afterwards; C++ makes that initialization happen
// once even with several threads.
const ScriptFieldHandlers& GetReferenceRemapHandlers()
{
    static const ScriptFieldHandlers handlers = MakeRemapHandlers();
    return handlers;
}
