/*
 * Checks the two global tables that map old type names and old field names to new ones. Type
 * conversions form a multimap from old name to new name, while field conversions are keyed by type
 * and new field name and hold a set of old names. The tests go through the free functions to
 * register, clear, create and destroy, then look straight into the maps. The last test writes and
 * reads an object to show that a plain read leaves the tables alone.
 */
#include "Runtime/serialize/NameConversionTables.h"

#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/SerializationTestObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Each test starts with empty tables; the built-in pairs are there only once the test registers
// them itself.
class NameConversionTablesTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateNameConversionTables(); }
    void TearDown() override { DestroyNameConversionTables(); }

    static NameConversionTables& Tables() { return *GetNameConversionTables(); }

    static std::vector<std::string> NewTypeNamesOf(const char* oldName)
    {
        // Equal keys of a multimap stay in insertion order, so the result lists the new names as
        // they were registered. Copying them into strings makes the comparisons go by text and not
        // by pointer.
        std::vector<std::string> names;
        const auto range = Tables().typeNameConversions.equal_range(oldName);
        for (auto it = range.first; it != range.second; ++it)
            names.emplace_back(it->second);
        return names;
    }
};

// The tables are created after the object model and destroyed before it, in reverse order.
class NameConversionsWhileReadingTest : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        ObjectModelFixture::SetUp();
        CreateNameConversionTables();
    }
    void TearDown() override
    {
        DestroyNameConversionTables();
        ObjectModelFixture::TearDown();
    }
};
} // namespace

TEST_F(NameConversionTablesTest, BuiltinTable_GenericMonoHasThreeConversionsInRegistrationOrder)
{
    RegisterBuiltinTypeNameConversions();

    // The size counts pairs, not distinct old names: "Generic Mono" alone accounts for three of
    // the 31.
    EXPECT_EQ(Tables().typeNameConversions.size(), 31u);
    EXPECT_EQ(NewTypeNamesOf("Generic Mono"), (std::vector<std::string>{"GUIStyle", "RectOffset", "GUIStyleState"}));
    EXPECT_EQ(NewTypeNamesOf("Vector3f"), (std::vector<std::string>{"Vector2f", "Vector4f"}));
    EXPECT_EQ(NewTypeNamesOf("PPtr<FileTexture>"), (std::vector<std::string>{"PPtr<Texture2D>", "PPtr<Texture>"}));
    EXPECT_EQ(NewTypeNamesOf("TypelessData"), (std::vector<std::string>{"dynamic_array"}));
    // Conversions run one way: Vector2f is a target of Vector3f but has no entry as an old name.
    EXPECT_TRUE(NewTypeNamesOf("Vector2f").empty());
}

TEST_F(NameConversionTablesTest, TypeNames_AreOrderedByteWiseAndKeptAsTheCallersPointers)
{
    // The table keeps these pointers without copying the text, so whatever a caller registers has
    // to outlive the table.
    static const char* const kOldName = "PPtr<LodMesh>";
    static const char* const kNewName = "PPtr<Mesh>";
    RegisterBuiltinTypeNameConversions();
    RegisterTypeNameConversion(kOldName, kNewName);

    const char* previous = nullptr;
    for (const auto& [oldName, newName] : Tables().typeNameConversions)
    {
        if (previous != nullptr)
        {
            // Equal neighbours are allowed, since an old name with several conversions, such as
            // "Vector3f", comes up once for each.
            EXPECT_LE(std::strcmp(previous, oldName), 0) << previous << " / " << oldName;
        }
        previous = oldName;
    }
    // '$' sorts before the letters.
    EXPECT_STREQ(Tables().typeNameConversions.lower_bound("PPtr<")->first, "PPtr<$Font>");
    const auto found = Tables().typeNameConversions.find("PPtr<LodMesh>");
    ASSERT_NE(found, Tables().typeNameConversions.end());
    // EXPECT_EQ on two const char* values compares addresses, which is the point here;
    // EXPECT_STREQ would also pass for a copy.
    EXPECT_EQ(found->first, kOldName);
    EXPECT_EQ(found->second, kNewName);
}

