/*
 * Tests the object, game object and component calls that scripts make, and the rules by which a
 * managed wrapper leads to its engine object. Most tests build native objects, hand their wrappers
 * to a scenario and compare the text it returns. A few call managed methods directly through Mono,
 * to look at native state between two steps or to pass a wrapper that script code could not.
 * Across them one convention holds: a missing object raises a NullReferenceException with an empty
 * message.
 */
#include "tests/bindings/BindingsTestFixture.h"

#include "Runtime/Player/LevelState.h"

#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/objects/Transform.h"

#include <mono/metadata/object.h>

namespace
{
using ObjectBindings = BindingsTestFixture;

TEST_F(ObjectBindings, DestroyedGameObject_EqualsNullAndItsMembersRaiseWithAnEmptyMessage)
{
    GameObject* gameObject = NewGameObject("Doomed");
    MonoObject* wrapper = Wrapper(gameObject);
    EXPECT_EQ(Call("ObjectScenarios", "DestroyedGameObject", {wrapper}),
              "True | System.NullReferenceException:  | System.NullReferenceException:  | null");
}

TEST_F(ObjectBindings, LiveGameObject_IsNotNullAndKeepsOneWrapper)
{
    GameObject* gameObject = NewGameObject("Alive");
    EXPECT_EQ(Call("ObjectScenarios", "LiveGameObject", {Wrapper(gameObject)}),
              "False | False | Alive (NexilEngine.GameObject) | True");
}

TEST_F(ObjectBindings, DestroyOfNullTargets_DoesNothing)
{
    // The three calls end without an exception.
    EXPECT_EQ(Call("ObjectScenarios", "NullTargets"), "ok | ok | ok");
}

TEST_F(ObjectBindings, Destroy_HappensAtTheNextDelayedCallPassAndDisablesBehavioursAtOnce)
{
    GameObject* gameObject = NewGameObject("Later");
    MonoBehaviour* behaviour = AddScript(*gameObject, *NewScript("InvokeTarget"));
    // Kept because the pointer is dead once the pass has destroyed the object; the ID can still be
    // looked up and then finds nothing.
    const int32_t id = gameObject->GetInstanceID();
    ScriptingClassPtr objectClass = Manager().GetCommonClasses().engineObject;
    ASSERT_NE(objectClass, nullptr);
    // Called without a scenario, so the object can be examined between the call and the pass. The
    // 1 is the parameter count that picks the overload.
    MonoMethod* destroy = mono_class_get_method_from_name(objectClass, "Destroy", 1);
    ASSERT_NE(destroy, nullptr);
    void* arguments[] = {Wrapper(gameObject)};
    MonoObject* exception = nullptr;
    // The null is the instance: the method is static.
    mono_runtime_invoke(destroy, nullptr, arguments, &exception);
    ASSERT_EQ(exception, nullptr);
    // An assertion, since the next line reads the behaviour, which would be gone along with its
    // object.
    ASSERT_NE(Object::FindLoadedObject(id), nullptr) << "not inside the native";
    EXPECT_FALSE(behaviour->GetEnabled());
    RunDelayedCalls();
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
}

TEST_F(ObjectBindings, DontDestroyOnLoad_KeepsTheObjectForTheNextLevelSwitch_AndANullTargetIsHarmless)
{
    GameObject* gameObject = NewGameObject("Survivor");
    MonoMethod* keep = mono_class_get_method_from_name(Manager().GetCommonClasses().engineObject, "DontDestroyOnLoad", 1);
    ASSERT_NE(keep, nullptr);
    // The list belongs to the level state and outlives the test, so entries are checked relative
    // to its length beforehand.
    dynamic_array<int32_t>& kept = GetLevelState().dontDestroyOnLoad;
    const size_t before = kept.size();
    for (MonoObject* target : {Wrapper(gameObject), static_cast<MonoObject*>(nullptr)})
    {
        void* arguments[] = {target};
        MonoObject* exception = nullptr;
        mono_runtime_invoke(keep, nullptr, arguments, &exception);
        ASSERT_EQ(exception, nullptr);
    }
    // Both calls add an entry; the null target goes in as instance ID 0.
    ASSERT_EQ(kept.size(), before + 2);
    EXPECT_EQ(kept[before], gameObject->GetInstanceID());
    EXPECT_EQ(kept[before + 1], 0) << "a dead entry the next switch drops";
    // Cuts off the two entries added here, so that they do not reach later tests.
    kept.resize_uninitialized(before);
}

TEST_F(ObjectBindings, GameObjectCreatedFromScript_IsNamedNewGameObjectWithOneTransform)
{
    EXPECT_EQ(Call("ObjectScenarios", "CreatedFromScript"), "New Game Object | 1 | Transform | Spawned | True | True");
}

TEST_F(ObjectBindings, Tags_UndefinedNamesRaiseEvenOnDestroyedObjects)
{
    GameObject* gameObject = NewGameObject("Tagged");
    GameObject* destroyed = NewGameObject("Gone");
    // Gives the tag searches of the scenario an object that carries "Player".
    NewGameObject("Player")->SetTag(uint16_t(TagManager::StringToTag("Player")));
    // The first three results are the same exception for the undefined tag. Validating the name
    // comes before resolving the object, so a destroyed object gives this error and not a
    // missing-object one.
    EXPECT_EQ(
        Call("ObjectScenarios", "Tags", {Wrapper(gameObject), Wrapper(destroyed)}),
        "NexilEngine.NexilException: Tag: NoSuch is not defined! | "
        "NexilEngine.NexilException: Tag: NoSuch is not defined! | "
        "NexilEngine.NexilException: Tag: NoSuch is not defined! | Untagged | Enemy | True | 1 | 1 | True | False");
}

TEST_F(ObjectBindings, GetComponent_MatchesTransformExactlyAndOtherClassesByDerivation)
{
    GameObject* gameObject = NewGameObject("Holder");
    AddScript(*gameObject, *NewScript("InvokeTarget"));
    EXPECT_EQ(Call("ObjectScenarios", "Components", {Wrapper(gameObject)}),
              "True | True | True | True | True | System.ArgumentException: Type cannot be null. | True | True | True");
}

TEST_F(ObjectBindings, GetComponentsInternal_SkipsInactiveObjectsUnlessAsked)
{
    GameObject* inactive = NewGameObject("Sleeping", false);
    // The object exists and has a transform, but it is inactive: the plain search gives 0, the one
    // that includes inactive objects 1.
    EXPECT_EQ(Call("ObjectScenarios", "ComponentsOfInactive", {Wrapper(inactive)}), "0 | 1 | Transform[] | 1");
}

TEST_F(ObjectBindings, GetComponentsInternal_RecursiveWalksDescendantsDepthFirst)
{
    GameObject* root = NewGameObject("Root");
    GameObject* child = NewGameObject("Child");
    GameObject* grandchild = NewGameObject("Grandchild");
    GameObject* inactive = NewGameObject("Inactive", false);
    // Root holds Child and Inactive, and Child holds Grandchild: four objects with the inactive
    // one, three without, as the counts below say.
    child->GetTransform()->SetParent(root->GetTransform());
    grandchild->GetTransform()->SetParent(child->GetTransform());
    inactive->GetTransform()->SetParent(root->GetTransform());
    EXPECT_EQ(Call("ObjectScenarios", "ComponentsInChildren", {Wrapper(root)}), "4 | 3 | Component[]");
}

TEST_F(ObjectBindings, UnattachedComponent_RaisesNotAttachedButHasNoGameObject)
{
    // A live transform that was never added to a game object. The wrapper resolves, so the error
    // is that it is not attached and not that it is missing.
    Object* loose = NewLooseObject(Transform::kClassID);
    EXPECT_EQ(Call("ObjectScenarios", "Unattached", {Wrapper(loose)}),
              "NexilEngine.NexilException: The component is not attached to any game object! | True | "
              "NexilEngine.NexilException: The component is not attached to any game object! | "
              "NexilEngine.NexilException: The component is not attached to any game object!");
}

TEST_F(ObjectBindings, KeptTransform_IsTheGameObjectsUntilTheComponentOrItsTransformIsDestroyed)
{
    GameObject* gameObject = NewGameObject("Holder");
    MonoBehaviour* behaviour = AddScript(*gameObject, *NewScript("InvokeTarget"));
    // Both ways of losing the transform raise, so a transform that was kept earlier is not handed
    // out after its destruction.
    EXPECT_EQ(Call("ObjectScenarios", "KeptTransform", {Wrapper(behaviour)}),
              "True | System.NullReferenceException:  | True | System.NullReferenceException: ");
}

TEST_F(ObjectBindings, Messages_ReachScriptsUpwardsAndDownwardsAndUnreceivedOnesAreSilent)
{
    GameObject* root = NewGameObject("Root");
    GameObject* child = NewGameObject("Child");
    child->GetTransform()->SetParent(root->GetTransform());
    MonoScript* script = NewScript("InvokeTarget");
    AddScript(*root, *script);
    AddScript(*child, *script);
    // Emptied after both scripts are in place, so their start-up does not mix with the messages.
    TakeJournal();
    ClearLog();
    EXPECT_EQ(Call("ObjectScenarios", "Messages", {Wrapper(root)}), "sent");
    // The order shows the direction: upwards the child receives before the root, downwards the
    // root before the child.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"M", "Receive 7 on Child", "Receive 7 on Root",
                                                       "Receive down on Root", "Receive down on Child"}));
    EXPECT_TRUE(LoggedContaining("NoReceiverHasThis").empty());
}

