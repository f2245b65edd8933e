#pragma once

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "tests/Runtime/MeshRenderer/BatchTestDevice.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"

#include <gtest/gtest.h>

#include <vector>

// The object model with the real mesh, filter and renderer classes, and a
// device that records batching calls while the test wants one.
class MeshRendererFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeObjectRegistry();
        CreateNameConversionTables();
        // The object model's own classes and the stand-ins of the classes not
        // linked here; the mesh, the renderers and the filter are the real ones.
        RegisterStandInClassCallbacksExcept(
            {Mesh::kClassID, Renderer::kClassID, MeshRenderer::kClassID, MeshFilter::kClassID});
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
        Renderer::ClassRegistrationStub();
        MeshRenderer::ClassRegistrationStub();
        MeshFilter::ClassRegistrationStub();
        RegisterExtraClasses();
        Object::RegisterAllClasses();
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        // Renderers delete their hidden scaled meshes: they go first, so the
        // sweep of what is left never meets a mesh twice.
        std::vector<Object*> renderers;
        Object::FindAllDerivedObjectPointers(MeshRenderer::kClassID, &renderers, false);
        for (Object* renderer : renderers)
            DeleteObjectImmediate(renderer);
        DeleteAllLiveObjects();
        SetPersistentStore(nullptr);
        DestroyComponentRuleTables();
        Object::CleanupAllClasses();
        DestroyMessageHandler();
        DestroyNameConversionTables();
        CleanupObjectRegistry();
    }

    virtual void RegisterExtraClasses() {}

    void UseDevice() { SetGfxDevice(&device); }

    Mesh* NewMesh()
    {
        return static_cast<Mesh*>(
            Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    }

    // Eight corners of a unit cube, twelve triangles.
    Mesh* NewCubeMesh()
    {
        Mesh* mesh = NewMesh();
        std::vector<Vector3f> corners;
        for (int i = 0; i < 8; ++i)
            corners.push_back(Vector3f(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)));
        mesh->SetVertices(corners.data(), 8);
        const uint32_t triangles[] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                      2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
        mesh->SetIndices(triangles, 36, 0, 0);
        return mesh;
    }

    // Two submeshes of one triangle each, at x 0..1 and x 4..5.
    Mesh* NewTwoSubmeshMesh()
    {
        Mesh* mesh = NewMesh();
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {4, 0, 0}, {5, 0, 0}, {4, 1, 0}};
        mesh->SetVertices(positions, 6);
        mesh->SetSubMeshCount(2);
        const uint32_t first[] = {0, 1, 2};
        const uint32_t second[] = {3, 4, 5};
        mesh->SetIndices(first, 3, 0, 0);
        mesh->SetIndices(second, 3, 1, 0);
        return mesh;
    }

    // A game object with a filter naming the mesh and a mesh renderer.
    MeshRenderer* NewMeshRenderer(Mesh* mesh)
    {
        const char* components[] = {"MeshFilter", "MeshRenderer", nullptr};
        GameObject* gameObject = CreateGameObject("Renderer", components);
        EXPECT_NE(gameObject, nullptr);
        auto* filter = static_cast<MeshFilter*>(gameObject->QueryComponentExact(MeshFilter::kClassID));
        filter->SetSharedMesh(PPtr<Mesh>(mesh));
        return static_cast<MeshRenderer*>(gameObject->QueryComponentExact(MeshRenderer::kClassID));
    }

    static ChannelAssigns PositionChannels()
    {
        ChannelAssigns channels;
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        return channels;
    }

    // Every draw of every buffer the device made.
    int DrawCount() const
    {
        int draws = device.drawsOfDeletedBuffers;
        for (const RecordingVBO* vbo : device.created)
            draws += int(vbo->draws.size());
        return draws;
    }

    static const AABB& LocalBounds(MeshRenderer& renderer) { return renderer.GetTransformInfo().localAABB; }

    BatchCallDevice device;
};
