/*
 * Checks the type trees generated for script fields: node names, type names, sizes and flags. Most
 * tests construct a fixture class, let TreeOf run the field traversal with a TypeTreeTransfer, and
 * then look nodes up by dotted path. The first test generates the tree of a whole behaviour
 * instead, to see where the script's fields land among the behaviour's own nodes. The traversal
 * works on a live instance and can change it, which the nested class test relies on.
 */
#include "ScriptFieldTestFixture.h"

#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"

#include <mono/metadata/object.h>

#include <string>
#include <vector>

namespace
{
class ScriptFieldTypeTreeTests : public ScriptFieldTestFixture
{
protected:
    // Only the script's fields hang under the root opened here, without the nodes a behaviour adds
    // itself. Paths are therefore plain field names such as "box.m_Center".
    TypeTree TreeOf(MonoObject* instance)
    {
        TypeTree tree;
        TypeTreeTransfer transfer(tree, 0, nullptr, 0);
        transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
        TransferScriptInstance(transfer, instance, mono_object_get_class(instance), nullptr);
        transfer.EndTransfer();
        return tree;
    }
};

// Joins name and type, so one comparison covers the order, names and types of the direct children.
// Deeper nodes are not included.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.children)
        names.push_back(child.name + ":" + child.type);
    return names;
}

TEST_F(ScriptFieldTypeTreeTests, IntBoolString_FollowTheBehavioursOwnNodes)
{
    GameObject* gameObject = NewGameObject("holder");
    MonoBehaviour* behaviour = AddScript(*gameObject, *NewScript("IntBoolString"));
    TypeTree tree;
    GenerateTypeTree(*behaviour, tree, 0);
    const std::vector<std::string> names = ChildNames(tree);
    ASSERT_GE(names.size(), 3u);
    // Only the last three nodes are compared, so the test does not depend on how many nodes the
    // behaviour puts in front of them.
    const std::vector<std::string> last(names.end() - 3, names.end());
    EXPECT_EQ(last, (std::vector<std::string>{"number:int", "flag:UInt8", "text:string"}));
    const TypeTree* number = tree.FindChildByPath("number");
    const TypeTree* flag = tree.FindChildByPath("flag");
    const TypeTree* text = tree.FindChildByPath("text");
    ASSERT_TRUE(number && flag && text);
    EXPECT_EQ(number->byteSize, 4);
    // The mask keeps two bits, and the int must have just the 0x800 one. The bool below must have
    // both, together with the alignment flag, since its single byte is followed by padding.
    EXPECT_EQ(number->metaFlags & 0x900, 0x800);
    EXPECT_EQ(flag->byteSize, 1);
    EXPECT_EQ(flag->metaFlags & (0x900 | kAlignBytesFlag), 0x900 | kAlignBytesFlag);
    const TypeTree* data = tree.FindChildByPath("text.Array.data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->type, "char");
    EXPECT_NE(tree.FindChildByPath("text.Array.size"), nullptr);
    // Alignment belongs to the array node, so padding follows the last character: a text of three
    // characters takes 4 + 3 + 1 bytes.
    EXPECT_NE(tree.FindChildByPath("text.Array")->metaFlags & kAlignBytesFlag, 0);
}

TEST_F(ScriptFieldTypeTreeTests, ValueKinds_CarryTheirTypeNamesAndFlags)
{
    const TypeTree tree = TreeOf(NewInstance("ValueKinds"));
    struct Case
    {
        const char* path;
        const char* type;
        bool inlineVector;
    };
    // Both colours share the type name ColorRGBA and differ in the inline flag. The flag is also
    // not inherited in either direction: "box" lacks it while its centre has it, and "points"
    // lacks it while its elements have it.
    const Case cases[] = {
        {"v2", "Vector2f", true},       {"v3", "Vector3f", true},       {"v4", "Vector4f", true},
        {"rotation", "Quaternionf", true}, {"tint", "ColorRGBA", true}, {"tint32", "ColorRGBA", false},
        {"box", "AABB", false},          {"box.m_Center", "Vector3f", true}, {"small", "UInt8", false},
        {"points", "vector", false},     {"points.Array.data", "Vector3f", true},
        {"names.Array.data", "string", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const TypeTree* node = tree.FindChildByPath(c.path);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->type, c.type);
        EXPECT_EQ((node->metaFlags & kTransferAsInlineVector) != 0, c.inlineVector);
    }
    // The version and the single packed child tell this colour from the four-float one, as the
    // type name cannot.
    EXPECT_EQ(tree.FindChildByPath("tint32")->version, 2);
    EXPECT_EQ(tree.FindChildByPath("tint32.rgba")->type, "unsigned int");
    EXPECT_EQ(tree.FindChildByPath("v3")->children.size(), 3u);
}

TEST_F(ScriptFieldTypeTreeTests, Matrix_HasSixteenFloatsInRowOrder)
{
    const TypeTree tree = TreeOf(NewInstance("MatrixHolder"));
    const TypeTree* matrix = tree.FindChildByPath("matrix");
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->type, "Matrix4x4f");
    std::vector<std::string> names = ChildNames(*matrix);
    ASSERT_EQ(names.size(), 16u);
    // The name is e, row, column, and the index is row * 4 + column: e01 is at 1, e10 at 4 and e33
    // at 15. Column order would put e10 at 1.
    EXPECT_EQ(names[1], "e01:float");
    EXPECT_EQ(names[4], "e10:float");
    EXPECT_EQ(names[15], "e33:float");
}

