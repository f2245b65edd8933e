/*
 * These GoogleTest cases drive a game object and its components through a small scene and compare
 * what happened with an expected record. Probe components write a line to a shared journal for
 * awakes, deactivations and messages, so the order of callbacks can be checked as a list of
 * strings. Because that journal also collects lines while a scene is being built, tests clear it
 * just before the step they measure. Handlers installed on the probes change the scene in the
 * middle of a walk, which tests how the loops cope with changing lists. Two derived fixtures build
 * objects with damaged links, as after loading, and objects crowded enough to use a tally of
 * handled messages.
 */
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/CloneObject.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/ScriptingHooks.h"
#include "Runtime/objects/StructureChangeCount.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/FakePersistentStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneStandInClasses.h"

#include <gtest/gtest.h>

using Journal = std::vector<std::string>;

namespace
{
// The journal's lines that start with the word.
Journal JournalLines(const char* word)
{
    Journal lines;
    // The search is limited to position 0, so rfind works as a prefix test: "Message" picks
    // "Message one OnLayersChanged" but not a line that merely contains the word later on.
    for (const std::string& line : ProbeComponent::Journal())
        if (line.rfind(word, 0) == 0)
            lines.push_back(line);
    return lines;
}
} // namespace

// Shared helpers for the tests below, which see them because each TEST_F body is a member of a
// class derived from this one. Objects from NewInactiveGameObject start inactive but already carry
// a transform, and Parent relies on both objects having one.
class GameObjectTests : public SceneFixture
{
protected:
    GameObject* NewInactiveGameObject(const char* name)
    {
        // The object is created without being activated, so the transform has to be added by hand
        // here. It becomes entry 0 of the component list, and tests that use fixed indices count
        // from there.
        GameObject* gameObject = CreateGameObjectWithHideFlags(name, false, 0, nullptr);
        AddSingleComponent(*gameObject, Transform::kClassID, nullptr, nullptr);
        return gameObject;
    }
    static void Parent(GameObject& child, GameObject& father)
    {
        // ASSERT_TRUE returns from the enclosing function, which must therefore be void. If it
        // fails, only this helper ends; the calling test is marked as failed but runs on.
        ASSERT_TRUE(TransformOf(child).SetParent(&TransformOf(father), kSetParentDefault));
    }
    static std::vector<std::string> Names(const IntrusiveList<GameObject>& list)
    {
        std::vector<std::string> names;
        // The nodes are walked in list order and nothing is sorted, so a comparison with the
        // result checks the order of the list as well as its members.
        for (auto* node = list.first(); node != nullptr; node = list.next(node))
            names.push_back(node->GetOwner()->GetName());
        return names;
    }
};

TEST_F(GameObjectTests, Components_KeepAttachmentOrderAndAnswerQueries)
{
    // The list becomes Transform 0, first BoxCollider 1, second BoxCollider 2, ProbeComponent 3.
    // Two components of one class are needed to show which of them a query prefers.
    GameObject* gameObject = NewGameObject("Box");
    Component* collider = AddComponent(*gameObject, BoxCollider::kClassID, nullptr, nullptr);
    Component* second = AddComponent(*gameObject, BoxCollider::kClassID, nullptr, nullptr);
    ProbeComponent* probe = AddProbe(*gameObject);
    EXPECT_EQ(ComponentNames(*gameObject), (std::vector<std::string>{"Transform", "BoxCollider", "BoxCollider",
                                                                      "ProbeComponent"}));
    // With two matches the query gives the one attached first. An exact query compares the class
    // itself, so asking for the base class Collider finds nothing, while the derived query and the
    // derived count accept both boxes.
    EXPECT_EQ(gameObject->QueryComponentExact(BoxCollider::kClassID), collider);
    EXPECT_EQ(gameObject->QueryComponentDerived(Collider::kClassID), collider);
    EXPECT_EQ(gameObject->QueryComponentExact(Collider::kClassID), nullptr);
    EXPECT_EQ(gameObject->CountDerivedComponents(Collider::kClassID), 2);
    EXPECT_EQ(gameObject->GetComponentIndex(second), 2);
    EXPECT_EQ(probe->GetGameObject(), gameObject);
    EXPECT_STREQ(probe->GetName(), "Box");

    // Removal closes the gap, so the second box moves from index 2 to 1. The removed component
    // stays alive without a game object and its name falls back to its class name.
    gameObject->RemoveComponentAtIndex(1);
    EXPECT_EQ(collider->GetGameObject(), nullptr);
    EXPECT_STREQ(collider->GetName(), "BoxCollider");
    EXPECT_EQ(gameObject->GetComponentIndex(second), 1);
    // RemoveComponentAtIndex only takes the entry out of the list. The detached collider now
    // belongs to no game object, so the test deletes it itself.
    DeleteObjectLocked(collider);
}

TEST_F(GameObjectTests, AttachComponent_AwakesWithTheActivityModeThenSendsOnDidAddComponent)
{
    GameObject* active = NewGameObject("Active");
    AddProbe(*active, "first");
    // Dropping the lines from attaching "first" leaves just what the second attachment causes: one
    // awake for the new probe, then a message that reaches both probes in list order.
    ProbeComponent::Journal().clear();
    AddProbe(*active, "second");
    EXPECT_EQ(ProbeComponent::Journal(),
              (Journal{"Awake second 8", "Message first OnDidAddComponent", "Message second OnDidAddComponent"}));

    GameObject* inactive = NewInactiveGameObject("Inactive");
    ProbeComponent::Journal().clear();
    // On an inactive object the new component is still awakened, but with mode 0 instead of 8, and
    // the message is sent all the same.
    AddProbe(*inactive, "third");
    EXPECT_EQ(ProbeComponent::Journal(), (Journal{"Awake third 0", "Message third OnDidAddComponent"}));
}

