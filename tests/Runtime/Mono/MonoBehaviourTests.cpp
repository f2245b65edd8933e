/*
 * These tests bind managed fixture scripts to native behaviours and check which script callbacks
 * run, in what order, and what is logged. A typical test adds a script to a game object, drives it
 * through update passes, delayed calls, messages or destruction, then compares the journal lines
 * the script wrote with an expected list. Taking the journal also empties it, so each comparison
 * covers just the steps since the previous take. The log recorder is cleared by hand where setup
 * could have written to it. Other tests look at native state instead: script records, type trees,
 * serialized bytes and message masks.
 */
#include "Runtime/Mono/MonoBehaviour.h"

#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/MessageIdentifier.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Mono/BehaviourTestFixture.h"

#include <gtest/gtest.h>

#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Journal = std::vector<std::string>;

// Engine messages the fixture script MessageReceiver answers.
MessageIdentifier kTestNotify("OnTestNotify", MessageIdentifier::kSendToScripts, MessageIdentifier::kIntParameter);
// The only-when-enabled flag is what separates this message from the others here: a disabled
// behaviour must not get it, while it still gets OnTestNotify.
MessageIdentifier kTestWhenEnabled("OnTestWhenEnabled",
                                   MessageIdentifier::kSendToScripts | MessageIdentifier::kOnlyWhenEnabled);
MessageIdentifier kTestEnumerated("OnTestEnumerated", MessageIdentifier::kSendToScripts);
MessageIdentifier kTestImpulse("OnTestImpulse", MessageIdentifier::kSendToScripts, MessageIdentifier::kFloatParameter);

// Adds two shortcuts to the shared fixture, one to put a script on a game object by class name and
// one to ask whether an object is still loaded.
class MonoBehaviourTests : public BehaviourTestFixture
{
protected:
    // Creates a new script asset on each call, even for a class name used before. Tests that need
    // two behaviours on one asset, or an execution order, call NewScript and AddScript themselves.
    // With an active object, Awake and OnEnable have already run when this returns, so a script
    // that destroys itself in Awake leaves the returned pointer dangling.
    MonoBehaviour* AddProbe(GameObject& gameObject, const char* className, bool enabled = true)
    {
        MonoScript* script = NewScript(className);
        return AddScript(gameObject, *script, enabled);
    }

    // Takes an ID rather than a pointer because it is asked after destruction, so callers must
    // read the ID while the object is still alive.
    static bool Exists(int32_t instanceID) { return Object::FindLoadedObject(instanceID) != nullptr; }
};

// Awake and OnEnable run inside the call that adds the script, whereas Start waits for the first
// pass. The DidAwake and DidStart flags are read between the two to pin down that gap.
TEST_F(MonoBehaviourTests, EnabledBehaviour_RunsAwakeOnEnableThenStartBeforeTheFirstUpdate)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* behaviour = AddProbe(*gameObject, "LifecycleProbe");
    EXPECT_EQ(TakeJournal(), (Journal{"probe Awake", "probe OnEnable"}));
    EXPECT_TRUE(behaviour->DidAwake());
    EXPECT_FALSE(behaviour->DidStart());

    RunUpdatePasses();
    // Start precedes even FixedUpdate, the earliest of the three update callbacks in a pass. The
    // second pass below shows that it is not repeated.
    EXPECT_EQ(TakeJournal(), (Journal{"probe Start", "probe FixedUpdate", "probe Update", "probe LateUpdate"}));
    RunUpdatePasses();
    EXPECT_EQ(TakeJournal(), (Journal{"probe FixedUpdate", "probe Update", "probe LateUpdate"}));
}

// Being disabled holds back OnEnable, Start and the updates but not Awake, which depends on the
// game object being active.
TEST_F(MonoBehaviourTests, DisabledBehaviour_AwakesAtLoadAndStartsOnlyOnceEnabled)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* behaviour = AddProbe(*gameObject, "LifecycleProbe", false);
    EXPECT_EQ(TakeJournal(), (Journal{"probe Awake"}));
    RunUpdatePasses();
    EXPECT_EQ(TakeJournal(), Journal{});

    // OnEnable runs synchronously inside SetEnabled, so it is in the journal before any pass.
    // Start still waits for the next pass, as it does for a behaviour that was enabled from the
    // outset.
    behaviour->SetEnabled(true);
    EXPECT_EQ(TakeJournal(), (Journal{"probe OnEnable"}));
    RunUpdatePasses();
    EXPECT_EQ(TakeJournal(), (Journal{"probe Start", "probe FixedUpdate", "probe Update", "probe LateUpdate"}));

    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    EXPECT_EQ(TakeJournal(), (Journal{"probe OnDisable", "probe OnEnable"})) << "Awake and Start run once";
}

