/*
 * Moves the four composite kinds between managed fields and their stored form, and describes that
 * form to the type tree. Reading goes from the stream into a native value and from there into a
 * managed object; writing runs the same two steps backwards, with a default value in place of a
 * null object. One TransferNativeValue overload per type serves both directions, so the order of
 * its calls is the stored order. The node functions spell out the same layout by hand and must
 * change together with it.
 */
#include "Runtime/Mono/ScriptFieldComposites.h"

#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/CurveTransfers.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTreeTransfer.h"

#include <vector>

namespace
{
constexpr int kMemberMeta = 0x1;
constexpr int kCompositeVersion = 2;
constexpr int kFloatBytes = 4;
constexpr int kIntBytes = 4;
constexpr int kKeyTimeBytes = 2;

// The fewest bytes one stored value takes: a curve without keys is its count
// and its two wrap modes.
template <class T> constexpr UInt64 kMinimumStoredBytes = 0;
template <> constexpr UInt64 kMinimumStoredBytes<AnimationCurve> = 3 * sizeof(SInt32);
template <> constexpr UInt64 kMinimumStoredBytes<Gradient> = GradientLayout::kSize;
template <> constexpr UInt64 kMinimumStoredBytes<RectOffset> = sizeof(RectOffset);
// An empty name, the states, offsets, font, three ints, two padded bools, two
// ints, the offset, two floats and two padded bools.
template <>
constexpr UInt64 kMinimumStoredBytes<GUIStyle> = 4 + GUIStyle::kStateCount * 24 + GUIStyle::kOffsetCount * 16 + 8 +
                                                 12 + 4 + 8 + 8 + 8 + 4;

template <class Transfer> void TransferNativeValue(Transfer& transfer, AnimationCurve& value)
{
    transfer.Transfer(value, "value");
}
template <class Transfer> void TransferNativeValue(Transfer& transfer, Gradient& value)
{
    transfer.Transfer(value, "value");
}
// The four ints are stored as left, right, top, bottom; AddRectOffsetNode lists its members in the
// same order.
template <class Transfer> void TransferNativeValue(Transfer& transfer, RectOffset& value)
{
    transfer.Transfer(value.left, "m_Left");
    transfer.Transfer(value.right, "m_Right");
    transfer.Transfer(value.top, "m_Top");
    transfer.Transfer(value.bottom, "m_Bottom");
}

// A name is a byte count, the bytes without a terminator, then padding: a name of 5 bytes takes 4
// + 5 + 3 = 12. Both branches end in the shared Align, so reader and writer stay in step, also for
// an empty name.
template <class Transfer> void TransferStyleName(Transfer& transfer, std::string& name)
{
    if constexpr (Transfer::IsReading())
    {
        const int length = ReadStoredCount(transfer, 1);
        name.assign(size_t(length), '\0');
        if (length > 0)
            transfer.GetCachedReader().ReadBytes(name.data(), UInt32(length));
    }
    else
    {
        transfer.GetCachedWriter().Write(SInt32(name.size()));
        if (!name.empty())
            transfer.GetCachedWriter().WriteBytes(name.data(), UInt32(name.size()));
    }
    transfer.Align();
}

// The calls follow the stored order. A field added here also needs its node in AddGUIStyleNode and
// its bytes in the GUIStyle minimum above, or the count check in ReadElements works with the wrong
// size. With the eight states and four offsets that the type tree names, a style without a name
// takes 4 + 192 + 64 + 8 + 12 + 4 + 8 + 8 + 8 + 4 = 312 bytes.
template <class Transfer> void TransferNativeValue(Transfer& transfer, GUIStyle& value)
{
    TransferStyleName(transfer, value.name);
    // The name has already padded itself, so this adds no bytes; AddGUIStyleNode has an Align at
    // the same place.
    transfer.Align();
    for (GUIStyleState& state : value.states)
    {
        transfer.TransferPPtr(state.background);
        transfer.Transfer(state.textColor.r, "r");
        transfer.Transfer(state.textColor.g, "g");
        transfer.Transfer(state.textColor.b, "b");
        transfer.Transfer(state.textColor.a, "a");
    }
    for (RectOffset& offset : value.offsets)
        TransferNativeValue(transfer, offset);
    transfer.TransferPPtr(value.font);
    transfer.Transfer(value.fontSize, "m_FontSize");
    transfer.Transfer(value.fontStyle, "m_FontStyle");
    transfer.Transfer(value.alignment, "m_Alignment");
    transfer.Transfer(value.wordWrap, "m_WordWrap");
    transfer.Transfer(value.richText, "m_RichText");
    transfer.Align();
    transfer.Transfer(value.clipping, "m_TextClipping");
    transfer.Transfer(value.imagePosition, "m_ImagePosition");
    transfer.Transfer(value.contentOffset.x, "x");
    transfer.Transfer(value.contentOffset.y, "y");
    transfer.Transfer(value.fixedWidth, "m_FixedWidth");
    transfer.Transfer(value.fixedHeight, "m_FixedHeight");
    transfer.Transfer(value.stretchWidth, "m_StretchWidth");
    transfer.Transfer(value.stretchHeight, "m_StretchHeight");
    transfer.Align();
}

// Tells StoreIntoField which field to fill. It only borrows the command and the context, so it
// must not outlive the handler call that built it.
struct FieldSlotOwner
{
    const TransferCommand* command;
    const ScriptTransferContext* context;
};
void StoreIntoField(const void* owner, MonoObject* object)
{
    const FieldSlotOwner& field = *static_cast<const FieldSlotOwner*>(owner);
    StoreScriptFieldReference(*field.command, *field.context, object);
}

// The counterpart for one array element. The array has to be the one the handle holds after
// FitScriptArray, since an earlier one may have been replaced.
struct ElementSlotOwner
{
    MonoArray* array;
    int index;
};
void StoreIntoElement(const void* owner, MonoObject* object)
{
    const ElementSlotOwner& element = *static_cast<const ElementSlotOwner*>(owner);
    SetScriptingArrayElementPtr(element.array, element.index, object);
}

// A null managed value gives the default native value; nothing is created.
template <class T> T NativeValueOf(ScriptingClassPtr klass, MonoObject* object)
{
    T value{};
    if (object != nullptr)
    {
        // The slot has no store function and no owner: the object is only a source here, and the
        // field keeps it.
        ManagedValueSlot slot{object, nullptr, nullptr};
        ManagedToNativeValue(klass, slot, value);
    }
    return value;
}

// The stored value is read in full before the managed side is touched. The slot then hands over
// the object now in the field together with StoreIntoField, through which another object can take
// its place.
template <class T> void ReadSingle(const TransferCommand& command, ScriptTransferContext& context)
{
    BinaryReadTransfer& transfer = *static_cast<BinaryReadTransfer*>(context.transfer);
    T value{};
    TransferNativeValue(transfer, value);
    FieldSlotOwner owner{&command, &context};
    ManagedValueSlot slot{LoadScriptFieldReference(command, context), &StoreIntoField, &owner};
    NativeToManagedValue(command.klass, value, slot);
}

// Works in three passes: check the count and read all values, fit the array, then convert element
// by element. An array whose length already agrees keeps its objects, and each slot starts from
// the one in place; in a new array the slots start from null.
template <class T> void ReadElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle& handle)
{
    BinaryReadTransfer& transfer = *static_cast<BinaryReadTransfer*>(context.transfer);
    // The check comes before the vector is allocated. Ten curves, for example, need at least 10 *
    // 12 = 120 bytes in the rest of the object; with fewer the count reads as 0 and the array
    // becomes empty.
    const int count = ReadStoredCount(transfer, kMinimumStoredBytes<T>);
    std::vector<T> values(static_cast<size_t>(count));
    for (T& value : values)
        TransferNativeValue(transfer, value);
    // Must come before the loop: it may put a new array into the handle, and the loop stores into
    // handle.array.
    FitScriptArray(command, handle, count);
    for (int i = 0; i < count; ++i)
    {
        ElementSlotOwner owner{handle.array, i};
        ManagedValueSlot slot{GetScriptingArrayObject(handle.array, i), &StoreIntoElement, &owner};
        NativeToManagedValue(command.klass, values[size_t(i)], slot);
    }
}