TEST_F(GameObjectTests, Activation_WalksDepthFirstAndWakesInOneBatchAtTheEnd)
{
    GameObject* parent = NewInactiveGameObject("Parent");
    GameObject* child = NewInactiveGameObject("Child");
    GameObject* grandchild = NewInactiveGameObject("Grandchild");
    Parent(*child, *parent);
    Parent(*grandchild, *child);
    // This sets the objects' own flags only. Child and grandchild now want to be active but stay
    // inactive through their parent, so activating the parent alone must bring up all three.
    child->SetSelfActiveFlagWithoutActivation(true);
    grandchild->SetSelfActiveFlagWithoutActivation(true);
    AddProbe(*parent);
    AddProbe(*child);
    AddProbe(*grandchild);

    // Every awake finds the whole hierarchy already active: the walk finished first.
    ProbeComponent::OnAwake() = [&](ProbeComponent&, int mode) {
        if (mode == kActivateAwakeFromLoad)
        {
            EXPECT_TRUE(parent->IsActive() && child->IsActive() && grandchild->IsActive());
        }
    };
    ProbeComponent::Journal().clear();
    parent->Activate();
    // Children come before their parent, so the deepest object wakes first. The order is that of
    // the walk, even though the awakes run only after it has ended.
    EXPECT_EQ(JournalLines("Awake"), (Journal{"Awake Grandchild 8", "Awake Child 8", "Awake Parent 8"}));

    ProbeComponent::Journal().clear();
    parent->Activate();
    EXPECT_TRUE(ProbeComponent::Journal().empty()) << "already active";

    ProbeComponent::Journal().clear();
    // Deactivation uses the same children-first order. It clears the state that comes from the
    // hierarchy but leaves the children's own flags set, which is why the grandchild is inactive
    // and yet still self-active afterwards.
    parent->Deactivate(kNormalDeactivate);
    EXPECT_EQ(ProbeComponent::Journal(),
              (Journal{"Deactivate Grandchild 0", "Deactivate Child 0", "Deactivate Parent 0"}));
    EXPECT_FALSE(grandchild->IsActive());
    EXPECT_TRUE(grandchild->IsSelfActive());

    ProbeComponent::Journal().clear();
    // The child already counts as inactive, so there is no transition to report and no component
    // is called. Its own flag still has to change, or it would come back when the parent is next
    // activated.
    child->Deactivate(kNormalDeactivate);
    EXPECT_TRUE(ProbeComponent::Journal().empty()) << "inactive through its parent: only the flag changes";
    EXPECT_FALSE(child->IsSelfActive());
}

TEST_F(GameObjectTests, Activation_WakesScriptBehavioursAfterEveryOtherComponent)
{
    GameObject* parent = NewInactiveGameObject("Parent");
    GameObject* child = NewInactiveGameObject("Child");
    Parent(*child, *parent);
    child->SetSelfActiveFlagWithoutActivation(true);
    Component* script = AddComponent(*child, MonoBehaviour::kClassID, nullptr, nullptr);
    ASSERT_NE(script, nullptr);
    AddProbe(*parent);
    AddProbe(*child);
    // The script bucket asks for its orders only once the buckets before it are awake.
    ScriptingHooks scripting;
    // The hook writes to the same journal as the probes, which places the request for the order
    // among the awakes. Returning 0 gives the script no special position.
    scripting.getScriptExecutionOrder = [](Object* behaviour) {
        ProbeComponent::Journal().push_back("Order " + std::to_string(behaviour->GetCachedClassID()));
        return 0;
    };
    {
        // The link is confined to this block, so the hooks are connected for the activation only.
        // It refers to the scripting object, which is declared outside the block and outlives it.
        const ScriptingLink link(scripting);
        ProbeComponent::Journal().clear();
        parent->Activate();
    }
    Journal wakes;
    for (const std::string& line : ProbeComponent::Journal())
        if (line.rfind("Message", 0) != 0) // the transforms' awakes tell the probes
            wakes.push_back(line);
    // The script sits on the child, and the child is walked before the parent, yet its line comes
    // last: components are grouped by kind first and by depth second. The number is the script's
    // class ID, as logged by the hook.
    EXPECT_EQ(wakes, (Journal{"Awake Child 8", "Awake Parent 8", "Order 114"}));
    EXPECT_TRUE(child->IsActive());
}

TEST_F(GameObjectTests, Activation_HandlersThatAddAndRemoveComponentsAreSeenByTheLoop)
{
    GameObject* gameObject = NewInactiveGameObject("Busy");
    AddProbe(*gameObject, "remover");
    AddProbe(*gameObject, "victim");
    AddProbe(*gameObject, "last");
    // The list starts as Transform 0, remover 1, victim 2, last 3. While index 1 is being
    // deactivated, the handler removes index 2 and appends a probe, which leaves last at 2 and
    // added at 3. A loop that goes on to index 2 and reads the current count meets both.
    ProbeComponent::OnDeactivate() = [&](ProbeComponent& probe, int) {
        if (probe.label == "remover")
        {
            const int index = gameObject->GetComponentIndex(gameObject->GetComponentAtIndex(2));
            Component* victim = gameObject->GetComponentAtIndex(index);
            gameObject->RemoveComponentAtIndex(index);
            // The removed component has no owner any more, so it is deleted here, in the middle of
            // the loop. The loop must not hold on to a component pointer it fetched before calling
            // the handler.
            DeleteObjectLocked(victim);
            AddProbe(*gameObject, "added");
        }
    };
    gameObject->Activate();
    ProbeComponent::Journal().clear();
    gameObject->Deactivate(kNormalDeactivate);
    // The victim has no Deactivate line, since it was gone before its turn. The new probe awakes
    // with mode 0 because the object already counts as inactive, and is then deactivated like the
    // rest because the loop reaches it.
    EXPECT_EQ(ProbeComponent::Journal(),
              (Journal{"Deactivate remover 0", "Awake added 0", "Message remover OnDidAddComponent",
                       "Message last OnDidAddComponent", "Message added OnDidAddComponent", "Deactivate last 0",
                       "Deactivate added 0"}));
}

TEST_F(GameObjectTests, Activation_NestedRequest_IsRefusedWithTheMessage)
{
    GameObject* gameObject = NewGameObject("Nested");
    AddProbe(*gameObject);
    // The handler asks for the opposite change while the first is still running. The inner call
    // must return without effect and log once, and the outer deactivation must still finish, so
    // the object ends inactive.
    ProbeComponent::OnDeactivate() = [&](ProbeComponent&, int) { gameObject->Activate(); };
    LogCapture log;
    gameObject->Deactivate(kNormalDeactivate);
    EXPECT_EQ(log.CountContaining("GameObject is already being activated or deactivated."), 1);
    EXPECT_FALSE(gameObject->IsActive());
}

