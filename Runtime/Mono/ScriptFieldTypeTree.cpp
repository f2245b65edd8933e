/*
 * Turns transfer commands into type-tree nodes made of names, type strings, byte sizes and meta
 * flags. AddKindNode holds the layout of the kinds and serves both single fields and array
 * elements. Nested classes, and arrays of them, open a node and run their child commands inside
 * it. Nesting follows the order of the Begin and End calls, so they must stay paired. Changing a
 * name, an order or an alignment here changes the described layout of every script field of that
 * kind.
 */
#include "Runtime/Mono/ScriptFieldArrays.h"
#include "Runtime/Mono/ScriptFieldComposites.h"
#include "Runtime/serialize/TypeTreeTransfer.h"

#include <string>

// Adds one type-tree node per serialized script field; values are never read.
// A tree made of an instance records where each plain value lives inside it
// (the node's data address), so animation can bind script fields by name.
namespace
{
constexpr int kMemberMeta = 0x1;
constexpr int kBitFieldMeta = 0x400001;
// Set on the Rect, Color32 and LayerMask nodes; the other kinds in AddKindNode make no SetVersion
// call of their own.
constexpr int kComponentVersion = 2;

// Unchecked cast, valid because kTypeTreeKey is paired with a TypeTreeTransfer in
// TransferScriptInstance.
TypeTreeTransfer& Tree(const ScriptTransferContext& context)
{
    return *static_cast<TypeTreeTransfer*>(context.transfer);
}

void Leaf(TypeTreeTransfer& tree, const char* name, const char* type, int byteSize, int meta = 0,
          char* data = nullptr)
{
    tree.BeginTransfer(name, type, data, meta);
    // Has to come between Begin and End, while the new leaf is still the active node.
    tree.GetActiveNode().byteSize = byteSize;
    tree.EndTransfer();
}

// Consecutive floats from data on (none without an instance).
void Floats(TypeTreeTransfer& tree, std::initializer_list<const char*> names, int meta = 0, char* data = nullptr)
{
    for (const char* name : names)
    {
        Leaf(tree, name, "float", 4, meta, data);
        // A null address must stay null instead of turning into small bogus addresses. With data
        // at 100, x is recorded at 100, y at 104 and z at 108. The caller's pointer does not move,
        // as data is passed by value.
        if (data != nullptr)
            data += sizeof(float);
    }
}

// The outer node and its first float share the same address. The caller's meta goes to the outer
// node alone; the floats get 0.
void InlineVector(TypeTreeTransfer& tree, const char* name, const char* type, std::initializer_list<const char*> names,
                  int meta, char* data = nullptr)
{
    tree.BeginTransfer(name, type, data, meta);
    // Added with OR so that the meta flags passed to BeginTransfer are kept.
    tree.GetActiveNode().metaFlags |= kTransferAsInlineVector;
    Floats(tree, names, 0, data);
    tree.EndTransfer();
}

// The node of one value of the kind; Bool and Byte align after themselves
// only as single fields. data is the value's address (null for none).
void AddKindNode(TypeTreeTransfer& tree, const TransferCommand& command, const char* name, int meta, bool single,
                 char* data = nullptr)
{
    switch (command.kind)
    {
    case ScriptFieldKind::Bool:
    // Both kinds give the same one-byte node. Array elements skip the alignment here so that they
    // stay packed; TreeElements aligns once after the whole array.
    case ScriptFieldKind::Byte:
        Leaf(tree, name, "UInt8", 1, meta, data);
        if (single)
            tree.Align();
        return;
    case ScriptFieldKind::Int: Leaf(tree, name, "int", 4, meta, data); return;
    case ScriptFieldKind::Float: Leaf(tree, name, "float", 4, meta, data); return;
    case ScriptFieldKind::Double: Leaf(tree, name, "double", 8, meta, data); return;
    case ScriptFieldKind::String:
    {
        // The size stays 0 because the tree describes the character element once, whatever the
        // string holds. No address is passed on for strings.
        SInt32 size = 0;
        tree.BeginTransfer(name, "string", nullptr, meta);
        tree.BeginArrayTransfer("Array", "Array", size, kMemberMeta);
        Leaf(tree, "data", "char", 1);
        tree.EndArrayTransfer();
        // Called before EndTransfer, so the alignment belongs to the string itself and applies to
        // strings in arrays as well as to single ones.
        tree.Align();
        tree.EndTransfer();
        return;
    }
    case ScriptFieldKind::Vector2: InlineVector(tree, name, "Vector2f", {"x", "y"}, meta, data); return;
    case ScriptFieldKind::Vector3: InlineVector(tree, name, "Vector3f", {"x", "y", "z"}, meta, data); return;
    case ScriptFieldKind::Vector4: InlineVector(tree, name, "Vector4f", {"x", "y", "z", "w"}, meta, data); return;
    case ScriptFieldKind::Quaternion:
        InlineVector(tree, name, "Quaternionf", {"x", "y", "z", "w"}, meta, data);
        return;
    // From here down the kinds ignore data, so their nodes carry no address even when an instance
    // is present.
    case ScriptFieldKind::Rect:
        tree.BeginTransfer(name, "Rectf", nullptr, meta);
        tree.SetVersion(kComponentVersion);
        Floats(tree, {"x", "y", "width", "height"});
        tree.EndTransfer();
        return;
    case ScriptFieldKind::Matrix4x4:
        tree.BeginTransfer(name, "Matrix4x4f", nullptr, meta);
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                // Builds the names row by row: e00, e01 and so on to e33, with row 1 and column 2
                // giving e12. One digit per index is enough because both loops stop at 3.
                const char element[] = {'e', char('0' + row), char('0' + column), '\0'};
                Leaf(tree, element, "float", 4);
            }
        }
        tree.EndTransfer();
        return;
    case ScriptFieldKind::Bounds:
        tree.BeginTransfer(name, "AABB", nullptr, meta);
        InlineVector(tree, "m_Center", "Vector3f", {"x", "y", "z"}, 0);
        InlineVector(tree, "m_Extent", "Vector3f", {"x", "y", "z"}, 0);
        tree.EndTransfer();
        return;
    case ScriptFieldKind::Color:
        tree.BeginTransfer(name, "ColorRGBA", nullptr, meta);
        tree.GetActiveNode().metaFlags |= kTransferAsInlineVector;
        Floats(tree, {"r", "g", "b", "a"}, kMemberMeta);
        tree.EndTransfer();
        return;
    // Uses the same type name as Color but a different layout: one packed four-byte value instead
    // of four floats. The version set here marks the difference.
    case ScriptFieldKind::Color32:
        tree.BeginTransfer(name, "ColorRGBA", nullptr, meta);
        tree.SetVersion(kComponentVersion);
        Leaf(tree, "rgba", "unsigned int", 4, kMemberMeta);
        tree.EndTransfer();
        return;
    case ScriptFieldKind::LayerMask:
        tree.BeginTransfer(name, "BitField", nullptr, meta);
        tree.SetVersion(kComponentVersion);
        Leaf(tree, "m_Bits", "unsigned int", 4, kBitFieldMeta);
        tree.EndTransfer();
        return;
    case ScriptFieldKind::ObjectReference:
    {
        // The type name depends on the referenced class. The local string keeps the characters
        // alive while the node is open.
        const std::string type = MakePPtrTypeName(command.klass);
        tree.BeginTransfer(name, type.c_str(), nullptr, meta);
        Leaf(tree, "m_FileID", "int", 4, kMemberMeta);
        Leaf(tree, "m_PathID", "int", 4, kMemberMeta);
        tree.EndTransfer();
        return;
    }
    case ScriptFieldKind::AnimationCurve:
    case ScriptFieldKind::Gradient:
    case ScriptFieldKind::RectOffset:
    case ScriptFieldKind::GUIStyle: AddCompositeTypeTreeNode(tree, command.kind, name, meta); return;
    // Kinds without a layout here add no node; nested classes are described by TreeNested instead.
    default: return;
    }
}

