/*
 * Tests the services that scripts use on engine objects: destroying, finding by type or name,
 * creating script objects, sending messages and repeating invokes. Tests build small hierarchies
 * with fixture scripts, call the native service directly, then look at object state or at the
 * journal the scripts write. Taking the journal also empties it, so each check sees the lines
 * added since the previous one. Delayed work happens when a test runs the delayed calls itself,
 * which lets it look at the state before and after that pass.
 */
#include "tests/Runtime/Mono/BehaviourTestFixture.h"

#include "Runtime/Mono/GameObjectScriptMessages.h"
#include "Runtime/Mono/MonoBehaviourInvokes.h"
#include "Runtime/Mono/ObjectScriptServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/Transform.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <limits>

namespace
{
using Lines = std::vector<std::string>;
constexpr const char* kNamespace = "BehaviourFixtures";

// Gives the fixture scripts a way to destroy an object from inside their own callbacks. A wrapper
// without a native component behind it fails the cast, and the call does nothing.
void NativeDestroyGameObjectOf(MonoObject* component)
{
    if (auto* owner = dynamic_cast<Component*>(GetCachedPtrFromScriptingWrapper(component)))
        DestroyObjectWithChecks(owner->GetGameObject());
}

class ObjectScriptServicesTest : public BehaviourTestFixture
{
protected:
    void SetUp() override
    {
        BehaviourTestFixture::SetUp();
        // Static, because the runtime lives for the whole process while SetUp runs for every test;
        // the call is registered once.
        static bool registered = false;
        if (!registered)
        {
            mono_add_internal_call("BehaviourFixtures.ServiceNatives::DestroyGameObjectOf",
                                   reinterpret_cast<const void*>(&NativeDestroyGameObjectOf));
            registered = true;
        }
    }

    MonoBehaviour* AddFixture(GameObject& gameObject, const char* className, bool enabled = true)
    {
        return AddScript(gameObject, *NewScript(className, kNamespace), enabled);
    }

    MonoReflectionType* TypeOf(ScriptingClassPtr klass)
    {
        return reinterpret_cast<MonoReflectionType*>(GetScriptingTypeObject(klass));
    }

    // Maps managed results to their native objects and keeps their order, so comparisons also
    // check the order. A null array gives an empty list.
    std::vector<Object*> Found(MonoArray* array)
    {
        std::vector<Object*> objects;
        for (uintptr_t i = 0; array != nullptr && i < mono_array_length(array); ++i)
            objects.push_back(GetCachedPtrFromScriptingWrapper(mono_array_get(array, MonoObject*, i)));
        return objects;
    }

