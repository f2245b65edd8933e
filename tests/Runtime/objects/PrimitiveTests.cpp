/*
 * Builds primitives with CreatePrimitive on a real object registry, with fake resource, mesh,
 * material and physics services around it, and checks what each kind ends up holding. The fixture
 * registers the classes, produces one mesh per built-in file name and a default material, then
 * links the fake functions through PrimitiveServices. Those free functions reach the running test
 * through s_Resources, so it must be set for as long as the link lives. Reset counts, and the mesh
 * seen at the last reset, reveal the order of the building steps. Several tests first take away
 * the physics module, the services, a mesh or a collider class.
 */
#include "Runtime/foundation/meshphysics/IPhysics.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/objects/Primitive.h"
#include "Runtime/objects/PrimitiveServices.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Stand-ins for the mesh, material, renderer and collider classes, under their
// engine IDs, names and bases, with just the state the primitive steps touch.
namespace primitive_stand_ins
{
// Declares a class that adds no state to its base. The abstract flag is only passed on to
// NEXIL_DECLARE_OBJECT_CLASS; the constructor is generated either way. Classes that need fields
// are written out by hand instead.
#define NEXIL_PRIMITIVE_STAND_IN(ClassName, BaseName, ClassIDValue, IsAbstractValue)                                   \
    class ClassName : public BaseName                                                                                  \
    {                                                                                                                  \
        NEXIL_DECLARE_OBJECT_CLASS(ClassName, BaseName, ClassIDValue, IsAbstractValue)                                 \
    public:                                                                                                            \
        ClassName(MemoryLabel label, ObjectCreationMode mode) : BaseName(label, mode) {}                               \
    };

// The class IDs show up in test expectations: the 43 given to Mesh is the number in the recorded
// lookup "43 Cube.fbx".
NEXIL_PRIMITIVE_STAND_IN(Material, NamedObject, 21, false)
NEXIL_PRIMITIVE_STAND_IN(Mesh, NamedObject, 43, false)
NEXIL_PRIMITIVE_STAND_IN(Renderer, Component, 25, true)
NEXIL_PRIMITIVE_STAND_IN(MeshRenderer, Renderer, 23, false)

class MeshFilter : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(MeshFilter, Component, 33, false)
public:
    MeshFilter(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    // Starts at -1 so that a test can tell a filter that was never assigned (-1) from one that was
    // assigned an empty reference (0).
    int32_t sharedMesh = -1;
};

// Records the resets it gets and what the mesh filter held at the time.
class Collider : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(Collider, Component, 56, true)
public:
    Collider(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    // A collider without a game object, or on one without a mesh filter, records -1. Each call
    // overwrites the mesh value, so only the view of the last reset remains, while the count keeps
    // growing.
    void Reset() override
    {
        ++resetCount;
        GameObject* gameObject = GetGameObject();
        Component* filter = gameObject != nullptr ? gameObject->QueryComponentDerived(MeshFilter::kClassID) : nullptr;
        meshAtLastReset = filter != nullptr ? static_cast<MeshFilter*>(filter)->sharedMesh : -1;
    }
    int resetCount = 0;
    int32_t meshAtLastReset = -1;
};

NEXIL_PRIMITIVE_STAND_IN(BoxCollider, Collider, 65, false)
NEXIL_PRIMITIVE_STAND_IN(MeshCollider, Collider, 64, false)
NEXIL_PRIMITIVE_STAND_IN(SphereCollider, Collider, 135, false)

class CapsuleCollider : public Collider
{
    NEXIL_DECLARE_OBJECT_CLASS(CapsuleCollider, Collider, 136, false)
public:
    CapsuleCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    // Differs from the 2.0 expected after the capsule step, so a height that was left alone can be
    // recognised.
    float m_Height = 1.0f;
};

#undef NEXIL_PRIMITIVE_STAND_IN
} // namespace primitive_stand_ins

using primitive_stand_ins::BoxCollider;
using primitive_stand_ins::CapsuleCollider;
using primitive_stand_ins::Collider;
using primitive_stand_ins::Material;
using primitive_stand_ins::MeshCollider;
using primitive_stand_ins::MeshFilter;
using primitive_stand_ins::MeshRenderer;
using primitive_stand_ins::Renderer;
using primitive_stand_ins::SphereCollider;
// The physics interface names the engine's Mesh class as well.
using StandInMesh = primitive_stand_ins::Mesh;