void TreeSingle(const TransferCommand& command, ScriptTransferContext& context)
{
    // The address is computed only with an instance, since there is no base to count from
    // otherwise, as with the members of a nested array's element class.
    char* data = context.instance != nullptr ? ScriptFieldAddress(command, context) : nullptr;
    AddKindNode(Tree(context), command, command.fieldName, int(command.metaFlags), true, data);
}

void TreeNested(const TransferCommand& command, ScriptTransferContext& context)
{
    TypeTreeTransfer& tree = Tree(context);
    ScriptTransferContext child = GetNestedInstance(command, context);
    tree.BeginTransfer(command.fieldName, command.typeName, nullptr, int(command.metaFlags));
    // Runs between Begin and End so that the members become children of this node.
    ExecuteChildCommands(context, command.childCount, child);
    tree.EndTransfer();
}

// Passes an empty handle, which the element handlers below ignore. The managed array is never
// fetched, so null, empty and filled arrays give the same tree.
void TreeArray(const TransferCommand& command, ScriptTransferContext& context)
{
    ArrayHandle none;
    command.elementHandler(command, context, none);
}

void TreeElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle&)
{
    TypeTreeTransfer& tree = Tree(context);
    SInt32 size = 0;
    tree.BeginTransfer(command.fieldName, "vector", nullptr, int(command.metaFlags));
    tree.BeginArrayTransfer("Array", "Array", size, 0);
    // The element node has no meta flags and no address; the command's flags sit on the outer
    // node.
    AddKindNode(tree, command, "data", 0, false);
    tree.EndArrayTransfer();
    // A byte array is described as packed bytes with one alignment after the last, not one after
    // each. Strings align inside their own element node and need nothing here.
    if (command.kind == ScriptFieldKind::Bool || command.kind == ScriptFieldKind::Byte)
        tree.Align();
    tree.EndTransfer();
}

