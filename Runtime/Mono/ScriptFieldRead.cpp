/*
 * Supplies the table of handlers that read script fields from the binary stream, by field kind and
 * shape. A lone field is read and stored directly; an array goes through ReadArray, which opens
 * the field as a handle, lets the element handler fill it and writes it back. The handlers share
 * the one transfer in the context, so each must consume exactly the bytes of its field, padding
 * included, or everything after it shifts.
 */
#include "Runtime/Mono/ScriptFieldArrays.h"
#include "Runtime/Mono/ScriptFieldComposites.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/serialize/BinaryReadTransfer.h"

#include <mono/metadata/object.h>

#include <cstring>
#include <string>
#include <vector>

// Reads the stored form of each script field kind into the managed instance.
// Counts and lengths come from outside: each is checked against the bytes left
// in the object before anything is allocated; a count that cannot fit logs the
// corrupted-data error and reads as 0.
namespace
{
constexpr int kMatrixSide = 4;

BinaryReadTransfer& Reader(const ScriptTransferContext& context)
{
    return *static_cast<BinaryReadTransfer*>(context.transfer);
}

// The stream holds the matrix row by row, the managed value column by column: the second stored
// float, row 0 and column 1, lands at index 0 + 4 * 1 = 4.
void ReadMatrix(BinaryReadTransfer& transfer, float* columnMajor)
{
    for (int row = 0; row < kMatrixSide; ++row)
    {
        for (int column = 0; column < kMatrixSide; ++column)
            transfer.GetCachedReader().Read(columnMajor[row + kMatrixSide * column]);
    }
}

void ReadPlainValue(BinaryReadTransfer& transfer, ScriptFieldKind kind, char* address)
{
    if (kind == ScriptFieldKind::Matrix4x4)
    {
        ReadMatrix(transfer, reinterpret_cast<float*>(address));
        return;
    }
    transfer.GetCachedReader().ReadBytes(address, UInt32(PlainDataByteSize(kind)));
    // A lone one-byte value is padded to four bytes; the sizes of the other plain kinds are
    // multiples of four already.
    if (kind == ScriptFieldKind::Bool || kind == ScriptFieldKind::Byte)
        transfer.Align();
}

MonoString* ReadString(BinaryReadTransfer& transfer)
{
    const int length = ReadStoredCount(transfer, 1);
    std::string text(size_t(length), '\0');
    if (length > 0)
        transfer.GetCachedReader().ReadBytes(text.data(), UInt32(length));
    transfer.Align();
    // The text ends at its first zero byte; bytes the runtime rejects give "".
    MonoString* string = CreateScriptingString(text.c_str());
    return string != nullptr ? string : CreateScriptingString("");
}

MonoObject* ReadReference(const TransferCommand& command, BinaryReadTransfer& transfer)
{
    SInt32 instanceID = 0;
    transfer.TransferPPtr(instanceID);
    return ResolveScriptReference(instanceID, command.klass, transfer.IsThreadedSerialization());
}

void ReadPlain(const TransferCommand& command, ScriptTransferContext& context)
{
    ReadPlainValue(Reader(context), command.kind, ScriptFieldAddress(command, context));
}

void ReadStringField(const TransferCommand& command, ScriptTransferContext& context)
{
    StoreScriptFieldReference(command, context, reinterpret_cast<MonoObject*>(ReadString(Reader(context))));
}

void ReadReferenceField(const TransferCommand& command, ScriptTransferContext& context)
{
    StoreScriptFieldReference(command, context, ReadReference(command, Reader(context)));
}

void ReadNested(const TransferCommand& command, ScriptTransferContext& context)
{
    ExecuteChildCommands(context, command.childCount, GetNestedInstance(command, context));
}

void ReadArray(const TransferCommand& command, ScriptTransferContext& context)
{
    const ScriptArrayAccessor accessor = MakeArrayAccessor(command, context);
    ArrayHandle handle = GetArray(accessor);
    command.elementHandler(command, context, handle);
    // WriteBack is needed because the element handler may have replaced the array, and a null list
    // was given a new one that is not in the field yet. A count of -1 leaves the field as it was.
    if (handle.count != -1)
        WriteBack(accessor, handle);
}

void ReadPlainElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle& handle)
{
    BinaryReadTransfer& transfer = Reader(context);
    const int elementSize = PlainDataByteSize(command.kind);
    const int count = ReadStoredCount(transfer, UInt64(elementSize));
    FitScriptArray(command, handle, count);
    if (count > 0)
    {
        char* data = static_cast<char*>(GetScriptingArrayElementPtr(handle.array, 0, elementSize));
        if (command.kind == ScriptFieldKind::Matrix4x4)
        {
            for (int i = 0; i < count; ++i)
                ReadMatrix(transfer, reinterpret_cast<float*>(data + size_t(i) * size_t(elementSize)));
        }
        else
        {
            // Elements are packed, so one copy fills the array. Five bools take 4 + 5 bytes, and
            // the single Align at the end adds 3.
            transfer.GetCachedReader().ReadBytes(data, UInt32(size_t(count) * size_t(elementSize)));
        }
    }
    if (command.kind == ScriptFieldKind::Bool || command.kind == ScriptFieldKind::Byte)
        transfer.Align();
}

void ReadStringElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle& handle)
{
    BinaryReadTransfer& transfer = Reader(context);
    const int count = ReadStoredCount(transfer, sizeof(SInt32));
    FitScriptArray(command, handle, count);
    for (int i = 0; i < count; ++i)
        SetScriptingArrayElementPtr(handle.array, i, reinterpret_cast<MonoObject*>(ReadString(transfer)));
}

void ReadReferenceElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle& handle)
{
    BinaryReadTransfer& transfer = Reader(context);
    // A stored reference takes two ints. All IDs are read before the first is resolved, so the
    // array is touched only once the stream is past it.
    const int count = ReadStoredCount(transfer, 2 * sizeof(SInt32));
    std::vector<SInt32> instanceIDs(size_t(count), 0);
    for (SInt32& instanceID : instanceIDs)
        transfer.TransferPPtr(instanceID);
    FitScriptArray(command, handle, count);
    for (int i = 0; i < count; ++i)
    {
        SetScriptingArrayElementPtr(handle.array, i,
                                    ResolveScriptReference(instanceIDs[size_t(i)], command.klass,
                                                           transfer.IsThreadedSerialization()));
    }
}

void ReadNestedElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle& handle)
{
    BinaryReadTransfer& transfer = Reader(context);
    // An element stores at least one byte when its class has a field of a kind that stores bytes.
    UInt64 minimumBytes = 0;
    for (int i = 0; i < command.childCount; ++i)
    {
        const TransferCommand& child = context.cursor[i];
        // A command with a method is a callback and stores nothing, and a lone nested class stores
        // only what its own commands do. Without a storing command the minimum stays 0 and only a
        // negative count is refused.
        if (child.method == nullptr && (child.kind != ScriptFieldKind::NestedClass || child.isArray))
            minimumBytes = 1;
    }
    const int count = ReadStoredCount(transfer, minimumBytes);
    FitScriptArray(command, handle, count);
    const TransferCommand* children = context.cursor;
    // Steps over the element class's commands even when count is 0; otherwise the caller would run
    // them next against the object that owns the array. The start is saved first, since each
    // element runs the same commands from there.
    context.cursor += command.childCount;
    for (int i = 0; i < count; ++i)
    {
        ScriptTransferContext element = GetArrayElementContext(handle, command.klass, i);
        element.cursor = children;
        element.end = children + command.childCount;
        element.transfer = context.transfer;
        ExecuteTransferCommands(element);
    }
}

void ReadCallback(const TransferCommand& command, ScriptTransferContext& context)
{
    // Reading runs only the callbacks marked as after; the others are passed over.
    if (command.after)
        InvokeSerializationCallback(command, context);
}

ScriptFieldHandlers MakeReadHandlers()
{
    ScriptFieldHandlers handlers;
    handlers.key = kBinaryReadKey;
    for (int kind = 0; kind < kScriptFieldKindCount; ++kind)
    {
        if (IsPlainDataKind(ScriptFieldKind(kind)))
        {
            handlers.single[kind] = ReadPlain;
            handlers.element[kind] = ReadPlainElements;
        }
    }
    handlers.single[int(ScriptFieldKind::String)] = ReadStringField;
    handlers.element[int(ScriptFieldKind::String)] = ReadStringElements;
    handlers.single[int(ScriptFieldKind::ObjectReference)] = ReadReferenceField;
    handlers.element[int(ScriptFieldKind::ObjectReference)] = ReadReferenceElements;
    handlers.single[int(ScriptFieldKind::NestedClass)] = ReadNested;
    handlers.array = ReadArray;
    handlers.nestedArrayElement = ReadNestedElements;
    handlers.callback = ReadCallback;
    AddCompositeReadHandlers(handlers);
    return handlers;
}
} // namespace

int ReadStoredCount(BinaryReadTransfer& transfer, UInt64 minimumBytesPerElement)
{
    BlockCacheReader& reader = transfer.GetCachedReader();
    SInt32 count = 0;
    reader.Read(count);
    if (reader.IsOutOfData())
        return 0;
    // A negative count asks for 4294967296 bytes, so that it fails the range check. The product is
    // taken in 64 bits: a count of 536870912 at 8 bytes each gives 4294967296, where 32 bits would
    // wrap to 0 and pass.
    const UInt64 wanted = count < 0 ? UInt64(UINT32_MAX) + 1 : UInt64(count) * minimumBytesPerElement;
    if (!reader.CheckRange(reader.GetPosition(), wanted))
        return 0;
    return count;
}

void FitScriptArray(const TransferCommand& command, ArrayHandle& handle, int count)
{
    // The count must match exactly, even if the array has room. A list with 3 items in an array of
    // 4 keeps its array for a count of 3 and gets a new one for 4. A kept array also keeps the
    // objects in its elements. A null array is replaced even for count 0.
    if (handle.array == nullptr || count != handle.count || GetScriptingArrayLength(handle.array) < count)
        handle.array = CreateScriptingArray(command.klass, count);
    handle.count = count;
}

// Built on the first call and shared from then on; the reference stays valid until the program
// ends.
const ScriptFieldHandlers& GetBinaryReadHandlers()
{
    static const ScriptFieldHandlers handlers = MakeReadHandlers();
    return handlers;
}
