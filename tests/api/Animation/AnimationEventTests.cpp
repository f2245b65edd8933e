/*
 * Fires animation events at script components and checks which managed methods ran, and with which
 * arguments, through a journal of text lines the scripts write. Each test attaches scripts to a
 * game object and calls FireAnimationEvent directly, with null as its second argument, so no clip
 * has to play. TakeJournal also empties the journal, so each check sees only what was written
 * since the one before; the log is cleared separately with ClearLog.
 */
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/objects/GameObject.h"
#include "tests/api/Support/EngineHostFixture.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>
#include <vector>

namespace
{
using Journal = std::vector<std::string>;

class AnimationEvents : public EngineHostFixture
{
protected:
    // Gives each parameter field its own recognisable value, so the journal shows which one
    // reached the method. The object reference stays unset unless a test fills it in.
    AnimationEvent EventNamed(const char* function)
    {
        AnimationEvent event;
        event.time = 0.5f;
        event.functionName = function;
        event.data = "step";
        event.floatParameter = 2.5f;
        event.intParameter = 7;
        event.messageOptions = 1;
        return event;
    }
};

TEST_F(AnimationEvents, EachParameterKindReceivesItsField)
{
    GameObject* target = NewGameObject("Hero");
    GameObject* referenced = NewGameObject("Sword");
    MonoBehaviour* receiver = AddScript(*target, "EventReceiver");
    struct Case
    {
        const char* function;
        bool withReference;
        const char* journal;
    };
    // The same 7 goes to both enum methods: one journals a member name, the other the bare number.
    // OnObject appears with and without a reference, to cover the null argument.
    const Case cases[] = {
        {"OnNothing", false, "nothing Hero"},
        {"OnInt", false, "int 7"},
        {"OnFloat", false, "float 2.5"},
        {"OnString", false, "string step"},
        {"OnByteEnum", false, "byte enum Seven"},
        {"OnIntEnum", false, "int enum 7"},
        {"OnObject", true, "object Sword"},
        {"OnObject", false, "object null"},
        {"OnEvent", true, "event OnEvent t=0.5 s=step f=2.5 i=7 o=Sword m=1"},
    };
    for (const Case& c : cases)
    {
        // Built anew for each case, so a reference set for one does not leak into the next; the
        // second OnObject case relies on that.
        AnimationEvent event = EventNamed(c.function);
        if (c.withReference)
            event.objectReferenceParameter = PPtr<Object>(referenced);
        EXPECT_TRUE(FireAnimationEvent(event, nullptr, *receiver)) << c.function;
        EXPECT_EQ(TakeJournal(), Journal{c.journal}) << c.function;
    }
    // Too large for 8 or 16 bits, so it arrives as Large only if the full int is passed.
    AnimationEvent large = EventNamed("OnIntEnum");
    large.intParameter = 100000;
    FireAnimationEvent(large, nullptr, *receiver);
    EXPECT_EQ(TakeJournal(), Journal{"int enum Large"});
    EXPECT_TRUE(LoggedContaining("Failed to call").empty());
}

TEST_F(AnimationEvents, AnEventObjectIsDetachedAfterTheCall)
{
    GameObject* target = NewGameObject("Hero");
    MonoBehaviour* receiver = AddScript(*target, "EventReceiver");
    // Lives until the end of the test, so the empty values read from the kept object come from the
    // detaching and not from the record having gone.
    const AnimationEvent event = EventNamed("OnEvent");
    FireAnimationEvent(event, nullptr, *receiver);
    EXPECT_EQ(TakeJournal(), Journal{"event OnEvent t=0.5 s=step f=2.5 i=7 o=null m=1"});
    // The kept object no longer reaches the record: it reads an empty event.
    EXPECT_EQ(Call("EventReceiver", "KeptEvent"), " t=0 s= f=0 i=0 o=null m=0");
}

TEST_F(AnimationEvents, ScriptsAreCalledInComponentOrder_AWrongSignatureIsReportedAndSkipped)
{
    GameObject* target = NewGameObject("Hero");
    MonoBehaviour* first = AddScript(*target, "EventReceiver");
    // Placed between two receivers, so the second one's journal line proves that a refused
    // signature does not end the walk over the scripts.
    AddScript(*target, "EventPeer");
    MonoBehaviour* third = AddScript(*target, "EventReceiver");
    third->SetEnabled(false);
    const AnimationEvent event = EventNamed("Shared");
    // Only the first script is passed in, yet the others on its object are called as well. The
    // result is true although one of them was refused.
    EXPECT_TRUE(FireAnimationEvent(event, nullptr, *first));
    EXPECT_EQ(TakeJournal(), (Journal{"shared EventReceiver", "shared EventReceiver"}))
        << "the disabled script is called too";
    const std::string expected =
        "Failed to call AnimationEvent Shared of class EventPeer.\nThe function must have either 0 or 1 parameters "
        "and the parameter can only be: string, float, int, enum, Object and AnimationEvent.";
    EXPECT_EQ(LoggedContaining(expected).size(), 1u);

    // Without this, the message about EventPeer would still be in the log for the checks that
    // follow.
    ClearLog();
    FireAnimationEvent(EventNamed("OnUnsupported"), nullptr, *first);
    EXPECT_EQ(TakeJournal(), Journal{});
    // One report for each EventReceiver, the disabled one included.
    EXPECT_EQ(LoggedContaining("Failed to call AnimationEvent OnUnsupported of class EventReceiver").size(), 2u);

    ClearLog();
    // This event carries messageOptions 1, like all those from EventNamed, so the silence is shown
    // for that value only.
    FireAnimationEvent(EventNamed("NoSuchMethod"), nullptr, *first);
    EXPECT_TRUE(LoggedContaining("Failed").empty()) << "a missing method is not an error";
}

TEST_F(AnimationEvents, AnInactiveObjectFiresNothing)
{
    GameObject* target = NewGameObject("Hero", false);
    MonoBehaviour* receiver = AddScript(*target, "EventReceiver");
    // The false result matters here, as an empty journal alone would look the same as a missing
    // method.
    EXPECT_FALSE(FireAnimationEvent(EventNamed("OnNothing"), nullptr, *receiver));
    EXPECT_EQ(TakeJournal(), Journal{});
}

TEST_F(AnimationEvents, AnEnumeratorResultStartsACoroutine)
{
    GameObject* target = NewGameObject("Hero");
    MonoBehaviour* receiver = AddScript(*target, "EventReceiver");
    FireAnimationEvent(EventNamed("OnCoroutine"), nullptr, *receiver);
    // Taken before the frame advances, which shows that the first part of the coroutine runs
    // inside the call. The rest needs a new frame and then an update pass.
    EXPECT_EQ(TakeJournal(), Journal{"coroutine start"});
    NextFrame();
    RunUpdatePass();
    EXPECT_EQ(TakeJournal(), Journal{"coroutine resumed"});
}

TEST_F(AnimationEvents, ImmediateDestructionIsRefusedOnlyDuringTheCall)
{
    GameObject* target = NewGameObject("Hero");
    MonoBehaviour* receiver = AddScript(*target, "EventReceiver");
    // Kept because the pointer must not be followed once the object is destroyed; the final lookup
    // goes by this id.
    const int32_t id = target->GetInstanceID();
    FireAnimationEvent(EventNamed("OnDestroyNow"), nullptr, *receiver);
    EXPECT_EQ(TakeJournal(), Journal{"destroy asked, alive True"});
    EXPECT_EQ(LoggedContaining("Destroying GameObjects immediately is not permitted").size(), 1u);
    EXPECT_FALSE(IsImmediateDestroyForbidden()) << "the flag is restored";
    // ASSERT, because the rest of the test uses the receiver, which would be gone together with
    // its object.
    ASSERT_EQ(Object::FindLoadedObject(id), target);

    // Outside an event the same call destroys the object.
    MonoObject* raised = nullptr;
    // Calls the method through Mono directly, bypassing FireAnimationEvent, so the refusal is not
    // in force. The method takes no parameters, hence the null argument array, and an exception
    // would end up in raised.
    mono_runtime_invoke(mono_class_get_method_from_name(ScenarioClass("EventReceiver"), "OnDestroyNow", 0),
                        Wrapper(receiver), nullptr, &raised);
    EXPECT_EQ(raised, nullptr);
    EXPECT_EQ(TakeJournal(), Journal{"destroy asked, alive False"});
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
}
} // namespace
