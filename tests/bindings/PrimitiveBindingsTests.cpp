/*
 * Drives primitive creation from scripts and inspects the resulting native objects. Small
 * component classes declared here are registered under fixed class IDs, so creation finds
 * components to add without the real renderer and physics classes. A script answers with text
 * ending in the new object's instance ID; the fixture looks that ID up and lists the object's
 * components for comparison. The sphere's collider class has no registration, which gives the
 * tests a case where one component cannot be added.
 */
#include "tests/bindings/BindingsTestFixture.h"

#include "Runtime/objects/Primitive.h"

#include <sstream>
#include <string>
#include <vector>

// The object model's rules header names script classes its own way, which the
// bridge's headers included here spell differently.
void DestroyComponentRuleTables();

// The renderer, mesh filter and collider classes under their engine IDs and
// names; the sphere collider is left unregistered.
namespace primitive_binding_stand_ins
{
// Each class gets its type information from the declaration macro and a constructor that only
// forwards to its base. The access label follows that macro so that the constructor is public
// whatever access the macro leaves behind.
#define NEXIL_PRIMITIVE_STAND_IN(ClassName, BaseName, ClassIDValue, IsAbstractValue)                                   \
    class ClassName : public BaseName                                                                                  \
    {                                                                                                                  \
        NEXIL_DECLARE_OBJECT_CLASS(ClassName, BaseName, ClassIDValue, IsAbstractValue)                                 \
    public:                                                                                                            \
        ClassName(MemoryLabel label, ObjectCreationMode mode) : BaseName(label, mode) {}                               \
    };

// Renderer and Collider are marked abstract and serve as bases. Each base has to be declared
// before the classes derived from it.
NEXIL_PRIMITIVE_STAND_IN(Renderer, Component, 25, true)
NEXIL_PRIMITIVE_STAND_IN(MeshRenderer, Renderer, 23, false)
NEXIL_PRIMITIVE_STAND_IN(MeshFilter, Component, 33, false)
NEXIL_PRIMITIVE_STAND_IN(Collider, Component, 56, true)
NEXIL_PRIMITIVE_STAND_IN(BoxCollider, Collider, 65, false)
NEXIL_PRIMITIVE_STAND_IN(MeshCollider, Collider, 64, false)
NEXIL_PRIMITIVE_STAND_IN(CapsuleCollider, Collider, 136, false)

#undef NEXIL_PRIMITIVE_STAND_IN
} // namespace primitive_binding_stand_ins

namespace
{
namespace stand_ins = primitive_binding_stand_ins;

// Only the class registration callback is supplied; the other callback slots stay null.
template <class T> void RegisterStandIn()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

class PrimitiveBindings : public BindingsTestFixture
{
protected:
    void RegisterExtraClasses() override
    {
        // Bases are registered ahead of the classes derived from them.
        RegisterStandIn<stand_ins::Renderer>();
        RegisterStandIn<stand_ins::MeshRenderer>();
        RegisterStandIn<stand_ins::MeshFilter>();
        RegisterStandIn<stand_ins::Collider>();
        RegisterStandIn<stand_ins::BoxCollider>();
        RegisterStandIn<stand_ins::MeshCollider>();
        RegisterStandIn<stand_ins::CapsuleCollider>();
    }
    // The rule tables are built from the classes registered at the first
    // query: rebuild them for this registry, and leave none behind.
    void SetUp() override
    {
        BindingsTestFixture::SetUp();
        DestroyComponentRuleTables();
    }
    void TearDown() override
    {
        // Dropped before the base fixture tears down, so that tables built from this test's
        // classes do not reach the next test.
        DestroyComponentRuleTables();
        BindingsTestFixture::TearDown();
    }

    // The number is handed over by address, as Mono takes value-type arguments; the parameter
    // stays alive until the call returns.
    std::string Create(int type) { return Call("PrimitiveScenarios", "Create", {&type}); }