    // Makes a script object that belongs to no GameObject. The script is created first, and the
    // class is set before the object awakes, because ResetAndAwake has to find a class to work
    // with.
    MonoBehaviour* NewScriptObject(const char* className)
    {
        NewScript(className, kNamespace);
        auto* scriptObject = static_cast<MonoBehaviour*>(
            Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        scriptObject->SetScriptClass(FixtureClass(className, kNamespace));
        scriptObject->ResetAndAwake();
        return scriptObject;
    }

    static void Parent(GameObject& child, GameObject& parent)
    {
        child.GetTransform()->SetParent(parent.GetTransform());
    }
    // Searches by type are expected to answer in ascending instance ID, so expected lists go
    // through this sort while the results stay as they came.
    static std::vector<Object*> ByInstanceID(std::vector<Object*> objects)
    {
        std::sort(objects.begin(), objects.end(),
                  [](Object* a, Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        return objects;
    }
    // Looks the object up by ID, which still works when a pointer to it would be dangling. Tests
    // therefore take the ID before they destroy anything.
    static bool Exists(int32_t instanceID) { return Object::FindLoadedObject(instanceID) != nullptr; }
};

TEST_F(ObjectScriptServicesTest, DestroyWithoutDelay_DisablesTheObjectsAndDirectChildrensBehavioursAtOnce)
{
    GameObject* root = NewGameObject("root");
    GameObject* child = NewGameObject("child");
    GameObject* grandchild = NewGameObject("grandchild");
    Parent(*child, *root);
    Parent(*grandchild, *child);
    MonoBehaviour* own = AddFixture(*root, "MessageListener");
    MonoBehaviour* childs = AddFixture(*child, "MessageListener");
    MonoBehaviour* grandchilds = AddFixture(*grandchild, "MessageListener");
    const int32_t rootID = root->GetInstanceID();

    // With no delay the work has two steps: behaviours on the object and on its direct children
    // are disabled inside the call, and the object itself goes at the next delayed pass.
    DestroyObjectFromScript(rootID, 0.0f);
    EXPECT_TRUE(Exists(rootID)) << "destroyed at the next delayed-call pass, not inside the call";
    EXPECT_FALSE(own->GetEnabled());
    EXPECT_FALSE(childs->GetEnabled());
    EXPECT_TRUE(grandchilds->GetEnabled()) << "only one level down";
    RunDelayedCalls(kRunFixedFrameRate | kRunDynamicFrameRate);
    EXPECT_FALSE(Exists(rootID));
}

TEST_F(ObjectScriptServicesTest, DestroyWithoutDelay_WhenAnOnDisableDestroysTheObjects_StopsThere)
{
    GameObject* root = NewGameObject("root");
    GameObject* child = NewGameObject("child");
    Parent(*child, *root);
    AddFixture(*root, "DisableDestroyer");
    AddFixture(*root, "MessageListener");
    AddFixture(*child, "DisableDestroyer");
    const int32_t rootID = root->GetInstanceID();
    const int32_t childID = child->GetInstanceID();
    // Throws away whatever the setup wrote, so the later check sees the lines of the destroy
    // alone.
    TakeJournal();

    // The first script on the root destroys its own object while it is being disabled. The service
    // must notice this and not go on to the root's second script or to the children, whose memory
    // is gone.
    DestroyObjectFromScript(rootID, 0.0f);
    EXPECT_FALSE(Exists(rootID));
    EXPECT_FALSE(Exists(childID));
    // The root's script destroyed both at once; the child's ran while its
    // parent was being deactivated, when destroying is refused.
    EXPECT_EQ(TakeJournal(), (Lines{"disabled", "disabled"}));
    // A pass after the objects are gone must cope with a destroy whose target no longer exists.
    RunDelayedCalls(kRunFixedFrameRate | kRunDynamicFrameRate);
    EXPECT_FALSE(Exists(rootID));
}

TEST_F(ObjectScriptServicesTest, DestroyWithADelay_LeavesBehavioursEnabledUntilThen)
{
    GameObject* gameObject = NewGameObject("later");
    MonoBehaviour* behaviour = AddFixture(*gameObject, "MessageListener");
    // The ID given is the behaviour's, not the GameObject's. No delayed pass runs in this test, so
    // it checks the state right after the call.
    DestroyObjectFromScript(behaviour->GetInstanceID(), 5.0f);
    EXPECT_TRUE(behaviour->GetEnabled());
    DestroyObjectFromScript(0, 0.0f); // no object: nothing
    EXPECT_TRUE(Exists(behaviour->GetInstanceID()));
}

TEST_F(ObjectScriptServicesTest, FindAllObjectsOfType_SceneModeDropsPersistentHiddenAndInactive_AllModeKeepsThem)
{
    GameObject* active = NewGameObject("active");
    MonoBehaviour* base = AddFixture(*active, "FindBase");
    MonoBehaviour* derived = AddFixture(*active, "FindDerived");
    // Not derived from FindBase, so neither search may return it, although it sits on the same
    // object as two matches.
    AddFixture(*active, "MessageListener");
    GameObject* inactive = NewGameObject("inactive", false);
    MonoBehaviour* onInactive = AddFixture(*inactive, "FindBase");
    GameObject* hiddenObject = NewGameObject("hidden");
    MonoBehaviour* hidden = AddFixture(*hiddenObject, "FindBase");
    hidden->SetHideFlags(4);
    GameObject* assetObject = NewGameObject("asset");
    MonoBehaviour* persistent = AddFixture(*assetObject, "FindDerived");
    persistent->SetIsPersistent(true);

    MonoReflectionType* type = TypeOf(FixtureClass("FindBase", kNamespace));
    // Of the five matching behaviours scene mode keeps two. The others drop out for one reason
    // each: an inactive object, hide flags, or being persistent.
    EXPECT_EQ(Found(FindAllObjectsOfType(type, kFindSceneObjects)), ByInstanceID({base, derived}))
        << "instances of the class and its subclasses";
    EXPECT_EQ(Found(FindAllObjectsOfType(type, kFindAllObjects)),
              ByInstanceID({base, derived, onInactive, hidden, persistent}));
    // Takes the mark back, so the behaviour leaves the test as the ordinary scene object it
    // started as.
    persistent->SetIsPersistent(false);
}

TEST_F(ObjectScriptServicesTest, FindAllObjectsOfType_OfEngineClasses_AndScriptObjectsWithoutGameObject)
{
    GameObject* active = NewGameObject("active");
    NewGameObject("inactive", false);
    MonoBehaviour* scriptObject = NewScriptObject("FoundAsset");

    MonoArray* gameObjects = FindAllObjectsOfType(TypeOf(GetScriptingClassForClassID(GameObject::kClassID)), kFindSceneObjects);
    ASSERT_NE(gameObjects, nullptr);
    // Scripts cast the result to an array of the type they asked for, so the element class must be
    // that type and not a common base.
    EXPECT_EQ(mono_class_get_element_class(mono_object_get_class(reinterpret_cast<MonoObject*>(gameObjects))),
              GetScriptingClassForClassID(GameObject::kClassID))
        << "an array of the requested class";
    EXPECT_EQ(Found(gameObjects), (std::vector<Object*>{active}));
    // A script object has no GameObject that could be inactive, and scene mode still has to return
    // it.
    EXPECT_EQ(Found(FindAllObjectsOfType(TypeOf(FixtureClass("FoundAsset", kNamespace)), kFindSceneObjects)),
              (std::vector<Object*>{scriptObject}));
}

TEST_F(ObjectScriptServicesTest, FindAllObjectsOfType_OfAnInvalidType_LogsAndAnswersNull)
{
    EXPECT_EQ(FindAllObjectsOfType(nullptr, kFindSceneObjects), nullptr);
    EXPECT_EQ(m_Log.CountContaining("FindAllObjectsOfType: Invalid Type"), 1);
    // String is a valid managed type but not an engine object. It takes a different path from
    // null, with a message that names the type, so both counts stay at 1.
    EXPECT_EQ(FindAllObjectsOfType(TypeOf(mono_get_string_class()), kFindSceneObjects), nullptr);
    EXPECT_EQ(m_Log.CountContaining(
                  "FindAllObjectsOfType: The type has to be derived from NexilEngine.Object. Type is String."),
              1);
}

// A managed class without an engine class of its own gets the ID of the nearest base that has one.
// FindDerived, for example, ends at MonoBehaviour, while a chain that never meets an engine class
// gives -1.
TEST_F(ObjectScriptServicesTest, ClassIDOfAManagedClass_WalksTheBasesToAnEngineClass)
{
    const EngineScriptingTypes& types = Manager().GetCommonClasses();
    struct Case
    {
        const char* label;
        ScriptingClassPtr klass;
        int classID;
    };
    const Case cases[] = {
        {"script object", FixtureClass("FoundAsset", kNamespace), MonoBehaviour::kClassID},
        {"ScriptableObject", types.scriptableObject, MonoBehaviour::kClassID},
        {"script behaviour", FixtureClass("FindDerived", kNamespace), MonoBehaviour::kClassID},
        {"script named like an engine class", FixtureClass("Transform", "BehaviourFixtures.Shadowing"),
         MonoBehaviour::kClassID},
        {"engine class", GetScriptingClassForClassID(GameObject::kClassID), GameObject::kClassID},
        {"engine base", types.engineObject, Object::kClassID},
        {"outside the hierarchy", mono_get_string_class(), -1},
        {"none", nullptr, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(GetClassIDForScriptingClass(c.klass), c.classID);
    }
}

TEST_F(ObjectScriptServicesTest, GetComponentByName_FindsEngineClassesAndScriptsByNameOrFullName)
{
    GameObject* gameObject = NewGameObject("holder");
    MonoBehaviour* derived = AddFixture(*gameObject, "FindDerived");
    MonoBehaviour* listener = AddFixture(*gameObject, "MessageListener");
    // The script set knows the base class's script: a derived behaviour answers for it.
    NewScript("FindBase", kNamespace);
    struct Case
    {
        const char* name;
        Object* expected;
    };
    // Base names match too: Component is answered by the Transform, and FindBase by the
    // FindDerived behaviour. An unknown name and an empty one both give null.
    const Case cases[] = {
        {"Transform", gameObject->GetTransform()},
        {"Component", gameObject->GetTransform()},
        {"FindBase", derived},
        {"MessageListener", listener},
        {"BehaviourFixtures.MessageListener", listener},
        {"FindDerived", derived},
        {"NoSuchScript", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MonoObject* found = GetComponentByName(*gameObject, c.name);
        EXPECT_EQ(found != nullptr ? GetCachedPtrFromScriptingWrapper(found) : nullptr, c.expected);
    }
}

TEST_F(ObjectScriptServicesTest, ScriptObjectMadeWithNew_WarnsAndStillGetsItsNativeHalf)
{
    // mono_object_new allocates the object without running its constructor, so nothing is bound to
    // it until the next call does so.
    MonoObject* instance = mono_object_new(mono_domain_get(), FixtureClass("FoundAsset", kNamespace));
    CreateScriptableObjectFromScript(instance);
    const std::vector<RecordedLog> warnings = m_Log.Containing("must be instantiated");
    ASSERT_EQ(warnings.size(), 1u);
    // The message gives the full class name first and the short name after new.
    EXPECT_EQ(warnings[0].message, "BehaviourFixtures.FoundAsset must be instantiated using the "
                                   "ScriptableObject.CreateInstance method instead of new FoundAsset.");
    EXPECT_EQ(warnings[0].mode, 512);
    auto* native = dynamic_cast<MonoBehaviour*>(GetCachedPtrFromScriptingWrapper(instance));
    ASSERT_NE(native, nullptr);
    // The link has to hold both ways: the wrapper leads to the native object, and the native
    // object back to this same instance.
    EXPECT_EQ(native->GetInstance(), instance);
    EXPECT_NE(native->GetInstanceID(), 0);

    // Already bound (made through the factory): nothing more happens.
    CreateScriptableObjectFromScript(instance);
    EXPECT_EQ(m_Log.CountContaining("must be instantiated"), 1);
}

TEST_F(ObjectScriptServicesTest, SendScriptMessage_StopsWhenAScriptDestroyedTheObject_AndAnswersTrue)
{
    GameObject* gameObject = NewGameObject("target");
    AddFixture(*gameObject, "MessageDestroyer");
    AddFixture(*gameObject, "MessageListener");
    const int32_t id = gameObject->GetInstanceID();
    // The receiver that destroys the object comes first, so the listener after it must not run.
    // The answer is still true, because one script had the method, even though the object is gone
    // by then.
    EXPECT_TRUE(SendScriptMessage(*gameObject, "Ping", nullptr));
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(TakeJournal(), (Lines{"destroyer"}));
}

TEST_F(ObjectScriptServicesTest, SendScriptMessage_ReachesEveryScriptWithTheMethod_InactiveObjectsNone)
{
    GameObject* gameObject = NewGameObject("target");
    AddFixture(*gameObject, "MessageListener");
    AddFixture(*gameObject, "FindBase");
    AddFixture(*gameObject, "MessageListener", false);
    EXPECT_TRUE(SendScriptMessage(*gameObject, "Ping", nullptr));
    // Three scripts sit on the object: FindBase has no Ping and is passed over, and the two
    // listeners write one line each, the disabled one included.
    EXPECT_EQ(TakeJournal(), (Lines{"listener", "listener"})) << "disabled behaviours receive too";
    EXPECT_TRUE(SendScriptMessage(*gameObject, "Tell", mono_object_new(mono_domain_get(), mono_get_object_class())));
    EXPECT_EQ(TakeJournal(), (Lines{"told System.Object", "told System.Object"}));
    // False means that no script had the method; it is not an error.
    EXPECT_FALSE(SendScriptMessage(*gameObject, "NoSuchMethod", nullptr));

    GameObject* inactive = NewGameObject("inactive", false);
    AddFixture(*inactive, "MessageListener");
    // Inactivity of the GameObject blocks delivery, while a disabled behaviour does not.
    EXPECT_FALSE(SendScriptMessage(*inactive, "Ping", nullptr));
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(ObjectScriptServicesTest, UpwardsAndBroadcast_ReachAncestorsOrDescendants_AndAnswerWhetherAnyHadIt)
{
    GameObject* root = NewGameObject("root");
    GameObject* middle = NewGameObject("middle");
    GameObject* leaf = NewGameObject("leaf");
    Parent(*middle, *root);
    Parent(*leaf, *middle);
    AddFixture(*root, "MessageListener");
    AddFixture(*leaf, "MessageListener");

    // The middle object has no script, so the one journal line shows the direction: upwards must
    // not reach the leaf, and broadcast must not reach the root.
    EXPECT_TRUE(SendScriptMessageUpwards(*middle, "Ping", nullptr));
    EXPECT_EQ(TakeJournal(), (Lines{"listener"})) << "the root only";
    EXPECT_TRUE(BroadcastScriptMessage(*middle, "Ping", nullptr));
    EXPECT_EQ(TakeJournal(), (Lines{"listener"})) << "the leaf only";
    // The walk from the leaf meets two listeners, but neither has this method, so the answer is
    // false.
    EXPECT_FALSE(SendScriptMessageUpwards(*leaf, "NoSuchMethod", nullptr));
    EXPECT_FALSE(BroadcastScriptMessage(*root, "NoSuchMethod", nullptr));
}

TEST_F(ObjectScriptServicesTest, InvokeRepeating_RefusesRatesAtOrBelowTheLimit_AndSchedulesOthers)
{
    GameObject* gameObject = NewGameObject("invoker");
    MonoBehaviour* behaviour = AddFixture(*gameObject, "MessageListener");
    MonoString* name = mono_string_new(mono_domain_get(), "Ping");
    struct Case
    {
        float rate;
        bool scheduled;
    };
    // Zero is allowed as a rate, while 0.00001 is refused and 0.00002 passes. NaN compares false
    // with every number, so it needs a check that refuses whatever does not clearly pass.
    const Case cases[] = {{0.0f, true},   {0.00002f, true}, {1.0f, true},
                          {0.00001f, false}, {-1.0f, false}, {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        // Accepted calls pile up over the loop, so each case compares with the count just before
        // it: an accepted rate adds one pending call, a refused one adds none.
        const size_t before = GetDelayedCallManager().GetPendingCallCount();
        EXPECT_EQ(InvokeRepeating(*behaviour, name, 1.0f, c.rate), c.scheduled);
        EXPECT_EQ(GetDelayedCallManager().GetPendingCallCount(), before + (c.scheduled ? 1u : 0u));
    }
    behaviour->CancelAllInvokes();
    // The count covers the whole manager, so this also relies on nothing else being pending when
    // the test runs.
    EXPECT_EQ(GetDelayedCallManager().GetPendingCallCount(), 0u);
}

TEST_F(ObjectScriptServicesTest, CancelInvoke_RemovesOnlyThatName)
{
    GameObject* gameObject = NewGameObject("invoker");
    MonoBehaviour* behaviour = AddFixture(*gameObject, "MessageListener");
    // Both calls use time 0 and are due at the first pass, so only the cancel can keep Steps from
    // running.
    ASSERT_TRUE(InvokeRepeating(*behaviour, mono_string_new(mono_domain_get(), "Ping"), 0.0f, 0.0f));
    ASSERT_TRUE(InvokeRepeating(*behaviour, mono_string_new(mono_domain_get(), "Steps"), 0.0f, 0.0f));
    behaviour->CancelInvoke("Steps");
    RunDelayedCalls(kRunFixedFrameRate | kRunDynamicFrameRate);
    EXPECT_EQ(TakeJournal(), (Lines{"listener"}));
}
} // namespace
