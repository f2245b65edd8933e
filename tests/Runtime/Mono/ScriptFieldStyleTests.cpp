/*
 * Checks how a GUI style held in a script field is stored, described and remapped. StoredStyle
 * builds the reference byte stream by hand, and the tests push it through the fixture's Read and
 * Write or compare it with what a null style writes. The type tree test walks the same layout by
 * node names and flags, so a change to the stored order has to be made in both places. The remap
 * tests run the same field traversal with a functor that logs each reference, which shows both the
 * order of visits and whether replacements reach the style.
 */
#include "ScriptFieldTestFixture.h"

#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/serialize/GenerateIDFunctor.h"
#include "Runtime/serialize/ReferenceRemapTransfer.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"

#include <mono/metadata/object.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// GUI styles in script fields: their stored layout, type tree and the nine
// references a remap pass visits.
class ScriptFieldStyleTests : public ScriptFieldTestFixture
{
protected:
    // A managed style is a wrapper around a native GUIStyle, and this returns the native side. The
    // pointer is borrowed from the wrapper, so tests must not delete it. The null check does not
    // end the test, which is why callers that expect a style assert on the result too.
    GUIStyle* Style(MonoObject* object)
    {
        EXPECT_NE(object, nullptr);
        return static_cast<GUIStyle*>(GetScriptingNativePointer(object));
    }
    // mono_array_get does not check bounds, so the index must be below the array's length.
    // Elements of a newly made array come back as null.
    MonoObject* Element(MonoObject* array, int index)
    {
        return mono_array_get(reinterpret_cast<MonoArray*>(array), MonoObject*, index);
    }
};

// A stored style named "btn" whose state i has background 100 + i and a text
// colour of (i, 0.5, 0.25, 1), offsets k*4+1 .. k*4+4, font 200, font size 12,
// style 1, alignment 4, word wrap on, rich text off, clipping 1, image
// position 2, content offset (3, -3), fixed 16 x 24, stretch width only.
// References are written as (instance ID, 0): the stream is not a file.
std::vector<uint8_t> StoredStyle()
{
    // The name is a 4-byte length, its characters and zeros up to the next multiple of four: 4 + 3
    // + 1 = 8 bytes here.
    std::vector<uint8_t> bytes = Bytes({3, 0, 0, 0, 'b', 't', 'n', 0});
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
    {
        AppendInt(bytes, 100 + i);
        // Second half of the reference pair. Each state therefore takes 8 bytes of reference and
        // 16 of colour, 24 in all.
        AppendInt(bytes, 0);
        for (float channel : {float(i), 0.5f, 0.25f, 1.0f})
            AppendFloat(bytes, channel);
    }
    // Sixteen different values make a swapped side or offset visible. The four offsets follow each
    // other as border 1-4, margin 5-8, padding 9-12 and overflow 13-16.
    for (int side = 1; side <= 16; ++side)
        AppendInt(bytes, side);
    AppendInt(bytes, 200);
    AppendInt(bytes, 0);
    for (int value : {12, 1, 4})
        AppendInt(bytes, value);
    // Word wrap and rich text take one byte each, and the two zeros after them are padding that
    // puts the next int on a 4-byte boundary.
    for (int byte : {1, 0, 0, 0})
        bytes.push_back(uint8_t(byte));
    AppendInt(bytes, 1);
    AppendInt(bytes, 2);
    for (float value : {3.0f, -3.0f, 16.0f, 24.0f})
        AppendFloat(bytes, value);
    // Again two one-byte flags, stretch width and stretch height, then two bytes of padding.
    for (int byte : {1, 0, 0, 0})
        bytes.push_back(uint8_t(byte));
    // The sum is 8 for the name, 192 for eight states, 64 for the offsets, 8 for the font, 12 + 4
    // + 8 for the ints and flags up to the image position, 16 for the floats and 4 for the last
    // flags: 316 bytes.
    return bytes;
}

