/*
 * Compiles a script class's serialized fields into flat command lists, one per transfer kind, and
 * runs such a list against an instance. GetSerializationCommands builds every list of a class on
 * first request and publishes them together with one atomic exchange, so later callers read them
 * without a lock. BuildTransferCommands and AddFieldCommands recurse into each other, placing a
 * nested class's commands right behind the command that owns them. ExecuteTransferCommands then
 * walks a list with a cursor; a handler that owns children has to consume them through
 * ExecuteChildCommands, or they would run against the outer instance.
 */
#include "Runtime/Mono/TransferCommand.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <atomic>
#include <new>

namespace
{
// A plain tally that orders no other memory, so relaxed access is enough.
std::atomic<int> g_CacheBuilds{0};

// The slot of the record, read and installed atomically.
std::atomic_ref<SerializationCommandCache*> CacheSlot(ScriptMethodCache& record)
{
    // The record's field is an ordinary pointer. While threads may race on it, each access has to
    // go through an atomic_ref like this one, because a direct read beside it would be a data
    // race.
    return std::atomic_ref<SerializationCommandCache*>(record.serializationCommands);
}

// Adds nothing when the transfer's table has no callback handler, for value types, and for classes
// that do not implement the receiver interface.
void AddSerializationCallbackCommand(ScriptingClassPtr klass, const EngineScriptingTypes& types,
                                     const ScriptFieldHandlers& handlers, TransferCommandList& list, bool before)
{
    if (handlers.callback == nullptr || types.iSerializationCallbackReceiver == nullptr ||
        mono_class_is_valuetype(klass) || !mono_class_is_subclass_of(klass, types.iSerializationCallbackReceiver, true))
        return;
    ScriptingMethodHandle* interfaceMethod = before ? types.iSerializationCallbackReceiver_OnBeforeSerialize
                                                    : types.iSerializationCallbackReceiver_OnAfterDeserialize;
    MonoManager* manager = GetMonoManagerPtr();
    if (interfaceMethod == nullptr || manager == nullptr)
        return;
    // A throw-away instance only to find the class's implementation; no constructor runs.
    MonoObject* probe = NewScriptingObject(klass);
    if (probe == nullptr)
        return;
    // The interface method has no body of its own, so the lookup goes through an instance to reach
    // the method that klass or one of its bases supplies.
    ScriptingMethodHandle* method =
        GetScriptingVirtualMethod(probe, interfaceMethod->method, manager->GetScriptingMethodCache());
    if (method == nullptr)
        return;
    TransferCommand command;
    command.handler = handlers.callback;
    command.method = method;
    command.before = before;
    command.after = !before;
    list.push_back(command);
}

void FillCommand(TransferCommand& command, const FieldSerializationInfo& info, const ScriptFieldChoice& choice)
{
    command.field = info.field;
    command.fieldName = info.name;
    command.typeName = info.fieldClass != nullptr ? mono_class_get_name(info.fieldClass) : "";
    command.fieldClass = info.fieldClass;
    command.fieldTypeCode = info.typeCode;
    command.offset = int32_t(mono_field_get_offset(info.field));
    command.metaFlags = info.metaFlags;
    if (choice.kind == ScriptFieldKind::Bool)
        command.metaFlags |= kScriptBoolFieldMetaFlags;
    command.klass = choice.klass;
    command.typeCode = choice.typeCode;
    command.kind = choice.kind;
    command.isArray = choice.isArray;
}

// Decides which leaf fields stay in a references-only list. Nested classes are not judged here:
// AddFieldCommands keeps them when their own list has something in it.
bool ReachesReferences(ScriptFieldKind kind)
{
    return kind == ScriptFieldKind::ObjectReference || kind == ScriptFieldKind::GUIStyle;
}

void AddFieldCommands(const FieldSerializationInfo& info, const ScriptFieldHandlers& handlers, TransferCommandList& list)
{
    const ScriptFieldChoice choice = ChooseScriptFieldKind(info);
    if (choice.kind == ScriptFieldKind::None)
        return;
    const bool referencesOnly = handlers.key.referencesOnly != 0;
    TransferCommand command;
    FillCommand(command, info, choice);
    if (choice.kind == ScriptFieldKind::NestedClass)
    {
        // The children go into a list of their own first, because the owner's command precedes
        // them and needs their count. In a references-only transfer a nested class holding just
        // two integers yields an empty list and disappears altogether.
        TransferCommandList children(kMemSerialization);
        BuildTransferCommands(choice.klass, *info.types, info.depth + 1, handlers, children, false);
        if (referencesOnly && children.empty())
            return;
        if (choice.isArray)
        {
            if (handlers.array == nullptr || handlers.nestedArrayElement == nullptr)
                return;
            command.handler = handlers.array;
            command.elementHandler = handlers.nestedArrayElement;
            command.elementTypeName = mono_class_get_name(choice.klass);
        }
        else
        {
            command.handler = handlers.single[int(ScriptFieldKind::NestedClass)];
        }
        // Returning before anything is appended drops the children as well; without their owner
        // they would be executed as fields of the enclosing class.
        if (command.handler == nullptr)
            return;
        // Counts all descendants, not just direct fields. A nested class with one integer and an
        // inner class of two integers, neither with callbacks, gives 1 + (1 + 2) = 4, so skipping
        // childCount commands lands on the owner's next sibling.
        command.childCount = int32_t(children.size());
        list.push_back(command);
        for (const TransferCommand& child : children)
            list.push_back(child);
        return;
    }
    if (referencesOnly && !ReachesReferences(choice.kind))
        return;
    if (choice.isArray)
    {
        command.handler = handlers.array;
        command.elementHandler = handlers.element[int(choice.kind)];
        if (command.handler == nullptr || command.elementHandler == nullptr)
            return;
    }
    else
    {
        command.handler = handlers.single[int(choice.kind)];
        if (command.handler == nullptr)
            return;
    }
    list.push_back(command);
}

// Frees the lists along with the cache, so no caller may still hold a list obtained from it.
void FreeCommandLists(SerializationCommandCache* cache)
{
    for (int i = 0; i < cache->count; ++i)
        delete cache->entries[i].list;
    delete cache;
}
} // namespace

