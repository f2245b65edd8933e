/*
 * Checks how two base classes are registered and how an object's name is stored, reaching classes
 * by numeric ID and reading names back as C strings.
 */
#include "Runtime/objects/NamedObject.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInClasses.h"

#include <gtest/gtest.h>

#include <string>

class NamedObjectTests : public ObjectModelFixture
{
};

TEST_F(NamedObjectTests, Registration_EditorExtensionIsConcreteNamedObjectAbstract)
{
    EXPECT_FALSE(Object::GetClassInfo(18)->isAbstract);
    EXPECT_TRUE(Object::GetClassInfo(130)->isAbstract);
    EXPECT_EQ(Object::GetSuperClassID(130), 18);
    EXPECT_EQ(Object::GetSuperClassID(18), 0);
    // An abstract class makes Produce return null, while its concrete parent 18 gives an object.
    EXPECT_EQ(Object::Produce(130, 0, kMemBaseObject, ObjectCreationMode::CreateDefault), nullptr);
    Object* extension = Object::Produce(18, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->GetClassID(), 18);
    EXPECT_STREQ(extension->GetName(), "");
}

TEST_F(NamedObjectTests, NewObject_HasTheSharedEmptyName)
{
    Mesh* mesh = NewObject<Mesh>();
    EXPECT_STREQ(mesh->GetName(), "");
}

TEST_F(NamedObjectTests, SetName_StoresAnOwnedCopyUnderTheObjectsLabel)
{
    Object* texture = Object::Produce(28, 0, kMemTexture, ObjectCreationMode::CreateDefault);
    std::string text = "Grass";
    texture->SetName(text.c_str());
    // Overwriting the caller's buffer shows that SetName copied the characters; a kept pointer
    // would now read "Xrass".
    text[0] = 'X';
    EXPECT_STREQ(texture->GetName(), "Grass");
    texture->SetName("Grass");
    EXPECT_STREQ(texture->GetName(), "Grass");
    // An empty name replaces the stored one and reads back as "", not null.
    texture->SetName("");
    EXPECT_STREQ(texture->GetName(), "");
}