TEST_F(NameConversionTablesTest, RegisteringTwice_TypePairsKeepBothFieldNamesKeepOne)
{
    RegisterTypeNameConversion("map", "vector");
    RegisterTypeNameConversion("map", "vector");
    RegisterFieldNameConversion("PhysicMaterial", "bouncyness", "bounciness");
    RegisterFieldNameConversion("PhysicMaterial", "bouncyness", "bounciness");
    RegisterFieldNameConversion("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
    RegisterFieldNameConversion("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
    RegisterFieldNameConversion("SkinnedMeshRenderer", "m_OlderMesh", "m_Mesh");

    EXPECT_EQ(NewTypeNamesOf("map"), (std::vector<std::string>{"vector", "vector"}));
    const auto& fields = Tables().fieldNameConversions;
    // Five registrations give three keys: the repeated bounciness pair adds nothing, and both old
    // mesh names share the key of m_Mesh.
    EXPECT_EQ(fields.size(), 3u);
    const auto bounciness = fields.find({"PhysicMaterial", "bounciness"});
    ASSERT_NE(bounciness, fields.end());
    EXPECT_EQ(bounciness->second.size(), 1u);
    const auto mesh = fields.find({"SkinnedMeshRenderer", "m_Mesh"});
    ASSERT_NE(mesh, fields.end());
    std::vector<std::string> oldNames(mesh->second.begin(), mesh->second.end());
    EXPECT_EQ(oldNames, (std::vector<std::string>{"m_LodMesh", "m_OlderMesh"}));
    // Pairs are found by their text, not by the pointer a caller registered.
    const std::string typeName = "SkinnedMeshRenderer";
    const std::string fieldName = "m_DisableAnimationWhenOffscreen";
    EXPECT_NE(fields.find({typeName.c_str(), fieldName.c_str()}), fields.end());
}

TEST_F(NameConversionTablesTest, BuiltinTableRegisteredTwice_HoldsBothCopies)
{
    RegisterBuiltinTypeNameConversions();
    RegisterBuiltinTypeNameConversions();
    // Registering does not look for existing pairs, so 31 pairs become 62 and the second copies
    // follow the first under each old name.
    EXPECT_EQ(Tables().typeNameConversions.size(), 62u);
    EXPECT_EQ(NewTypeNamesOf("Generic Mono"), (std::vector<std::string>{"GUIStyle", "RectOffset", "GUIStyleState",
                                                                        "GUIStyle", "RectOffset", "GUIStyleState"}));
}

TEST_F(NameConversionTablesTest, Clear_EmptiesBothMapsAndKeepsTheTables)
{
    RegisterBuiltinTypeNameConversions();
    RegisterFieldNameConversion("Camera", "is ortho graphic", "orthographic");
    // Kept to show that clearing leaves the same tables object in place, so a pointer taken
    // earlier still works.
    NameConversionTables* tables = GetNameConversionTables();

    ClearNameConversions();

    EXPECT_EQ(GetNameConversionTables(), tables);
    EXPECT_TRUE(Tables().typeNameConversions.empty());
    EXPECT_TRUE(Tables().fieldNameConversions.empty());
    RegisterTypeNameConversion("list", "vector");
    EXPECT_EQ(Tables().typeNameConversions.size(), 1u);
}

TEST_F(NameConversionTablesTest, RegistrationBeforeStartUp_CreatesTheTables)
{
    DestroyNameConversionTables();
    ASSERT_EQ(GetNameConversionTables(), nullptr);
    // Clearing has to cope with tables that do not exist; the registration after it then creates
    // them.
    ClearNameConversions();
    RegisterFieldNameConversion("RenderSettings", "m_Ambient", "m_AmbientLight");
    ASSERT_NE(GetNameConversionTables(), nullptr);
    EXPECT_EQ(Tables().fieldNameConversions.size(), 1u);
}

TEST_F(NameConversionsWhileReadingTest, RegisteredConversions_AreNotConsultedWhenReading)
{
    RegisterBuiltinTypeNameConversions();
    // These pairs swap the two fields and turn int into string. A reader that consulted them would
    // look for m_Int under the name m_Text, and the comparisons below would have little chance of
    // holding.
    RegisterFieldNameConversion("SerializationTestObject", "m_Text", "m_Int");
    RegisterFieldNameConversion("SerializationTestObject", "m_Int", "m_Text");
    RegisterTypeNameConversion("int", "string");

    SerializationTestObject* source = NewObject<SerializationTestObject>();
    SerializationTestObject* target = NewObject<SerializationTestObject>();
    source->FillWithSampleValues();
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*source, bytes, 0);
    ReadObjectFromArray(*target, bytes, 0);

    EXPECT_EQ(target->m_Int, source->m_Int);
    EXPECT_EQ(target->m_Text, source->m_Text);
    EXPECT_EQ(target->m_Numbers, source->m_Numbers);
    // The 31 built-in pairs plus the one added above: the read neither used up nor added any.
    EXPECT_EQ(GetNameConversionTables()->typeNameConversions.size(), 32u);
}
