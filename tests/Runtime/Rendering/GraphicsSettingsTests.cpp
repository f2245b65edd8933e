/*
 * Checks the life cycle, serialization and type tree of GraphicsSettings without a graphics
 * device. The fixture registers and initialises the classes, and the tests then write settings to
 * a byte array, read them back or generate their type tree. The shader list is the state they work
 * on, and its references are followed from size on disk to resolving into live objects.
 */
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class GraphicsSettingsTests : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        // The settings alone (their bases register with them).
        InitializeObjectRegistry();
        GraphicsSettings::ClassRegistrationStub();
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
    }

    GraphicsSettings* NewSettings() { return NewObject<GraphicsSettings>(); }

    // Views the written bytes as 32-bit words; a remainder of fewer than four bytes would be
    // dropped.
    static std::vector<SInt32> Words(const dynamic_array<UInt8>& bytes)
    {
        std::vector<SInt32> words(bytes.size() / 4);
        std::memcpy(words.data(), bytes.data(), words.size() * 4);
        return words;
    }
};

TEST_F(GraphicsSettingsTests, ClassStartUp_MakesTheRenderManagerAndCleanUpDestroysIt)
{
    ASSERT_NE(GetRenderManagerPtr(), nullptr);
    EXPECT_EQ(Object::ClassIDToString(30), "GraphicsSettings");
    // The render manager lives from class initialisation to class clean-up, so the pointer must be
    // null right after this call.
    Object::CleanupAllClasses();
    EXPECT_EQ(GetRenderManagerPtr(), nullptr);
}

TEST_F(GraphicsSettingsTests, ShaderList_RoundTripsAndShrinksOnRead)
{
    GraphicsSettings* settings = NewSettings();
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*settings, bytes, 0);
    ASSERT_EQ(bytes.size(), 4u);
    EXPECT_EQ(Words(bytes), (std::vector<SInt32>{0}));

    settings->m_AlwaysIncludedShaders.resize(3);
    for (int i = 0; i < 3; ++i)
        settings->m_AlwaysIncludedShaders[i] = PPtr<Shader>();
    WriteObjectToArray(*settings, bytes, 0);
    EXPECT_EQ(Words(bytes).front(), 3);
    // The list is a 4-byte count followed by 8 bytes per reference, so three entries take 28
    // bytes.
    EXPECT_EQ(bytes.size(), 4u + 3u * 8u);

    GraphicsSettings* other = NewSettings();
    // Starting with more entries than the data holds, one of them set, shows that reading replaces
    // the list and does not merge into it.
    other->m_AlwaysIncludedShaders.resize(5);
    other->m_AlwaysIncludedShaders[4].SetInstanceID(1234);
    ReadObjectFromArray(*other, bytes, 0);
    EXPECT_EQ(other->m_AlwaysIncludedShaders.size(), 3u);
}

TEST_F(GraphicsSettingsTests, ShaderList_ResolvesToLiveShadersOnly)
{
    // SetUp registers the settings alone, so Shader has to be added and the registration run again
    // before a shader can be made.
    Shader::ClassRegistrationStub();
    Object::RegisterAllClasses();
    GraphicsSettings* settings = NewSettings();
    Shader* shader = NewObject<Shader>();
    settings->m_AlwaysIncludedShaders.push_back(shader);
    // An ID naming an object of another class resolves to nothing.
    settings->m_AlwaysIncludedShaders.push_back(PPtr<Shader>(settings->GetInstanceID()));
    EXPECT_EQ(static_cast<Shader*>(settings->m_AlwaysIncludedShaders[0]), shader);
    EXPECT_EQ(static_cast<Shader*>(settings->m_AlwaysIncludedShaders[1]), nullptr);
    // The list entry does not keep the shader alive; it is looked up again at each cast and gives
    // null once the object is gone.
    DestroyObjectByInstanceID(shader->GetInstanceID());
    EXPECT_EQ(static_cast<Shader*>(settings->m_AlwaysIncludedShaders[0]), nullptr);
}

TEST_F(GraphicsSettingsTests, TypeTree_NamesTheShaderListAsAVectorOfShaderReferences)
{
    GraphicsSettings* settings = NewSettings();
    TypeTree tree;
    GenerateTypeTree(*settings, tree, 0);
    const TypeTree* list = tree.FindChildByPath("m_AlwaysIncludedShaders");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->type, "vector");
    const TypeTree* data = tree.FindChildByPath("m_AlwaysIncludedShaders.Array.data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->type, "PPtr<Shader>");
    ASSERT_EQ(data->children.size(), 2u);
    EXPECT_EQ(data->children.front().name, "m_FileID");
    EXPECT_EQ(data->children.back().name, "m_PathID");
}
} // namespace