TEST_F(ScriptFieldStyleTests, StoredStyle_ReadsEveryMember_AndWritesBackUnchanged)
{
    std::vector<uint8_t> bytes = StoredStyle();
    // The holder's stream is one style, an array count of 1, one more style and a closing int: 316
    // + 4 + 316 + 4 = 640 bytes.
    AppendInt(bytes, 1);
    const std::vector<uint8_t> one = StoredStyle();
    bytes.insert(bytes.end(), one.begin(), one.end());
    AppendInt(bytes, 0x5150);
    MonoObject* holder = NewInstance("StyleHolder");
    Read(holder, bytes);
    EXPECT_TRUE(m_Log.Entries().empty());
    const GUIStyle* style = Style(GetObject(holder, "style"));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->name, "btn");
    EXPECT_EQ(style->states[7].background, 107);
    EXPECT_EQ(style->states[3].textColor.r, 3.0f);
    // Offset k starts at k*4+1, so the left side of offset 2 is 2*4+1 = 9.
    EXPECT_EQ(style->offsets[2].left, 9);
    EXPECT_EQ(style->offsets[3].bottom, 16);
    EXPECT_EQ(style->font, 200);
    EXPECT_EQ(style->alignment, 4);
    EXPECT_TRUE(style->wordWrap);
    EXPECT_FALSE(style->richText);
    EXPECT_EQ(style->imagePosition, 2);
    EXPECT_EQ(style->contentOffset.y, -3.0f);
    EXPECT_EQ(style->fixedHeight, 24.0f);
    EXPECT_TRUE(style->stretchWidth);
    EXPECT_FALSE(style->stretchHeight);
    EXPECT_EQ(Style(Element(GetObject(holder, "styles"), 0))->name, "btn");
    // Everything was consumed in step: the int after the array is in place.
    EXPECT_EQ(Get<int32_t>(holder, "after"), 0x5150);
    // Comparing the whole stream also covers bytes that no member shows, such as the padding and
    // the second half of each reference.
    EXPECT_EQ(Write(holder), bytes);
}

TEST_F(ScriptFieldStyleTests, NullStyle_WritesTheDefaultStyle)
{
    MonoObject* holder = NewInstance("StyleHolder");
    const std::vector<uint8_t> written = Write(holder);
    // Empty name, then the first state: no background, text colour (0, 0, 0, 1).
    std::vector<uint8_t> start = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (float channel : {0.0f, 0.0f, 0.0f, 1.0f})
        AppendFloat(start, channel);
    ASSERT_GE(written.size(), start.size());
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.begin() + std::ptrdiff_t(start.size())), start);
    // The default style, an empty array and the int.
    EXPECT_EQ(written.size(), StoredStyle().size() - 4 + 4 + 4);
    // Writing must not fill in the null field. Only the bytes come from a default style, unlike
    // the remap pass below, which does store a new one.
    EXPECT_EQ(GetObject(holder, "style"), nullptr);
}

TEST_F(ScriptFieldStyleTests, TypeTree_FollowsTheStyleLayout)
{
    MonoObject* holder = NewInstance("StyleHolder");
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    // The fields need an open root node to hang under, so the instance is visited between
    // BeginTransfer and EndTransfer. Paths looked up later start below that root.
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
    TransferScriptInstance(transfer, holder, mono_object_get_class(holder), nullptr);
    transfer.EndTransfer();
    const TypeTree* style = tree.FindChildByPath("style");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->type, "GUIStyle");
    std::vector<std::string> names;
    for (const TypeTree& child : style->children)
        names.push_back(child.name);
    const std::vector<std::string> expected = {
        "m_Name",         "m_Normal",      "m_Hover",        "m_Active",        "m_Focused",     "m_OnNormal",
        "m_OnHover",      "m_OnActive",    "m_OnFocused",    "m_Border",        "m_Margin",      "m_Padding",
        "m_Overflow",     "m_Font",        "m_FontSize",     "m_FontStyle",     "m_Alignment",   "m_WordWrap",
        "m_RichText",     "m_TextClipping", "m_ImagePosition", "m_ContentOffset", "m_FixedWidth", "m_FixedHeight",
        "m_StretchWidth", "m_StretchHeight"};
    // Comparing the full list pins the order as well as the names. It is the order in which
    // StoredStyle lays out its bytes.
    EXPECT_EQ(names, expected);
    EXPECT_EQ(tree.FindChildByPath("style.m_Hover.m_Background")->type, "PPtr<Texture2D>");
    EXPECT_EQ(tree.FindChildByPath("style.m_Hover.m_TextColor")->type, "ColorRGBA");
    EXPECT_EQ(tree.FindChildByPath("style.m_Font")->type, "PPtr<Font>");
    EXPECT_EQ(tree.FindChildByPath("style.m_Padding")->type, "RectOffset");
    EXPECT_EQ(tree.FindChildByPath("style.m_RichText")->type, "bool");
    // The alignment flag sits on the second bool of each pair, which is where the two padding
    // bytes in StoredStyle come from.
    EXPECT_NE(tree.FindChildByPath("style.m_RichText")->metaFlags & kAlignBytesFlag, 0);
    EXPECT_NE(tree.FindChildByPath("style.m_StretchHeight")->metaFlags & kAlignBytesFlag, 0);
    EXPECT_NE(tree.FindChildByPath("style.m_ContentOffset")->metaFlags & kTransferAsInlineVector, 0);
    EXPECT_EQ(tree.FindChildByPath("styles.Array.data")->type, "GUIStyle");
}

