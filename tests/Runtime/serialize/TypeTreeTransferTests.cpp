/*
 * Checks the type trees that TypeTreeTransfer builds by running a value's own Transfer method and
 * recording a node for each field. Trees come from GenerateTypeTree for a full object, from TreeOf
 * for small structs, or from Begin and End calls made by hand. Two tests compare a text dump of
 * the whole tree, so a change to a name, type, size, index or flag shows up there. The others look
 * nodes up by dotted path. The last two cover copying and comparing trees.
 */
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/SerializationTestObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
// One line per node: indentation, name, type, byte size, index and meta flags.
void Dump(const TypeTree& node, int depth, std::string& out)
{
    char line[256];
    // Bounded by the buffer: a line of more than 255 characters would be cut, its line break
    // included.
    std::snprintf(line, sizeof(line), "%*s%s:%s size=%d index=%d flags=0x%x%s\n", depth * 2, "", node.name.c_str(),
                  node.type.c_str(), node.byteSize, node.index, unsigned(node.metaFlags),
                  node.isArray != 0 ? " array" : "");
    out += line;
    // A node is printed before its children, so the lines follow the order in which indexes are
    // handed out.
    for (const TypeTree& child : node.children)
        Dump(child, depth + 1, out);
}

std::string Dump(const TypeTree& tree)
{
    std::string out;
    Dump(tree, 0, out);
    return out;
}

struct FixedLayout
{
    UInt8 a = 0;
    UInt16 b = 0;
    float c = 0;
    TestPoint point;

    static const char* GetTypeString() { return "FixedLayout"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(a, "a");
        transfer.Transfer(b, "b");
        transfer.Transfer(c, "c");
        transfer.Transfer(point, "point");
    }
};

struct Nested
{
    UInt8 flag = 0;
    SInt32 value = 0;

    static const char* GetTypeString() { return "Nested"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(flag, "flag");
        // Acts on the field transferred just before it, so it has to come right after flag.
        transfer.Align();
    }
};

struct Outer
{
    Nested inner;
    SInt32 sibling = 0;

    static const char* GetTypeString() { return "Outer"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(inner, "inner");
        transfer.Transfer(sibling, "sibling");
    }
};

// Describes value as a root field named "Base". The nodes keep pointers into value, so it must
// outlive any use of their dataPointer.
template <class T> TypeTree TreeOf(T& value, int flags = 0)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, flags, &value, int(sizeof(T)));
    transfer.Transfer(value, "Base");
    return tree;
}
} // namespace

class TypeTreeTransferTests : public ObjectModelFixture
{
};

