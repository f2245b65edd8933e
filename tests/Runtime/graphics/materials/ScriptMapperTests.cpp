/*
 * Registers shaders in the mapper of a MaterialWorld on a fake device, then checks which shader a
 * name leads to. Lookups cover exact names, translated old names, names shared by several shaders
 * and references whose object is gone. The last test writes the map to bytes, damages them so two
 * entries hold the same reference, and reads them into a second mapper to see what survives.
 */
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/BlockMemoryCacheWriter.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/ByteBlocks.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

namespace
{
class ScriptMapperTest : public ObjectModelFixture
{
protected:
    // The world starts on top of the base fixture, so TearDown undoes the two in reverse order.
    void SetUp() override
    {
        ObjectModelFixture::SetUp();
        world.Start(device);
    }
    void TearDown() override
    {
        world.Stop();
        ObjectModelFixture::TearDown();
    }

    // Creates the shader without calling AddShader, so each test decides what is registered and in
    // which order.
    Shader* Named(const std::string& name)
    {
        Shader* shader = world.NewShader(FakeProgramShader(name, "", ""));
        EXPECT_STREQ(shader->GetName(), name.c_str());
        return shader;
    }

    // Declared before world, so it is destroyed after the world that was started on it.
    FakeShaderDevice device;
    MaterialWorld world;
};
} // namespace

TEST_F(ScriptMapperTest, FindShader_ExactNamesThenTheCurrentFormOfOldNames)
{
    Shader* transparent = Named("Transparent/Diffuse");
    Shader* decal = Named("Decal");
    world.Mapper().AddShader(transparent, "Transparent/Diffuse");
    world.Mapper().AddShader(decal, "Decal");

    // "Alpha/Diffuse" is not registered under that name: the exact lookup misses, the name
    // translates to "Transparent/Diffuse", and the second lookup finds that shader.
    const struct
    {
        const char* asked;
        Shader* expected;
    } cases[] = {
        {"Transparent/Diffuse", transparent},
        {"Alpha/Diffuse", transparent},
        {" Decal", decal},
        // No leading blank: not an old name, and no shader has it.
        {"Diffuse", nullptr},
        // " Diffuse" translates to "Diffuse", which is missing: no second translation.
        {" Diffuse", nullptr},
        {"Nothing/Like/This", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(world.Mapper().FindShader(c.asked), c.expected);
    }
    EXPECT_STREQ(ScriptMapper::TranslateLegacyName("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass"),
                 "Nature/Terrain/Diffuse");
    EXPECT_STREQ(ScriptMapper::TranslateLegacyName(" Glossy"), "Specular");
    // Old names are case sensitive, and an unknown one gives null, not the name that was passed
    // in.
    EXPECT_EQ(ScriptMapper::TranslateLegacyName(" glossy"), nullptr);
}

TEST_F(ScriptMapperTest, SharedNames_TheLaterShaderWinsUnlessItIsHidden)
{
    Shader* first = Named("Same");
    Shader* second = Named("Same");
    Shader* hidden = Named("Same");
    // Set before AddShader, so the shader is already hidden when it is registered.
    hidden->SetHideFlags(13);
    world.Mapper().AddShader(first, "Same");
    world.Mapper().AddShader(second, "Same");
    EXPECT_EQ(world.Mapper().FindShader("Same"), second);
    world.Mapper().AddShader(hidden, "Same");
    EXPECT_EQ(world.Mapper().FindShader("Same"), second);
    // A reference that no longer resolves is skipped.
    DeleteObjectLocked(second);
    // The candidates left are first and the hidden shader, and the hidden one still does not move
    // up.
    EXPECT_EQ(world.Mapper().FindShader("Same"), first);
}

TEST_F(ScriptMapperTest, ReadingTheMap_KeepsTheFirstEntryOfAReferenceAndRebuildsTheNames)
{
    Shader* a = Named("A");
    Shader* b = Named("B");
    ScriptMapper& source = world.Mapper();
    source.AddShader(a, "A");
    source.AddShader(b, "B");

    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BinaryWriteTransfer writer;
    writer.SetupWrite(sink, 0);
    source.VirtualRedirectTransfer(writer);
    ASSERT_TRUE(writer.CompleteWriting());
    // The stream is 4 bytes of count and two entries of 16, 36 in all; a one-letter name fills
    // four bytes. The second entry starts at byte 20. The copy below replaces its two IDs (8
    // bytes) and leaves its length and name alone.
    std::vector<UInt8> bytes = ContentsOf(sink);
    // count, then (file ID, path ID, name length, name) per entry.
    ASSERT_EQ(bytes.size(), 4u + 2 * (4 + 4 + 4 + 4));
    // Make the second entry name the first shader again: the first entry wins.
    std::memcpy(bytes.data() + 4 + 16, &bytes[4], 8);

    ScriptMapper* copy = world.New<ScriptMapper>();
    ByteBlocks blocks(bytes, 256);
    BinaryReadTransfer reader;
    reader.SetupRead(blocks.Source(), 0, blocks.GetLength(), 0);
    copy->VirtualRedirectTransfer(reader);
    reader.EndRead();
    // Entries are written in reference order: the first one written keeps its name.
    Shader* first = a->GetInstanceID() < b->GetInstanceID() ? a : b;
    const std::string firstName = first->GetName();
    ASSERT_EQ(copy->GetShaders().m_ObjectToName.size(), 1u);
    EXPECT_EQ(copy->FindShader(firstName), first);
    // The name of the losing entry is dropped too; it does not become a second name for the same
    // shader.
    EXPECT_EQ(copy->FindShader(firstName == "A" ? "B" : "A"), nullptr);
    // The stream holds no name lookup table, so this one entry was built while reading.
    EXPECT_EQ(copy->GetShaders().m_NameToObject.size(), 1u);
}
