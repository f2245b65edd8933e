/*
 * Sets up a scene for tests and records what happens to the probe components in it. The probe's
 * overrides and its message callback add a line to one static journal, then run the matching
 * static action if a test has set one. SetUp registers the classes, creates the message handler
 * and resets the journal and actions. TearDown clears the actions before it deletes the objects
 * that are left. Journal and actions are shared by all probes and outlive a test, so each test
 * depends on those resets.
 */
#include "tests/support/SceneStandInClasses.h"

#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/MessageHandler.h"

#include <cstdio>

namespace
{
template <class T> void RegisterCallbacksOf()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

// The cast is unchecked: it holds because SetUp enters this callback under ProbeComponent's class
// ID only. A probe labelled A that receives OnLayersChanged adds "Message A OnLayersChanged".
void ProbeMessage(Object* receiver, int messageID, MessageData&)
{
    ProbeComponent& probe = *static_cast<ProbeComponent*>(receiver);
    const char* name = GetMessageHandler().MessageIDToName(messageID);
    ProbeComponent::Journal().push_back("Message " + probe.JournalName() + " " + name);
    if (ProbeComponent::OnMessage())
        ProbeComponent::OnMessage()(probe, name);
}
} // namespace

std::string ProbeComponent::JournalName() const
{
    return label.empty() ? std::string(GetName()) : label;
}

std::vector<std::string>& ProbeComponent::Journal()
{
    // A function-local static is built on first use and lives until the process ends. Callers get
    // a reference to the one journal, so clearing it clears it for every probe.
    static std::vector<std::string> journal;
    return journal;
}

std::function<void(ProbeComponent&, int)>& ProbeComponent::OnAwake()
{
    // An empty std::function tests false, so assigning nullptr turns the action off.
    static std::function<void(ProbeComponent&, int)> action;
    return action;
}

std::function<void(ProbeComponent&, int)>& ProbeComponent::OnDeactivate()
{
    static std::function<void(ProbeComponent&, int)> action;
    return action;
}

std::function<void(ProbeComponent&)>& ProbeComponent::OnBeforeDestroyed()
{
    static std::function<void(ProbeComponent&)> action;
    return action;
}

std::function<void(ProbeComponent&)>& ProbeComponent::OnDestructed()
{
    static std::function<void(ProbeComponent&)> action;
    return action;
}

ProbeComponent::~ProbeComponent()
{
    // The destructor body runs before the members are destroyed, so the action can still read
    // label. Virtual calls made from it no longer reach a class derived from ProbeComponent.
    if (OnDestructed())
        OnDestructed()(*this);
}

std::function<void(ProbeComponent&, const char*)>& ProbeComponent::OnMessage()
{
    static std::function<void(ProbeComponent&, const char*)> action;
    return action;
}

void ProbeComponent::AwakeAfterLoad(int awakeMode)
{
    // The base class wakes first, so the journal line and the action come after its work is done.
    Super::AwakeAfterLoad(awakeMode);
    Journal().push_back("Awake " + JournalName() + " " + std::to_string(awakeMode));
    if (OnAwake())
        OnAwake()(*this, awakeMode);
}

void ProbeComponent::Deactivate(int operation)
{
    Journal().push_back("Deactivate " + JournalName() + " " + std::to_string(operation));
    if (OnDeactivate())
        OnDeactivate()(*this, operation);
}

void ProbeComponent::BeforeComponentDestroyed()
{
    Journal().push_back("Destroyed " + JournalName());
    if (OnBeforeDestroyed())
        OnBeforeDestroyed()(*this);
}

void SceneFixture::SetUp()
{
    // The steps of the base fixture are repeated here instead of calling its SetUp, because the
    // extra classes must be entered before RegisterAllClasses runs.
    InitializeObjectRegistry();
    RegisterStandInClassCallbacks();
    RegisterCallbacksOf<MeshFilter>();
    RegisterCallbacksOf<Rigidbody2D>();
    RegisterCallbacksOf<Collider2D>();
    RegisterCallbacksOf<Rigidbody>();
    RegisterCallbacksOf<Joint>();
    RegisterCallbacksOf<HingeJoint>();
    RegisterCallbacksOf<TextMesh>();
    RegisterCallbacksOf<standin::AssetBundle>();
    RegisterCallbacksOf<AudioLowPassFilter>();
    RegisterCallbacksOf<AudioBehaviour>();
    RegisterCallbacksOf<AudioListener>();
    RegisterCallbacksOf<AudioSource>();
    RegisterCallbacksOf<SpriteRenderer>();
    RegisterCallbacksOf<ProbeComponent>();
    Object::RegisterAllClasses();
    Object::InitializeAllClasses();

    CreateMessageHandler();
    MessageHandler::RegisterMessageCallback(ProbeComponent::kClassID, kOnTransformChanged, &ProbeMessage,
                                            MessageIdentifier::kIntParameter);
    MessageHandler::RegisterMessageCallback(ProbeComponent::kClassID, kOnLayersChanged, &ProbeMessage, 0);
    MessageHandler::RegisterMessageCallback(ProbeComponent::kClassID, kOnDidAddComponent, &ProbeMessage,
                                            Component::kClassID);
    // The three probe callbacks are entered before the handler is initialized; keep new ones above
    // this call too.
    GetMessageHandler().Initialize();

    // TearDown leaves the journal alone, and deleting probes there can still add lines, so it is
    // emptied here before the next test starts.
    ProbeComponent::Journal().clear();
    ProbeComponent::OnAwake() = nullptr;
    ProbeComponent::OnDeactivate() = nullptr;
    ProbeComponent::OnBeforeDestroyed() = nullptr;
    ProbeComponent::OnDestructed() = nullptr;
    ProbeComponent::OnMessage() = nullptr;
}

void SceneFixture::TearDown()
{
    // An action may hold references to locals of the test body, which are gone by now. Deleting
    // the remaining probes would call it, so the actions are cleared first.
    ProbeComponent::OnAwake() = nullptr;
    ProbeComponent::OnDeactivate() = nullptr;
    ProbeComponent::OnBeforeDestroyed() = nullptr;
    ProbeComponent::OnDestructed() = nullptr;
    ProbeComponent::OnMessage() = nullptr;
    // The objects go while the message handler still exists. The base TearDown calls this again,
    // by then normally with nothing left to delete.
    DeleteAllLiveObjects();
    DestroyMessageHandler();
    DestroyComponentRuleTables();
    ObjectModelFixture::TearDown();
}

GameObject* SceneFixture::NewGameObject(const char* name)
{
    // The null pointer ends the list of component names.
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject(name, components);
    EXPECT_NE(gameObject, nullptr);
    return gameObject;
}

ProbeComponent* SceneFixture::AddProbe(GameObject& gameObject, const char* label)
{
    ProbeComponent* probe = NewObject<ProbeComponent>();
    // The label is set before attaching, so a line written during the attach, such as the one for
    // OnDidAddComponent, already carries it.
    probe->label = label;
    gameObject.AttachComponent(*probe);
    return probe;
}

std::vector<std::string> SceneFixture::ComponentNames(GameObject& gameObject)
{
    std::vector<std::string> names;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        names.push_back(Object::ClassIDToString(gameObject.GetComponentClassIDAtIndex(i)));
    return names;
}