// The behaviour is enabled here, but its game object is created inactive, and that alone holds
// back every callback, Awake included.
TEST_F(MonoBehaviourTests, InactiveGameObject_DefersAwakeUntilActivated)
{
    GameObject* gameObject = NewGameObject("Player", false);
    AddProbe(*gameObject, "LifecycleProbe");
    EXPECT_EQ(TakeJournal(), Journal{});
    RunUpdatePasses();
    EXPECT_EQ(TakeJournal(), Journal{});

    // Activation delivers Awake and OnEnable together, in the same order as adding the script to
    // an active object. Deactivating the object then sends OnDisable although the behaviour's own
    // enabled flag was never touched by the test.
    gameObject->Activate();
    EXPECT_EQ(TakeJournal(), (Journal{"probe Awake", "probe OnEnable"}));
    gameObject->Deactivate(kNormalDeactivate);
    EXPECT_EQ(TakeJournal(), (Journal{"probe OnDisable"}));
}

// An exception in Awake turns the behaviour off, unlike one in Update, which leaves it enabled.
TEST_F(MonoBehaviourTests, AwakeThatThrows_DisablesTheBehaviourBeforeOnEnable)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* behaviour = AddProbe(*gameObject, "ThrowingAwake");
    EXPECT_EQ(TakeJournal(), (Journal{"throwing Awake"}));
    EXPECT_FALSE(behaviour->GetEnabled());
    const std::vector<RecordedLog> logged = m_Log.Containing("awake failed");
    // The count is asserted, not just expected, because the next lines index the vector and an
    // empty one would be read out of bounds.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].mode, kLogModeScriptingException);
    EXPECT_EQ(logged[0].instanceID, behaviour->GetInstanceID());

    RunUpdatePasses();
    EXPECT_EQ(TakeJournal(), Journal{}) << "a disabled behaviour neither starts nor updates";
}

// Two passes must give two calls and two log entries. An implementation that disabled the script
// or muted the error after the first exception would give one of each.
TEST_F(MonoBehaviourTests, UpdateThatThrows_IsLoggedAndCalledAgainNextFrame)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* behaviour = AddProbe(*gameObject, "ThrowingUpdate");
    RunUpdatePasses();
    RunUpdatePasses();
    EXPECT_EQ(TakeJournal(), (Journal{"throwing Update", "throwing Update"}));
    const std::vector<RecordedLog> logged = m_Log.Containing("update failed");
    ASSERT_EQ(logged.size(), 2u);
    // Checks the second entry, so the repeat is also tied to the behaviour that threw.
    EXPECT_EQ(logged[1].instanceID, behaviour->GetInstanceID());
    EXPECT_TRUE(behaviour->GetEnabled());
}

// Main and Start are both run by the delayed call pass, with no update pass needed. The further
// delayed call pass and the update passes then show that neither is queued again.
TEST_F(MonoBehaviourTests, MainAndStart_MainRunsFirstAndEachOnce)
{
    GameObject* gameObject = NewGameObject("Player");
    AddProbe(*gameObject, "MainAndStart");
    RunDelayedCalls(kRunDynamicFrameRate);
    EXPECT_EQ(TakeJournal(), (Journal{"both Main", "both Start"}));
    RunDelayedCalls(kRunDynamicFrameRate);
    RunUpdatePasses();
    EXPECT_EQ(TakeJournal(), Journal{});
}

TEST_F(MonoBehaviourTests, StartWithoutUpdate_RunsAtTheFirstDelayedCallPass)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* behaviour = AddProbe(*gameObject, "MainAndStart");
    EXPECT_FALSE(behaviour->DidStart());
    // The fixed-rate pass is enough to start the behaviour. The preceding test uses the
    // dynamic-rate mask, so together they show that whichever pass comes first does it.
    RunDelayedCalls(kRunFixedFrameRate);
    EXPECT_TRUE(behaviour->DidStart());
}

// The enumerator's body runs only when a coroutine steps it: its first step
// at the start, the rest after its yield.
TEST_F(MonoBehaviourTests, EnumeratorStart_RunsAsACoroutine)
{
    GameObject* gameObject = NewGameObject("Player");
    AddProbe(*gameObject, "EnumeratorStart");
    RunDelayedCalls(kRunDynamicFrameRate);
    // Simply invoking an iterator method builds the enumerator and runs none of its body, so this
    // entry can appear only if something stepped it.
    EXPECT_EQ(TakeJournal(), (Journal{"enumerator Start"}));
}

