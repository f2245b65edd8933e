/*
 * Exercises the component lookups that take a managed type and search native game objects. Each
 * test builds game objects, attaches fixture scripts, turns a class into a type object and runs a
 * query. The resulting wrappers are mapped back to native pointers, so results are compared by
 * identity and order. The null-type test takes the opposite route: managed code calls into a
 * native function registered during setup, and the outcome is read from the fixture's journal.
 */
#include "tests/Runtime/Mono/BehaviourTestFixture.h"

#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingComponentQueries.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/Transform.h"

#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

namespace
{
using Lines = std::vector<std::string>;

// Native side of the managed GetComponent call. It goes from the wrapper to the component, then to
// its game object, and answers null if any of these steps yields nothing. The type is passed on
// unchecked, so a null type reaches the query under test.
MonoObject* NativeGetComponent(MonoObject* owner, MonoReflectionType* type)
{
    auto* component = dynamic_cast<Component*>(GetCachedPtrFromScriptingWrapper(owner));
    GameObject* gameObject = component != nullptr ? component->GetGameObject() : nullptr;
    return gameObject != nullptr ? GetComponentByScriptingType(*gameObject, type) : nullptr;
}

class ComponentQueryTest : public BehaviourTestFixture
{
protected:
    void SetUp() override
    {
        BehaviourTestFixture::SetUp();
        // SetUp runs before each test, while Mono keeps internal calls for the whole process. The
        // static flag limits registration to the first test that gets here.
        static bool registered = false;
        if (!registered)
        {
            // Mono binds the function by this exact string, namespace and class before the colons
            // and method after, so it has to match the managed declaration.
            mono_add_internal_call("BehaviourFixtures.ComponentQueryNatives::GetComponent",
                                   reinterpret_cast<const void*>(&NativeGetComponent));
            registered = true;
        }
    }

    MonoReflectionType* TypeOf(ScriptingClassPtr klass)
    {
        return reinterpret_cast<MonoReflectionType*>(GetScriptingTypeObject(klass));
    }

    // Maps each wrapper in the array to its native object and keeps the order, which lets the
    // tests check the traversal order as well as the contents.
    std::vector<Object*> Natives(MonoArray* array)
    {
        std::vector<Object*> objects;
        for (int i = 0; i < GetScriptingArrayLength(array); ++i)
            objects.push_back(GetCachedPtrFromScriptingWrapper(GetScriptingArrayObject(array, i)));
        return objects;
    }