namespace
{
template <class T> void RegisterCallbacksOf()
{
    // Supplies the registration callback alone. GameObject also has initialize and cleanup
    // callbacks, which is why SetUp registers it with a direct call instead.
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

// The physics module's capsule operation, as the physics module implements it.
class CapsulePhysics : public IPhysics
{
public:
    // The shape operations give null handles or do nothing; the tests observe only the capsule
    // height and the number of calls that set it.
    PhysicsShapeHandle CookShape(Mesh&, int, const Matrix4x4f&, int) override { return nullptr; }
    PhysicsShapeHandle CookShapeForLoad(Mesh&, int) override { return nullptr; }
    PhysicsShapeHandle RecookShape(int, PhysicsShapeHandle) override { return nullptr; }
    void ReleaseShapeKind0(PhysicsShapeHandle) override {}
    void ReleaseShapeKind1(PhysicsShapeHandle) override {}
    void ReleaseReplacedShape(PhysicsShapeHandle) override {}
    // The cast is unchecked, so the argument has to be a CapsuleCollider. Writing the field
    // directly leaves the reset count alone, and the capsule test relies on that when it expects
    // no further reset.
    void SetCapsuleHeight(Component& capsuleCollider, float height) override
    {
        ++calls;
        static_cast<CapsuleCollider&>(capsuleCollider).m_Height = height;
    }
    int calls = 0;
};

// The built-in resources, the default material and the mesh and renderer
// operations, as their subsystems provide them.
struct FakeResources
{
    // Plain pointers: the map deletes nothing. A test can erase an entry to make that mesh
    // unavailable while the mesh object itself stays alive.
    std::map<std::string, Object*> meshesByFileName;
    Object* defaultMaterial = nullptr;
    int defaultMaterialRequests = 0;
    // One entry per request, as class ID, space and file name. Requests that find nothing are kept
    // as well.
    std::vector<std::string> lookups;
    // {renderer instance ID, material instance ID, slot}
    std::vector<std::vector<int32_t>> materialAssignments;
};

// Points at the fixture's m_Resources between SetUp and TearDown and is null otherwise. The fakes
// dereference it without a check.
FakeResources* s_Resources = nullptr;

// Logs the request before deciding on the answer. A mesh comes back only when both the class ID
// and the file name match; an erased name or another class ID gives null.
Object* FakeGetBuiltinResource(int classID, const char* fileName)
{
    s_Resources->lookups.push_back(std::to_string(classID) + " " + fileName);
    const auto found = s_Resources->meshesByFileName.find(fileName);
    return classID == StandInMesh::kClassID && found != s_Resources->meshesByFileName.end() ? found->second : nullptr;
}

void FakeSetSharedMesh(Component& meshFilter, int32_t meshInstanceID)
{
    static_cast<MeshFilter&>(meshFilter).sharedMesh = meshInstanceID;
}

Object* FakeGetDefaultDiffuseMaterial()
{
    ++s_Resources->defaultMaterialRequests;
    return s_Resources->defaultMaterial;
}

// Appends instead of replacing, so a second assignment to the same renderer would appear as an
// extra entry and fail the exact comparison in the test of all kinds.
void FakeSetMaterial(Component& renderer, int32_t materialInstanceID, int slot)
{
    s_Resources->materialAssignments.push_back({renderer.GetInstanceID(), materialInstanceID, slot});
}

// The reset test indexes this array with the primitive type, so the order must follow the numeric
// type values, and it matches the rows of kPrimitiveCases. Adding or moving a kind means changing
// both.
const char* const kBuiltinMeshFileNames[] = {"New-Sphere.fbx", "New-Capsule.fbx", "New-Cylinder.fbx",
                                             "Cube.fbx",       "New-Plane.fbx",   "Quad.fbx"};

class PrimitiveTest : public ::testing::Test
{
protected:
    // Goes from the registry to the classes, then to the message handler, and only then produces
    // objects. The services and the physics module are linked last, when the meshes and the
    // material they hand out exist.
    void SetUp() override
    {
        InitializeObjectRegistry();
        Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                       nullptr, &GameObject::CleanupClass);
        RegisterCallbacksOf<EditorExtension>();
        RegisterCallbacksOf<NamedObject>();
        RegisterCallbacksOf<Component>();
        RegisterCallbacksOf<Transform>();
        RegisterBehaviourClassCallbacks();
        RegisterCallbacksOf<Material>();
        RegisterCallbacksOf<StandInMesh>();
        // The bases Renderer and Collider are registered next to their concrete classes, because
        // the tests look components up by these base IDs.
        RegisterCallbacksOf<Renderer>();
        RegisterCallbacksOf<MeshRenderer>();
        RegisterCallbacksOf<MeshFilter>();
        RegisterCallbacksOf<Collider>();
        RegisterCallbacksOf<BoxCollider>();
        RegisterCallbacksOf<MeshCollider>();
        RegisterCallbacksOf<CapsuleCollider>();
        // A virtual call, so a derived fixture can leave this one class out. SetUp runs after
        // construction has finished, so the override is already in effect.
        if (RegistersSphereCollider())
            RegisterCallbacksOf<SphereCollider>();
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        GetMessageHandler().Initialize();

        s_Resources = &m_Resources;
        for (const char* fileName : kBuiltinMeshFileNames)
        {
            Object* mesh = Object::Produce(StandInMesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
            // A failure here leaves SetUp at once. GoogleTest then skips the test body but still
            // runs TearDown, which copes because resetting an empty optional does nothing.
            ASSERT_NE(mesh, nullptr);
            mesh->SetName(fileName);
            m_Resources.meshesByFileName[fileName] = mesh;
        }
        m_Resources.defaultMaterial =
            Object::Produce(Material::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        PrimitiveServices services;
        services.getBuiltinResource = &FakeGetBuiltinResource;
        services.setSharedMesh = &FakeSetSharedMesh;
        services.getDefaultDiffuseMaterial = &FakeGetDefaultDiffuseMaterial;
        services.setMaterial = &FakeSetMaterial;
        m_Link.emplace(services);
        SetIPhysics(&m_Physics);
    }

    void TearDown() override
    {
        // The physics pointer and the link go first, since one refers to a member of this fixture
        // and the other to functions that read s_Resources. Live objects are deleted while their
        // classes are still set up, and the registry goes last.
        SetIPhysics(nullptr);
        m_Link.reset();
        s_Resources = nullptr;
        DeleteAllLiveObjects();
        DestroyMessageHandler();
        DestroyComponentRuleTables();
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
    }

    virtual bool RegistersSphereCollider() const { return true; }

    // Lists class names by component index, so comparing the result checks the order of the
    // components as well as which ones are present.
    static std::vector<std::string> ComponentNames(GameObject& gameObject)
    {
        std::vector<std::string> names;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            names.push_back(Object::ClassIDToString(gameObject.GetComponentClassIDAtIndex(i)));
        return names;
    }

    // Searches the object registry rather than any result of CreatePrimitive, so a game object
    // that was created and then dropped would still be counted.
    static int CountGameObjects()
    {
        std::vector<Object*> found;
        Object::FindAllDerivedObjectPointers(GameObject::kClassID, &found, false);
        return int(found.size());
    }

    // Uses at(), which throws for a name that a test has erased instead of quietly inserting a
    // null mesh.
    int32_t MeshID(const char* fileName) { return m_Resources.meshesByFileName.at(fileName)->GetInstanceID(); }

    FakeResources m_Resources;
    CapsulePhysics m_Physics;
    // Optional so that it can be constructed once the services are filled in, and so that a test
    // can end the link early.
    std::optional<PrimitiveLink> m_Link;
};

struct PrimitiveCase
{
    int type;
    const char* name;
    const char* collider;
    const char* meshFileName;
};

// Some kinds share a collider class: cylinder uses the capsule's, and quad uses the same one as
// plane. The mesh file name is what tells such kinds apart.
const PrimitiveCase kPrimitiveCases[] = {
    {kPrimitiveSphere, "Sphere", "SphereCollider", "New-Sphere.fbx"},
    {kPrimitiveCapsule, "Capsule", "CapsuleCollider", "New-Capsule.fbx"},
    {kPrimitiveCylinder, "Cylinder", "CapsuleCollider", "New-Cylinder.fbx"},
    {kPrimitiveCube, "Cube", "BoxCollider", "Cube.fbx"},
    {kPrimitivePlane, "Plane", "MeshCollider", "New-Plane.fbx"},
    {kPrimitiveQuad, "Quad", "MeshCollider", "Quad.fbx"},
};

TEST_F(PrimitiveTest, CreatePrimitive_EachKind_HasItsNameComponentsMeshAndDefaultMaterial)
{
    for (const PrimitiveCase& expected : kPrimitiveCases)
    {
        SCOPED_TRACE(expected.name);
        // Cleared for each kind, so the comparison below demands exactly one assignment, in slot
        // 0, for this object. The material request counter is not cleared and must reach 6 after
        // the loop, one for each row.
        m_Resources.materialAssignments.clear();
        GameObject* gameObject = CreatePrimitive(expected.type);
        ASSERT_NE(gameObject, nullptr);
        EXPECT_STREQ(gameObject->GetName(), expected.name);
        EXPECT_TRUE(gameObject->IsActive());
        EXPECT_EQ(ComponentNames(*gameObject),
                  (std::vector<std::string>{"Transform", "MeshFilter", expected.collider, "MeshRenderer"}));

        auto* filter = static_cast<MeshFilter*>(gameObject->QueryComponentDerived(MeshFilter::kClassID));
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->sharedMesh, MeshID(expected.meshFileName));

        Component* renderer = gameObject->QueryComponentDerived(Renderer::kClassID);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(m_Resources.materialAssignments,
                  (std::vector<std::vector<int32_t>>{
                      {renderer->GetInstanceID(), m_Resources.defaultMaterial->GetInstanceID(), 0}}));
    }
    EXPECT_EQ(m_Resources.defaultMaterialRequests, int(std::size(kPrimitiveCases)));
}

TEST_F(PrimitiveTest, CreatePrimitive_TypeOutsideTheTable_CreatesNothing)
{
    const int before = CountGameObjects();
    // With six kinds in the table, -1 and 6 are the values just outside it on either side; 1000 is
    // far beyond.
    for (int type : {-1, 6, 1000})
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(CreatePrimitive(type), nullptr);
    }
    EXPECT_EQ(CountGameObjects(), before);
    // No lookup and no material request means the type is refused before any resource is touched.
    EXPECT_TRUE(m_Resources.lookups.empty());
    EXPECT_EQ(m_Resources.defaultMaterialRequests, 0);
}

TEST_F(PrimitiveTest, CreatePrimitive_CapsuleAndCylinder_GetHeightTwoThroughThePhysicsModule)
{
    for (int type : {int(kPrimitiveCapsule), int(kPrimitiveCylinder)})
    {
        SCOPED_TRACE(type);
        GameObject* gameObject = CreatePrimitive(type);
        ASSERT_NE(gameObject, nullptr);
        auto* capsule = static_cast<CapsuleCollider*>(gameObject->QueryComponentDerived(CapsuleCollider::kClassID));
        ASSERT_NE(capsule, nullptr);
        // Exact comparison is fine for this float: 2.0 has an exact binary form and the fake
        // stores the value without arithmetic.
        EXPECT_EQ(capsule->m_Height, 2.0f);
        // Only the reset of its addition; the height step does not reset it again.
        EXPECT_EQ(capsule->resetCount, 2);
    }
    EXPECT_EQ(m_Physics.calls, 2);
}

TEST_F(PrimitiveTest, CreatePrimitive_WithoutPhysicsModule_KeepsTheCapsuleAsAdded)
{
    // Takes out the module that SetUp installed. The expected height of 1.0 is the collider's
    // initial value, so the object is completed without the height step having any effect.
    SetIPhysics(nullptr);
    GameObject* gameObject = CreatePrimitive(kPrimitiveCapsule);
    ASSERT_NE(gameObject, nullptr);
    auto* capsule = static_cast<CapsuleCollider*>(gameObject->QueryComponentDerived(CapsuleCollider::kClassID));
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->m_Height, 1.0f);
}

