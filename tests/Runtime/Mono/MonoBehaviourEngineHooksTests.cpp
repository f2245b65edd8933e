#include "Runtime/Mono/MonoBehaviour.h"

#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/MessageIdentifier.h"
#include "tests/Runtime/Mono/BehaviourTestFixture.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <optional>

namespace
{
using Lines = std::vector<std::string>;
constexpr const char* kNamespace = "BehaviourFixtures";

// Messages of the test's own, sent to scripts; they differ in the kind of parameter, which decides
// how the argument is checked or converted before the script method runs.
MessageIdentifier kTestTyped("OnTestTyped", MessageIdentifier::kSendToScripts,
                             MessageIdentifier::kScriptObjectParameter);
MessageIdentifier kTestCollision("OnTestCollision", MessageIdentifier::kSendToScripts,
                                 MessageIdentifier::kCollisionParameter);

// What the stand-in GUI and audio modules saw.
struct ModuleRecord
{
    int statesMade = 0;
    int statesDestroyed = 0;
    // "begin <state>", "end normally", "end through exception".
    std::vector<std::string> passes;
    int eventType = 0;
    int filtersMade = 0;
    int filtersDestroyed = 0;
    // One element for each request for the DSP, in order, with the create flag it was made with.
    std::vector<bool> dspCreateFlags;
};
// The hooks are lambdas without captures, so they reach the current test's record through this
// pointer. It has to be set for as long as the hooks can be called.
ModuleRecord* s_Module = nullptr;
// Only the addresses of these three matter; they serve as the opaque handles the hooks give out,
// and tests compare against them.
int s_StateToken = 0;
int s_Filter = 0;
int s_Dsp = 0;

MonoBehaviourHooks StandInModules()
{
    // Starts from the hooks in place and replaces some of them, so the others keep working as
    // before.
    MonoBehaviourHooks hooks = GetMonoBehaviourHooks();
    hooks.createObjectGUIState = []() -> void*
    {
        ++s_Module->statesMade;
        return &s_StateToken;
    };
    hooks.destroyObjectGUIState = [](void*) { ++s_Module->statesDestroyed; };
    hooks.beginGUIPass = [](void* state) {
        // Tells whether the pass got the state that createObjectGUIState gave out or some other
        // pointer.
        s_Module->passes.push_back(state == &s_StateToken ? "begin with its state" : "begin with another state");
    };
    hooks.endGUIPass = [](bool throughException) {
        s_Module->passes.push_back(throughException ? "end through exception" : "end normally");
    };
    hooks.getCurrentGUIEventType = []() { return s_Module->eventType; };
    hooks.createAudioCustomFilter = [](MonoBehaviour&) -> void*
    {
        ++s_Module->filtersMade;
        return &s_Filter;
    };
    hooks.destroyAudioCustomFilter = [](void*) { ++s_Module->filtersDestroyed; };
    hooks.getAudioCustomFilterDSP = [](void*, bool create) -> void*
    {
        s_Module->dspCreateFlags.push_back(create);
        return &s_Dsp;
    };
    return hooks;
}

class MonoBehaviourEngineHooksTest : public BehaviourTestFixture
{
protected:
    void SetUp() override
    {
        BehaviourTestFixture::SetUp();
        s_Module = &m_Module;
        m_Link.emplace(StandInModules());
    }
    void TearDown() override
    {
        BehaviourTestFixture::TearDown();
        m_Link.reset();
        s_Module = nullptr;
    }

    MonoBehaviour* AddFixture(GameObject& gameObject, const char* className)
    {
        return AddScript(gameObject, *NewScript(className, kNamespace));
    }

    // The flag is a static field of the managed class, so it holds for all GUIProbe instances and
    // outlasts the test that set it. A test that turns it on has to turn it off again.
    void SetThrow(bool value)
    {
        MonoClassField* field = mono_class_get_field_from_name(FixtureClass("GUIProbe", kNamespace), "Throw");
        // Mono copies the field's value from this address, so the variable has to have the size of
        // a managed bool, which a C++ bool need not have.
        MonoBoolean flag = value ? 1 : 0;
        mono_field_static_set_value(mono_class_vtable(mono_domain_get(), FixtureClass("GUIProbe", kNamespace)), field,
                                    &flag);
    }