TEST_F(GameObjectTests, IsActive_PersistentObjectsAndChildrenOfInactiveParents_AreInactive)
{
    GameObject* asset = NewInactiveGameObject("Asset");
    asset->SetIsPersistent(true);
    // The object's own flag is on and it has no parent, so being persistent is the only thing left
    // that can keep it inactive when its activity is worked out again.
    asset->SetSelfActiveFlagWithoutActivation(true);
    asset->ApplyActivationChange(kNormalDeactivate);
    EXPECT_FALSE(asset->IsActive());

    GameObject* parent = NewInactiveGameObject("Parent");
    GameObject* child = NewGameObject("Child");
    Parent(*child, *parent);
    EXPECT_FALSE(child->IsActive()) << "reparenting re-evaluates activity";
    // The recursive form also writes the flag of each child. That differs from Deactivate on a
    // parent, which leaves the children's own flags alone, so here the child ends up not
    // self-active.
    parent->SetActiveRecursively(true);
    EXPECT_TRUE(child->IsActive());
    parent->SetActiveRecursively(false);
    EXPECT_FALSE(child->IsSelfActive());
    asset->SetIsPersistent(false);
}

TEST_F(GameObjectTests, ActiveLists_FollowTagAndActivity)
{
    ActiveGameObjectLists* lists = GetActiveGameObjectLists();
    ASSERT_NE(lists, nullptr);
    GameObject* a = NewGameObject("A");
    GameObject* b = NewGameObject("B");
    GameObject* c = NewInactiveGameObject("C");
    // An inactive object keeps its tag but is in neither list. C appears in the tagged list only
    // when it is activated further down, without its tag being set again.
    c->SetTag(7);
    a->SetTag(7);
    EXPECT_EQ(Names(lists->tagged), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Names(lists->untagged), (std::vector<std::string>{"B"}));
    EXPECT_EQ(FindGameObjectWithTag(7), a);
    b->SetTag(7);
    dynamic_array<GameObject*> found;
    FindGameObjectsWithTag(7, found);
    ASSERT_EQ(found.size(), 2u);
    // A was tagged first and B joined the list behind it, so the search returns A at index 0 and B
    // at index 1.
    EXPECT_EQ(found[1], b);

    // Setting the tag back to 0 moves A from the tagged list to the untagged one. B left the
    // untagged list when it got tag 7, so A is alone there.
    a->SetTag(0);
    EXPECT_EQ(Names(lists->untagged), (std::vector<std::string>{"A"}));
    EXPECT_EQ(FindGameObjectWithTag(0), nullptr) << "list 0 never holds tag 0";
    // Activation files C under the tag it was given while inactive and puts it at the end, after
    // B. Deactivating B then takes it out of the list, though its tag is unchanged.
    c->Activate();
    EXPECT_EQ(Names(lists->tagged), (std::vector<std::string>{"B", "C"}));
    b->Deactivate(kNormalDeactivate);
    EXPECT_EQ(Names(lists->tagged), (std::vector<std::string>{"C"}));
}

TEST_F(GameObjectTests, FindMainCamera_SkipsDisabledCameras)
{
    GameObject* first = NewGameObject("First");
    GameObject* second = NewGameObject("Second");
    Component* disabled = AddComponent(*first, Camera::kClassID, nullptr, nullptr);
    Component* enabled = AddComponent(*second, Camera::kClassID, nullptr, nullptr);
    first->SetTag(kMainCameraTag);
    second->SetTag(kMainCameraTag);
    // Both objects are active and have the main camera tag, and the disabled camera is on the one
    // tagged first. Taking the first tagged object without looking at the camera's enabled state
    // would give the wrong result.
    static_cast<Behaviour*>(disabled)->SetEnabled(false);
    EXPECT_EQ(FindMainCamera(), enabled);
    EXPECT_EQ(ObjectToString(enabled), "Second (NexilEngine.Camera)");
    EXPECT_EQ(ObjectToString(nullptr), "null");
}

TEST_F(GameObjectTests, SetLayer_OutsideTheRange_IsRefusedWithTheMessage)
{
    GameObject* gameObject = NewGameObject("Layered");
    AddProbe(*gameObject);
    ProbeComponent::Journal().clear();
    // 31 is the highest layer allowed, so this call is the accepted edge: the value is stored and
    // the components are told.
    gameObject->SetLayer(31);
    EXPECT_EQ(gameObject->GetLayer(), 31u);
    EXPECT_EQ(ProbeComponent::Journal(), (Journal{"Message Layered OnLayersChanged"}));
    LogCapture log;
    ProbeComponent::Journal().clear();
    // 32 is the first value past the range. A refused call must leave the layer at 31, send no
    // message and log exactly one error.
    gameObject->SetLayer(32);
    EXPECT_EQ(gameObject->GetLayer(), 31u);
    EXPECT_TRUE(ProbeComponent::Journal().empty());
    EXPECT_EQ(log.CountContaining("A game object can only be in one layer. The layer needs to be in the range [0...31]"),
              1);
}

TEST_F(GameObjectTests, Names_AreSharedByTheComponents)
{
    GameObject* gameObject = NewGameObject("Before");
    ProbeComponent* probe = AddProbe(*gameObject);
    // A component has no name of its own while attached: setting it writes the game object's name.
    // Hide flags go the other way, from the game object down to its components.
    probe->SetName("After");
    EXPECT_STREQ(gameObject->GetName(), "After");
    gameObject->SetHideFlags(1);
    EXPECT_EQ(probe->GetHideFlags(), 1);
}

TEST_F(GameObjectTests, SendMessageAny_ReachesEveryHandlingComponentAndSeesListChanges)
{
    GameObject* gameObject = NewGameObject("Talker");
    AddProbe(*gameObject, "one");
    AddProbe(*gameObject, "two");
    AddComponent(*gameObject, BoxCollider::kClassID, nullptr, nullptr);
    AddProbe(*gameObject, "three");
    bool changed = false;
    ProbeComponent::OnMessage() = [&](ProbeComponent& probe, const char* name) {
        // Adding a probe inside this handler sends messages of its own, which come back into the
        // same handler. The name test and the changed flag stop the list from being altered a
        // second time.
        if (changed || std::string(name) != "OnLayersChanged" || probe.label != "one")
            return;
        changed = true;
        // Removing "two" moves "three" down; the loop must not skip it.
        Component* two = gameObject->GetComponentAtIndex(2);
        gameObject->RemoveComponentAtIndex(2);
        DeleteObjectLocked(two);
        AddProbe(*gameObject, "four");
    };
    ProbeComponent::Journal().clear();
    MessageData data;
    gameObject->SendMessageAny(kOnLayersChanged, data);
    // Attaching "four" also puts OnDidAddComponent lines in the journal. Only the lines of the
    // message under test are kept, so the expected list shows the delivery order alone. "four" is
    // in it because it was appended before the loop reached the end.
    std::vector<std::string> layerMessages;
    for (const std::string& line : ProbeComponent::Journal())
        if (line.find("OnLayersChanged") != std::string::npos)
            layerMessages.push_back(line);
    EXPECT_EQ(layerMessages, (Journal{"Message one OnLayersChanged", "Message three OnLayersChanged",
                                      "Message four OnLayersChanged"}));
}