    void Parent(GameObject& child, GameObject& parent)
    {
        child.GetTransform()->SetParent(parent.GetTransform());
    }
};

TEST_F(ComponentQueryTest, GetComponent_MatchesDerivedEngineAndScriptClasses)
{
    GameObject* gameObject = NewGameObject("Holder");
    MonoBehaviour* other = AddScript(*gameObject, *NewScript("QueryOther"));
    MonoBehaviour* derived = AddScript(*gameObject, *NewScript("QueryDerived"));

    struct Case
    {
        ScriptingClassPtr klass;
        Object* expected;
    };
    // The first match in component order is expected. Component finds the transform ahead of both
    // scripts, and Behaviour finds QueryOther because it was added first. QueryBase skips
    // QueryOther and reaches QueryDerived through inheritance. No component is a ScriptableObject,
    // so that query answers null.
    const Case cases[] = {
        {Manager().GetCommonClasses().component, gameObject->GetTransform()},
        {GetScriptingClassForClassID(Behaviour::kClassID), other},
        {FixtureClass("QueryBase"), derived},
        {FixtureClass("QueryDerived"), derived},
        {Manager().GetCommonClasses().scriptableObject, nullptr},
    };
    for (const Case& c : cases)
    {
        // The trace message is built before the null assertion below, so it has to cope with a
        // missing class itself.
        SCOPED_TRACE(c.klass != nullptr ? mono_class_get_name(c.klass) : "null");
        ASSERT_NE(c.klass, nullptr);
        MonoObject* found = GetComponentByScriptingType(*gameObject, TypeOf(c.klass));
        EXPECT_EQ(found != nullptr ? GetCachedPtrFromScriptingWrapper(found) : nullptr, c.expected);
    }
}

TEST_F(ComponentQueryTest, GetComponents_TypedOnAScriptBaseClass_ReturnsEveryDerivedScript)
{
    GameObject* gameObject = NewGameObject("Holder");
    MonoBehaviour* base = AddScript(*gameObject, *NewScript("QueryBase"));
    AddScript(*gameObject, *NewScript("QueryOther"));
    MonoBehaviour* derived = AddScript(*gameObject, *NewScript("QueryDerived"));

    // The flags after the type are, in order: typed array, recursive, include inactive, and search
    // parents instead of children.
    MonoArray* typed = GetComponentsByScriptingType(*gameObject, TypeOf(FixtureClass("QueryBase")), true, false,
                                                    false, false);
    EXPECT_EQ(Natives(typed), (std::vector<Object*>{base, derived}));
    EXPECT_EQ(mono_class_get_element_class(mono_object_get_class(reinterpret_cast<MonoObject*>(typed))),
              FixtureClass("QueryBase"));

    // With the typed flag off, the same query gives an array whose element type is Component,
    // whatever type was asked for.
    MonoArray* untyped = GetComponentsByScriptingType(*gameObject, TypeOf(FixtureClass("QueryBase")), false, false,
                                                      false, false);
    EXPECT_EQ(mono_class_get_element_class(mono_object_get_class(reinterpret_cast<MonoObject*>(untyped))),
              Manager().GetCommonClasses().component);
}

TEST_F(ComponentQueryTest, RecursiveQueries_WalkChildrenOrParentsAndSkipInactiveSubtrees)
{
    GameObject* root = NewGameObject("Root");
    GameObject* child = NewGameObject("Child");
    GameObject* grandChild = NewGameObject("GrandChild");
    Parent(*child, *root);
    Parent(*grandChild, *child);
    MonoBehaviour* inRoot = AddScript(*root, *NewScript("QueryBase"));
    MonoBehaviour* inChild = AddScript(*child, *NewScript("QueryDerived"));
    MonoBehaviour* inGrandChild = AddScript(*grandChild, *NewScript("QueryBase"));
    MonoReflectionType* type = TypeOf(FixtureClass("QueryBase"));

    EXPECT_EQ(Natives(GetComponentsByScriptingType(*root, type, true, true, false, false)),
              (std::vector<Object*>{inRoot, inChild, inGrandChild}));
    // Searching towards the parents starts at the object itself, so the order is the reverse of
    // the downward search from the root.
    EXPECT_EQ(Natives(GetComponentsByScriptingType(*grandChild, type, true, true, false, true)),
              (std::vector<Object*>{inGrandChild, inChild, inRoot}));
    // Without the recursive flag neither the parent's nor the grandchild's script is found, though
    // both would match.
    EXPECT_EQ(Natives(GetComponentsByScriptingType(*child, type, true, false, false, false)),
              (std::vector<Object*>{inChild}));

    // Only the middle object is switched off. The grandchild drops out as well, because the search
    // doesn't go below an inactive object unless inactive ones are included.
    child->SetActive(false);
    EXPECT_EQ(Natives(GetComponentsByScriptingType(*root, type, true, true, false, false)),
              (std::vector<Object*>{inRoot})) << "an inactive game object hides its subtree";
    EXPECT_EQ(Natives(GetComponentsByScriptingType(*root, type, true, true, true, false)),
              (std::vector<Object*>{inRoot, inChild, inGrandChild}));
}

TEST_F(ComponentQueryTest, NullType_RaisesArgumentException)
{
    GameObject* gameObject = NewGameObject("Holder");
    MonoBehaviour* behaviour = AddScript(*gameObject, *NewScript("QueryOther"));
    // The call goes through a managed method so that the exception raised in native code has a
    // managed caller to catch it.
    MonoMethod* query = mono_class_get_method_from_name(FixtureClass("ComponentQueryNatives", "BehaviourFixtures"),
                                                        "QueryWithNullType", 1);
    void* arguments[] = {GetScriptingWrapper(behaviour)};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(query, nullptr, arguments, &exception);
    // Nothing escapes the managed method, so the journal line is the evidence that the exception
    // was raised and caught.
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(TakeJournal(), Lines({"ArgumentException Type cannot be null."}));
}
} // namespace
