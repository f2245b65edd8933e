#pragma once

#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInClasses.h"

#include <functional>
#include <string>
#include <vector>

// Stand-ins for the classes the component rules name, registered under their
// engine IDs, names and bases (the rules drop rows of unregistered names).
#define NEXIL_SCENE_STAND_IN_CLASS(ClassName, BaseName, ClassIDValue, IsAbstractValue)                                 \
    class ClassName : public BaseName                                                                                  \
    {                                                                                                                  \
        NEXIL_DECLARE_OBJECT_CLASS(ClassName, BaseName, ClassIDValue, IsAbstractValue)                                 \
    public:                                                                                                            \
        ClassName(MemoryLabel label, ObjectCreationMode mode) : BaseName(label, mode) {}                               \
    };

// The real mesh filter lives in the mesh renderer library and the real text
// mesh in the text mesh library, which a test binary may link too.
namespace standin
{
NEXIL_SCENE_STAND_IN_CLASS(MeshFilter, Component, 33, false)
NEXIL_SCENE_STAND_IN_CLASS(TextMesh, Component, 102, false)
} // namespace standin
using standin::MeshFilter;
using standin::TextMesh;
NEXIL_SCENE_STAND_IN_CLASS(Rigidbody2D, Component, 50, false)
NEXIL_SCENE_STAND_IN_CLASS(Collider2D, Behaviour, 53, true)
NEXIL_SCENE_STAND_IN_CLASS(Rigidbody, Component, 54, false)
NEXIL_SCENE_STAND_IN_CLASS(Joint, Component, 57, true)
NEXIL_SCENE_STAND_IN_CLASS(HingeJoint, Joint, 59, false)
NEXIL_SCENE_STAND_IN_CLASS(AudioLowPassFilter, Behaviour, 169, false)
// The real sources and listener live in the audio library, which a test
// binary may link too.
namespace standin
{
NEXIL_SCENE_STAND_IN_CLASS(AudioBehaviour, Behaviour, 180, true)
NEXIL_SCENE_STAND_IN_CLASS(AudioListener, AudioBehaviour, 81, false)
NEXIL_SCENE_STAND_IN_CLASS(AudioSource, AudioBehaviour, 82, false)
} // namespace standin
using standin::AudioBehaviour;
using standin::AudioListener;
using standin::AudioSource;
NEXIL_SCENE_STAND_IN_CLASS(SpriteRenderer, Renderer, 212, false)

// In a namespace of its own: the real AssetBundle lives in the download layer,
// and a test binary may link both.
namespace standin
{
NEXIL_SCENE_STAND_IN_CLASS(AssetBundle, NamedObject, 142, false)
} // namespace standin

#undef NEXIL_SCENE_STAND_IN_CLASS

// A component that writes what happens to it into a journal shared by all
// probes ("Awake Name 8", "Deactivate Name 3", "Destroyed Name", "Message Name
// OnLayersChanged"), and runs the test's actions from inside those calls.
class ProbeComponent : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(ProbeComponent, Component, 231, false)

public:
    ProbeComponent(MemoryLabel memoryLabel, ObjectCreationMode mode) : Component(memoryLabel, mode) {}
    ~ProbeComponent() override;

    void AwakeAfterLoad(int awakeMode) override;
    void Deactivate(int operation) override;
    void BeforeComponentDestroyed() override;
    uint32_t ListHandledMessages() override { return handledMessages; }
    void HandledMessagesChanged(uint32_t mask) override { lastMaskSeen = mask; }

    // A label of the probe's own for the journal; the game object's name when empty.
    std::string label;
    uint32_t handledMessages = 0;
    uint32_t lastMaskSeen = 0;

    static std::vector<std::string>& Journal();
    // Run from inside the calls, once the journal line is written; cleared by the fixture.
    static std::function<void(ProbeComponent&, int)>& OnAwake();
    static std::function<void(ProbeComponent&, int)>& OnDeactivate();
    static std::function<void(ProbeComponent&)>& OnBeforeDestroyed();
    // Run from the destructor (no journal line).
    static std::function<void(ProbeComponent&)>& OnDestructed();
    static std::function<void(ProbeComponent&, const char*)>& OnMessage();

    std::string JournalName() const;
};

// A registry with the scene classes and the stand-ins above, the active lists,
// and a message handler in which probes receive "OnTransformChanged",
// "OnLayersChanged" and "OnDidAddComponent".
class SceneFixture : public ObjectModelFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object with a Transform.
    GameObject* NewGameObject(const char* name);
    // The probe, attached to the game object.
    ProbeComponent* AddProbe(GameObject& gameObject, const char* label = "");
    static Transform& TransformOf(GameObject& gameObject) { return *gameObject.GetTransform(); }
    // The class names of the game object's entries, in list order.
    static std::vector<std::string> ComponentNames(GameObject& gameObject);
};
