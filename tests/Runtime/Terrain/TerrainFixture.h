#pragma once

#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameObject.h"

#include <gtest/gtest.h>

#include <vector>

// A component that writes down every OnTerrainChanged its game object hears.
class TerrainChangeRecorder : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(TerrainChangeRecorder, Component, 203, false)

public:
    TerrainChangeRecorder(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass();
    static void CleanupClass() {}

    std::vector<int> flags;
};

// The physic material as far as the terrain sees it: an asset of class 134.
class PhysicMaterial : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(PhysicMaterial, NamedObject, 134, false)

public:
    PhysicMaterial(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
};

// A registry with the stand-in scene classes, the terrain data class (whose
// set-up installs the terrain manager) and the recorder, with the message table built.
class TerrainFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Fixtures that stand on more real classes register them here.
    virtual void RegisterExtraClasses() {}

    TerrainData* NewTerrain();
    PhysicMaterial* NewPhysicMaterial();
    // An active game object with a Transform and a recorder.
    GameObject* NewUser(const char* name, TerrainChangeRecorder** recorder = nullptr);
};