    ModuleRecord m_Module;
    std::optional<MonoBehaviourLink> m_Link;
};

TEST_F(MonoBehaviourEngineHooksTest, DoGUI_RunsOnGUIWithItsObjectStateCurrent_AndAnswersWhetherTheEventWasUsed)
{
    GameObject* gameObject = NewGameObject("gui");
    MonoBehaviour* behaviour = AddFixture(*gameObject, "GUIProbe");
    SetThrow(false);
    // Discards the lines written while the behaviour was added, so the next TakeJournal shows just
    // what DoGUI caused.
    TakeJournal();

    m_Module.eventType = 12;
    EXPECT_TRUE(behaviour->DoGUI(0, 0));
    m_Module.eventType = 0;
    EXPECT_FALSE(behaviour->DoGUI(0, 0));
    EXPECT_EQ(TakeJournal(), (Lines{"OnGUI", "OnGUI"}));
    EXPECT_EQ(m_Module.statesMade, 1) << "the object state is made once and kept";
    EXPECT_EQ(m_Module.passes, (std::vector<std::string>{"begin with its state", "end normally",
                                                          "begin with its state", "end normally"}));

    // The ID is read before the destruction, as the pointer can't be used afterwards.
    const int32_t id = behaviour->GetInstanceID();
    DestroyObjectWithChecks(behaviour);
    ASSERT_EQ(Object::FindLoadedObject(id), nullptr);
    EXPECT_EQ(m_Module.statesDestroyed, 1);
}

TEST_F(MonoBehaviourEngineHooksTest, DoGUI_WhoseOnGUIThrows_LogsTheExceptionRestoresTheStateAndAnswersFalse)
{
    GameObject* gameObject = NewGameObject("gui");
    MonoBehaviour* behaviour = AddFixture(*gameObject, "GUIProbe");
    SetThrow(true);
    // With this event type a normal pass answers true, so the false below comes from the
    // exception.
    m_Module.eventType = 12;
    EXPECT_FALSE(behaviour->DoGUI(0, 0));
    // Reset before the first ASSERT, which could end the test early and leave the flag on for
    // later ones.
    SetThrow(false);
    const std::vector<RecordedLog> logged = m_Log.Containing("gui failure");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].instanceID, behaviour->GetInstanceID());
    // The pass is closed even though the script threw, so begin and end stay paired.
    EXPECT_EQ(m_Module.passes, (std::vector<std::string>{"begin with its state", "end through exception"}));
}

TEST_F(MonoBehaviourEngineHooksTest, DoGUI_WhoseStartDestroysTheBehaviour_AnswersFalseWithoutCallingOnGUI)
{
    GameObject* gameObject = NewGameObject("gui");
    MonoBehaviour* behaviour = AddFixture(*gameObject, "GUIDestroyedInStart");
    const int32_t id = behaviour->GetInstanceID();
    TakeJournal();
    m_Module.eventType = 12;
    // Start runs inside this call and destroys the behaviour, so DoGUI has to notice that its
    // object is gone. From here on the test uses the ID alone.
    EXPECT_FALSE(behaviour->DoGUI(0, 0));
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
    EXPECT_TRUE(TakeJournal().empty());
    // Not even a begin is recorded: the check for the destroyed object comes before the GUI pass.
    EXPECT_TRUE(m_Module.passes.empty());
}

TEST_F(MonoBehaviourEngineHooksTest, DoGUI_WithoutOnGUI_AnswersFalseAndTouchesNoGUIState)
{
    GameObject* gameObject = NewGameObject("plain");
    MonoBehaviour* behaviour = AddFixture(*gameObject, "AudioFilterProbe");
    // Set to the value that otherwise gives true, so the answer can only come from the missing
    // OnGUI.
    m_Module.eventType = 12;
    EXPECT_FALSE(behaviour->DoGUI(0, 0));
    EXPECT_EQ(m_Module.statesMade, 0);
    EXPECT_TRUE(m_Module.passes.empty());
}

TEST_F(MonoBehaviourEngineHooksTest, AudioFilter_OnlyForOnAudioFilterRead_AndOnlyOnAnActiveGameObject)
{
    GameObject* plainObject = NewGameObject("plain");
    MonoBehaviour* plain = AddFixture(*plainObject, "GUIProbe");
    // The game object is active here, so the null comes from the script having no
    // OnAudioFilterRead.
    EXPECT_EQ(plain->GetOrCreateAudioCustomFilter(), nullptr);

    GameObject* inactive = NewGameObject("inactive", false);
    MonoBehaviour* filter = AddFixture(*inactive, "AudioFilterProbe");
    EXPECT_EQ(filter->GetOrCreateAudioCustomFilter(), nullptr) << "none while the object is inactive";
    EXPECT_EQ(filter->GetAudioCustomFilterDSP(), nullptr);
    EXPECT_EQ(m_Module.filtersMade, 0);

    inactive->Activate();
    // The answer is the filter's DSP and not the filter itself. The second call finds the filter
    // of the first, so one filter is made for both.
    EXPECT_EQ(filter->GetOrCreateAudioCustomFilter(), &s_Dsp);
    EXPECT_EQ(filter->GetOrCreateAudioCustomFilter(), &s_Dsp);
    EXPECT_EQ(m_Module.filtersMade, 1);
    EXPECT_EQ(filter->GetAudioCustomFilterDSP(), &s_Dsp);
    // The two GetOrCreate calls ask with create set, the plain getter without. The requests made
    // while the object was inactive left no entry, because there was no filter to ask.
    EXPECT_EQ(m_Module.dspCreateFlags, (std::vector<bool>{true, true, false}));

    DestroyObjectWithChecks(filter);
    EXPECT_EQ(m_Module.filtersDestroyed, 1);
}