// The stored form has no mark for null. A null field is written as a complete default value, which
// keeps the bytes in line with the type tree.
template <class T> void WriteSingle(const TransferCommand& command, ScriptTransferContext& context)
{
    BinaryWriteTransfer& transfer = *static_cast<BinaryWriteTransfer*>(context.transfer);
    T value = NativeValueOf<T>(command.klass, LoadScriptFieldReference(command, context));
    TransferNativeValue(transfer, value);
}

template <class T> void WriteElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle& handle)
{
    BinaryWriteTransfer& transfer = *static_cast<BinaryWriteTransfer*>(context.transfer);
    transfer.GetCachedWriter().Write(SInt32(handle.count));
    for (int i = 0; i < handle.count; ++i)
    {
        T value = NativeValueOf<T>(command.klass, GetScriptingArrayObject(handle.array, i));
        TransferNativeValue(transfer, value);
    }
}

// Adds a node without children. The size has to be set between Begin and End, while the new node
// is still the active one.
void Leaf(TypeTreeTransfer& tree, const char* name, const char* type, int byteSize, int meta)
{
    tree.BeginTransfer(name, type, nullptr, meta);
    tree.GetActiveNode().byteSize = byteSize;
    tree.EndTransfer();
}

// Describes a curve as a key count, the keys at four floats each, and the two wrap modes. A curve
// with two keys takes 4 + 2 * 16 + 8 = 44 bytes, and one without keys the 12 bytes of its stored
// minimum.
void AddCurveNode(TypeTreeTransfer& tree, const char* name, int meta)
{
    tree.BeginTransfer(name, "AnimationCurve", nullptr, meta);
    tree.SetVersion(kCompositeVersion);
    SInt32 size = 0;
    tree.BeginTransfer("m_Curve", "vector", nullptr, kMemberMeta);
    tree.BeginArrayTransfer("Array", "Array", size, 0);
    tree.BeginTransfer("data", "Keyframe", nullptr, 0);
    for (const char* member : {"time", "value", "inSlope", "outSlope"})
        Leaf(tree, member, "float", kFloatBytes, 0);
    tree.EndTransfer();
    tree.EndArrayTransfer();
    tree.EndTransfer();
    Leaf(tree, "m_PreInfinity", "int", kIntBytes, kMemberMeta);
    Leaf(tree, "m_PostInfinity", "int", kIntBytes, kMemberMeta);
    tree.EndTransfer();
}