TEST_F(ObjectBindings, Enabled_ReadsAndWritesTheOwnFlag)
{
    GameObject* gameObject = NewGameObject("Switch");
    MonoBehaviour* behaviour = AddScript(*gameObject, *NewScript("InvokeTarget"));
    EXPECT_EQ(Call("ObjectScenarios", "Enabled", {Wrapper(behaviour)}), "True | False | True");
}

TEST_F(ObjectBindings, Enabled_OfABehaviourOnAnInactiveObjectIsTheStoredFlag)
{
    GameObject* gameObject = NewGameObject("Switch");
    MonoBehaviour* behaviour = AddScript(*gameObject, *NewScript("InvokeTarget"));
    // The behaviour no longer counts as active, but the results equal those of the test above,
    // because the property reports the stored flag.
    gameObject->SetActive(false);
    EXPECT_EQ(Call("ObjectScenarios", "Enabled", {Wrapper(behaviour)}), "True | False | True");
}

TEST_F(ObjectBindings, LayerOutOfRange_IsRefusedAndActivationFollowsTheFlag)
{
    GameObject* gameObject = NewGameObject("Layered");
    EXPECT_EQ(Call("ObjectScenarios", "Layers", {Wrapper(gameObject)}), "5 | False | True");
    // The refusal is logged and not thrown, so the scenario goes on to its other steps.
    EXPECT_FALSE(LoggedContaining("A game object can only be in one layer").empty());
}