    // The game object named by the scenario's answer (its last part).
    static GameObject* CreatedObject(const std::string& answer)
    {
        // For "Cube | True | 42" the last separator is the one before 42, and skipping its three
        // characters leaves the ID. The answer "null" has no separator and gives a null pointer.
        const size_t separator = answer.rfind(" | ");
        if (separator == std::string::npos)
            return nullptr;
        const int32_t instanceID = std::stoi(answer.substr(separator + 3));
        // An ID that belongs to nothing, or to an object of another kind, also ends as null here,
        // which callers assert on.
        return dynamic_cast<GameObject*>(Object::FindLoadedObject(instanceID));
    }

    // Names come in the object's own component order, so comparing the lists checks the order in
    // which components were added as well as their kinds.
    static std::vector<std::string> ComponentNames(GameObject& gameObject)
    {
        std::vector<std::string> names;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            names.push_back(Object::ClassIDToString(gameObject.GetComponentClassIDAtIndex(i)));
        return names;
    }
};

TEST_F(PrimitiveBindings, ManagedEnum_HasTheEngineNumbers)
{
    // The expected text is built from the native constants, so renumbering either enum alone makes
    // this fail.
    EXPECT_EQ(Call("PrimitiveScenarios", "EnumValues"),
              std::to_string(kPrimitiveSphere) + " | " + std::to_string(kPrimitiveCapsule) + " | " +
                  std::to_string(kPrimitiveCylinder) + " | " + std::to_string(kPrimitiveCube) + " | " +
                  std::to_string(kPrimitivePlane) + " | " + std::to_string(kPrimitiveQuad));
}

TEST_F(PrimitiveBindings, CreatePrimitive_FromScript_GivesTheWrapperOfTheNewObject)
{
    // A cylinder shares the capsule's collider, and plane and quad both use a mesh collider. The
    // sphere is left to the next test because its collider is not registered.
    const struct
    {
        int type;
        const char* name;
        const char* collider;
    } cases[] = {
        {kPrimitiveCapsule, "Capsule", "CapsuleCollider"}, {kPrimitiveCylinder, "Cylinder", "CapsuleCollider"},
        {kPrimitiveCube, "Cube", "BoxCollider"},           {kPrimitivePlane, "Plane", "MeshCollider"},
        {kPrimitiveQuad, "Quad", "MeshCollider"},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.name);
        const std::string answer = Create(expected.type);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; the instance ID that follows varies.
        EXPECT_EQ(answer.rfind(std::string(expected.name) + " | True | ", 0), 0u) << answer;
        GameObject* gameObject = CreatedObject(answer);
        ASSERT_NE(gameObject, nullptr) << answer;
        EXPECT_EQ(ComponentNames(*gameObject),
                  (std::vector<std::string>{"Transform", "MeshFilter", expected.collider, "MeshRenderer"}));
    }
    EXPECT_TRUE(LoggedContaining("doesn't exist").empty());
}

TEST_F(PrimitiveBindings, CreatePrimitive_UnregisteredCollider_LogsAndStillReturnsTheObject)
{
    const std::string answer = Create(kPrimitiveSphere);
    GameObject* gameObject = CreatedObject(answer);
    ASSERT_NE(gameObject, nullptr) << answer;
    EXPECT_STREQ(gameObject->GetName(), "Sphere");
    EXPECT_EQ(ComponentNames(*gameObject), (std::vector<std::string>{"Transform", "MeshFilter", "MeshRenderer"}));
    // The missing collider costs one log entry and one component; the mesh filter and renderer are
    // still added.
    EXPECT_EQ(LoggedContaining("Can't add component because class 'SphereCollider' doesn't exist!").size(), 1u);
}

TEST_F(PrimitiveBindings, CreatePrimitive_NumberOutsideTheEnum_GivesNull)
{
    for (int type : {-1, 6, 99})
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(Create(type), "null");
    }
}
} // namespace