TEST_F(TypeTreeTransferTests, GenerateTypeTree_DescribesEveryFieldInTransferOrder)
{
    SerializationTestObject* object = NewObject<SerializationTestObject>();
    TypeTree tree;
    GenerateTypeTree(*object, tree, 0);
    // Size -1 marks a node of variable length and spreads to every node above it, up to the root.
    // Flags travel both ways. The 0x4000 on an Array node returns as 0x8000 on its ancestors, as
    // in m_Strings, while the 0x40 of m_Strong is handed down and gives its children 0x41. Indexes
    // count depth first from 0, so a new field shifts every index after it.
    const char* expected = R"(Base:SerializationTestObject size=-1 index=0 flags=0x8000
  m_Name:string size=-1 index=1 flags=0x8001
    Array:Array size=-1 index=2 flags=0x4001 array
      size:int size=4 index=3 flags=0x1
      data:char size=1 index=4 flags=0x1
  m_Bool:bool size=1 index=5 flags=0x0
  m_Byte:UInt8 size=1 index=6 flags=0x4000
  m_SByte:SInt8 size=1 index=7 flags=0x0
  m_Char:char size=1 index=8 flags=0x0
  m_Short:SInt16 size=2 index=9 flags=0x10
  m_UShort:UInt16 size=2 index=10 flags=0x0
  m_Int:int size=4 index=11 flags=0x0
  m_UInt:unsigned int size=4 index=12 flags=0x0
  m_Long:SInt64 size=8 index=13 flags=0x0
  m_ULong:UInt64 size=8 index=14 flags=0x0
  m_Float:float size=4 index=15 flags=0x0
  m_Double:double size=8 index=16 flags=0x0
  m_DebugOnly:int size=4 index=17 flags=0x1000
  m_Text:string size=-1 index=18 flags=0x8000
    Array:Array size=-1 index=19 flags=0x4000 array
      size:int size=4 index=20 flags=0x0
      data:char size=1 index=21 flags=0x0
  m_Numbers:vector size=-1 index=22 flags=0x0
    Array:Array size=-1 index=23 flags=0x0 array
      size:int size=4 index=24 flags=0x0
      data:int size=4 index=25 flags=0x0
  m_Bytes:vector size=-1 index=26 flags=0x8000
    Array:Array size=-1 index=27 flags=0x4000 array
      size:int size=4 index=28 flags=0x0
      data:UInt8 size=1 index=29 flags=0x0
  m_Strings:vector size=-1 index=30 flags=0x8000
    Array:Array size=-1 index=31 flags=0x8000 array
      size:int size=4 index=32 flags=0x0
      data:string size=-1 index=33 flags=0x8000
        Array:Array size=-1 index=34 flags=0x4000 array
          size:int size=4 index=35 flags=0x0
          data:char size=1 index=36 flags=0x0
  m_Table:map size=-1 index=37 flags=0x8000
    Array:Array size=-1 index=38 flags=0x8000 array
      size:int size=4 index=39 flags=0x0
      data:pair size=-1 index=40 flags=0x8000
        first:string size=-1 index=41 flags=0x8000
          Array:Array size=-1 index=42 flags=0x4000 array
            size:int size=4 index=43 flags=0x0
            data:char size=1 index=44 flags=0x0
        second:int size=4 index=45 flags=0x0
  m_Set:set size=-1 index=46 flags=0x0
    Array:Array size=-1 index=47 flags=0x0 array
      size:int size=4 index=48 flags=0x0
      data:int size=4 index=49 flags=0x0
  m_Point:TestPoint size=8 index=50 flags=0x0
    x:int size=4 index=51 flags=0x0
    y:int size=4 index=52 flags=0x0
  m_Points:vector size=-1 index=53 flags=0x0
    Array:Array size=-1 index=54 flags=0x0 array
      size:int size=4 index=55 flags=0x0
      data:TestPoint size=8 index=56 flags=0x0
        x:int size=4 index=57 flags=0x0
        y:int size=4 index=58 flags=0x0
  m_Strong:PPtr<Object> size=8 index=59 flags=0x40
    m_FileID:int size=4 index=60 flags=0x41
    m_PathID:int size=4 index=61 flags=0x41
  m_Weak:PPtr<Object> size=8 index=62 flags=0x0
    m_FileID:int size=4 index=63 flags=0x1
    m_PathID:int size=4 index=64 flags=0x1
  m_StrongList:vector size=-1 index=65 flags=0x40
    Array:Array size=-1 index=66 flags=0x40 array
      size:int size=4 index=67 flags=0x40
      data:PPtr<Object> size=8 index=68 flags=0x40
        m_FileID:int size=4 index=69 flags=0x41
        m_PathID:int size=4 index=70 flags=0x41
)";
    EXPECT_EQ(Dump(tree), expected);
    EXPECT_EQ(tree.version, SerializationTestObject::kVersion);
    EXPECT_EQ(tree.parent, nullptr);
    // Children point at the caller's tree itself, not at a temporary used while building.
    EXPECT_EQ(tree.children.front().parent, &tree);
    EXPECT_EQ(tree.dataPointer, object);
    // A field whose type sets no version of its own has version 1.
    EXPECT_EQ(tree.children.front().version, 1);
}

TEST_F(TypeTreeTransferTests, ByteOffsets_LocateFieldsInsideTheObject)
{
    SerializationTestObject* object = NewObject<SerializationTestObject>();
    TypeTree tree;
    GenerateTypeTree(*object, tree, 0);
    const char* base = reinterpret_cast<const char*>(object);
    const TypeTree* integer = tree.FindChildByPath("m_Int");
    ASSERT_NE(integer, nullptr);
    EXPECT_EQ(integer->byteOffset, int(reinterpret_cast<const char*>(&object->m_Int) - base));
    EXPECT_EQ(integer->dataPointer, &object->m_Int);
    const TypeTree* y = tree.FindChildByPath("m_Point.y");
    ASSERT_NE(y, nullptr);
    // Offsets count from the start of the whole object even for nested fields: y is measured from
    // the object, not from m_Point.
    EXPECT_EQ(y->byteOffset, int(reinterpret_cast<const char*>(&object->m_Point.y) - base));
    // Nodes without data of their own in the object.
    EXPECT_EQ(tree.FindChildByPath("m_Numbers.Array")->byteOffset, -1);
    EXPECT_EQ(tree.FindChildByPath("m_Numbers.Array")->dataPointer, nullptr);
    EXPECT_EQ(tree.byteOffset, 0);
}