TEST_F(GameObjectTests, SendMessageAny_AReceiverThatDestroysItsGameObject_EndsTheDelivery)
{
    GameObject* gameObject = NewGameObject("Doomed");
    AddProbe(*gameObject, "one");
    AddProbe(*gameObject, "two");
    // The pointer is dead once the handler has destroyed the object, so the ID is saved first and
    // used afterwards to ask whether the object still exists.
    const int32_t instanceID = gameObject->GetInstanceID();
    ProbeComponent::OnMessage() = [&](ProbeComponent& probe, const char* name) {
        if (std::string(name) == "OnLayersChanged" && probe.label == "one")
            DestroyGameObjectHierarchy(*gameObject);
    };
    ProbeComponent::Journal().clear();
    MessageData data;
    // The object disappears during its own delivery. After the first probe returns, the loop must
    // notice this before it touches the component list again, so "two" receives nothing.
    gameObject->SendMessageAny(kOnLayersChanged, data);
    EXPECT_EQ(Object::FindLoadedObject(instanceID), nullptr);
    Journal layerMessages;
    for (const std::string& line : ProbeComponent::Journal())
        if (line.find("OnLayersChanged") != std::string::npos)
            layerMessages.push_back(line);
    EXPECT_EQ(layerMessages, Journal{"Message one OnLayersChanged"});
}

TEST_F(GameObjectTests, SendMessageToAllActiveGameObjects_SkipsObjectsAnEarlierHandlerDeactivated)
{
    GameObject* first = NewGameObject("First");
    GameObject* second = NewGameObject("Second");
    GameObject* third = NewGameObject("Third");
    AddProbe(*first);
    AddProbe(*second);
    AddProbe(*third);
    // In this round First is reached last, so by the time it deactivates Second, Second has
    // already had its message. All three therefore appear in the journal.
    ProbeComponent::OnMessage() = [&](ProbeComponent& probe, const char*) {
        if (probe.GetGameObject() == first)
            second->Deactivate(kNormalDeactivate);
    };
    ProbeComponent::Journal().clear();
    MessageData data;
    SendMessageToAllActiveGameObjects(kOnLayersChanged, data);
    Journal messages;
    for (const std::string& line : ProbeComponent::Journal())
        if (line.rfind("Message", 0) == 0)
            messages.push_back(line);
    // Runtime IDs are negative and fall: the newest object is delivered first.
    EXPECT_EQ(messages, (Journal{"Message Third OnLayersChanged", "Message Second OnLayersChanged",
                                 "Message First OnLayersChanged"}));
    // Second is still inactive from the round before and takes no part. Third is reached first and
    // deactivates First, which was active when the sending began, so activity has to be checked
    // again just before each delivery.
    ProbeComponent::Journal().clear();
    ProbeComponent::OnMessage() = [&](ProbeComponent& probe, const char*) {
        if (probe.GetGameObject() == third)
            first->Deactivate(kNormalDeactivate);
    };
    SendMessageToAllActiveGameObjects(kOnLayersChanged, data);
    messages.clear();
    for (const std::string& line : ProbeComponent::Journal())
        if (line.rfind("Message", 0) == 0)
            messages.push_back(line);
    EXPECT_EQ(messages, (Journal{"Message Third OnLayersChanged"}));
}

TEST_F(GameObjectTests, UpdateSupportedMessages_AfterDestructionBegan_LeavesTheMaskZero)
{
    GameObject* gameObject = NewGameObject("Masked");
    ProbeComponent* probe = AddProbe(*gameObject);
    // Changing what a component handles does not touch the game object's mask by itself;
    // UpdateSupportedMessages has to be called to gather it again. The checks look at bit 0x40
    // alone because the mask can hold other bits too.
    probe->handledMessages = 0x40;
    gameObject->UpdateSupportedMessages();
    EXPECT_EQ(gameObject->GetSupportedMessages() & 0x40, 0x40u);
    EXPECT_EQ(probe->lastMaskSeen & 0x40, 0x40u);
    // Clearing the value the probe last saw makes a later notification visible: if it is still 0
    // at the end, the probe was not called again.
    probe->lastMaskSeen = 0;
    gameObject->BeginDestruction();
    gameObject->UpdateSupportedMessages();
    EXPECT_EQ(gameObject->GetSupportedMessages(), 0u);
    EXPECT_EQ(probe->lastMaskSeen, 0u) << "nobody is told";
}

// Builds game objects whose component lists and back links are set by hand, so that a test can
// break one of them and run CheckConsistency. The ordinary attach path would put both sides in
// order at once and leave nothing to repair.
class GameObjectConsistencyTests : public GameObjectTests
{
protected:
    // A game object as loading leaves it: entries unresolved, nothing awakened.
    GameObject* LoadedGameObject(std::vector<Component*> components)
    {
        GameObject* gameObject = NewObject<GameObject>();
        gameObject->Reset();
        gameObject->SetName("Loaded");
        for (Component* component : components)
        {
            ComponentEntry entry;
            entry.classID = component->GetClassID();
            // The entry gets an instance ID and no pointer, so the component is looked up when the
            // entry is first used. Appending to the container directly also avoids the awake and
            // the message that attaching would cause.
            entry.component.SetInstanceID(component->GetInstanceID());
            gameObject->GetComponentContainerInternal().push_back(entry);
            component->SetGameObjectInternal(gameObject);
        }
        return gameObject;
    }
};

TEST_F(GameObjectConsistencyTests, EmptyList_GetsATransform)
{
    // No entry at all is the smallest damaged list. The repair must leave the object with a
    // transform, since hierarchy code reaches an object through it.
    GameObject* gameObject = LoadedGameObject({});
    LogCapture log;
    gameObject->CheckConsistency();
    EXPECT_EQ(log.CountContaining("Transform component could not be found on game object. Adding one!"), 1);
    EXPECT_EQ(ComponentNames(*gameObject), (std::vector<std::string>{"Transform"}));
}