void TreeNestedElements(const TransferCommand& command, ScriptTransferContext& context, ArrayHandle&)
{
    TypeTreeTransfer& tree = Tree(context);
    SInt32 size = 0;
    // The outer node is named after the element type, where arrays of other kinds use "vector".
    tree.BeginTransfer(command.fieldName, command.elementTypeName, nullptr, int(command.metaFlags));
    tree.BeginArrayTransfer("Array", "Array", size, 0);
    tree.BeginTransfer("data", "Generic Mono", nullptr, 0);
    // The element class's members appear once, described without an instance.
    ExecuteChildCommands(context, command.childCount, ScriptTransferContext{});
    tree.EndTransfer();
    tree.EndArrayTransfer();
    tree.EndTransfer();
}

// Describing a class runs no script callbacks, so callback commands are accepted and do nothing.
void TreeCallback(const TransferCommand&, ScriptTransferContext&) {}

ScriptFieldHandlers MakeTypeTreeHandlers()
{
    ScriptFieldHandlers handlers;
    handlers.key = kTypeTreeKey;
    // Plain kinds are registered by rule, so a kind added to IsPlainDataKind is picked up here and
    // also needs a case in AddKindNode to get a node. The remaining kinds are listed by hand
    // below.
    for (int kind = 0; kind < kScriptFieldKindCount; ++kind)
    {
        if (IsPlainDataKind(ScriptFieldKind(kind)))
        {
            handlers.single[kind] = TreeSingle;
            handlers.element[kind] = TreeElements;
        }
    }
    for (ScriptFieldKind kind : {ScriptFieldKind::String, ScriptFieldKind::ObjectReference, ScriptFieldKind::AnimationCurve,
                                  ScriptFieldKind::Gradient, ScriptFieldKind::RectOffset, ScriptFieldKind::GUIStyle})
    {
        handlers.single[int(kind)] = TreeSingle;
        handlers.element[int(kind)] = TreeElements;
    }
    handlers.single[int(ScriptFieldKind::NestedClass)] = TreeNested;
    handlers.array = TreeArray;
    handlers.nestedArrayElement = TreeNestedElements;
    handlers.callback = TreeCallback;
    return handlers;
}
} // namespace

// Built once on the first call, then shared by reference.
const ScriptFieldHandlers& GetTypeTreeHandlers()
{
    static const ScriptFieldHandlers handlers = MakeTypeTreeHandlers();
    return handlers;
}