TEST_F(ScriptFieldTypeTreeTests, References_AreNamedAfterTheFieldClass)
{
    const TypeTree tree = TreeOf(NewInstance("ReferenceHolder"));
    const TypeTree* target = tree.FindChildByPath("target");
    ASSERT_NE(target, nullptr);
    // The dollar sign marks a script class. References to engine types, such as PPtr<Font> in a
    // style, are written without it.
    EXPECT_EQ(target->type, "PPtr<$FieldTarget>");
    EXPECT_EQ(ChildNames(*target), (std::vector<std::string>{"m_FileID:int", "m_PathID:int"}));
    EXPECT_EQ(tree.FindChildByPath("targets.Array.data")->type, "PPtr<$FieldTarget>");
}

TEST_F(ScriptFieldTypeTreeTests, NestedClasses_SingleInline_ArrayAsGenericMono_EmptyStillANode)
{
    // Kept in a variable because the instance is examined again after the tree has been made.
    MonoObject* holder = NewInstance("ItemHolder");
    const TypeTree tree = TreeOf(holder);
    const TypeTree* items = tree.FindChildByPath("items");
    ASSERT_NE(items, nullptr);
    // The array's node carries the element class name, not "vector" as arrays of simple values do.
    // The class name is then missing from the element node, which is called "Generic Mono".
    EXPECT_EQ(items->type, "Item");
    const TypeTree* data = tree.FindChildByPath("items.Array.data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->type, "Generic Mono");
    EXPECT_EQ(ChildNames(*data), (std::vector<std::string>{"count:int", "label:string"}));
    const TypeTree* single = tree.FindChildByPath("single");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->type, "Item");
    EXPECT_EQ(ChildNames(*single), (std::vector<std::string>{"count:int", "label:string"}));
    const TypeTree* empty = tree.FindChildByPath("empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->type, "EmptyNested");
    // A class without stored fields still gets its node, so the field stays visible in the tree.
    EXPECT_TRUE(empty->children.empty());
    // A null nested field visited with an instance gets a constructed object.
    MonoObject* single_ = GetObject(holder, "single");
    ASSERT_NE(single_, nullptr);
    // A merely zeroed object would have 0 here, so 7 shows that initial values were set.
    EXPECT_EQ(Get<int32_t>(single_, "count"), 7);
}

TEST_F(ScriptFieldTypeTreeTests, BoolArray_IsAVectorAlignedAfterTheArray)
{
    const TypeTree tree = TreeOf(NewInstance("BoolArrayHolder"));
    const TypeTree* flags = tree.FindChildByPath("flags");
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->type, "vector");
    EXPECT_EQ(flags->metaFlags & 0x900, 0x900);
    const TypeTree* array = tree.FindChildByPath("flags.Array");
    ASSERT_NE(array, nullptr);
    // The array is aligned as a whole and its elements are not. Three bools take 4 + 3 + 1 = 8
    // bytes, where aligning each one would take 4 + 3 * 4 = 16.
    EXPECT_NE(array->metaFlags & kAlignBytesFlag, 0);
    const TypeTree* data = tree.FindChildByPath("flags.Array.data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->type, "UInt8");
    EXPECT_EQ(data->metaFlags & kAlignBytesFlag, 0);
}

TEST_F(ScriptFieldTypeTreeTests, StructField_IsANodeOfTheStructsName)
{
    const TypeTree tree = TreeOf(NewInstance("PairHolder"));
    const TypeTree* one = tree.FindChildByPath("one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->type, "Pair");
    EXPECT_EQ(ChildNames(*one), (std::vector<std::string>{"a:int", "b:float"}));
    // Structs follow the same naming as classes: their own name for a single field, "Generic Mono"
    // for array elements.
    EXPECT_EQ(tree.FindChildByPath("pairs.Array.data")->type, "Generic Mono");
}

TEST_F(ScriptFieldTypeTreeTests, MutuallyNestedClasses_StopAtDepthEight_KeepingTheirValues)
{
    const TypeTree tree = TreeOf(NewInstance("DepthHolder"));
    const TypeTree* node = tree.FindChildByPath("root");
    ASSERT_NE(node, nullptr);
    // Step s reaches an object whose fields lie at depth s + 1. Step 0 is the Ping in root and the
    // two classes alternate, so odd steps land on a Pong and step 7 ends on the one at depth 8.
    int steps = 0;
    // The loop ends only because the tree is finite. The classes contain each other, so without a
    // depth limit the traversal would have no last level.
    while (const TypeTree* next = node->FindChildByPath("next"))
    {
        node = next;
        ++steps;
    }
    // root's class fields are at depth 1; "next" fields exist down to depth 7.
    EXPECT_EQ(steps, 7);
    // The last Pong's fields lie at depth 8: its class-typed "next" is dropped, its int kept.
    EXPECT_EQ(node->type, "Pong");
    EXPECT_EQ(ChildNames(*node), (std::vector<std::string>{"b:int"}));
    // The Ping above it, at depth 7, still has its array.
    ASSERT_NE(node->parent, nullptr);
    // The limit cuts by depth and not by kind of class: an array of nested objects is still
    // described one level above the cut.
    EXPECT_NE(node->parent->FindChildByPath("list"), nullptr);
}
} // namespace