TEST_F(MonoBehaviourTests, DestroyDuringOnDestroy_LogsTheErrorOnceAndDoesNotRecurse)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* behaviour = AddProbe(*gameObject, "DestroyInOnDestroy");
    // Read before the destruction because the behaviour pointer is invalid afterwards.
    const int32_t instanceID = behaviour->GetInstanceID();
    // Drops whatever setup logged, so the counts below belong to the destruction alone.
    m_Log.Clear();

    DestroyObjectWithChecks(behaviour);
    // One entry means the nested destroy call inside OnDestroy did not run the callback a second
    // time. The outer destruction still completes, as the missing ID and the component count show.
    EXPECT_EQ(TakeJournal(), (Journal{"reentrant OnDestroy"}));
    // The second, immediate destruction is refused before it reaches the behaviour.
    EXPECT_EQ(m_Log.Containing("Destroying object multiple times. Don't use DestroyImmediate on the same object in "
                               "OnDisable or OnDestroy.")
                  .size(),
              1u);
    EXPECT_TRUE(m_Log.Containing("DestroyImmediate should not be called").empty());
    EXPECT_FALSE(Exists(instanceID));
    EXPECT_EQ(gameObject->GetComponentCount(), 1) << "only the Transform is left";
}

// The script is gone before AddScript returns, so nothing that normally follows Awake may run on
// it.
TEST_F(MonoBehaviourTests, DestroyDuringAwake_EndsTheSequence)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoScript* script = NewScript("DestroyInAwake");
    // This pointer already dangles here. It must not be dereferenced, which is why the checks go
    // through the game object and the journal.
    MonoBehaviour* behaviour = AddScript(*gameObject, *script);
    (void)behaviour;
    EXPECT_EQ(TakeJournal(), (Journal{"selfdestroy Awake"}));
    EXPECT_EQ(gameObject->GetComponentCount(), 1);
    // Both kinds of pass run to show that the destroyed behaviour left no update registration and
    // no pending Start behind.
    RunUpdatePasses();
    RunDelayedCalls(kRunDynamicFrameRate);
    EXPECT_EQ(TakeJournal(), Journal{});
}

// The script disables itself while OnEnable is still on the stack. OnDisable is therefore
// delivered from inside that call, and the enabling sequence must notice the change when control
// comes back and not go on to Start.
TEST_F(MonoBehaviourTests, DisableDuringOnEnable_SkipsStartAndRunsOnDisable)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* behaviour = AddProbe(*gameObject, "DisableInOnEnable");
    EXPECT_EQ(TakeJournal(), (Journal{"disabler OnEnable", "disabler OnDisable"}));
    EXPECT_FALSE(behaviour->GetEnabled());
    RunDelayedCalls(kRunDynamicFrameRate);
    EXPECT_EQ(TakeJournal(), Journal{});
}

// OnDestroy is paired with Awake: a script that never woke gets neither OnDisable nor OnDestroy,
// and one that did gets both, OnDisable first.
TEST_F(MonoBehaviourTests, DestroyedBehaviour_GetsOnDestroyOnlyAfterAwake)
{
    GameObject* asleep = NewGameObject("Asleep", false);
    MonoBehaviour* neverWoke = AddProbe(*asleep, "LifecycleProbe");
    DestroyObjectWithChecks(neverWoke);
    EXPECT_EQ(TakeJournal(), Journal{});

    GameObject* awake = NewGameObject("Awake");
    MonoBehaviour* woke = AddProbe(*awake, "LifecycleProbe");
    // Discards the Awake and OnEnable entries, so the next comparison covers the destruction only.
    TakeJournal();
    DestroyObjectWithChecks(woke);
    EXPECT_EQ(TakeJournal(), (Journal{"probe OnDisable", "probe OnDestroy"}));
}

// The class record has three holders here: the script asset and two behaviours. Destroying them
// one at a time takes that from three to none, and the record must stay findable until the last
// step.
TEST_F(MonoBehaviourTests, DestroyedBehaviour_ClearsItsWrapperAndReleasesItsRecord)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* first = AddProbe(*gameObject, "EmptyUpdate");
    MonoBehaviour* second = AddScript(*gameObject, *first->GetScript());
    ASSERT_EQ(first->GetScriptCache(), second->GetScriptCache()) << "one record per class";
    // The hash is copied out because the record itself may be freed during the test. Looking it up
    // in the manager's table by hash never touches a stale record pointer.
    const uint32_t hash = first->GetScriptCache()->hash;
    MonoObject* wrapper = first->GetInstance();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(wrapper), first);

    // Fetched now because the first behaviour, through which the script is reached, is destroyed
    // on the next line.
    MonoScript* script = first->GetScript();
    DestroyObjectWithChecks(first);
    // The managed wrapper can outlive its native object. Clearing its cached pointer is what keeps
    // managed code that still holds the wrapper from reaching freed memory.
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(wrapper), nullptr);
    EXPECT_NE(Manager().FindScriptCache(hash), nullptr) << "the script asset and the second behaviour hold it";
    DestroyObjectWithChecks(second);
    EXPECT_NE(Manager().FindScriptCache(hash), nullptr) << "the script asset still holds it";
    {
        // DeleteObject is called with the object registry locked. The inner scope releases the
        // lock again before the manager is queried.
        ObjectRegistryLock lock;
        Object::DeleteObject(script);
    }
    EXPECT_EQ(Manager().FindScriptCache(hash), nullptr) << "the last holder gone, the table lets it go";
}