TEST_F(TypeTreeTransferTests, DebugProperties_TakeNoIndexWhenAsked)
{
    SerializationTestObject* object = NewObject<SerializationTestObject>();
    TypeTree tree;
    GenerateTypeTree(*object, tree, kIgnoreDebugPropertiesForIndex);
    // The field keeps its node in the tree; only its index is withheld and the counter stands
    // still. Without the flag it has 17 and m_Text has 18.
    EXPECT_EQ(tree.FindChildByPath("m_DebugOnly")->index, -1);
    // The next field takes the index the skipped one would have had.
    EXPECT_EQ(tree.FindChildByPath("m_Text")->index, 17);
    EXPECT_EQ(tree.FindChildByPath("m_Double")->index, 16);
}

TEST_F(TypeTreeTransferTests, FindChildByPath_MatchesWholeNamesOnly)
{
    SerializationTestObject* object = NewObject<SerializationTestObject>();
    TypeTree tree;
    GenerateTypeTree(*object, tree, 0);
    const TypeTree* x = tree.FindChildByPath("m_Point.x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->name, "x");
    EXPECT_EQ(x->parent->name, "m_Point");
    // Each part of the path must equal a node name in full: "xx" runs past x, "m_Poin" is only a
    // prefix, and a trailing dot asks for one more child that does not exist.
    EXPECT_EQ(tree.FindChildByPath("m_Point.xx"), nullptr);
    EXPECT_EQ(tree.FindChildByPath("m_Poin.x"), nullptr);
    EXPECT_EQ(tree.FindChildByPath("m_Nothing.x"), nullptr);
    EXPECT_EQ(tree.FindChildByPath("m_Point."), nullptr);
    // Containers are searched through their inner nodes: the map's Array, its pair named data,
    // then the key.
    EXPECT_EQ(tree.FindChildByPath("m_Table.Array.data.first")->type, "string");
}

TEST_F(TypeTreeTransferTests, FixedSizeFieldsOnly_RootSizeIsTheSumWithoutPadding)
{
    FixedLayout layout;
    const TypeTree tree = TreeOf(layout);
    // Makes 15. In memory a padding byte follows a so that b is aligned, but the tree counts
    // serialized bytes and not sizeof.
    EXPECT_EQ(tree.byteSize, 1 + 2 + 4 + 8);
    EXPECT_EQ(tree.FindChildByPath("point")->byteSize, 8);
}

TEST_F(TypeTreeTransferTests, AlignAfterANestedByte_MarksFieldAndAncestorsButNoLaterSibling)
{
    Outer outer;
    const TypeTree tree = TreeOf(outer);
    const TypeTree* inner = tree.FindChildByPath("inner");
    const TypeTree* flag = tree.FindChildByPath("inner.flag");
    const TypeTree* sibling = tree.FindChildByPath("sibling");
    EXPECT_EQ(flag->metaFlags & kAlignBytesFlag, kAlignBytesFlag);
    EXPECT_EQ(inner->metaFlags & kAnyChildUsesAlignBytesFlag, kAnyChildUsesAlignBytesFlag);
    // The two bits stay apart: inner contains an aligned field but is not aligned itself.
    EXPECT_EQ(inner->metaFlags & kAlignBytesFlag, 0);
    EXPECT_EQ(tree.metaFlags & kAnyChildUsesAlignBytesFlag, kAnyChildUsesAlignBytesFlag);
    // sibling is transferred after the alignment, so a mark left behind by the nested struct would
    // show here.
    EXPECT_EQ(sibling->metaFlags, 0);
}

TEST_F(TypeTreeTransferTests, TypelessData_IsAByteArrayFollowedByAlignment)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    // A tree describes layout, so null data and size 0 are enough and no texture has to exist.
    transfer.BeginTransfer("Base", "Texture2D", nullptr, 0);
    // The length of 100 does not enter the tree. The node gets size -1, like other arrays, with
    // elements of size 1.
    transfer.TransferTypelessData(100, "image data", kHideInEditorMask);
    transfer.EndTypelessData();
    // Closes the root, which stayed open while the data node was begun and ended inside it. Begin
    // and End calls must nest.
    transfer.EndTransfer();
    const char* expected = R"(Base:Texture2D size=-1 index=0 flags=0x8000
  image data:TypelessData size=-1 index=1 flags=0x4001 array
    size:int size=4 index=2 flags=0x1
    data:UInt8 size=1 index=3 flags=0x1
)";
    EXPECT_EQ(Dump(tree), expected);
}

