#pragma once

#include "Runtime/Mono/ScriptFieldKind.h"
#include "Runtime/Mono/ScriptingMethodHandle.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>

class ScriptMethodCache;
struct TransferCommand;

// The managed object header in front of a boxed object's fields: an unboxed
// value's fields lie this much lower than the runtime's field offsets say.
constexpr int kManagedObjectHeaderSize = int(2 * sizeof(void*));

// {transfer code, references-only flag}.
struct TransferKey
{
    uint8_t code = 0;
    uint8_t referencesOnly = 0;
    bool operator==(const TransferKey&) const = default;
};
constexpr TransferKey kBinaryReadKey{1, 0};
constexpr TransferKey kBinaryWriteKey{3, 0};
constexpr TransferKey kTypeTreeKey{6, 0};
constexpr TransferKey kReferenceRemapKey{7, 1};

// A managed array and the count of its elements in use; -1 when there is no array.
struct ArrayHandle
{
    MonoArray* array = nullptr;
    int count = -1;
};

// What a handler gets besides its command.
struct ScriptTransferContext
{
    // True when the instance is a managed object; false for a value inside another object or array.
    bool boxed = true;
    // Null when there is no instance (type trees of array elements).
    char* instance = nullptr;
    ScriptingClassPtr valueClass = nullptr;
    // The run of commands being executed; handlers owning children move the cursor past them.
    const TransferCommand* cursor = nullptr;
    const TransferCommand* end = nullptr;
    // The transfer of the handler's kind (BinaryReadTransfer, ...).
    void* transfer = nullptr;
};

using TransferHandler = void (*)(const TransferCommand& command, ScriptTransferContext& context);
using ElementHandler = void (*)(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle& handle);

// One serialized field (or one callback) of a compiled script class. Plain
// data, copied by value.
struct TransferCommand
{
    TransferHandler handler = nullptr;
    ScriptingFieldPtr field = nullptr;
    const char* fieldName = nullptr;
    // Simple name of the field's class.
    const char* typeName = nullptr;
    ScriptingClassPtr fieldClass = nullptr;
    int32_t fieldTypeCode = 0;
    // As the runtime gives it: counts the header of a boxed object.
    int32_t offset = 0;
    uint32_t metaFlags = 0;
    // The field class, or for an array the element class.
    ScriptingClassPtr klass = nullptr;
    int32_t typeCode = 0;
    // Arrays of nested classes: the element class's simple name.
    const char* elementTypeName = nullptr;
    ElementHandler elementHandler = nullptr;
    // Nested class and array of nested class: the commands right behind that belong to it.
    int32_t childCount = 0;
    ScriptFieldKind kind = ScriptFieldKind::None;
    bool isArray = false;
    // Callback commands.
    ScriptingMethodHandle* method = nullptr;
    bool before = false;
    bool after = false;
};

using TransferCommandList = dynamic_array<TransferCommand>;

// The handlers of one transfer kind; a null entry means the kind has no
// command in that transfer.
struct ScriptFieldHandlers
{
    TransferKey key;
    TransferHandler single[kScriptFieldKindCount] = {};
    ElementHandler element[kScriptFieldKindCount] = {};
    TransferHandler array = nullptr;
    ElementHandler nestedArrayElement = nullptr;
    TransferHandler callback = nullptr;
};

// The compiled lists of one script class; installed once, never changed after.
struct SerializationCommandCache
{
    static constexpr int kMaxEntries = 7;
    struct Entry
    {
        TransferKey key;
        TransferCommandList* list = nullptr;
    };
    int count = 0;
    Entry entries[kMaxEntries];
};

// The four transfer kinds' handler tables, in cache order: read, write, type tree, remap.
const ScriptFieldHandlers& GetBinaryReadHandlers();
const ScriptFieldHandlers& GetBinaryWriteHandlers();
const ScriptFieldHandlers& GetTypeTreeHandlers();
const ScriptFieldHandlers& GetReferenceRemapHandlers();
const ScriptFieldHandlers& GetHandlersForKey(TransferKey key);

// Appends the class's commands: callbacks around its fields (not for base-class calls), its bases' fields first.
void BuildTransferCommands(ScriptingClassPtr klass, const EngineScriptingTypes& types, int depth,
                           const ScriptFieldHandlers& handlers, TransferCommandList& list, bool isBaseClass);
TransferCommandList* FindCommandList(SerializationCommandCache* cache, TransferKey key);
// Builds all four lists on the first call for the record; none without a record.
TransferCommandList* GetSerializationCommands(ScriptMethodCache* record, TransferKey key);
void FreeSerializationCommandCache(SerializationCommandCache* cache);
// How many command caches were built (a thread that lost the install race counts too).
int GetSerializationCommandBuildCount();

// Runs the context's run of commands, from its cursor to its end.
void ExecuteTransferCommands(ScriptTransferContext& context);
// Runs the n commands at the cursor as a run of their own with the given
// context; the parent context's cursor moves past them.
void ExecuteChildCommands(ScriptTransferContext& parent, int childCount, ScriptTransferContext child);

// The field's address in the instance.
inline char* ScriptFieldAddress(const TransferCommand& command, const ScriptTransferContext& context)
{
    return context.instance + command.offset - (context.boxed ? 0 : kManagedObjectHeaderSize);
}
// A reference store into managed memory, through the write barrier.
void StoreScriptFieldReference(const TransferCommand& command, const ScriptTransferContext& context,
                               MonoObject* value);
MonoObject* LoadScriptFieldReference(const TransferCommand& command, const ScriptTransferContext& context);
// The context of a nested class field; a null class field gets a new constructed object first.
ScriptTransferContext GetNestedInstance(const TransferCommand& command, const ScriptTransferContext& context);
// The callback command's method on the context's instance; exceptions are logged.
void InvokeSerializationCallback(const TransferCommand& command, const ScriptTransferContext& context);