TEST_F(GameObjectConsistencyTests, SurplusTransforms_MoveToOrphanGameObjects)
{
    Transform* first = NewObject<Transform>();
    Transform* second = NewObject<Transform>();
    Transform* third = NewObject<Transform>();
    GameObject* gameObject = LoadedGameObject({first, second, third});
    LogCapture log;
    gameObject->CheckConsistency();
    // Three transforms mean two surplus ones, hence two reports. The first in the list stays, and
    // each of the others gets a separate, inactive game object rather than sharing one.
    EXPECT_EQ(log.CountContaining("Object has multiple transform components. Created dummy GameObject and added "
                                  "transform to it!"),
              2);
    EXPECT_EQ(gameObject->GetComponentCount(), 1);
    EXPECT_EQ(gameObject->GetTransform(), first);
    for (Transform* surplus : {second, third})
    {
        GameObject* orphan = surplus->GetGameObject();
        ASSERT_NE(orphan, nullptr);
        EXPECT_NE(orphan, gameObject);
        EXPECT_STREQ(orphan->GetName(), "!! ORPHAN TRANSFORM !!");
        EXPECT_FALSE(orphan->IsActive());
    }
    EXPECT_NE(second->GetGameObject(), third->GetGameObject());
}

TEST_F(GameObjectConsistencyTests, PersistentObjectWithSurplusTransforms_OnlyReports)
{
    Transform* first = NewObject<Transform>();
    Transform* second = NewObject<Transform>();
    GameObject* gameObject = LoadedGameObject({first, second});
    // A persistent object is reported but not changed, so both transforms stay. The text searched
    // for below ends in an exclamation mark and so does not match the longer message about a
    // created dummy object.
    gameObject->SetIsPersistent(true);
    LogCapture log;
    gameObject->CheckConsistency();
    EXPECT_EQ(log.CountContaining("Object has multiple transform components!"), 1);
    EXPECT_EQ(gameObject->GetComponentCount(), 2);
    gameObject->SetIsPersistent(false);
}

TEST_F(GameObjectConsistencyTests, BrokenEntries_AreRepairedOrDropped)
{
    Transform* transform = NewObject<Transform>();
    ProbeComponent* lostLink = NewObject<ProbeComponent>();
    ProbeComponent* foreign = NewObject<ProbeComponent>();
    GameObject* gameObject = LoadedGameObject({transform, lostLink, foreign});
    GameObject* other = NewGameObject("Other");
    // The two probes are broken in different ways. A missing back link is filled in, because
    // nobody else claims the component. A link to another game object is respected, so this object
    // drops its entry instead.
    lostLink->SetGameObjectInternal(nullptr);
    foreign->SetGameObjectInternal(other);
    ComponentEntry unloadable;
    unloadable.classID = BoxCollider::kClassID;
    // No object with this ID has been created, so the entry cannot be resolved. The class ID
    // stored beside it is what still allows the report to name BoxCollider.
    unloadable.component.SetInstanceID(5000);
    gameObject->GetComponentContainerInternal().push_back(unloadable);
    // A class ID from the file that does not match the component is corrected.
    gameObject->GetComponentContainerInternal()[1].classID = Camera::kClassID;

    LogCapture log;
    gameObject->CheckConsistency();
    EXPECT_EQ(log.CountContaining("Component BoxCollider could not be loaded when loading game object. Cleaning up!"), 1);
    EXPECT_EQ(log.CountContaining("Component (ProbeComponent) has a broken GameObject reference. Fixing!"), 1);
    EXPECT_EQ(log.CountContaining("Failed to load component (ProbeComponent)! Removing it!"), 1);
    EXPECT_EQ(foreign->GetHideFlags(), 13);
    // Dropping the entry must not pull the component away from the game object it names. Only the
    // list being repaired changes, along with the component's hide flags.
    EXPECT_EQ(foreign->GetGameObject(), other);
    EXPECT_EQ(lostLink->GetGameObject(), gameObject);
    EXPECT_EQ(ComponentNames(*gameObject), (std::vector<std::string>{"Transform", "ProbeComponent"}));
}

TEST_F(GameObjectConsistencyTests, ComponentNotListedByItsGameObject_IsAttached)
{
    GameObject* gameObject = NewGameObject("Owner");
    ProbeComponent* probe = NewObject<ProbeComponent>();
    // Here the damage is one-sided: the component names its game object, but the game object does
    // not list it. The check runs from the component and appends it after the transform, at index
    // 1.
    probe->SetGameObjectInternal(gameObject);
    LogCapture log;
    probe->CheckConsistency();
    EXPECT_EQ(log.CountContaining("CheckConsistency: GameObject does not reference component ProbeComponent. Fixing."),
              1);
    EXPECT_EQ(gameObject->GetComponentIndex(probe), 1);
}

// A damaged file lost a game object's entry for its transform: the game
// object was given a new one, then the loaded transform claims it. It goes to
// a game object of its own and leaves its father, so no game object holds
// two transforms and no child list names one that its destruction misses.
TEST_F(GameObjectConsistencyTests, TransformNotListedByAGameObjectWithOne_MovesToAnOrphanAndLeavesItsFather)
{
    GameObject* parent = NewGameObject("Parent");
    GameObject* owner = NewGameObject("Owner");
    Transform* kept = owner->GetTransform();
    ASSERT_NE(kept, nullptr);
    Transform* lost = NewObject<Transform>();
    // The lost transform is given a father before it claims its owner, so the repair starts with a
    // real child link to undo. The count of 1 asserted below confirms that link before the check
    // runs.
    lost->SetParent(parent->GetTransform(), kSetParentDefault);
    lost->SetGameObjectInternal(owner);
    ASSERT_EQ(parent->GetTransform()->GetChildCount(), 1);

    LogCapture log;
    lost->CheckConsistency();
    // Two repairs run in turn, each with its own report: the transform is found to be unlisted,
    // and then, as the owner already has one, it is moved to an orphan.
    EXPECT_EQ(log.CountContaining("CheckConsistency: GameObject does not reference component Transform. Fixing."), 1);
    EXPECT_EQ(log.CountContaining("Object has multiple transform components. Created dummy GameObject and added "
                                  "transform to it!"),
              1);
    EXPECT_EQ(ComponentNames(*owner), (std::vector<std::string>{"Transform"}));
    EXPECT_EQ(owner->GetTransform(), kept);
    GameObject* orphan = lost->GetGameObject();
    ASSERT_NE(orphan, nullptr);
    EXPECT_NE(orphan, owner);
    EXPECT_STREQ(orphan->GetName(), "!! ORPHAN TRANSFORM !!");
    EXPECT_EQ(orphan->GetTransform(), lost);
    EXPECT_EQ(lost->GetParent(), nullptr);
    EXPECT_EQ(parent->GetTransform()->GetChildCount(), 0);
}

