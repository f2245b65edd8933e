/*
 * Fills the handler table through which transfer commands put managed script fields into a binary
 * stream. Handlers for single fields load the value their command addresses and pass it to a small
 * writer for its kind; strings, references and matrices inside arrays go through the same writers.
 * An array field first gets its array, then hands it to the command's element handler, which
 * writes an SInt32 count ahead of the elements. Nested classes run the commands listed after their
 * own, so the handlers depend on the cursor in the shared context being moved correctly.
 */
#include "Runtime/Mono/ScriptFieldArrays.h"
#include "Runtime/Mono/ScriptFieldComposites.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"

#include <mono/metadata/object.h>

#include <cstring>

// Writes each script field kind in the stored form the read takes back. A
// write creates objects only for null fields and elements of serializable classes.
namespace
{
constexpr int kMatrixSide = 4;

// The cast is unchecked, so these handlers may run only with a context whose transfer is a
// BinaryWriteTransfer.
BinaryWriteTransfer& Writer(const ScriptTransferContext& context)
{
    return *static_cast<BinaryWriteTransfer*>(context.transfer);
}

void WritePlainValue(BinaryWriteTransfer& transfer, ScriptFieldKind kind, const char* address)
{
    BlockCacheWriter& writer = transfer.GetCachedWriter();
    if (kind == ScriptFieldKind::Matrix4x4)
    {
        // Memory holds the matrix column by column but the stream takes it row by row: row 0 comes
        // from indexes 0, 4, 8 and 12, row 1 from 1, 5, 9 and 13.
        const float* columnMajor = reinterpret_cast<const float*>(address);
        for (int row = 0; row < kMatrixSide; ++row)
        {
            for (int column = 0; column < kMatrixSide; ++column)
                writer.Write(columnMajor[row + kMatrixSide * column]);
        }
        return;
    }
    writer.WriteBytes(address, UInt32(PlainDataByteSize(kind)));
    // These kinds can leave the stream between alignment boundaries, so padding follows at once.
    if (kind == ScriptFieldKind::Bool || kind == ScriptFieldKind::Byte)
        transfer.Align();
}

void WriteString(BinaryWriteTransfer& transfer, MonoString* string)
{
    BlockCacheWriter& writer = transfer.GetCachedWriter();
    // The converted text is a separate allocation that must go back through mono_free; a null
    // string skips the conversion and is stored like an empty one.
    char* text = string != nullptr ? mono_string_to_utf8(string) : nullptr;
    // A string that cannot be converted is written as the empty string.
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    // The count is in UTF-8 bytes, not characters: "é" gives 2. Padding after the text depends on
    // it, and is requested for empty strings too.
    writer.Write(SInt32(length));
    if (length > 0)
        writer.WriteBytes(text, UInt32(length));
    if (text != nullptr)
        mono_free(text);
    transfer.Align();
}

void WriteReference(BinaryWriteTransfer& transfer, MonoObject* wrapper)
{
    // Only the instance ID goes to the transfer; the fields of the referenced object are not
    // visited.
    SInt32 instanceID = ScriptReferenceInstanceID(wrapper);
    transfer.TransferPPtr(instanceID);
}

void WritePlain(const TransferCommand& command, ScriptTransferContext& context)
{
    WritePlainValue(Writer(context), command.kind, ScriptFieldAddress(command, context));
}

void WriteStringField(const TransferCommand& command, ScriptTransferContext& context)
{
    WriteString(Writer(context), reinterpret_cast<MonoString*>(LoadScriptFieldReference(command, context)));
}

void WriteReferenceField(const TransferCommand& command, ScriptTransferContext& context)
{
    WriteReference(Writer(context), LoadScriptFieldReference(command, context));
}

void WriteNested(const TransferCommand& command, ScriptTransferContext& context)
{
    // No marker or count is added here, and the child commands run against the nested instance.
    ExecuteChildCommands(context, command.childCount, GetNestedInstance(command, context));
}

void WriteArray(const TransferCommand& command, ScriptTransferContext& context)
{
    const ScriptArrayAccessor accessor = MakeArrayAccessor(command, context);
    ArrayHandle handle = GetArray(accessor);
    // A null array takes the path of an empty one. The element handler must still be called,
    // because it writes the count and, for nested classes, moves the cursor past the child
    // commands.
    if (handle.array == nullptr)
        handle.count = 0;
    command.elementHandler(command, context, handle);
}

void WritePlainElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle& handle)
{
    BinaryWriteTransfer& transfer = Writer(context);
    const int elementSize = PlainDataByteSize(command.kind);
    transfer.GetCachedWriter().Write(SInt32(handle.count));
    // The address of element 0 is taken only when there is one, which also keeps a null array from
    // being touched.
    if (handle.count > 0)
    {
        const char* data = static_cast<const char*>(GetScriptingArrayElementPtr(handle.array, 0, elementSize));
        if (command.kind == ScriptFieldKind::Matrix4x4)
        {
            // Matrices need their elements reordered one by one; the other plain kinds are copied
            // as a single block below.
            for (int i = 0; i < handle.count; ++i)
                WritePlainValue(transfer, command.kind, data + size_t(i) * size_t(elementSize));
        }
        else
        {
            transfer.GetCachedWriter().WriteBytes(data, UInt32(size_t(handle.count) * size_t(elementSize)));
        }
    }
    // Padding comes once after the whole array, not after each element: five bools take the count,
    // five bytes, then one alignment.
    if (command.kind == ScriptFieldKind::Bool || command.kind == ScriptFieldKind::Byte)
        transfer.Align();
}

void WriteStringElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle& handle)
{
    (void)command;
    BinaryWriteTransfer& transfer = Writer(context);
    transfer.GetCachedWriter().Write(SInt32(handle.count));
    // Each element carries its own length and padding, exactly as a single string field does.
    for (int i = 0; i < handle.count; ++i)
        WriteString(transfer, reinterpret_cast<MonoString*>(GetScriptingArrayObject(handle.array, i)));
}

void WriteReferenceElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle& handle)
{
    (void)command;
    BinaryWriteTransfer& transfer = Writer(context);
    transfer.GetCachedWriter().Write(SInt32(handle.count));
    for (int i = 0; i < handle.count; ++i)
        WriteReference(transfer, GetScriptingArrayObject(handle.array, i));
}

void WriteNestedElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle& handle)
{
    Writer(context).GetCachedWriter().Write(SInt32(handle.count));
    // The cursor stands on the first child command here. It is moved past all of them before the
    // loop, so the parent resumes at the right command even when the array is empty; each element
    // then replays the saved range.
    const TransferCommand* children = context.cursor;
    context.cursor += command.childCount;
    for (int i = 0; i < handle.count; ++i)
    {
        // Every element gets its own context, so running its commands leaves the parent's cursor
        // alone.
        ScriptTransferContext element = GetArrayElementContext(handle, command.klass, i);
        element.cursor = children;
        element.end = children + command.childCount;
        element.transfer = context.transfer;
        ExecuteTransferCommands(element);
    }
}

void WriteCallback(const TransferCommand& command, ScriptTransferContext& context)
{
    // Commands not marked as before do nothing during a write.
    if (command.before)
        InvokeSerializationCallback(command, context);
}

ScriptFieldHandlers MakeWriteHandlers()
{
    ScriptFieldHandlers handlers;
    handlers.key = kBinaryWriteKey;
    // All plain kinds share one pair of handlers, which read the actual kind from the command.
    for (int kind = 0; kind < kScriptFieldKindCount; ++kind)
    {
        if (IsPlainDataKind(ScriptFieldKind(kind)))
        {
            handlers.single[kind] = WritePlain;
            handlers.element[kind] = WritePlainElements;
        }
    }
    handlers.single[int(ScriptFieldKind::String)] = WriteStringField;
    handlers.element[int(ScriptFieldKind::String)] = WriteStringElements;
    handlers.single[int(ScriptFieldKind::ObjectReference)] = WriteReferenceField;
    handlers.element[int(ScriptFieldKind::ObjectReference)] = WriteReferenceElements;
    handlers.single[int(ScriptFieldKind::NestedClass)] = WriteNested;
    handlers.array = WriteArray;
    // Arrays of nested classes have a slot of their own instead of an entry in the element table.
    handlers.nestedArrayElement = WriteNestedElements;
    handlers.callback = WriteCallback;
    AddCompositeWriteHandlers(handlers);
    return handlers;
}
} // namespace

const ScriptFieldHandlers& GetBinaryWriteHandlers()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const ScriptFieldHandlers handlers = MakeWriteHandlers();
    return handlers;
}