// All eight colours and both sets of eight times are listed, whether a gradient uses them or not,
// so the size is fixed. The sum is 8 * 4 + 8 * 2 + 8 * 2 + 2 = 66 bytes, which the final Align
// pads to 68.
void AddGradientNode(TypeTreeTransfer& tree, const char* name, int meta)
{
    static const char* const kKeyNames[] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
    static const char* const kColorTimeNames[] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                  "ctime4", "ctime5", "ctime6", "ctime7"};
    static const char* const kAlphaTimeNames[] = {"atime0", "atime1", "atime2", "atime3",
                                                  "atime4", "atime5", "atime6", "atime7"};
    tree.BeginTransfer(name, "GradientNEW", nullptr, meta);
    for (const char* key : kKeyNames)
    {
        tree.BeginTransfer(key, "ColorRGBA", nullptr, kMemberMeta);
        tree.SetVersion(kCompositeVersion);
        Leaf(tree, "rgba", "unsigned int", kIntBytes, kMemberMeta);
        tree.EndTransfer();
    }
    for (const char* time : kColorTimeNames)
        Leaf(tree, time, "UInt16", kKeyTimeBytes, kMemberMeta);
    for (const char* time : kAlphaTimeNames)
        Leaf(tree, time, "UInt16", kKeyTimeBytes, kMemberMeta);
    Leaf(tree, "m_NumColorKeys", "UInt8", 1, kMemberMeta);
    Leaf(tree, "m_NumAlphaKeys", "UInt8", 1, kMemberMeta);
    tree.Align();
    tree.EndTransfer();
}

void AddRectOffsetNode(TypeTreeTransfer& tree, const char* name, int meta);

void AddReferenceNode(TypeTreeTransfer& tree, const char* name, const char* type)
{
    tree.BeginTransfer(name, type, nullptr, 0);
    Leaf(tree, "m_FileID", "int", kIntBytes, 0);
    Leaf(tree, "m_PathID", "int", kIntBytes, 0);
    tree.EndTransfer();
}