TEST_F(GameObjectTests, Transfers_RoundTripTheComponentListAndFields)
{
    GameObject* gameObject = NewGameObject("Saved");
    gameObject->SetLayer(5);
    gameObject->SetTag(3);
    AddProbe(*gameObject);
    dynamic_array<UInt8> bytes;
    WriteObjectToArray(*gameObject, bytes, 0);
    GameObject* copy = NewObject<GameObject>();
    // The copy reads references to the components, not new components. It therefore ends up
    // listing the very probe that the original holds, as the comparison by pointer further down
    // shows.
    ReadObjectFromArray(*copy, bytes, 0);
    EXPECT_STREQ(copy->GetName(), "Saved");
    EXPECT_EQ(copy->GetLayer(), 5u);
    EXPECT_EQ(copy->GetTag(), 3);
    EXPECT_TRUE(copy->IsSelfActive());
    ASSERT_EQ(copy->GetComponentCount(), 2);
    // This has to be checked before GetComponentAtIndex, which resolves the entry. Reading alone
    // must leave it unresolved.
    EXPECT_FALSE(copy->GetComponentContainerInternal()[1].component.IsResolved());
    EXPECT_EQ(copy->GetComponentAtIndex(1), gameObject->GetComponentAtIndex(1));

    // A layer from data outside the range is masked with an error.
    gameObject->GetComponentContainerInternal().clear();
    dynamic_array<UInt8> corrupt;
    WriteObjectToArray(*gameObject, corrupt, 0);
    corrupt[4] = 40; // m_Layer follows the empty component count
    LogCapture log;
    ReadObjectFromArray(*copy, corrupt, 0);
    // 40 is 32 + 8, and the mask keeps the low five bits, so the layer read is 8. The value is
    // brought into range and reported once, and reading goes on.
    EXPECT_EQ(copy->GetLayer(), 40u & 31u);
    EXPECT_EQ(log.CountContaining("The layer needs to be in the range [0...31]"), 1);

    TypeTree tree;
    // The children of the type tree come in the order in which the fields are written. A change of
    // order, name or type here changes the saved format, which is why the whole list is compared.
    GenerateTypeTree(*gameObject, tree, 0);
    std::vector<std::string> fields;
    for (const TypeTree& field : tree.children)
        fields.push_back(field.name + ":" + field.type);
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Component:vector", "m_Layer:unsigned int", "m_Name:string",
                                                "m_Tag:UInt16", "m_IsActive:bool"}));
    EXPECT_EQ(tree.version, 4);
}

TEST_F(GameObjectTests, ChildQueries_GoDepthFirstAndUpwards)
{
    GameObject* parent = NewGameObject("Parent");
    // Only the child is inactive by its own flag. The grandchild starts active and becomes
    // inactive through its new parent, so the search that leaves out inactive objects must drop
    // both.
    GameObject* child = NewInactiveGameObject("Child");
    GameObject* grandchild = NewGameObject("Grandchild");
    Parent(*child, *parent);
    Parent(*grandchild, *child);
    Component* parentBox = AddComponent(*parent, BoxCollider::kClassID, nullptr, nullptr);
    Component* childBox = AddComponent(*child, BoxCollider::kClassID, nullptr, nullptr);
    Component* grandchildBox = AddComponent(*grandchild, BoxCollider::kClassID, nullptr, nullptr);

    dynamic_array<Component*> all;
    GetComponentsInChildrenDerived(*parent, Collider::kClassID, all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], parentBox);
    EXPECT_EQ(all[1], childBox);
    EXPECT_EQ(all[2], grandchildBox);

    dynamic_array<Component*> active;
    GetComponentsInChildren(*parent, false, Collider::kClassID, active);
    ASSERT_EQ(active.size(), 1u) << "the child and, through it, the grandchild are inactive";
    EXPECT_EQ(active[0], parentBox);

    // The upward search begins at the object itself, so the grandchild's own box is found before
    // those of the child and the parent.
    EXPECT_EQ(FindComponentUpwardsExact(*grandchild, BoxCollider::kClassID), grandchildBox);
    EXPECT_EQ(FindComponentUpwardsDerived(*grandchild, Camera::kClassID), nullptr);
    // Until now no ancestor had a camera and the same search returned null. Now it climbs past the
    // grandchild and the child to the parent, and finds the camera by its base class Behaviour.
    AddComponent(*parent, Camera::kClassID, nullptr, nullptr);
    EXPECT_EQ(FindComponentUpwardsDerived(*grandchild, Behaviour::kClassID), parent->QueryComponentExact(20));
}

TEST_F(GameObjectTests, References_ResolveThroughThePersistentStoreOnceAndKeepTheAddress)
{
    FakePersistentStore store;
    store.AddFileObject(90, GameObject::kClassID, LocalSerializedObjectIdentifier{0, 7});
    SetPersistentStore(&store);
    TaggedReference<GameObject> reference;
    // Setting the ID stores a number and loads nothing. Asking for the ID does not resolve the
    // reference either; the first Get does.
    reference.SetInstanceID(90);
    EXPECT_EQ(reference.GetInstanceID(), 90);
    EXPECT_FALSE(reference.IsResolved());
    GameObject* loaded = reference.Get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(reference.IsResolved());
    // Once resolved, the word holds the object's plain address in place of the ID. The second Get
    // can use it directly, so the load count stays at 1.
    EXPECT_EQ(reference.GetWord(), reinterpret_cast<uintptr_t>(loaded));
    EXPECT_EQ(reference.Get(), loaded);
    EXPECT_EQ(store.loadCount, 1);

    TaggedReference<GameObject> missing;
    missing.SetInstanceID(-4);
    EXPECT_EQ(missing.Get(), nullptr);
    EXPECT_TRUE(missing.IsNull()) << "an unresolvable reference becomes null";
    // The store is a local object of this test. It must be uninstalled before the function
    // returns, or the global pointer would refer to a destroyed object.
    SetPersistentStore(nullptr);
}