TEST_F(MonoBehaviourEngineHooksTest, ObjectMessage_WithAnArgumentOfTheWrongClass_LogsTheMismatchAndIsNotCalled)
{
    GameObject* gameObject = NewGameObject("typed");
    MonoBehaviour* behaviour = AddFixture(*gameObject, "TypedMessageProbe");
    TakeJournal();

    MessageData wrong;
    wrong.type = MessageIdentifier::kScriptObjectParameter;
    // A plain System.Object, which is not a GameObject, so it doesn't fit the script method's
    // parameter.
    wrong.scriptObject = ToScriptingObject(mono_object_new(mono_domain_get(), mono_get_object_class()));
    gameObject->SendMessageAny(kTestTyped, wrong);
    EXPECT_TRUE(TakeJournal().empty());
    // The text names the message, the class the method expects and the class it was given, in that
    // order.
    const std::vector<RecordedLog> logged = m_Log.Containing(
        "OnTestTyped couldn't be called because the expected parameter GameObject doesn't match Object.");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].instanceID, behaviour->GetInstanceID());

    // The same message with a GameObject's wrapper gets through, which shows that the refusal
    // above was due to the argument.
    MessageData right;
    right.type = MessageIdentifier::kScriptObjectParameter;
    right.scriptObject = ToScriptingObject(GetScriptingWrapper(gameObject));
    gameObject->SendMessageAny(kTestTyped, right);
    EXPECT_EQ(TakeJournal(), (Lines{"typed"}));
}

TEST_F(MonoBehaviourEngineHooksTest, CollisionMessages_ReachScriptsOnlyThroughThePhysicsConversion)
{
    GameObject* gameObject = NewGameObject("collider");
    AddFixture(*gameObject, "TypedMessageProbe");
    TakeJournal();
    MessageData collision;
    collision.type = MessageIdentifier::kCollisionParameter;
    // An arbitrary value that the conversion hook below recognises, which shows that the data
    // reaches the hook unchanged.
    collision.data = 7;
    gameObject->SendMessageAny(kTestCollision, collision);
    EXPECT_TRUE(TakeJournal().empty()) << "no physics module: not delivered";

    MonoBehaviourHooks hooks = GetMonoBehaviourHooks();
    hooks.convertCollision = [](uintptr_t value) -> MonoObject*
    { return value == 7 ? reinterpret_cast<MonoObject*>(mono_string_new(mono_domain_get(), "seven")) : nullptr; };
    // Bound to a name so that the link lasts to the end of the test; a temporary would be gone
    // before the message is sent.
    const MonoBehaviourLink withCollisions(hooks);
    gameObject->SendMessageAny(kTestCollision, collision);
    EXPECT_EQ(TakeJournal(), (Lines{"collision seven"}));
}

TEST_F(MonoBehaviourEngineHooksTest, PropertyBinding_DrivesEnabledWithAThresholdOfAThousandth)
{
    GameObject* gameObject = NewGameObject("animated");
    MonoBehaviour* behaviour = AddFixture(*gameObject, "AudioFilterProbe");
    const MonoBehaviourPropertyBinding& binding = GetMonoBehaviourPropertyBinding();
    CurveTarget bound;
    bound.targetObject = behaviour;
    struct Case
    {
        float value;
        bool enabled;
    };
    // The size of the value counts, not its sign, and it must be above a thousandth: 0.002 and
    // -0.002 enable, while 0.0005 and 0.001 itself disable.
    const Case cases[] = {{0.002f, true},  {0.0005f, false}, {-0.002f, true}, {-0.0005f, false},
                          {0.001f, false}, {1.0f, true},     {0.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        binding.SetFloatValue(bound, c.value);
        EXPECT_EQ(behaviour->GetEnabled(), c.enabled);
        // Reading gives back the enabled state as 1 or 0, not the number written: after 0.002 it
        // is 1.
        EXPECT_EQ(binding.GetFloatValue(bound), c.enabled ? 1.0f : 0.0f);
    }
    // A binding is generated for m_Enabled as a plain value, but not for m_Enabled as a reference
    // nor for another name.
    const struct
    {
        const char* name;
        bool reference, generated;
    } names[] = {{"m_Enabled", false, true}, {"m_Enabled", true, false}, {"m_Name", false, false}};
    for (const auto& c : names)
    {
        SCOPED_TRACE(testing::Message() << c.name << " reference " << c.reference);
        GenericBinding generic;
        // A marker value: it must still be there after the call, whether a binding was generated
        // or not.
        generic.attribute = 77;
        EXPECT_EQ(binding.GenerateBinding(c.name, c.reference, generic), c.generated);
        EXPECT_EQ(generic.attribute, 77u);
    }
    GenericBinding enabled;
    EXPECT_EQ(binding.BindValue(*behaviour, enabled, bound), kAnimationBoolValueType);
}
} // namespace