// Mirrors the GUIStyle overload of TransferNativeValue step by step, including each Align. The
// transfer code walks the states and offsets as bare arrays, so the position in kStateNames and
// kOffsetNames is what ties a name to its array index.
void AddGUIStyleNode(TypeTreeTransfer& tree, const char* name, int meta)
{
    static const char* const kStateNames[] = {"m_Normal",   "m_Hover",   "m_Active",   "m_Focused",
                                              "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};
    static const char* const kOffsetNames[] = {"m_Border", "m_Margin", "m_Padding", "m_Overflow"};
    tree.BeginTransfer(name, "GUIStyle", nullptr, meta);
    SInt32 size = 0;
    tree.BeginTransfer("m_Name", "string", nullptr, 0);
    tree.BeginArrayTransfer("Array", "Array", size, kMemberMeta);
    Leaf(tree, "data", "char", 1, 0);
    tree.EndArrayTransfer();
    tree.Align();
    tree.EndTransfer();
    tree.Align();
    for (const char* state : kStateNames)
    {
        tree.BeginTransfer(state, "GUIStyleState", nullptr, 0);
        AddReferenceNode(tree, "m_Background", "PPtr<Texture2D>");
        tree.BeginTransfer("m_TextColor", "ColorRGBA", nullptr, 0);
        for (const char* channel : {"r", "g", "b", "a"})
            Leaf(tree, channel, "float", kFloatBytes, 0);
        tree.EndTransfer();
        tree.EndTransfer();
    }
    for (const char* offset : kOffsetNames)
        AddRectOffsetNode(tree, offset, 0);
    AddReferenceNode(tree, "m_Font", "PPtr<Font>");
    for (const char* member : {"m_FontSize", "m_FontStyle", "m_Alignment"})
        Leaf(tree, member, "int", kIntBytes, 0);
    Leaf(tree, "m_WordWrap", "bool", 1, 0);
    Leaf(tree, "m_RichText", "bool", 1, 0);
    tree.Align();
    Leaf(tree, "m_TextClipping", "int", kIntBytes, 0);
    Leaf(tree, "m_ImagePosition", "int", kIntBytes, 0);
    tree.BeginTransfer("m_ContentOffset", "Vector2f", nullptr, 0);
    tree.GetActiveNode().metaFlags |= kTransferAsInlineVector;
    Leaf(tree, "x", "float", kFloatBytes, 0);
    Leaf(tree, "y", "float", kFloatBytes, 0);
    tree.EndTransfer();
    Leaf(tree, "m_FixedWidth", "float", kFloatBytes, 0);
    Leaf(tree, "m_FixedHeight", "float", kFloatBytes, 0);
    Leaf(tree, "m_StretchWidth", "bool", 1, 0);
    Leaf(tree, "m_StretchHeight", "bool", 1, 0);
    tree.Align();
    tree.EndTransfer();
}

void AddRectOffsetNode(TypeTreeTransfer& tree, const char* name, int meta)
{
    tree.BeginTransfer(name, "RectOffset", nullptr, meta);
    for (const char* member : {"m_Left", "m_Right", "m_Top", "m_Bottom"})
        Leaf(tree, member, "int", kIntBytes, 0);
    tree.EndTransfer();
}
} // namespace

// A new composite kind has to be added here, in both handler functions and in
// AddCompositeTypeTreeNode.
bool IsCompositeKind(ScriptFieldKind kind)
{
    return kind == ScriptFieldKind::AnimationCurve || kind == ScriptFieldKind::Gradient ||
           kind == ScriptFieldKind::RectOffset || kind == ScriptFieldKind::GUIStyle;
}

// Fills only the slots of the four composite kinds and leaves the rest of the table as it was. The
// single entry serves a lone field, the element entry the contents of an array or list.
void AddCompositeReadHandlers(ScriptFieldHandlers& handlers)
{
    handlers.single[int(ScriptFieldKind::AnimationCurve)] = ReadSingle<AnimationCurve>;
    handlers.element[int(ScriptFieldKind::AnimationCurve)] = ReadElements<AnimationCurve>;
    handlers.single[int(ScriptFieldKind::Gradient)] = ReadSingle<Gradient>;
    handlers.element[int(ScriptFieldKind::Gradient)] = ReadElements<Gradient>;
    handlers.single[int(ScriptFieldKind::RectOffset)] = ReadSingle<RectOffset>;
    handlers.element[int(ScriptFieldKind::RectOffset)] = ReadElements<RectOffset>;
    handlers.single[int(ScriptFieldKind::GUIStyle)] = ReadSingle<GUIStyle>;
    handlers.element[int(ScriptFieldKind::GUIStyle)] = ReadElements<GUIStyle>;
}

void AddCompositeWriteHandlers(ScriptFieldHandlers& handlers)
{
    handlers.single[int(ScriptFieldKind::AnimationCurve)] = WriteSingle<AnimationCurve>;
    handlers.element[int(ScriptFieldKind::AnimationCurve)] = WriteElements<AnimationCurve>;
    handlers.single[int(ScriptFieldKind::Gradient)] = WriteSingle<Gradient>;
    handlers.element[int(ScriptFieldKind::Gradient)] = WriteElements<Gradient>;
    handlers.single[int(ScriptFieldKind::RectOffset)] = WriteSingle<RectOffset>;
    handlers.element[int(ScriptFieldKind::RectOffset)] = WriteElements<RectOffset>;
    handlers.single[int(ScriptFieldKind::GUIStyle)] = WriteSingle<GUIStyle>;
    handlers.element[int(ScriptFieldKind::GUIStyle)] = WriteElements<GUIStyle>;
}

// Any other kind adds no node and reports nothing, so it is for the caller to pass a composite
// kind.
void AddCompositeTypeTreeNode(TypeTreeTransfer& tree, ScriptFieldKind kind, const char* name, int metaFlags)
{
    switch (kind)
    {
    case ScriptFieldKind::AnimationCurve: AddCurveNode(tree, name, metaFlags); return;
    case ScriptFieldKind::Gradient: AddGradientNode(tree, name, metaFlags); return;
    case ScriptFieldKind::RectOffset: AddRectOffsetNode(tree, name, metaFlags); return;
    case ScriptFieldKind::GUIStyle: AddGUIStyleNode(tree, name, metaFlags); return;
    default: return;
    }
}