TEST_F(PrimitiveTest, CreatePrimitive_ResetKinds_ResetTheColliderAfterTheMeshIsInPlace)
{
    for (int type : {int(kPrimitiveCube), int(kPrimitivePlane), int(kPrimitiveQuad)})
    {
        SCOPED_TRACE(type);
        GameObject* gameObject = CreatePrimitive(type);
        ASSERT_NE(gameObject, nullptr);
        auto* collider = static_cast<Collider*>(gameObject->QueryComponentDerived(Collider::kClassID));
        ASSERT_NE(collider, nullptr);
        // Two resets while it is added, a third by the collider step.
        EXPECT_EQ(collider->resetCount, 3);
        // Had the last reset come before the mesh was assigned, this would be -1 instead of the
        // mesh's instance ID.
        EXPECT_EQ(collider->meshAtLastReset, MeshID(kBuiltinMeshFileNames[type]));
    }
}

TEST_F(PrimitiveTest, CreatePrimitive_Sphere_KeepsTheColliderAsAdded)
{
    GameObject* gameObject = CreatePrimitive(kPrimitiveSphere);
    ASSERT_NE(gameObject, nullptr);
    auto* collider = static_cast<Collider*>(gameObject->QueryComponentDerived(Collider::kClassID));
    ASSERT_NE(collider, nullptr);
    // A third reset would mean the sphere was handled like the cube, plane and quad, and a physics
    // call would mean it was handled like the capsule.
    EXPECT_EQ(collider->resetCount, 2);
    EXPECT_EQ(m_Physics.calls, 0);
}