TEST_F(MonoBehaviourTests, MissingScript_LeavesTheBehaviourInertWithOneWarning)
{
    GameObject* gameObject = NewGameObject("Player");
    auto* behaviour = static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    m_Log.Clear();
    // An instance ID that names nothing, as a scene referring to a deleted script does.
    behaviour->SetScript(PPtr<MonoScript>(987654));
    gameObject->AttachComponent(*behaviour);
    // The count spans both setting the script and attaching the component, so attaching must not
    // add a second warning.
    EXPECT_EQ(m_Log.CountContaining("The referenced script on this Behaviour is missing!"), 1);
    EXPECT_EQ(behaviour->GetInstance(), nullptr);
    EXPECT_EQ(behaviour->GetScriptType(), kScriptTypeClassNotFound);
    EXPECT_EQ(behaviour->GetScript().GetInstanceID(), 987654) << "the reference is kept as it was";
    // Nothing is compared after these passes: they must simply get through a behaviour that has no
    // managed instance.
    RunUpdatePasses();

    m_Log.Clear();
    behaviour->SetScript(PPtr<MonoScript>(987654));
    EXPECT_EQ(m_Log.CountContaining("The referenced script on this Behaviour is missing!"), 1)
        << "the same reference again warns once more without rebinding";
}

// The script asset exists, but its class cannot be instantiated. The behaviour stays on the object
// without an instance, and looking up a method gives null, so callers have to handle that.
TEST_F(MonoBehaviourTests, InvalidScriptClass_WarnsWithTheClassName)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* behaviour = AddProbe(*gameObject, "AbstractScript");
    EXPECT_EQ(
        m_Log.CountContaining("The class named 'AbstractScript' is abstract. The script class can't be abstract!"), 1);
    EXPECT_EQ(behaviour->GetInstance(), nullptr);
    EXPECT_EQ(behaviour->GetMethod(kUpdate), nullptr);
}

// The script with the later order is added first, so the expected sequence cannot come from the
// order of attachment.
TEST_F(MonoBehaviourTests, ExecutionOrder_OrdersTheUpdates)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoScript* late = NewScript("LifecycleProbe", "", 0);
    AddScript(*gameObject, *late);
    MonoScript* early = NewScript("ThrowingUpdate", "", -100);
    AddScript(*gameObject, *early);
    TakeJournal();
    RunUpdatePasses();
    const Journal journal = TakeJournal();
    // Guards the three indexed reads below. Later entries, such as the probe's own Update, are
    // left unchecked.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "probe Start");
    EXPECT_EQ(journal[1], "probe FixedUpdate");
    EXPECT_EQ(journal[2], "throwing Update") << "order -100 before order 0";
    // The components are the Transform at 0, the order 0 script at 1 and the order -100 script at
    // 2.
    EXPECT_EQ(GetScriptExecutionOrder(gameObject->GetComponentAtIndex(2)), -100);
    // Only script behaviours have an order.
    EXPECT_EQ(GetScriptExecutionOrder(gameObject->GetComponentAtIndex(0)), 0);
    EXPECT_EQ(GetScriptExecutionOrder(nullptr), 0);
}

// The exception is logged but does not undo the binding: the half-constructed instance stays, and
// Awake is still called on it.
TEST_F(MonoBehaviourTests, ConstructorThatThrows_IsLoggedAndTheInstanceKept)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* behaviour = AddProbe(*gameObject, "ConstructorThrows");
    EXPECT_EQ(m_Log.CountContaining("constructor failed"), 1);
    EXPECT_NE(behaviour->GetInstance(), nullptr);
    EXPECT_EQ(TakeJournal(), (Journal{"ctor Awake"}));
}

// A call by name with one argument and what the script saw (or the logged error).
struct ArgumentCase
{
    const char* method;
    enum Kind
    {
        kNone,
        kInt,
        kFloat,
        kDouble,
        kString
    } kind;
    // Holds any numeric argument and is cast to the type that kind selects. It is ignored for
    // kNone and kString.
    double value;
    // Compared with the journal if the method ran and with the log if the call was refused, so one
    // field serves both results.
    const char* outcome;
};

