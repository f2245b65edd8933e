/*
 * Checks that CreatePrimitive wires up the real mesh filter and renderer, with the built-in mesh
 * and default material supplied by two functions that answer from file-level pointers. SetUp
 * installs those functions through a link and then fills the pointers; TearDown drops the link
 * before the object model goes away. One test gets a mesh and draws it, the other gets none.
 */
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/MeshRenderer/MeshRendererPrimitives.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/objects/Primitive.h"
#include "Runtime/objects/PrimitiveServices.h"
#include "tests/Runtime/MeshRenderer/MeshRendererFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace
{
Mesh* s_PrimitiveCubeMesh = nullptr;
Object* s_PrimitiveMaterial = nullptr;
std::string s_RequestedMeshFile;

Object* PrimitiveTestBuiltinResource(int classID, const char* fileName)
{
    // The name is stored before the answer is chosen, so a request that ends in null can still be
    // checked.
    s_RequestedMeshFile = fileName;
    return classID == Mesh::kClassID && std::strcmp(fileName, "Cube.fbx") == 0 ? s_PrimitiveCubeMesh : nullptr;
}

Object* PrimitiveTestDefaultMaterial()
{
    return s_PrimitiveMaterial;
}
} // namespace

class MeshPrimitiveTests : public MeshRendererFixture
{
protected:
    // Called from the fixture's SetUp before the classes are registered as a whole; the SetUp
    // below relies on it when it produces a Material by class id.
    void RegisterExtraClasses() override
    {
        // The box collider a cube carries is the fixture's stand-in.
        Material::ClassRegistrationStub();
    }
    void SetUp() override
    {
        MeshRendererFixture::SetUp();
        // The built-in file and the default shader are not here: their two
        // look-ups answer from the test.
        PrimitiveServices services = MeshPrimitiveServices();
        // Just these two entries are replaced; the rest of the table stays as
        // MeshPrimitiveServices returned it.
        services.getBuiltinResource = &PrimitiveTestBuiltinResource;
        services.getDefaultDiffuseMaterial = &PrimitiveTestDefaultMaterial;
        link.emplace(services);
        s_PrimitiveCubeMesh = NewCubeMesh();
        s_PrimitiveMaterial = Object::Produce(Material::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    }
    void TearDown() override
    {
        // The mesh and material are not deleted here, just forgotten: the fixture's TearDown
        // sweeps the objects still alive.
        link.reset();
        s_PrimitiveCubeMesh = nullptr;
        s_PrimitiveMaterial = nullptr;
        MeshRendererFixture::TearDown();
    }

    std::optional<PrimitiveLink> link;
};

TEST_F(MeshPrimitiveTests, CreatePrimitive_GivesTheRealFilterAndRendererTheBuiltinMeshAndTheDefaultMaterial)
{
    GameObject* cube = CreatePrimitive(kPrimitiveCube);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(s_RequestedMeshFile, "Cube.fbx");
    auto* filter = static_cast<MeshFilter*>(cube->QueryComponentExact(MeshFilter::kClassID));
    auto* renderer = static_cast<MeshRenderer*>(cube->QueryComponentExact(MeshRenderer::kClassID));
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(filter->GetSharedMesh(), PPtr<Mesh>(s_PrimitiveCubeMesh));
    EXPECT_EQ(renderer->GetCachedMesh(), s_PrimitiveCubeMesh);
    ASSERT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetMaterial(0).GetInstanceID(), s_PrimitiveMaterial->GetInstanceID());
    // The renderer draws the cube it was given.
    UseDevice();
    renderer->Render(0, PositionChannels());
    // The device is a fixture member and gtest builds a new fixture for each test, so the count
    // starts at zero.
    EXPECT_EQ(DrawCount(), 1);
}

TEST_F(MeshPrimitiveTests, CreatePrimitive_WithoutItsBuiltinMesh_LeavesTheFilterAndRendererEmpty)
{
    // The look-up knows just Cube.fbx, so the sphere's request is answered with null while the
    // game object is still made.
    GameObject* sphere = CreatePrimitive(kPrimitiveSphere);
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(s_RequestedMeshFile, "New-Sphere.fbx");
    auto* renderer = static_cast<MeshRenderer*>(sphere->QueryComponentExact(MeshRenderer::kClassID));
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    EXPECT_EQ(renderer->GetMeshUsed(), nullptr);
}