TEST_F(PrimitiveTest, CreatePrimitive_MissingBuiltinMesh_GivesAnEmptyMeshReference)
{
    m_Resources.meshesByFileName.erase("Cube.fbx");
    GameObject* gameObject = CreatePrimitive(kPrimitiveCube);
    ASSERT_NE(gameObject, nullptr);
    auto* filter = static_cast<MeshFilter*>(gameObject->QueryComponentDerived(MeshFilter::kClassID));
    ASSERT_NE(filter, nullptr);
    // 0 and not the initial -1: the setter is still called, with the ID that stands for no object.
    EXPECT_EQ(filter->sharedMesh, 0);
    EXPECT_EQ(m_Resources.lookups, (std::vector<std::string>{"43 Cube.fbx"}));
}

TEST_F(PrimitiveTest, CreatePrimitive_WithoutServices_StillBuildsTheGameObject)
{
    // Ending the link withdraws all four services at once, before the object is built. The -1
    // expected below shows that the mesh setter was never reached.
    m_Link.reset();
    GameObject* gameObject = CreatePrimitive(kPrimitivePlane);
    ASSERT_NE(gameObject, nullptr);
    EXPECT_EQ(ComponentNames(*gameObject),
              (std::vector<std::string>{"Transform", "MeshFilter", "MeshCollider", "MeshRenderer"}));
    auto* filter = static_cast<MeshFilter*>(gameObject->QueryComponentDerived(MeshFilter::kClassID));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->sharedMesh, -1);
}