TEST_F(MonoBehaviourTests, CallMethodOrCoroutine_ConvertsOrRefusesTheArgument)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* behaviour = AddProbe(*gameObject, "NamedArguments");
    // Numeric arguments are converted to the parameter's type: the double 2.75 reaches an int
    // parameter truncated to 2, and the int 3 reaches a float parameter as 3. A surplus argument
    // is dropped for a method that takes none, while too few arguments refuse the call with an
    // error that names both counts.
    const ArgumentCase cases[] = {
        {"TakesFloat", ArgumentCase::kInt, 3, "float 3"},
        {"TakesDouble", ArgumentCase::kFloat, 1.5, "double 1.5"},
        {"TakesInt", ArgumentCase::kDouble, 2.75, "int 2"},
        {"TakesInt", ArgumentCase::kInt, 7, "int 7"},
        {"TakesString", ArgumentCase::kString, 0, "string text"},
        {"TakesNothing", ArgumentCase::kInt, 1, "nothing"},
        {"TakesTwo", ArgumentCase::kInt, 1,
         "Failed to call function TakesTwo of class NamedArguments\nCalling function TakesTwo with 1 parameter but "
         "the function requires 2."},
        {"TakesTwo", ArgumentCase::kNone, 0,
         "Failed to call function TakesTwo of class NamedArguments\nCalling function TakesTwo with no parameters but "
         "the function requires 2."},
        {"TakesFloat", ArgumentCase::kNone, 0,
         "Failed to call function TakesFloat of class NamedArguments\nCalling function TakesFloat with no parameters "
         "but the function requires 1."},
    };
    MonoDomain* domain = mono_domain_get();
    for (const ArgumentCase& testCase : cases)
    {
        SCOPED_TRACE(std::string(testCase.method) + " -> " + testCase.outcome);
        m_Log.Clear();
        TakeJournal();
        // Stays null for kNone, which is how a call without an argument is expressed.
        MonoObject* argument = nullptr;
        // All three forms are prepared up front because boxing needs the address of a variable of
        // the exact type. Just one of them is used per case.
        int32_t asInt = int32_t(testCase.value);
        float asFloat = float(testCase.value);
        double asDouble = testCase.value;
        switch (testCase.kind)
        {
        case ArgumentCase::kNone:
            break;
        case ArgumentCase::kInt:
            argument = mono_value_box(domain, mono_get_int32_class(), &asInt);
            break;
        case ArgumentCase::kFloat:
            argument = mono_value_box(domain, mono_get_single_class(), &asFloat);
            break;
        case ArgumentCase::kDouble:
            argument = mono_value_box(domain, mono_get_double_class(), &asDouble);
            break;
        case ArgumentCase::kString:
            argument = reinterpret_cast<MonoObject*>(CreateScriptingString("text"));
            break;
        }
        ScriptingMethodHandle* method = behaviour->FindScriptMethod(testCase.method);
        ASSERT_NE(method, nullptr);
        // The return value is null whether the method ran or was refused, so it cannot tell the
        // two apart. The journal and the log have to.
        EXPECT_EQ(behaviour->CallMethodOrCoroutine(method, argument), nullptr);
        const Journal journal = TakeJournal();
        // An empty journal means that the script method did not run, so the outcome must be a
        // logged error. A call that did nothing silently would fail the count below, and so would
        // a refusal that was expected to succeed.
        if (journal.empty())
        {
            const std::vector<RecordedLog> logged = m_Log.Containing(testCase.outcome);
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_EQ(logged[0].instanceID, behaviour->GetInstanceID());
        }
        else
            EXPECT_EQ(journal, Journal{testCase.outcome});
    }
}

// The object is inactive, so the script has not had Awake, yet the call by name goes through. The
// result tells whether a method was found.
TEST_F(MonoBehaviourTests, CallMethodInactiveByName_FindsParameterlessMethodsOfBases)
{
    GameObject* gameObject = NewGameObject("Player", false);
    MonoBehaviour* behaviour = AddProbe(*gameObject, "DerivedWithPing");
    EXPECT_TRUE(behaviour->CallMethodInactiveByName("Ping"));
    EXPECT_EQ(TakeJournal(), (Journal{"derived Ping"}));
    EXPECT_FALSE(behaviour->CallMethodInactiveByName("NoSuchMethod"));
}

// An attached behaviour has no separate name: reads and writes both go to its game object. One
// without a game object keeps its own, which starts out empty.
TEST_F(MonoBehaviourTests, Names_ComeFromTheGameObjectOrTheBehaviourItself)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* attached = AddProbe(*gameObject, "EmptyUpdate");
    EXPECT_STREQ(attached->GetName(), "Player");
    attached->SetName("Renamed");
    EXPECT_STREQ(gameObject->GetName(), "Renamed");

    auto* alone = static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    EXPECT_STREQ(alone->GetName(), "");
    alone->SetName("Settings");
    EXPECT_STREQ(alone->GetName(), "Settings");
}

// The short name leaves out the namespace and the full name puts it in front, joined by a dot. The
// second behaviour is bound from a class instead of a script reference and must still get an
// instance.
TEST_F(MonoBehaviourTests, ScriptClassNames_ComeFromTheScriptOrTheClass)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* fromScript = AddProbe(*gameObject, "NamespacedScript");
    EXPECT_EQ(fromScript->GetScriptClassName(), "NamespacedScript");

    auto* fromClass = static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    fromClass->SetScriptClass(FixtureClass("NamespacedScript", "Fixtures.Deep"));
    EXPECT_EQ(fromClass->GetScriptFullClassName(), "Fixtures.Deep.NamespacedScript");
    EXPECT_NE(fromClass->GetInstance(), nullptr);
}