// Maps instance IDs by a table and records every call.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    // Logs the ID as it came in, before the lookup, so calls show what the style held and not what
    // it was mapped to. An ID without an entry maps to itself, which leaves that reference as it
    // was.
    SInt32 RemapID(SInt32 instanceID, int metaFlags) override
    {
        calls.emplace_back(instanceID, metaFlags);
        auto found = table.find(instanceID);
        return found != table.end() ? found->second : instanceID;
    }
    std::map<SInt32, SInt32> table;
    std::vector<std::pair<SInt32, int>> calls;
};

TEST_F(ScriptFieldStyleTests, Remap_VisitsBackgroundsThenFont_AndReplacesOnlyWhenWritingBack)
{
    MonoObject* holder = NewInstance("StyleHolder");
    // The stream is one style, an empty array and a zero int, so the nine references of the single
    // style are the only ones to visit.
    Read(holder, [] {
        std::vector<uint8_t> bytes = StoredStyle();
        AppendInt(bytes, 0);
        AppendInt(bytes, 0);
        return bytes;
    }());
    RecordingFunctor functor;
    functor.table[103] = 303;
    functor.table[200] = 400;
    // The reporting pass has to come first: it must leave 103 and 200 in place, and the second
    // pass expects to be handed those same IDs. The functor answers 303 and 400 both times, so
    // only the writeBack argument decides whether they are stored.
    for (bool writeBack : {false, true})
    {
        SCOPED_TRACE(writeBack ? "writing back" : "reporting");
        functor.calls.clear();
        ReferenceRemapTransfer transfer(0, writeBack);
        transfer.SetGenerateIDFunctor(&functor);
        TransferScriptInstance(transfer, holder, mono_object_get_class(holder), nullptr);
        ASSERT_EQ(functor.calls.size(), 9u);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(functor.calls[size_t(i)], std::make_pair(100 + i, 0x800));
        EXPECT_EQ(functor.calls[8], std::make_pair(200, 0x800));
        const GUIStyle* style = Style(GetObject(holder, "style"));
        EXPECT_EQ(style->states[3].background, writeBack ? 303 : 103);
        EXPECT_EQ(style->font, writeBack ? 400 : 200);
        EXPECT_EQ(style->name, "btn");
    }
}

TEST_F(ScriptFieldStyleTests, Remap_GivesANullStyleFieldANewStyle_AndNullElementsTheirOwn)
{
    MonoObject* holder = NewInstance("StyleHolder");
    // The array has two slots that both start as null, and the holder's own style field is left
    // unset.
    SetObject(holder, "styles", mono_array_new(mono_domain_get(), Manager().GetCommonClasses().guiStyle, 2));
    RecordingFunctor functor;
    ReferenceRemapTransfer transfer(0, true);
    transfer.SetGenerateIDFunctor(&functor);
    TransferScriptInstance(transfer, holder, mono_object_get_class(holder), nullptr);
    // Nine references each for the field and the two elements, 27 calls, even though no style
    // existed before the pass.
    EXPECT_EQ(functor.calls.size(), 3u * 9u);
    ASSERT_NE(GetObject(holder, "style"), nullptr);
    EXPECT_EQ(Style(GetObject(holder, "style"))->font, 0);
    MonoObject* styles = GetObject(holder, "styles");
    ASSERT_NE(Element(styles, 0), nullptr);
    ASSERT_NE(Element(styles, 1), nullptr);
    // Each slot needs its own object. With one shared style, a change made through one element
    // would show up in the other.
    EXPECT_NE(Element(styles, 0), Element(styles, 1));
}
} // namespace