// Keys other than the first three all fall through to the reference remap table.
const ScriptFieldHandlers& GetHandlersForKey(TransferKey key)
{
    if (key == kBinaryReadKey)
        return GetBinaryReadHandlers();
    if (key == kBinaryWriteKey)
        return GetBinaryWriteHandlers();
    if (key == kTypeTreeKey)
        return GetTypeTreeHandlers();
    return GetReferenceRemapHandlers();
}

// For a class B derived from A the order is: before-callback, fields of A, fields of B,
// after-callback. Base levels pass isBaseClass as true, so an object gets its callbacks once,
// around all its fields, however deep the hierarchy is.
void BuildTransferCommands(ScriptingClassPtr klass, const EngineScriptingTypes& types, int depth,
                           const ScriptFieldHandlers& handlers, TransferCommandList& list, bool isBaseClass)
{
    if (klass == nullptr)
        return;
    if (!isBaseClass)
        AddSerializationCallbackCommand(klass, types, handlers, list, true);
    ScriptingClassPtr parent = mono_class_get_parent(klass);
    // The walk upwards ends below the script root classes. Value types are excluded too, since
    // their parent is a runtime class without fields to store.
    if (!IsScriptRootClass(parent, types) && !mono_class_is_valuetype(klass))
        BuildTransferCommands(parent, types, depth, handlers, list, true);
    void* iterator = nullptr;
    while (ScriptingFieldPtr field = mono_class_get_fields(klass, &iterator))
    {
        FieldSerializationInfo info;
        info.field = field;
        info.name = mono_field_get_name(field);
        info.type = mono_field_get_type(field);
        info.typeCode = mono_type_get_type(info.type);
        info.fieldClass = mono_class_from_mono_type(info.type);
        info.attributes = mono_field_get_flags(field) & 0xFFFF;
        info.depth = depth;
        info.types = &types;
        if (ShouldSerializeField(klass, depth, info))
            AddFieldCommands(info, handlers, list);
    }
    if (!isBaseClass)
        AddSerializationCallbackCommand(klass, types, handlers, list, false);
}

TransferCommandList* FindCommandList(SerializationCommandCache* cache, TransferKey key)
{
    if (cache == nullptr)
        return nullptr;
    for (int i = 0; i < cache->count; ++i)
    {
        if (cache->entries[i].key == key)
            return cache->entries[i].list;
    }
    return nullptr;
}