// The clone shares the script reference and the class record with its source but must have a
// managed instance of its own, otherwise changes to one would show in the other.
TEST_F(MonoBehaviourTests, PrepareClone_BindsTheCloneToTheSourceScript)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* source = AddProbe(*gameObject, "EmptyUpdate");
    auto* clone = static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    MonoBehaviour::PrepareClone(*clone, *source);
    EXPECT_EQ(clone->GetScript(), source->GetScript());
    EXPECT_EQ(clone->GetScriptCache(), source->GetScriptCache());
    EXPECT_NE(clone->GetInstance(), source->GetInstance());
}
TEST_F(MonoBehaviourTests, EngineMessages_ReachTheScriptWithTheirPayload)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* behaviour = AddProbe(*gameObject, "MessageReceiver");
    MessageData number;
    // The payload's type has to agree with the parameter type the message identifier was declared
    // with, here an int.
    number.type = MessageIdentifier::kIntParameter;
    number.data = 42;
    gameObject->SendMessageAny(kTestNotify, number);
    MessageData none;
    gameObject->SendMessageAny(kTestWhenEnabled, none);
    EXPECT_EQ(TakeJournal(), (Journal{"notify 42", "when enabled"}));

    // A float travels as its bits (as the physics sends a joint's break impulse).
    MessageData impulse;
    impulse.type = MessageIdentifier::kFloatParameter;
    const float breakImpulse = 2.5f;
    uint32_t bits = 0;
    // Converting 2.5 by value would leave the integer 2. Copying the bytes keeps the pattern
    // 0x40200000, from which the receiver rebuilds 2.5.
    std::memcpy(&bits, &breakImpulse, sizeof(bits));
    impulse.data = bits;
    gameObject->SendMessageAny(kTestImpulse, impulse);
    EXPECT_EQ(TakeJournal(), (Journal{"impulse 2.5"}));

    behaviour->SetEnabled(false);
    gameObject->SendMessageAny(kTestWhenEnabled, none);
    // This message was declared without the only-when-enabled flag, so disabling the behaviour
    // does not stop it.
    gameObject->SendMessageAny(kTestNotify, number);
    EXPECT_EQ(TakeJournal(), (Journal{"notify 42"})) << "only-when-enabled messages skip a disabled behaviour";
}

TEST_F(MonoBehaviourTests, EngineMessageReturningAnEnumerator_StartsACoroutine)
{
    GameObject* gameObject = NewGameObject("Player");
    AddProbe(*gameObject, "MessageReceiver");
    // Clears anything written during setup, so the single entry expected below comes from the
    // message.
    TakeJournal();
    MessageData none;
    gameObject->SendMessageAny(kTestEnumerated, none);
    EXPECT_EQ(TakeJournal(), (Journal{"enumerated"})) << "an enumerator's body runs only as a coroutine";
}

TEST_F(MonoBehaviourTests, HandledMessages_ListTheCollisionBitsTheScriptHas)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* receiver = AddProbe(*gameObject, "MessageReceiver");
    EXPECT_EQ(receiver->ListHandledMessages(), 2u | 256u);
    MonoBehaviour* other = AddProbe(*gameObject, "EmptyUpdate");
    EXPECT_EQ(other->ListHandledMessages(), 0u);
    // The game object's mask combines those of its components, so a script that handles nothing
    // must not remove the receiver's bits. The result is masked first because other components may
    // add bits of their own.
    EXPECT_EQ(gameObject->GetSupportedMessages() & (2u | 256u), 2u | 256u);
}

TEST_F(MonoBehaviourTests, HandledMessages_OfACrowdedObject_FollowScriptChangesAtItsNextChange)
{
    // Enough behaviours that the object counts what they handle.
    GameObject* gameObject = NewGameObject("Crowd");
    MonoScript* empty = NewScript("EmptyUpdate");
    std::vector<MonoBehaviour*> receivers;
    for (int i = 0; i < 20; ++i)
        receivers.push_back(AddProbe(*gameObject, "MessageReceiver"));
    const uint32_t collisions = 2u | 256u;
    ASSERT_EQ(gameObject->GetSupportedMessages() & collisions, collisions);

    // All twenty receivers switch to a script that handles neither message. The object's mask is
    // not checked at this point, since it is required to be right only after its next component
    // change.
    for (MonoBehaviour* receiver : receivers)
        receiver->SetScript(PPtr<MonoScript>(empty), nullptr);
    // Adding a component is the change at which the object must catch up with the scripts that
    // were swapped underneath it.
    MonoBehaviour* added = AddScript(*gameObject, *empty, true);
    EXPECT_EQ(gameObject->GetSupportedMessages() & collisions, 0u) << "the changed scripts handle nothing";

    // One receiver out of twenty is enough to bring the bits back. This time a removal is the
    // change that makes the object notice.
    receivers[7]->SetScript(PPtr<MonoScript>(NewScript("MessageReceiver")), nullptr);
    DestroyObjectWithChecks(added);
    EXPECT_EQ(gameObject->GetSupportedMessages() & collisions, collisions);
    // The stored mask must equal one computed afresh from the components, which would expose a
    // count that had drifted.
    EXPECT_EQ(gameObject->GetSupportedMessages(), gameObject->ComputeSupportedMessages());
}