TEST_F(ObjectBindings, Names_NullBecomesEmptyAndFindUsesTheName)
{
    GameObject* gameObject = NewGameObject("Named");
    EXPECT_EQ(Call("ObjectScenarios", "Names", {Wrapper(gameObject)}), "True | Final | True | True");
}
} // namespace

namespace
{
// Covers how a native member finds the engine object behind the wrapper it is called on, when that
// wrapper is of another class or has lost its cached pointer.
class BindingConventions : public BindingsTestFixture
{
protected:
    // Calls an instance member of the engine assembly's class on any object,
    // past the managed type checks; "ok" or "<exception class>: <message>".
    std::string CallOn(const char* className, const char* methodName, MonoObject* target)
    {
        MonoClass* klass = mono_class_from_name(Manager().GetAssemblyImage(MonoManager::kEngineAssemblyIndex),
                                                "NexilEngine", className);
        // Zero parameters, which fits property getters; these go by their method name, such as
        // get_layer.
        MonoMethod* method = klass != nullptr ? mono_class_get_method_from_name(klass, methodName, 0) : nullptr;
        // EXPECT, because a gtest ASSERT returns without a value and cannot be used in a function
        // that returns a string; the check below leaves instead.
        EXPECT_NE(method, nullptr) << className << "::" << methodName;
        if (method == nullptr)
            return "<no method>";
        MonoObject* exception = nullptr;
        // Mono does not check that the target is an instance of the method's class, so the
        // mismatch gets as far as the native code.
        mono_runtime_invoke(method, target, nullptr, &exception);
        if (exception == nullptr)
            return "ok";
        MonoClass* exceptionClass = mono_object_get_class(exception);
        MonoProperty* message = mono_class_get_property_from_name(mono_get_exception_class(), "Message");
        MonoObject* text = mono_property_get_value(message, exception, nullptr, nullptr);
        char* utf8 = mono_string_to_utf8(reinterpret_cast<MonoString*>(text));
        // The class name comes without its namespace, so the tests expect "NullReferenceException"
        // here and not "System.NullReferenceException". The text is copied before the buffer Mono
        // allocated is freed.
        std::string result = std::string(mono_class_get_name(exceptionClass)) + ": " + utf8;
        mono_free(utf8);
        return result;
    }
};

TEST_F(BindingConventions, WrapperOfAnotherClass_ResolvesToNullAndRaisesAsAMissingObject)
{
    GameObject* gameObject = NewGameObject("NotATransform");
    EXPECT_EQ(CallOn("Transform", "get_childCount", Wrapper(gameObject)), "NullReferenceException: ");
    EXPECT_EQ(CallOn("GameObject", "get_layer", Wrapper(gameObject->GetTransform())), "NullReferenceException: ");
    // The same getter with a fitting wrapper succeeds, so the failures above come from the class
    // mismatch.
    EXPECT_EQ(CallOn("GameObject", "get_layer", Wrapper(gameObject)), "ok");
}

TEST_F(BindingConventions, WrapperWithoutCachedPointer_ResolvesThroughItsInstanceID)
{
    GameObject* gameObject = NewGameObject("Reloaded");
    MonoObject* wrapper = Wrapper(gameObject);
    // With the pointer cleared, the instance ID stored in the wrapper is the remaining way to the
    // object, which is still loaded.
    SetCachedPtrOnScriptingWrapper(wrapper, nullptr);
    EXPECT_EQ(CallOn("GameObject", "get_layer", wrapper), "ok");
    EXPECT_EQ(CallOn("GameObject", "get_transform", wrapper), "ok");
}

TEST_F(BindingConventions, ScriptBehaviourWhoseWrapperLostItsPointer_EqualsNull)
{
    GameObject* gameObject = NewGameObject("Holder");
    MonoBehaviour* behaviour = AddScript(*gameObject, *NewScript("InvokeTarget"));
    MonoObject* wrapper = Wrapper(behaviour);
    ASSERT_NE(wrapper, nullptr);
    // Checked first, so the change below can be put down to the cleared pointer.
    EXPECT_FALSE(CompareScriptingWrappers(wrapper, nullptr));
    SetCachedPtrOnScriptingWrapper(wrapper, nullptr);
    // The behaviour itself is still alive: for a script's wrapper, losing the pointer is enough to
    // equal null.
    EXPECT_TRUE(CompareScriptingWrappers(wrapper, nullptr));
    // Restores the link between wrapper and behaviour before the fixture tears them down.
    SetCachedPtrOnScriptingWrapper(wrapper, behaviour);
}
} // namespace
