/*
 * Brings an object system up from nothing before a test and takes it down in the reverse order
 * afterwards. The registry and name tables come first, then the class registrations, the material
 * world and the message handler, and last the shaders and the terrain that the tests read. A test
 * calls NewPrefab to append tree prototypes to the terrain's database, gives the prefab's renderer
 * materials from NewMaterial, and then refreshes the prototypes itself. Tests read what was logged
 * through the world's console, which is emptied at the end of the set-up.
 */
#pragma once

// A terrain asset "Forest" over the real mesh, filter, renderer, material and
// shader classes, with a bark shader (a colour), a leaf shader (a cut-off and
// a billboard shader) and prefabs made to order; the tree store's and the
// tree renderer's tests share it.

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TreeStoreTest : public ::testing::Test
{
protected:
    // The order matters: classes are registered before InitializeAllClasses runs over them, and no
    // object is made until that has finished. A new class has to be registered above that call.
    void SetUp() override
    {
        InitializeObjectRegistry();
        CreateNameConversionTables();
        RegisterStandInClassCallbacksExcept({Mesh::kClassID, Renderer::kClassID, MeshRenderer::kClassID,
                                             MeshFilter::kClassID, Texture::kClassID, Texture2D::kClassID});
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
        Renderer::ClassRegistrationStub();
        MeshRenderer::ClassRegistrationStub();
        MeshFilter::ClassRegistrationStub();
        RegisterTerrainClasses();
        world.Start(device);
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        // Entered under its name before the leaf shader is made, because the leaf shader's
        // Dependency line refers to "Tree Billboard" by name.
        world.Mapper().AddShader(world.NewShader(FakeProgramShader("Tree Billboard", "", "")), "Tree Billboard");
        // Has no _Cutoff and no BillboardShader dependency, so a material using it takes the
        // fallback for both. The leaf shader is the opposite case: it has both, but no _Color.
        barkShader = world.NewShader(R"(Shader "Bark" { Properties { _Color ("Main", Color) = (0.5, 0.25, 1, 1) }
            SubShader { Pass { Program "vp" { SubProgram { "ok bark" } } } } })");
        leafShader = world.NewShader(R"(Shader "Leaves" { Properties { _Cutoff ("Cut", Float) = 0.25 }
            SubShader { Pass { Program "vp" { SubProgram { "ok leaves" } } } }
            Dependency "BillboardShader" = "Tree Billboard" })");
        terrain = world.New<TerrainData>();
        terrain->SetName("Forest");
        terrain_assets::FillHeightmap(terrain->GetHeightmap(), 0, Vector3f(1, 1, 1), &terrain_assets::Flat);
        // Drops whatever the set-up logged, so that a test's own TakeConsole returns the messages
        // of its own steps.
        world.TakeConsole();
    }
    void TearDown() override
    {
        // Renderers are collected into a vector first and deleted afterwards, so the search is
        // over before any object disappears. They go ahead of the terrain, whose material copies
        // are deleted with it.
        std::vector<Object*> renderers;
        Object::FindAllDerivedObjectPointers(Renderer::kClassID, &renderers, false);
        for (Object* renderer : renderers)
            DeleteObjectImmediate(renderer);
        // The asset deletes its material copies: it goes before the sweep of what is left.
        DeleteObjectImmediate(terrain);
        world.Stop();
        DeleteAllLiveObjects();
        DestroyComponentRuleTables();
        Object::CleanupAllClasses();
        DestroyMessageHandler();
        DestroyNameConversionTables();
        CleanupObjectRegistry();
    }

    // A prefab with the named components; a mesh filter gets a mesh from (-1, 0, -3) to (1, 4, 3).
    GameObject* NewPrefab(const char* name, std::vector<const char*> components)
    {
        // The array is handed over as a bare pointer, so a null has to end it. The vector is taken
        // by value, which leaves the caller's list without that null.
        components.push_back(nullptr);
        GameObject* prefab = CreateGameObject(name, components.data());
        if (auto* filter = static_cast<MeshFilter*>(prefab->QueryComponentExact(MeshFilter::kClassID)))
        {
            Mesh* mesh = world.New<Mesh>();
            // The first two corners span the bounds: centre (0, 2, 0), extents (1, 2, 3). The
            // third lies at the centre and completes the triangle without widening them.
            const Vector3f corners[] = {{-1, 0, -3}, {1, 4, 3}, {0, 2, 0}};
            mesh->SetVertices(corners, 3);
            const uint32_t triangle[] = {0, 1, 2};
            mesh->SetIndices(triangle, 3, 0, 0);
            filter->SetSharedMesh(PPtr<Mesh>(mesh));
        }
        // Prototypes are appended in call order, so the first prefab has index 0 unless the test
        // has pushed an entry before it. The 0.75 is the bend factor that the tests expect back.
        terrain->GetTreeDatabase().m_TreePrototypes.push_back(TreePrototype{PPtr<GameObject>(prefab), 0.75f});
        return prefab;
    }

    Material* NewMaterial(Shader* shader)
    {
        Material* material = world.New<Material>();
        material->SetShader(shader);
        return material;
    }

    FakeShaderDevice device;
    MaterialWorld world;
    TerrainData* terrain = nullptr;
    Shader* barkShader = nullptr;
    Shader* leafShader = nullptr;
};