TransferCommandList* GetSerializationCommands(ScriptMethodCache* record, TransferKey key)
{
    if (record == nullptr)
        return nullptr;
    MonoManager* manager = GetMonoManagerPtr();
    // Goes round at most twice for a given caller: whether its own cache was installed or another
    // thread's, the next load finds a cache and returns from it. A cache that is already installed
    // is usable even without a manager.
    for (;;)
    {
        // Acquire pairs with the exchange below, so a thread that sees the pointer also sees the
        // finished lists behind it.
        SerializationCommandCache* installed = CacheSlot(*record).load(std::memory_order_acquire);
        if (installed != nullptr)
            return FindCommandList(installed, key);
        if (manager == nullptr)
            return nullptr;
        auto* cache = new SerializationCommandCache;
        for (TransferKey each : {kBinaryReadKey, kBinaryWriteKey, kTypeTreeKey, kReferenceRemapKey})
        {
            auto* list = new TransferCommandList(kMemSerialization);
            BuildTransferCommands(record->klass, manager->GetCommonClasses(), 0, GetHandlersForKey(each), *list,
                                  false);
            cache->entries[cache->count++] = {each, list};
        }
        g_CacheBuilds.fetch_add(1, std::memory_order_relaxed);
        SerializationCommandCache* expected = nullptr;
        // The exchange succeeds only while the slot is still null. The loser frees its own copy,
        // which no other thread has seen.
        if (!CacheSlot(*record).compare_exchange_strong(expected, cache, std::memory_order_seq_cst))
            FreeCommandLists(cache);
    }
}

void FreeSerializationCommandCache(SerializationCommandCache* cache)
{
    if (cache != nullptr)
        FreeCommandLists(cache);
}

int GetSerializationCommandBuildCount()
{
    return g_CacheBuilds.load(std::memory_order_relaxed);
}

void ExecuteTransferCommands(ScriptTransferContext& context)
{
    while (context.cursor < context.end)
    {
        // The cursor moves on before the call, so a handler with children finds it at its first
        // child.
        const TransferCommand& command = *context.cursor++;
        command.handler(command, context);
    }
}

// With the parent's cursor at command 5 and a childCount of 3, the child context runs 5 to 7 and
// the parent resumes at 8. The child is taken by value, so the caller's copy keeps its cursor.
void ExecuteChildCommands(ScriptTransferContext& parent, int childCount, ScriptTransferContext child)
{
    child.cursor = parent.cursor;
    child.end = parent.cursor + childCount;
    child.transfer = parent.transfer;
    parent.cursor += childCount;
    ExecuteTransferCommands(child);
}

void StoreScriptFieldReference(const TransferCommand& command, const ScriptTransferContext& context,
                               MonoObject* value)
{
    // A plain assignment could hide the new reference from a generational collector, which relies
    // on the barrier to learn of such stores.
    mono_gc_wbarrier_generic_store(ScriptFieldAddress(command, context), value);
}

MonoObject* LoadScriptFieldReference(const TransferCommand& command, const ScriptTransferContext& context)
{
    return *reinterpret_cast<MonoObject**>(ScriptFieldAddress(command, context));
}

// A value type field is addressed in place inside its owner, a class field through its reference.
// Without an owner, a class field gets a fresh object whose constructor does not run, and a value
// type leaves the instance null, so its own nested fields take the same path.
ScriptTransferContext GetNestedInstance(const TransferCommand& command, const ScriptTransferContext& context)
{
    ScriptTransferContext child;
    if (context.instance == nullptr)
    {
        if (command.fieldTypeCode != MONO_TYPE_VALUETYPE)
            child.instance = reinterpret_cast<char*>(NewScriptingObject(command.fieldClass));
        return child;
    }
    if (command.fieldTypeCode == MONO_TYPE_VALUETYPE)
    {
        // Unboxed makes ScriptFieldAddress subtract the object header: with 8-byte pointers, a
        // member the runtime reports at offset 24 lies 24 - 16 = 8 bytes into the value.
        child.boxed = false;
        child.instance = ScriptFieldAddress(command, context);
        child.valueClass = command.fieldClass;
        return child;
    }
    MonoObject* value = LoadScriptFieldReference(command, context);
    if (value == nullptr)
    {
        value = NewScriptingObject(command.fieldClass);
        CallDefaultConstructorLogged(value);
        StoreScriptFieldReference(command, context, value);
    }
    child.instance = reinterpret_cast<char*>(value);
    return child;
}

void InvokeSerializationCallback(const TransferCommand& command, const ScriptTransferContext& context)
{
    // The method needs a managed object as its target; an unboxed value has no header and cannot
    // be passed as one.
    if (context.instance == nullptr || !context.boxed)
        return;
    ScriptingInvocationNoArgs invocation(command.method);
    invocation.object = reinterpret_cast<MonoObject*>(context.instance);
    MonoException* exception = nullptr;
    invocation.Invoke(&exception);
}