TEST_F(MonoBehaviourTests, TypeTree_AddsTheScriptReferenceAndTheName)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* behaviour = AddProbe(*gameObject, "EmptyUpdate");
    TypeTree tree;
    GenerateTypeTree(*behaviour, tree, 0);
    EXPECT_EQ(tree.type, "MonoBehaviour");
    std::vector<std::string> names;
    for (const TypeTree& child : tree.children)
        names.push_back(child.name + ":" + child.type);
    // The comparison is exact and ordered: the script reference and the name follow the inherited
    // fields, and this script contributes no fields of its own.
    EXPECT_EQ(names, (std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8",
                                               "m_Script:PPtr<MonoScript>", "m_Name:string"}));
    EXPECT_EQ(tree.FindChildByPath("m_Script")->metaFlags, 0);
    // Masking before comparing requires all the hide bits to be set while leaving other flags
    // free, whereas the script reference above must carry no flags at all.
    EXPECT_EQ(tree.FindChildByPath("m_Name")->metaFlags & kHideInEditorMask, kHideInEditorMask);
    EXPECT_TRUE(behaviour->HasScriptLayout());
}
// The managed instance is not carried in the bytes. Reading restores the script reference, and the
// binding that follows creates a new instance of the same class, distinct from the source's.
TEST_F(MonoBehaviourTests, BinaryRoundTrip_RebindsTheReadScriptAndKeepsTheName)
{
    MonoScript* script = NewScript("EmptyUpdate");
    auto* source = static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    source->SetScript(PPtr<MonoScript>(script));
    source->SetName("Settings");
    dynamic_array<UInt8> bytes;
    WriteObjectToArray(*source, bytes, 0);

    auto* read = static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ReadObjectFromArray(*read, bytes, 0);
    EXPECT_EQ(read->GetScript(), PPtr<MonoScript>(script));
    EXPECT_STREQ(read->GetName(), "Settings");
    EXPECT_EQ(read->GetClass(), FixtureClass("EmptyUpdate"));
    EXPECT_NE(read->GetInstance(), nullptr);
    EXPECT_NE(read->GetInstance(), source->GetInstance());
}
TEST_F(MonoBehaviourTests, RequiredComponentTypes_ComeFromTheScriptsAttributes)
{
    MonoArray* required = MonoBehaviour::GetRequiredComponentTypes(FixtureClass("NeedsTwoScripts"));
    ASSERT_NE(required, nullptr);
    ASSERT_EQ(mono_array_length(required), 2u);
    std::vector<ScriptingClassPtr> classes;
    for (uintptr_t i = 0; i < mono_array_length(required); ++i)
    {
        // The elements are managed Type objects, so each is unwrapped to its native type and then
        // to its class before it can be compared with the fixture classes.
        auto* type = mono_array_get(required, MonoReflectionType*, i);
        classes.push_back(mono_class_from_mono_type(mono_reflection_type_get_type(type)));
    }
    // Searched rather than indexed, because the order in which the attributes are returned is not
    // part of what is checked.
    EXPECT_NE(std::find(classes.begin(), classes.end(), FixtureClass("EmptyUpdate")), classes.end());
    EXPECT_NE(std::find(classes.begin(), classes.end(), FixtureClass("MessageReceiver")), classes.end());
    // A class without requirements gives null rather than an empty array, so callers must test for
    // it before asking for the length.
    EXPECT_EQ(MonoBehaviour::GetRequiredComponentTypes(FixtureClass("EmptyUpdate")), nullptr);
}
TEST_F(MonoBehaviourTests, ScriptObject_AwakesAndEnablesWithoutAGameObjectAndDisablesBeforeDestroy)
{
    // The asset has to exist before SetScriptClass is called, since the behaviour finds its script
    // reference by looking up the asset for the class.
    MonoScript* script = NewScript("ScriptableJournal");
    ASSERT_EQ(script->GetScriptType(), kScriptTypeScriptableObjectDerived);
    auto* scriptObject = static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    scriptObject->SetScriptClass(FixtureClass("ScriptableJournal"));
    EXPECT_EQ(scriptObject->GetScript(), PPtr<MonoScript>(script)) << "bound through the class's script asset";
    // With no game object to activate it, this call is what delivers Awake and OnEnable.
    scriptObject->ResetAndAwake();
    EXPECT_EQ(TakeJournal(), (Journal{"scriptable Awake", "scriptable OnEnable"}));

    // The unload notice delivers OnDisable on its own and leaves the object alive. It does not
    // stop the destruction below from delivering OnDisable again ahead of OnDestroy.
    EXPECT_TRUE(scriptObject->WillUnloadScriptObject());
    EXPECT_EQ(TakeJournal(), (Journal{"scriptable OnDisable"}));

    DestroyObjectWithChecks(scriptObject);
    EXPECT_EQ(TakeJournal(), (Journal{"scriptable OnDisable", "scriptable OnDestroy"}));
}

