/*
 * Builds and tears down the object system around each terrain test and creates the objects the
 * tests work on. Setup registers classes first, then creates the message handler, then initializes
 * the classes, whose hook here adds the recorder's callback. From then on a terrain change sent to
 * a user's game object ends up as a number in that recorder's flags, where a test can read it.
 */
#include "tests/Runtime/Terrain/TerrainFixture.h"

#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"

#include <string>

namespace
{
void OnTerrainChanged(Object* receiver, int, MessageData& data)
{
    // The integer travels in the pointer-sized data field; going through intptr_t makes the
    // narrowing to int explicit.
    static_cast<TerrainChangeRecorder*>(receiver)->flags.push_back(int(intptr_t(data.data)));
}
} // namespace

void TerrainChangeRecorder::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTerrainChanged, &OnTerrainChanged,
                                            MessageIdentifier::kIntParameter);
}

void TerrainFixture::SetUp()
{
    InitializeObjectRegistry();
    CreateNameConversionTables();
    // The real textures: the asset's awake builds its base map.
    RegisterStandInClassCallbacksExcept({Texture::kClassID, Texture2D::kClassID});
    Texture::ClassRegistrationStub();
    Texture2D::ClassRegistrationStub();
    RegisterTerrainClasses();
    Object::RegisterClassCallbacks(TerrainChangeRecorder::kClassID, &TerrainChangeRecorder::RegisterClass,
                                   &TerrainChangeRecorder::InitializeClass, nullptr,
                                   &TerrainChangeRecorder::CleanupClass);
    Object::RegisterClassCallbacks(PhysicMaterial::kClassID, &PhysicMaterial::RegisterClass, nullptr, nullptr, nullptr);
    RegisterExtraClasses();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
}

void TerrainFixture::TearDown()
{
    // The assets delete their base maps: they go before the sweep of what is left.
    std::vector<Object*> assets;
    // Collected into a list first, so nothing is deleted during the search. An asset the test
    // already destroyed is no longer found.
    Object::FindAllDerivedObjectPointers(TerrainData::kClassID, &assets, false);
    for (Object* asset : assets)
        DeleteObjectImmediate(asset);
    DeleteAllLiveObjects();
    // From here on the teardown mirrors the setup, with the registry last.
    Object::CleanupAllClasses();
    DestroyMessageHandler();
    DestroyNameConversionTables();
    CleanupObjectRegistry();
}

TerrainData* TerrainFixture::NewTerrain()
{
    return static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

PhysicMaterial* TerrainFixture::NewPhysicMaterial()
{
    return static_cast<PhysicMaterial*>(
        Object::Produce(PhysicMaterial::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

GameObject* TerrainFixture::NewUser(const char* name, TerrainChangeRecorder** recorder)
{
    // The null entry ends the component list.
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject(name, components);
    std::string error;
    auto* added = static_cast<TerrainChangeRecorder*>(
        AddComponent(*gameObject, TerrainChangeRecorder::kClassID, nullptr, &error));
    // An ASSERT would not compile in a function that returns a value, so a failure is recorded and
    // the caller receives a null recorder.
    EXPECT_NE(added, nullptr) << error;
    if (recorder != nullptr)
        *recorder = added;
    return gameObject;
}
