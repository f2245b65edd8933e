#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "tests/support/FakePersistentStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneStandInClasses.h"

#include <gtest/gtest.h>

using Names = std::vector<std::string>;
using Journal = std::vector<std::string>;

class ComponentRequirementsTests : public SceneFixture
{
protected:
    GameObject* Bare(const char* name = "Bare")
    {
        GameObject* gameObject = CreateGameObject(name, nullptr);
        EXPECT_NE(gameObject, nullptr);
        return gameObject;
    }
};

TEST_F(ComponentRequirementsTests, Tables_ExpandDerivedClassesAndDropUnregisteredNames)
{
    EXPECT_EQ(RequiredComponentsOf(HingeJoint::kClassID), (std::vector<int>{Rigidbody::kClassID}));
    EXPECT_EQ(RequiredComponentsOf(TextMesh::kClassID), (std::vector<int>{Transform::kClassID, MeshRenderer::kClassID}));
    EXPECT_EQ(RequiredComponentsOf(SkinnedMeshRenderer::kClassID), (std::vector<int>{Transform::kClassID}));
    EXPECT_EQ(RequiredComponentsOf(AudioLowPassFilter::kClassID), (std::vector<int>{AudioBehaviour::kClassID}));
    // "Canvas" and "RectTransform" are not registered here.
    EXPECT_TRUE(RequiredComponentsOf(Transform::kClassID).empty());
    EXPECT_EQ(ConflictingComponentsOf(MeshRenderer::kClassID), (std::vector<int>{SpriteRenderer::kClassID}));
    EXPECT_EQ(ConflictingComponentsOf(BoxCollider::kClassID),
              (std::vector<int>{Rigidbody2D::kClassID, Collider2D::kClassID, Joint2D::kClassID}));
    EXPECT_EQ(ConflictingComponentsOf(Rigidbody2D::kClassID),
              (std::vector<int>{Rigidbody::kClassID, Collider::kClassID, Joint::kClassID}));

    struct Case
    {
        int classID;
        bool multiple;
    };
    const Case cases[] = {{BoxCollider::kClassID, true}, {HingeJoint::kClassID, true}, {MonoBehaviour::kClassID, true},
                          {AudioSource::kClassID, true}, {MeshRenderer::kClassID, false}, {Collider::kClassID, false},
                          {Transform::kClassID, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Object::ClassIDToString(c.classID));
        EXPECT_EQ(AllowsMultipleInstances(c.classID), c.multiple);
    }
}

TEST_F(ComponentRequirementsTests, AddComponent_AddsRequirementsFirst)
{
    GameObject* jointed = Bare();
    AddComponent(*jointed, Transform::kClassID, nullptr, nullptr);
    ASSERT_NE(AddComponent(*jointed, HingeJoint::kClassID, nullptr, nullptr), nullptr);
    EXPECT_EQ(ComponentNames(*jointed), (Names{"Transform", "Rigidbody", "HingeJoint"}));

    GameObject* text = Bare("Text");
    ASSERT_NE(AddComponent(*text, TextMesh::kClassID, nullptr, nullptr), nullptr);
    EXPECT_EQ(ComponentNames(*text), (Names{"Transform", "MeshRenderer", "TextMesh"}));

    const char* names[] = {"MeshFilter", "BoxCollider", "MeshRenderer", nullptr};
    GameObject* created = CreateGameObject("Created", names);
    EXPECT_TRUE(created->IsActive());
    EXPECT_EQ(ComponentNames(*created), (Names{"Transform", "MeshFilter", "BoxCollider", "MeshRenderer"}));
}