TEST_F(MonoBehaviourTests, ScriptObjectClass_WithAnInvalidScriptAsset_IsRefusedWithItsError)
{
    MonoScript* script = NewScript("AbstractScript");
    // Invalid scripts have negative type values. The refusal checked below depends on this, so the
    // test stops here if the asset turns out valid.
    ASSERT_LT(script->GetScriptType(), 0);
    auto* scriptObject = static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // Creating the invalid script asset may log too, so the log is cleared to count just the
    // refusal.
    m_Log.Clear();
    scriptObject->SetScriptClass(FixtureClass("AbstractScript"));
    EXPECT_EQ(m_Log.CountContaining("Instance of AbstractScript couldn't be created. The the script class needs to "
                                    "derive from ScriptableObject."),
              1);
    EXPECT_EQ(scriptObject->GetInstance(), nullptr);
}
// The first script destroys itself from within its own Update, while the pass is still walking the
// list of behaviours. The walk must survive the removal and go on to the next one.
TEST_F(MonoBehaviourTests, DestroyDuringUpdate_EndsThatBehaviourAndThePassGoesOn)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* doomed = AddProbe(*gameObject, "DestroyInUpdate");
    const int32_t doomedID = doomed->GetInstanceID();
    AddProbe(*gameObject, "LifecycleProbe");
    TakeJournal();
    RunUpdatePasses();
    // The doomed script's OnDestroy comes before the probe's Update, which shows that the
    // destruction is immediate and not put off until the end of the pass.
    EXPECT_EQ(TakeJournal(), (Journal{"probe Start", "probe FixedUpdate", "doomed Update", "doomed OnDestroy",
                                      "probe Update", "probe LateUpdate"}));
    EXPECT_FALSE(Exists(doomedID));
    RunUpdatePasses();
    EXPECT_EQ(TakeJournal(), (Journal{"probe FixedUpdate", "probe Update", "probe LateUpdate"}));
}
TEST_F(MonoBehaviourTests, ReadingAMissingScriptReference_WarnsOnceWhetherOrNotItChanged)
{
    auto* written = static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    written->SetScript(PPtr<MonoScript>(987654));
    dynamic_array<UInt8> bytes;
    WriteObjectToArray(*written, bytes, 0);

    auto* read = static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    m_Log.Clear();
    // The first read changes the reference from none to an ID that names nothing. The second read
    // below finds the same ID already there, and the log is cleared in between so that each read
    // is counted separately.
    ReadObjectFromArray(*read, bytes, 0);
    EXPECT_EQ(m_Log.CountContaining("The referenced script on this Behaviour is missing!"), 1) << "a changed reference";
    m_Log.Clear();
    ReadObjectFromArray(*read, bytes, 0);
    EXPECT_EQ(m_Log.CountContaining("The referenced script on this Behaviour is missing!"), 1) << "the same reference";
    EXPECT_EQ(read->GetInstance(), nullptr);
    EXPECT_EQ(read->GetScript().GetInstanceID(), 987654);
}
TEST_F(MonoBehaviourTests, RenderObjectList_HoldsTheBehaviourWhileItIsInTheManagers)
{
    // Static so that the lambda below can reach the list without capturing it.
    static BehaviourList renderObjects;
    MonoBehaviourHooks hooks;
    hooks.addToRenderObjectList = [](BehaviourListNode& node) { renderObjects.PushBack(node); };
    // Linked before any script is added, because a behaviour joins the list while AddProbe is
    // running.
    const MonoBehaviourLink link(hooks);

    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* behaviour = AddProbe(*gameObject, "RenderObjectScript");
    MonoBehaviour* other = AddProbe(*gameObject, "EmptyUpdate");
    EXPECT_EQ(renderObjects.Count(), 1) << "only a script with OnRenderObject joins";
    EXPECT_TRUE(behaviour->GetRenderObjectNode().IsInList());
    EXPECT_FALSE(other->GetRenderObjectNode().IsInList());

    // Called directly, with no pass before it, so Start has not run yet and this call has to run
    // it first.
    behaviour->CallOnRenderObject();
    EXPECT_EQ(TakeJournal(), (Journal{"render Start", "render OnRenderObject"})) << "started before its first call";

    // Disabling unlinks the behaviour's node from the list, although this test sets a hook only
    // for adding.
    behaviour->SetEnabled(false);
    EXPECT_TRUE(renderObjects.IsEmpty());
    gameObject->Deactivate(kNormalDeactivate);
    behaviour->CallOnRenderObject();
    EXPECT_EQ(TakeJournal(), Journal{}) << "not called on an inactive game object";
}
} // namespace