// A kept component search is reused while the structure count stands: every
// change a search would see must move it, and activation, which a search that
// includes inactive objects does not see, must not (or nothing would be kept).
TEST_F(GameObjectTests, StructureChangeCount_MovesWithEveryChangeASearchSees_NotWithActivation)
{
    struct Scene
    {
        GameObject* father;
        GameObject* child;
        GameObject* other;
        Component* collider;
    };
    // One case of the table. The functions are plain pointers, which lambdas without captures
    // convert to, so everything a case needs is passed in through the Scene.
    struct Change
    {
        const char* name;
        void (*prepare)(Scene&);
        void (*apply)(Scene&);
    };
    const auto nothing = [](Scene&) {};
    const Change changes[] = {
        {"a component added", nothing,
         [](Scene& s) { AddComponent(*s.child, BoxCollider::kClassID, nullptr, nullptr); }},
        {"a component removed from the list", nothing,
         [](Scene& s) { s.child->RemoveComponentAtIndex(s.child->GetComponentIndex(s.collider)); }},
        {"a component destroyed", nothing, [](Scene& s) { DestroyObjectWithChecks(s.collider); }},
        {"a game object destroyed", nothing, [](Scene& s) { DestroyGameObjectHierarchy(*s.child); }},
        {"an unlisted object deleted",
         [](Scene& s) { s.child->RemoveComponentAtIndex(s.child->GetComponentIndex(s.collider)); },
         [](Scene& s) { DeleteObjectLocked(s.collider); }},
        {"a new father", nothing,
         [](Scene& s) { TransformOf(*s.child).SetParent(&TransformOf(*s.other), kSetParentDefault); }},
        {"a new sibling order", nothing, [](Scene& s) { TransformOf(*s.child).SetAsLastSibling(); }},
        {"unlinked from the father", nothing, [](Scene& s) { TransformOf(*s.child).RemoveFromParent(); }},
        {"a clone made", nothing, [](Scene& s) { CloneObject(*s.child); }},
        {"read from a file", nothing,
         [](Scene& s) {
             // The child is read back from its own bytes. Its contents end up the same, but a read
             // replaces the component list, so it has to count as a change.
             dynamic_array<UInt8> bytes;
             WriteObjectToArray(*s.child, bytes, 0);
             ReadObjectFromArray(*s.child, bytes, 0);
         }},
        {"a stray child repaired after loading",
         [](Scene& s) {
             // The father's child list gets a link to a transform that does not name it as parent.
             // Only the repair is measured, because prepare runs before the count is read.
             TaggedReference<Transform> link;
             link.Set(&TransformOf(*s.other));
             TransformOf(*s.father).GetChildrenInternal().push_back(link);
         },
         [](Scene& s) { TransformOf(*s.father).CheckConsistency(); }},
        {"a component's game object changed", nothing, [](Scene& s) { s.collider->SetGameObjectInternal(s.other); }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        // Each case gets a fresh scene, since several of them destroy or detach the objects they
        // use.
        Scene scene{NewGameObject("Father"), NewGameObject("Child"), NewGameObject("Other"), nullptr};
        Parent(*scene.child, *scene.father);
        // The sibling is added after the child, so the child starts at position 0 and
        // SetAsLastSibling really moves it to 1. With a single child the order could not change.
        Parent(*NewGameObject("Sibling"), *scene.father);
        scene.collider = AddComponent(*scene.child, BoxCollider::kClassID, nullptr, nullptr);
        change.prepare(scene);
        const uint64_t before = StructureChangeCount();
        change.apply(scene);
        // The count only has to grow. One change may move it by more than one, as destroying a
        // hierarchy touches several objects, so no exact step is demanded.
        EXPECT_GT(StructureChangeCount(), before);
    }

    GameObject* father = NewGameObject("Father");
    GameObject* child = NewGameObject("Child");
    Parent(*child, *father);
    AddProbe(*child);
    const uint64_t before = StructureChangeCount();
    father->SetActive(false);
    father->SetActive(true);
    // This assigns the game object that the component already has. Nothing changes for a search,
    // so the count must stand still, just as it does through the two activity changes above.
    child->GetComponentAtIndex(1)->SetGameObjectInternal(child);
    EXPECT_EQ(StructureChangeCount(), before);
}

// An object with many components counts what they handle instead of listing
// them all on each change; the mask must stay what listing them all gives.
class SupportedMessageTests : public GameObjectTests
{
protected:
    // What the object should support: each probe's bits, and the transform's
    // change bit while a probe (which handles the transform's change) is there.
    static uint32_t ExpectedMask(GameObject& gameObject)
    {
        uint32_t mask = 0;
        // Only probes add to the expected value. The transform and the Rigidbody components
        // contribute nothing of their own, so adding or removing one must leave the mask as it
        // was.
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            if (gameObject.GetComponentClassIDAtIndex(i) == ProbeComponent::kClassID)
                mask |= static_cast<ProbeComponent*>(gameObject.GetComponentAtIndex(i))->handledMessages |
                        kTransformChangedMessageBit;
        return mask;
    }
    ProbeComponent* AddProbeHandling(GameObject& gameObject, uint32_t handled)
    {
        ProbeComponent* probe = NewObject<ProbeComponent>();
        // The bits are set before attaching, because the mask is brought up to date as part of the
        // attachment. Set afterwards, they would go unnoticed until a later update.
        probe->handledMessages = handled;
        gameObject.AttachComponent(*probe);
        return probe;
    }
    void AddPlain(GameObject& gameObject) { gameObject.AttachComponent(*NewObject<Rigidbody>()); }
    // The mask is the expected one, and when it changed every probe was told.
    static void ExpectMask(GameObject& gameObject, uint32_t before, const std::string& step)
    {
        const uint32_t mask = ExpectedMask(gameObject);
        ASSERT_EQ(gameObject.GetSupportedMessages(), mask) << step;
        // Each probe adds the transform bit to the expected mask, so that bit tells whether a
        // probe is present. Probes also take OnDidAddComponent, so the object must answer yes for
        // it in exactly those cases.
        ASSERT_EQ(gameObject.WillHandleMessage(kOnDidAddComponent), (mask & kTransformChangedMessageBit) != 0) << step;
        // When the mask equals the one before the step, the loop does not run at all, since probes
        // need not be told about an unchanged mask.
        for (int i = 0; i < gameObject.GetComponentCount() && mask != before; ++i)
        {
            if (gameObject.GetComponentClassIDAtIndex(i) != ProbeComponent::kClassID)
                continue;
            ASSERT_EQ(static_cast<ProbeComponent*>(gameObject.GetComponentAtIndex(i))->lastMaskSeen, mask) << step;
        }
    }
};

TEST_F(SupportedMessageTests, MixedAddsAndRemoves_KeepTheMaskOfEveryComponentListed)
{
    GameObject* gameObject = NewGameObject("Crowded");
    // The seed is fixed, so the sequence of adds and removals is the same in each run and a
    // failure at a given step can be repeated. The lowest eight bits are dropped because they vary
    // least in a generator of this kind.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    // Grows past the size that keeps a tally, shrinks below it and grows
    // again; probes carry one or two of a few bits, so removing one often
    // leaves its bit to another.
    const int targets[] = {60, 3, 45, 1, 30};
    int step = 0;
    for (int target : targets)
        while (gameObject->GetComponentCount() != target)
        {
            const uint32_t before = gameObject->GetSupportedMessages();
            // When this is false the count is above a target of at least 1, so there are two or
            // more components. The random range used for a removal, count minus one, is then never
            // zero: with 2 components it is 1, which picks index 1.
            const bool grow = gameObject->GetComponentCount() < target;
            if (grow && next(3) != 0)
                AddProbeHandling(*gameObject, (1u << next(4)) | (next(2) != 0 ? 0x100u : 0u));
            else if (grow)
                AddPlain(*gameObject);
            else
            {
                // Anything but the transform at index 0.
                const int index = 1 + int(next(uint32_t(gameObject->GetComponentCount() - 1)));
                Component* component = gameObject->GetComponentAtIndex(index);
                // Destroying the component also takes it out of the game object's list. The
                // surrounding loop depends on that, as it runs until the count reaches the target.
                DestroyObjectWithChecks(component);
            }
            ExpectMask(*gameObject, before, "step " + std::to_string(step++));
        }
}

TEST_F(SupportedMessageTests, MessageTableChange_ReachesTheTransformAtTheNextAddAsBefore)
{
    GameObject* gameObject = NewGameObject("Crowded");
    // The plain components make the object crowded without adding message bits, so the single
    // probe accounts for the whole mask.
    for (int i = 0; i < 20; ++i)
        AddPlain(*gameObject);
    AddProbeHandling(*gameObject, 0x2);
    ASSERT_EQ(gameObject->GetSupportedMessages(), 0x2u | kTransformChangedMessageBit);

    // Physics switches such support bits off and on without telling objects:
    // the mask follows at the object's next change, as a full listing did.
    BitsetReference bit = GetMessageHandler().GetSupportBit(ProbeComponent::kClassID, kOnTransformChanged.messageID);
    // The table changes without the object being told, so its stored mask is out of date on
    // purpose. The next check expects the old value, and only the following attachment brings the
    // new one.
    bit.Assign(0);
    EXPECT_EQ(gameObject->GetSupportedMessages(), 0x2u | kTransformChangedMessageBit);
    AddPlain(*gameObject);
    EXPECT_EQ(gameObject->GetSupportedMessages(), 0x2u);
    EXPECT_EQ(gameObject->GetSupportedMessages(), gameObject->ComputeSupportedMessages());
    bit.Assign(1);
    // Index 1 is the first Rigidbody. Removing a component that handles nothing is enough to
    // refresh the mask, which shows that removals pick up table changes as well as additions.
    // Setting the bit again also restores the shared table.
    DestroyObjectWithChecks(gameObject->GetComponentAtIndex(1));
    EXPECT_EQ(gameObject->GetSupportedMessages(), 0x2u | kTransformChangedMessageBit);
}

TEST_F(SupportedMessageTests, EntriesChangedDirectly_AreListedAgainAtTheNextChange)
{
    GameObject* gameObject = NewGameObject("Crowded");
    for (int i = 0; i < 20; ++i)
        AddProbeHandling(*gameObject, 0x1);
    // Only this probe has bit 0x40; the other twenty share 0x1. Together they give 0x41, and
    // losing this one probe must clear 0x40 while 0x1 stays.
    ProbeComponent* rare = AddProbeHandling(*gameObject, 0x40);
    ASSERT_EQ(gameObject->GetSupportedMessages(), 0x41u | kTransformChangedMessageBit);

    // As a loading repair does: the entry goes without the object's own removal.
    GameObject::Container& entries = gameObject->GetComponentContainerInternal();
    // The transform is at 0 and the twenty probes at 1 to 20, so this erases index 21. Any tally
    // the object keeps still includes the probe at this point.
    entries.erase(entries.begin() + gameObject->GetComponentIndex(rare));
    // Because the container was edited directly, the change has to be announced by hand. The next
    // attachment must then count the entries afresh; adjusting the old tally would leave 0x40 in
    // the mask.
    NoteStructureChange();
    rare->SetGameObjectInternal(nullptr);
    AddPlain(*gameObject);
    EXPECT_EQ(gameObject->GetSupportedMessages(), 0x1u | kTransformChangedMessageBit);
    // The probe is in no list and has no game object, so nothing else will destroy it.
    DestroyObjectWithChecks(rare);
}

TEST_F(SupportedMessageTests, SendMessage_OnACrowdedObject_ReachesEveryReceiverAndOneAReceiverAdds)
{
    GameObject* gameObject = NewGameObject("Crowded");
    // The receivers are at the two ends of the list: First at 1, twenty plain components from 2 to
    // 21, and Last at 22. A delivery that skips non-receivers still has to find both.
    AddProbe(*gameObject, "First");
    for (int i = 0; i < 20; ++i)
        AddPlain(*gameObject);
    AddProbe(*gameObject, "Last");
    // The last counted receiver adds one more: the walk must not end at it.
    ProbeComponent::OnMessage() = [this, gameObject](ProbeComponent& probe, const char* name) {
        // The test on the label keeps this from repeating: the new probe is called "Added", so its
        // own OnLayersChanged adds nothing more. The test on the name ignores the
        // OnDidAddComponent messages that the attachment causes.
        if (probe.label == "Last" && std::string(name) == "OnLayersChanged")
            AddProbe(*gameObject, "Added");
    };
    ProbeComponent::Journal().clear();
    MessageData data;
    gameObject->SendMessageAny(kOnLayersChanged, data);
    Journal layers;
    // The journal also holds the messages about the attachment made during the walk, so lines are
    // picked by their ending. "Added" must appear once, after "Last", although it was not in the
    // list when the sending began.
    for (const std::string& line : JournalLines("Message"))
        if (line.ends_with("OnLayersChanged"))
            layers.push_back(line);
    EXPECT_EQ(layers, (Journal{"Message First OnLayersChanged", "Message Last OnLayersChanged",
                               "Message Added OnLayersChanged"}));
}