class PrimitiveWithoutSphereColliderTest : public PrimitiveTest
{
protected:
    bool RegistersSphereCollider() const override { return false; }
};

TEST_F(PrimitiveWithoutSphereColliderTest, CreatePrimitive_UnregisteredCollider_IsReportedAndTheObjectReturned)
{
    // Has to exist before the call, so that the report made during creation is captured.
    LogCapture log;
    GameObject* gameObject = CreatePrimitive(kPrimitiveSphere);
    ASSERT_NE(gameObject, nullptr);
    EXPECT_STREQ(gameObject->GetName(), "Sphere");
    EXPECT_EQ(log.CountOf("Can't add component because class 'SphereCollider' doesn't exist!"), 1);
    // MeshRenderer is present although the collider before it failed, so one refused component
    // does not stop the later steps. The mesh assignment checked below goes ahead as well.
    EXPECT_EQ(ComponentNames(*gameObject), (std::vector<std::string>{"Transform", "MeshFilter", "MeshRenderer"}));
    auto* filter = static_cast<MeshFilter*>(gameObject->QueryComponentDerived(MeshFilter::kClassID));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->sharedMesh, MeshID("New-Sphere.fbx"));
    EXPECT_EQ(gameObject->QueryComponentDerived(Collider::kClassID), nullptr);
}
} // namespace