TEST_F(TypeTreeTransferTests, CallersMaySetTheActiveNodeAndVersion)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.BeginTransfer("Base", "Thing", nullptr, 0);
    // Applies to the node that is open now, the root, so it has to come before m_Offset is begun.
    transfer.SetVersion(3);
    float value = 0;
    transfer.BeginTransfer("m_Offset", "Vector2f", &value, 0);
    // Set before x is transferred, because a child takes its parent's flags when its node is made.
    transfer.GetActiveNode().metaFlags |= kTransferAsInlineVector;
    transfer.Transfer(value, "x");
    transfer.EndTransfer();
    transfer.EndTransfer();
    EXPECT_EQ(tree.version, 3);
    EXPECT_EQ(tree.FindChildByPath("m_Offset")->metaFlags, kTransferAsInlineVector);
    // Meta flags pass down to children.
    EXPECT_EQ(tree.FindChildByPath("m_Offset.x")->metaFlags, kTransferAsInlineVector);
    // The 4 bytes of x add up through m_Offset to the root, although neither was given a size.
    EXPECT_EQ(tree.byteSize, 4);
}

TEST_F(TypeTreeTransferTests, CopiesAreDeepWithParentLinksToTheCopy)
{
    SerializationTestObject* object = NewObject<SerializationTestObject>();
    TypeTree tree;
    GenerateTypeTree(*object, tree, 0);
    TypeTree copy(tree);
    EXPECT_TRUE(CompareTypeTrees(tree, copy));
    // A plain member-by-member copy would leave the parent pointers aimed at the nodes of the
    // first tree. They must lead to the copy's own nodes.
    EXPECT_EQ(copy.FindChildByPath("m_Point.x")->parent, copy.FindChildByPath("m_Point"));
    EXPECT_EQ(copy.FindChildByPath("m_Point")->parent, &copy);
    EXPECT_NE(copy.FindChildByPath("m_Point"), tree.FindChildByPath("m_Point"));
    TypeTree assigned;
    // Assigning an inner node makes it a root of its own: from data the parents lead to Array and
    // then to assigned, not back into tree.
    assigned = *tree.FindChildByPath("m_Table");
    EXPECT_EQ(assigned.FindChildByPath("Array.data")->parent->parent, &assigned);
}

TEST_F(TypeTreeTransferTests, CompareTypeTrees_LooksAtSizeNameTypeVersionAlignmentAndChildren)
{
    Outer outer;
    const TypeTree original = TreeOf(outer);
    struct Change
    {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture and get the tree as
        // their argument.
        void (*apply)(TypeTree&);
        bool equal;
    };
    // Each row changes one property. Those marked true are ignored by the comparison: index,
    // offset, array mark and flag bits other than alignment. Those marked false must make the
    // trees unequal, even when the change sits in a nested node.
    const Change changes[] = {
        {"index", [](TypeTree& t) { t.FindChildByPath("sibling")->index = 99; }, true},
        {"byte offset", [](TypeTree& t) { t.FindChildByPath("sibling")->byteOffset = 3; }, true},
        {"other flag bits", [](TypeTree& t) { t.FindChildByPath("sibling")->metaFlags |= 0x41; }, true},
        {"array mark", [](TypeTree& t) { t.FindChildByPath("sibling")->isArray = 1; }, true},
        {"align bit", [](TypeTree& t) { t.FindChildByPath("sibling")->metaFlags |= kAlignBytesFlag; }, false},
        {"byte size", [](TypeTree& t) { t.FindChildByPath("sibling")->byteSize = 8; }, false},
        {"name", [](TypeTree& t) { t.FindChildByPath("sibling")->name = "other"; }, false},
        {"type", [](TypeTree& t) { t.FindChildByPath("sibling")->type = "float"; }, false},
        {"version", [](TypeTree& t) { t.FindChildByPath("inner")->version = 2; }, false},
        {"extra child", [](TypeTree& t) { t.FindChildByPath("sibling")->children.emplace_back(); }, false},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        // Every row starts from a fresh deep copy, so changes do not pile up and original stays
        // untouched.
        TypeTree changed(original);
        change.apply(changed);
        EXPECT_EQ(CompareTypeTrees(original, changed), change.equal);
    }
}
