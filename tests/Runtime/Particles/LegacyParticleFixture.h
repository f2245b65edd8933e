/*
 * Builds the world that the tests of the older particles run in, on top of the particle system
 * fixture. Registration adds the classes, with a hook for derived fixtures to add more, and SetUp
 * then installs the delayed calls and the link between mesh filters and mesh emitters before it
 * seeds the generators. The helpers make objects, components and meshes, and LegacyFrame drives
 * the emitters by hand. TearDown undoes the link and the manager slot before the base fixture
 * takes down the rest, so a derived fixture must call both of these methods in nested order.
 */
#pragma once

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "tests/Runtime/Particles/ParticleSystemFixture.h"

#include <optional>
#include <string>
#include <vector>

// The particle fixture with the older particle classes, meshes and mesh
// filters, the delayed calls (for autodestruct) and a time manager whose
// frames may be a second long.
class LegacyParticleFixture : public ParticleSystemFixture
{
protected:
    void RegisterExtraClasses() override
    {
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
        MeshFilter::ClassRegistrationStub();
        ParticleEmitter::ClassRegistrationStub();
        EllipsoidParticleEmitter::ClassRegistrationStub();
        MeshParticleEmitter::ClassRegistrationStub();
        ParticleAnimator::ClassRegistrationStub();
        ParticleRenderer::ClassRegistrationStub();
        Object::RegisterClassCallbacks(DelayedCallManager::kClassID, &DelayedCallManager::RegisterClass, nullptr,
                                       nullptr, nullptr);
        RegisterMoreClasses();
    }
    // Derived fixtures add their classes here. Overriding RegisterExtraClasses instead would drop
    // the registrations above unless the override called them.
    virtual void RegisterMoreClasses() {}

    void SetUp() override
    {
        ParticleSystemFixture::SetUp();
        // Raised so that a test's frame of a whole second reaches the emitters uncut.
        time->SetMaximumDeltaTime(10.0f);
        Frame(0.125);
        Frame(0.125);
        delayed = static_cast<DelayedCallManager*>(
            Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        SetManagerInSlot(ManagerContext::kDelayedCallManager, delayed);
        // The link works for as long as this object lives, so it is held in an optional that
        // TearDown can empty at a chosen moment.
        meshHooks.emplace(MeshParticleEmitter::GetMeshFilterHooks());
        // Every test starts from the generators' seeds, as after a level load.
        GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Invoke();
    }
    void TearDown() override
    {
        meshHooks.reset();
        // The slot is emptied before the base tears down, so nothing finds the manager through it
        // during the rest of the teardown.
        SetManagerInSlot(ManagerContext::kDelayedCallManager, nullptr);
        ParticleSystemFixture::TearDown();
    }

    GameObject* NewObject(const char* name, const Vector3f& position = Vector3f(0, 0, 0))
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject(name, components);
        gameObject->GetTransform()->SetPosition(position);
        return gameObject;
    }

    template <class T> T* Add(GameObject& gameObject)
    {
        std::string error;
        auto* component = static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
        // A failure is recorded with the error text but doesn't stop the test: the caller gets
        // null and would dereference it. The cast relies on T::kClassID naming exactly the class
        // T.
        EXPECT_NE(component, nullptr) << error;
        return component;
    }

    // An ellipsoid emitter on a new object, emitting nothing by itself:
    // rates 0, no random speeds.
    EllipsoidParticleEmitter* NewEmitter(const Vector3f& position = Vector3f(0, 0, 0))
    {
        auto* emitter = Add<EllipsoidParticleEmitter>(*NewObject("Emitter", position));
        emitter->minEmission = emitter->maxEmission = 0.0f;
        return emitter;
    }

    // The topology is passed on as a number: the tests use 0 for triangles, 1 for a strip and 3
    // for lines. With no indices given, the mesh keeps its vertices only.
    Mesh* NewMesh(const std::vector<Vector3f>& positions, const std::vector<std::uint32_t>& indices, int topology = 0)
    {
        auto* mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        mesh->SetVertices(positions.data(), int(positions.size()));
        if (!indices.empty())
            mesh->SetIndices(indices.data(), int(indices.size()), 0, topology);
        return mesh;
    }

    // One frame of the time manager, then the older emitters' update.
    void LegacyFrame(double seconds)
    {
        // The time has to advance first, because the emitters' update takes no argument and works
        // with the frame time already set.
        Frame(seconds);
        ParticleEmitter::UpdateAllParticleSystems();
    }

    DelayedCallManager* delayed = nullptr;
    std::optional<MeshFilterEmitterLink> meshHooks;
};