TEST_F(ComponentRequirementsTests, AddComponent_Refusals_LeaveTheGameObjectUnchanged)
{
    GameObject* sprite = Bare("Sprite");
    AddComponent(*sprite, SpriteRenderer::kClassID, nullptr, nullptr);
    GameObject* mesh = Bare("Mesh");
    AddComponent(*mesh, MeshRenderer::kClassID, nullptr, nullptr);
    GameObject* audio = Bare("Audio");
    AddComponent(*audio, Transform::kClassID, nullptr, nullptr);
    GameObject* twoD = Bare("TwoD");
    AddComponent(*twoD, Rigidbody2D::kClassID, nullptr, nullptr);

    struct Case
    {
        GameObject* gameObject;
        int classID;
        const char* message;
    };
    const Case cases[] = {
        {sprite, MeshRenderer::kClassID,
         "Can't add component 'MeshRenderer' to Sprite because it conflicts with the existing 'SpriteRenderer' derived "
         "component!"},
        {mesh, MeshRenderer::kClassID,
         "Can't add component 'MeshRenderer' to Mesh because such a component is already added to the game object!"},
        {audio, AudioLowPassFilter::kClassID,
         "Adding component failed. Add required component of type 'AudioListener' or 'AudioSource' to the game object "
         "'Audio' first."},
        {audio, Collider::kClassID,
         "Cannot add component of type 'Collider' because it is abstract. Add component of type that is derived from "
         "'Collider' instead."},
        {audio, Mesh::kClassID, "Can't add component because 'Mesh' is not derived from Component."},
        {twoD, HingeJoint::kClassID,
         "Can't add component 'HingeJoint' to TwoD because it conflicts with the existing 'Rigidbody2D' derived "
         "component!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        const Names before = ComponentNames(*c.gameObject);
        std::string error;
        EXPECT_EQ(AddComponent(*c.gameObject, c.classID, nullptr, &error), nullptr);
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(ComponentNames(*c.gameObject), before);
        EXPECT_EQ(AddComponent(*c.gameObject, c.classID, nullptr, nullptr), nullptr) << "no text asked for";
    }
    EXPECT_NE(AddComponent(*mesh, BoxCollider::kClassID, nullptr, nullptr), nullptr);
    EXPECT_NE(AddComponent(*mesh, BoxCollider::kClassID, nullptr, nullptr), nullptr) << "multiple inclusion";
}

TEST_F(ComponentRequirementsTests, AddComponent_PendingRequestsThatConflict_AreRefused)
{
    // Joint2D needs Rigidbody2D, but a pending Rigidbody2D conflicts with nothing here; a HingeJoint
    // request whose pending Rigidbody conflicts with an existing 2D body is refused before anything is added.
    GameObject* gameObject = Bare("Mixed");
    AddComponent(*gameObject, Transform::kClassID, nullptr, nullptr);
    AddComponent(*gameObject, Rigidbody2D::kClassID, nullptr, nullptr);
    std::string error;
    EXPECT_EQ(AddComponent(*gameObject, HingeJoint::kClassID, nullptr, &error), nullptr);
    EXPECT_EQ(ComponentNames(*gameObject), (Names{"Transform", "Rigidbody2D"}));
    EXPECT_FALSE(error.empty());
}

TEST_F(ComponentRequirementsTests, AddComponentByName_StripsThePrefixAndNamesTheFailure)
{
    GameObject* gameObject = Bare("Named");
    EXPECT_NE(AddComponentByName(*gameObject, "NexilEngine.Rigidbody", nullptr), nullptr);
    EXPECT_EQ(ComponentNames(*gameObject), (Names{"Transform", "Rigidbody"}));
    std::string error;
    EXPECT_EQ(AddComponentByName(*gameObject, "NexilEngine.Nothing", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'Nothing' doesn't exist!");
    EXPECT_EQ(AddComponentByName(*gameObject, "Texture2D", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because 'Texture2D' is not derived from Component.");

    LogCapture log;
    const char* names[] = {"Nothing", "Camera", "Rigidbody", nullptr};
    AddComponentsByNames(*gameObject, names);
    EXPECT_EQ(log.CountContaining("Can't add component because class 'Nothing' doesn't exist!"), 1);
    EXPECT_EQ(log.CountContaining("such a component is already added"), 1);
    EXPECT_EQ(ComponentNames(*gameObject), (Names{"Transform", "Rigidbody", "Camera"}));
}

TEST_F(ComponentRequirementsTests, CanRemoveComponent_RefusesWhileAnotherComponentDependsOnIt)
{
    GameObject* gameObject = Bare("Jointed");
    Component* hinge = AddComponent(*gameObject, HingeJoint::kClassID, nullptr, nullptr);
    ASSERT_NE(hinge, nullptr);
    Component* body = gameObject->QueryComponentExact(Rigidbody::kClassID);
    std::string text;
    EXPECT_FALSE(CanRemoveComponent(*body, text));
    EXPECT_EQ(text, "Can't remove Rigidbody because HingeJoint depends on it");
    EXPECT_FALSE(CanRemoveComponent(*gameObject->GetTransform(), text));
    EXPECT_EQ(text, "Can't destroy Transform component of 'Jointed'. If you want to destroy the game object, please "
                    "call 'Destroy' on the game object instead. Destroying the transform component is not allowed.");
    EXPECT_TRUE(CanRemoveComponent(*hinge, text));
    EXPECT_TRUE(text.empty());

    // One of two components of the needed class may go.
    GameObject* boxes = Bare("Boxes");
    Component* first = AddComponent(*boxes, BoxCollider::kClassID, nullptr, nullptr);
    AddComponent(*boxes, BoxCollider::kClassID, nullptr, nullptr);
    EXPECT_TRUE(CanRemoveComponent(*first, text));
}

TEST_F(ComponentRequirementsTests, DestroyObjectWithChecks_Refusals)
{
    GameObject* gameObject = Bare("Guarded");
    AddComponent(*gameObject, HingeJoint::kClassID, nullptr, nullptr);
    Component* body = gameObject->QueryComponentExact(Rigidbody::kClassID);
    Transform* transform = gameObject->GetTransform();
    standin::AssetBundle* bundle = NewObject<standin::AssetBundle>();
    {
        LogCapture log;
        DestroyObjectWithChecks(body);
        DestroyObjectWithChecks(transform);
        DestroyObjectWithChecks(bundle);
        EXPECT_EQ(log.CountContaining("Can't remove Rigidbody because HingeJoint depends on it"), 1);
        EXPECT_EQ(log.CountContaining("Can't destroy Transform component of 'Guarded'."), 1);
        EXPECT_EQ(log.CountContaining("Destroying AssetBundle directly is not permitted.\nUse "
                                      "AssetBundle.UnloadBundle to destroy an asset bundle."),
                  1);
    }
    EXPECT_EQ(gameObject->GetComponentCount(), 3);
    EXPECT_EQ(Object::FindLoadedObject(bundle->GetInstanceID()), bundle);

    SetImmediateDestroyForbidden(true);
    {
        LogCapture log;
        DestroyObjectWithChecks(gameObject->QueryComponentExact(HingeJoint::kClassID));
        DestroyObjectWithChecks(gameObject);
        EXPECT_EQ(log.CountContaining("Destroying components immediately is not permitted during physics "
                                      "trigger/contact, animation event callbacks or OnValidate. You must use "
                                      "Destroy instead."),
                  1);
        EXPECT_EQ(log.CountContaining("Destroying GameObjects immediately is not permitted"), 1);
    }
    SetImmediateDestroyForbidden(false);
    EXPECT_EQ(gameObject->GetComponentCount(), 3);

    // Skipping the dependency check lets engine code remove it.
    DestroyObjectWithChecks(body, true);
    EXPECT_EQ(ComponentNames(*gameObject), (Names{"Transform", "HingeJoint"}));
}

TEST_F(ComponentRequirementsTests, DestroyObjectWithChecks_Component_IsDeactivatedToldAndRemoved)
{
    GameObject* gameObject = NewGameObject("Owner");
    ProbeComponent* probe = AddProbe(*gameObject);
    const int32_t id = probe->GetInstanceID();
    ProbeComponent::Journal().clear();
    DestroyObjectWithChecks(probe);
    EXPECT_EQ(ProbeComponent::Journal(), (Journal{"Deactivate Owner 2", "Destroyed Owner"}));
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
    EXPECT_EQ(gameObject->GetComponentCount(), 1);

    // A component that destroys itself while being told ends the destruction silently.
    ProbeComponent* selfDestroying = AddProbe(*gameObject);
    bool destroying = false;
    ProbeComponent::OnDeactivate() = [&](ProbeComponent& p, int) {
        if (destroying)
            return;
        destroying = true;
        DestroyObjectWithChecks(&p, true);
    };
    LogCapture log;
    DestroyObjectWithChecks(selfDestroying);
    EXPECT_EQ(gameObject->GetComponentCount(), 1);
    EXPECT_EQ(log.CountContaining("Component Removing internal failure"), 0);
}

TEST_F(ComponentRequirementsTests, DestroyObjectWithChecks_DuringActivation_IsRefused)
{
    GameObject* gameObject = NewGameObject("Busy");
    ProbeComponent* probe = AddProbe(*gameObject);
    ProbeComponent* other = AddProbe(*gameObject);
    ProbeComponent::OnDeactivate() = [&](ProbeComponent& p, int) {
        if (&p == probe)
        {
            DestroyObjectWithChecks(other);
            DestroyObjectWithChecks(gameObject);
        }
    };
    LogCapture log;
    gameObject->Deactivate(kNormalDeactivate);
    EXPECT_EQ(log.CountContaining("Cannot destroy Component while GameObject is being activated or deactivated."), 1);
    EXPECT_EQ(log.CountContaining("Cannot destroy GameObject while it is being activated or deactivated."), 1);
    EXPECT_EQ(gameObject->GetComponentCount(), 3);
}

TEST_F(ComponentRequirementsTests, DestroyGameObjectHierarchy_DeletesChildrenFirstInOneBatch)
{
    GameObject* parent = NewGameObject("Parent");
    GameObject* first = NewGameObject("First");
    GameObject* second = NewGameObject("Second");
    GameObject* grandchild = NewGameObject("Grandchild");
    TransformOf(*first).SetParent(&TransformOf(*parent), kSetParentDefault);
    TransformOf(*second).SetParent(&TransformOf(*parent), kSetParentDefault);
    TransformOf(*grandchild).SetParent(&TransformOf(*first), kSetParentDefault);
    GameObject* outside = NewGameObject("Outside");
    TransformOf(*parent).SetParent(&TransformOf(*outside), kSetParentDefault);
    for (GameObject* gameObject : {parent, first, second, grandchild})
        AddProbe(*gameObject);

    // The deletion order is read through the registry's destroy events.
    static std::vector<std::string>* s_Deleted = nullptr;
    std::vector<std::string> deleted;
    s_Deleted = &deleted;
    auto record = [](void*, Object* sender, int kind) {
        if (kind == kWillDestroyEvent)
            s_Deleted->push_back(sender->GetClassName() + " " + sender->GetName());
    };
    for (GameObject* gameObject : {parent, first, second, grandchild})
    {
        gameObject->AddEventCallback(record, nullptr);
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            gameObject->GetComponentAtIndex(i)->AddEventCallback(record, nullptr);
    }
    ProbeComponent::Journal().clear();
    DestroyObjectWithChecks(parent);

    EXPECT_EQ(ProbeComponent::Journal(),
              (Journal{"Deactivate Grandchild 3", "Deactivate First 3", "Deactivate Second 3", "Deactivate Parent 3",
                       "Destroyed Parent", "Destroyed First", "Destroyed Grandchild", "Destroyed Second"}));
    EXPECT_EQ(deleted, (std::vector<std::string>{
                           "Transform Grandchild", "ProbeComponent Grandchild", "GameObject Grandchild",
                           "Transform First", "ProbeComponent First", "GameObject First", "Transform Second",
                           "ProbeComponent Second", "GameObject Second", "Transform Parent", "ProbeComponent Parent",
                           "GameObject Parent"}));
    EXPECT_EQ(TransformOf(*outside).GetChildCount(), 0);
    s_Deleted = nullptr;
}

TEST_F(ComponentRequirementsTests, DestroyGameObjectHierarchy_ComponentsAddedToChildrenByCallbacks_AreCounted)
{
    GameObject* parent = NewGameObject("Parent");
    GameObject* child = NewGameObject("Child");
    TransformOf(*child).SetParent(&TransformOf(*parent), kSetParentDefault);
    AddProbe(*parent, "adder");
    std::vector<int32_t> added;
    ProbeComponent::OnBeforeDestroyed() = [&](ProbeComponent& probe) {
        if (probe.label != "adder")
            return;
        // Components the counting pass has already passed for the child.
        for (int i = 0; i < 3; ++i)
        {
            ProbeComponent* extra = NewObject<ProbeComponent>();
            child->AddComponentInternal(*extra);
            added.push_back(extra->GetInstanceID());
        }
    };
    const int32_t childID = child->GetInstanceID();
    DestroyGameObjectHierarchy(*parent);
    const DestroyBatchStatistics& statistics = GetLastDestroyBatchStatistics();
    // Parents are told before children: the extras arrive before the child is counted
    // (parent: Transform, probe and itself; child: Transform, three extras and itself).
    EXPECT_EQ(statistics.counted, 3u + 5u);
    EXPECT_EQ(statistics.deleted, statistics.counted);
    EXPECT_EQ(Object::FindLoadedObject(childID), nullptr);
    for (int32_t id : added)
        EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
}

TEST_F(ComponentRequirementsTests, DestroyGameObjectHierarchy_ObjectsUncountedByTheFirstPass_AreStillDeleted)
{
    GameObject* parent = NewGameObject("Parent");
    GameObject* child = NewGameObject("Child");
    TransformOf(*child).SetParent(&TransformOf(*parent), kSetParentDefault);
    ProbeComponent* childProbe = AddProbe(*child, "child");
    std::vector<int32_t> added;
    ProbeComponent::OnBeforeDestroyed() = [&](ProbeComponent& probe) {
        // Added to the parent after the parent was counted: only the second pass meets them.
        if (probe.label != "child")
            return;
        for (int i = 0; i < 4; ++i)
        {
            ProbeComponent* extra = NewObject<ProbeComponent>();
            extra->label = "extra";
            parent->AddComponentInternal(*extra);
            added.push_back(extra->GetInstanceID());
        }
    };
    (void)childProbe;
    DestroyGameObjectHierarchy(*parent);
    const DestroyBatchStatistics& statistics = GetLastDestroyBatchStatistics();
    EXPECT_EQ(statistics.counted, 2u + 3u);
    EXPECT_EQ(statistics.deleted, statistics.counted + 4u);
    for (int32_t id : added)
        EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
}

TEST_F(ComponentRequirementsTests, DestroyGameObjectHierarchy_PersistentObjectsAreForgottenFirst)
{
    FakePersistentStore store;
    SetPersistentStore(&store);
    GameObject* gameObject = NewGameObject("Stored");
    gameObject->SetIsPersistent(true);
    const int32_t id = gameObject->GetInstanceID();
    DestroyGameObjectHierarchy(*gameObject);
    ASSERT_EQ(store.forgotten.size(), 1u);
    EXPECT_EQ(store.forgotten[0], std::make_pair(id, 1));
    SetPersistentStore(nullptr);
}

// Unloading unused objects lists them in the registry's order, which may put
// a game object before its components; each component is deleted while its
// game object is still there to reach.
TEST_F(ComponentRequirementsTests, DestroyObjectsBatch_DeletesComponentsBeforeTheirGameObject)
{
    GameObject* gameObject = Bare("Batch");
    ProbeComponent* probe = NewObject<ProbeComponent>();
    gameObject->AddComponentInternal(*probe);
    const int32_t gameObjectID = gameObject->GetInstanceID();
    std::vector<int32_t> ids{gameObjectID};
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        ids.push_back(gameObject->GetComponentAtIndex(i)->GetInstanceID());
    int destructed = 0;
    ProbeComponent::OnDestructed() = [&](ProbeComponent& component) {
        ++destructed;
        EXPECT_NE(Object::FindLoadedObject(gameObjectID), nullptr);
        EXPECT_EQ(component.GetGameObjectInstanceID(), gameObjectID);
    };
    DestroyObjectsBatch(ids.data(), ids.size());
    EXPECT_EQ(destructed, 1);
    for (int32_t id : ids)
        EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
}

TEST_F(ComponentRequirementsTests, DestroyObjectsBatch_SkipsMissingIDs)
{
    GameObject* gameObject = Bare("Batch");
    const int32_t ids[] = {gameObject->GetInstanceID(), 1234};
    DestroyObjectsBatch(ids, 2);
    EXPECT_EQ(Object::FindLoadedObject(ids[0]), nullptr);
}
