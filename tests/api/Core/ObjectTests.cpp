/*
 * Checks how managed code sees engine objects that are live, destroyed, null or known only by an
 * instance ID. Each test hands wrappers to a method of ObjectScenarios and compares the joined
 * answers. Several scenarios destroy the object they are given, so a native pointer may dangle
 * once Call returns; tests that look at the native side afterwards read the instance ID first and
 * go by that.
 */
#include "tests/api/Support/EngineHostFixture.h"

#include "Runtime/objects/Transform.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>

namespace
{
using ObjectApi = EngineHostFixture;

// Takes an ID and not a pointer, so it can be asked about an object that may already be destroyed.
bool IsLoaded(int32_t instanceID)
{
    return Object::FindLoadedObject(instanceID) != nullptr;
}

TEST_F(ObjectApi, DestroyedObject_EqualsNullEverywayButKeepsItsInstanceID)
{
    // The scenario destroys this object, so target must not be used after the call.
    GameObject* target = NewGameObject("Doomed");
    // ==, !=, truth, Equals(null), Equals("s"), Equals(5), GetInstanceID, GetHashCode, reference test.
    EXPECT_EQ(Call("ObjectScenarios", "DestroyImmediatelyThenPresence", {Wrapper(target)}),
              "True | False | False | True | True | True | True | True | False");
}

TEST_F(ObjectApi, OneReference_EqualsItselfAliveOrDestroyed_AndTwoNullsAreEqual)
{
    EXPECT_EQ(Call("ObjectScenarios", "SelfComparison", {Wrapper(NewGameObject("Self"))}),
              "True | False | True | False | True | True");
}

TEST_F(ObjectApi, LiveObject_IsPresentAndDiffersFromEverythingThatIsNotItself)
{
    GameObject* target = NewGameObject("Alive");
    // Passed to Call by address, as a value argument is, so it has to be a local that lives
    // through the call.
    int32_t id = target->GetInstanceID();
    EXPECT_EQ(Call("ObjectScenarios", "Presence", {Wrapper(target), &id}),
              "False | True | True | False | False | False | True | True | False");
}

TEST_F(ObjectApi, TwoWrappersOfOneLiveObject_CompareEqual)
{
    GameObject* target = NewGameObject("Shared");
    // A second wrapper, not bound to the engine object, that names it by its instance ID only.
    MonoObject* second = mono_object_new(mono_domain_get(), EngineClass("GameObject"));
    int32_t id = target->GetInstanceID();
    // mono_object_new runs no constructor and leaves the fields zero, so the ID is all that links
    // this wrapper to the object. Equality with the first wrapper cannot come from the reference.
    mono_field_set_value(second, mono_class_get_field_from_name(EngineClass("Object"), "m_InstanceID"), &id);
    EXPECT_EQ(Call("ObjectScenarios", "SameObject", {Wrapper(target), second}),
              "False | True | False | True | True | True");
}

// Null on either side of ==, !=, against a live, an unbound and a destroyed
// wrapper; and those three against each other both ways.
TEST_F(ObjectApi, Comparisons_GiveTheSameAnswerWithEitherSideFirst)
{
    GameObject* live = NewGameObject("Live");
    // Gets the ID of live below, so it names the same object without being bound to it.
    MonoObject* unbound = mono_object_new(mono_domain_get(), EngineClass("GameObject"));
    int32_t id = live->GetInstanceID();
    mono_field_set_value(unbound, mono_class_get_field_from_name(EngineClass("Object"), "m_InstanceID"), &id);
    EXPECT_EQ(Call("ObjectScenarios", "EitherSide", {Wrapper(live), unbound, Wrapper(NewGameObject("Doomed"))}),
              "False | False | True | True | False | False | True | True | True | False | False | "
              "False | False | True | True | False | False");
}

TEST_F(ObjectApi, InstantiateNull_ThrowsArgumentExceptionWithEachOverloadsOwnMessage)
{
    const std::string result = Call("ObjectScenarios", "InstantiateNull");
    const std::string clone = result.substr(0, result.find(" | "));
    // The 3 skips the separator " | ". Without a separator, npos + 3 wraps to 2, so placed would
    // start inside the first message and fail its prefix check.
    const std::string placed = result.substr(result.find(" | ") + 3);
    // rfind from position 0 can match only at the very start, which makes this a starts-with test.
    EXPECT_EQ(clone.rfind("System.ArgumentException: ", 0), 0u) << result;
    EXPECT_EQ(placed.rfind("System.ArgumentException: ", 0), 0u) << result;
    // Both begin with the same exception type, so a difference has to lie in the message text.
    EXPECT_NE(clone, placed);
}

TEST_F(ObjectApi, InstantiateDestroyed_IsPassedToTheEngineRatherThanRefusedAsNull)
{
    GameObject* target = NewGameObject("Gone");
    const std::string result = Call("ObjectScenarios", "InstantiateDestroyed", {Wrapper(target)});
    // A destroyed object equals null in managed comparisons, so a null check made with == would
    // have thrown ArgumentException here.
    EXPECT_EQ(result.find("ArgumentException"), std::string::npos) << result;
    // The engine refuses the missing object itself.
    EXPECT_NE(result.find("System.NullReferenceException"), std::string::npos) << result;
}

TEST_F(ObjectApi, Instantiate_CopiesAndPlacesTheCopyAtTheGivenPosition)
{
    GameObject* original = NewGameObject("Original");
    // Both copies get "(Clone)" after the name; 1, 2 and 3 are the coordinates at which the second
    // was placed.
    EXPECT_EQ(Call("ObjectScenarios", "InstantiateCopies", {Wrapper(original)}),
              "Original(Clone) | True | Original(Clone) | 1 | 2 | 3");
}

TEST_F(ObjectApi, OneArgumentDestroyForms_DestroyAtTheNextDelayedCallPassOrAtOnce)
{
    struct Case
    {
        // Selects the managed method and also names the object it is tried on.
        const char* how;
        const char* rightAfterCall;
        bool loadedAfterCall;
    };
    // The first two forms only schedule the destruction, so the object is still present when they
    // return; DestroyImmediate removes it before returning.
    for (const Case& c : {Case{"Destroy", "present", true}, Case{"DestroyObject", "present", true},
                          Case{"DestroyImmediate", "gone", false}})
    {
        SCOPED_TRACE(c.how);
        GameObject* target = NewGameObject(c.how);
        // Read before the call, because after DestroyImmediate the pointer no longer leads to an
        // object.
        const int32_t id = target->GetInstanceID();
        EXPECT_EQ(Call("ObjectScenarios", "Destroy", {Wrapper(target), Text(c.how)}), c.rightAfterCall);
        EXPECT_EQ(IsLoaded(id), c.loadedAfterCall);
        // A delay of 0 is due at the next pass, without the clock moving.
        RunUpdatePass();
        EXPECT_FALSE(IsLoaded(id));
    }
}

TEST_F(ObjectApi, DestroyingNull_DoesNothingAndDoesNotThrow)
{
    EXPECT_EQ(Call("ObjectScenarios", "DestroyNothing"), "ok | ok | ok");
}

TEST_F(ObjectApi, FindObjectOfType_GivesNullForNoneAndTheFirstOfSeveral)
{
    // Has to run before a Receiver is added, or there would be something to find.
    EXPECT_EQ(Call("ObjectScenarios", "FindFirst", {Text("Receiver")}), "none");
    GameObject* first = NewGameObject("First");
    GameObject* second = NewGameObject("Second");
    // The IDs compared are those of the scripts, since the search looks for scripts and not their
    // game objects. No order of assignment is presumed: with IDs -10 and -12 the expected answer
    // would be "Second:Receiver".
    const int32_t firstID = AddScript(*first, "Receiver")->GetInstanceID();
    const int32_t secondID = AddScript(*second, "Receiver")->GetInstanceID();
    // The search answers in ascending instance-ID order.
    EXPECT_EQ(Call("ObjectScenarios", "FindFirst", {Text("Receiver")}),
              firstID < secondID ? "First:Receiver" : "Second:Receiver");
}
} // namespace
