/*
 * Checks cloning of game objects, components and assets: which objects are made and under which
 * IDs, how their values and references are copied, and how the clones wake. The path under test
 * makes the clones and pairs each with its source in a remap table, copies values while turning
 * references to sources into references to clones, and then wakes the clones. A probe component
 * journals its creation modes and awakes in statics, which the fixture clears before each test.
 * Later tests run the steps separately, to change a hierarchy between copying and waking.
 */
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/CloneObject.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/StructureChangeCount.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneStandInClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace
{
// A component with a reference and a value, that notes where its game object
// stands when it wakes. Its factory can be made to fail.
class LinkProbe : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(LinkProbe, Component, 233, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    LinkProbe(MemoryLabel memoryLabel, ObjectCreationMode mode) : Component(memoryLabel, mode)
    {
        // Journalled in the constructor, so a probe counts even if it is never attached or woken.
        CreationModes().push_back(mode);
    }

    void AwakeAfterLoad(int awakeMode) override
    {
        Super::AwakeAfterLoad(awakeMode);
        GameObject* gameObject = GetGameObject();
        Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        // Values are copied into the journal, as the probe may be destroyed before a test reads
        // it. Without a game object or transform the position is noted as zero.
        Awakes().push_back({awakeMode, transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0), value});
    }

    struct Awake
    {
        int mode;
        Vector3f position;
        int value;
    };
    static std::vector<Awake>& Awakes()
    {
        static std::vector<Awake> awakes;
        return awakes;
    }
    // The mode of every probe made, in order.
    static std::vector<ObjectCreationMode>& CreationModes()
    {
        static std::vector<ObjectCreationMode> modes;
        return modes;
    }
    static bool& FailProduce()
    {
        static bool fail = false;
        return fail;
    }
    // A clone being read destroys the object its copied reference names and
    // makes another probe in its place.
    static bool& DestroyTargetWhenRead()
    {
        static bool destroy = false;
        return destroy;
    }
    // Returning null plays a production that fails, which lets a test stop a clone part way
    // through a hierarchy.
    static Object* Produce(MemoryLabel label, ObjectCreationMode mode)
    {
        return FailProduce() ? nullptr : ProduceObjectOfClass<LinkProbe>(label, mode);
    }
    static void RegisterWithFailingFactory()
    {
        // Names Produce above as the factory, so that FailProduce governs the probes made by the
        // cloning code as well as those made by the tests.
        Object::RegisterClass(kClassID, Super::kClassID, GetClassStringStatic(), int(sizeof(LinkProbe)), &Produce,
                              false);
    }

    PPtr<Object> target;
    int value = 0;
};

template <class TransferFunction> void LinkProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(target, "m_Target");
    transfer.Transfer(value, "m_Value");
    // Decided at compile time, so the writing transfers contain none of this. At this moment the
    // target still holds the ID from the source, since references are remapped after the read; the
    // object destroyed is therefore the source's, not a clone.
    if constexpr (TransferFunction::IsReading())
    {
        if (DestroyTargetWhenRead() && target.GetInstanceID() != 0)
        {
            DestroyObjectWithChecks(Object::FindLoadedObject(target.GetInstanceID()));
            // Likely in the memory just freed: a stale pointer to the target would find it.
            auto* successor = static_cast<LinkProbe*>(
                Object::Produce(kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
            successor->value = 99;
        }
    }
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(LinkProbe)

class CloneObjectTests : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Object::RegisterClassCallbacks(LinkProbe::kClassID, &LinkProbe::RegisterWithFailingFactory, nullptr, nullptr,
                                       nullptr);
        Object::RegisterAllClasses();
        LinkProbe::Awakes().clear();
        LinkProbe::CreationModes().clear();
        LinkProbe::FailProduce() = false;
        LinkProbe::DestroyTargetWhenRead() = false;
    }

    GameObject* NewChild(const char* name, GameObject& father)
    {
        GameObject* child = NewGameObject(name);
        EXPECT_TRUE(TransformOf(*child).SetParent(&TransformOf(father), kSetParentDefault));
        return child;
    }
    static LinkProbe* AddLink(GameObject& gameObject, Object* target, int value)
    {
        auto* link = static_cast<LinkProbe*>(
            Object::Produce(LinkProbe::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        EXPECT_NE(link, nullptr);
        gameObject.AttachComponent(*link);
        // Set after attaching, so an awake caused by attaching notes the value 0. Tests that read
        // the awake journal clear it once their hierarchy is built.
        link->target = target;
        link->value = value;
        return link;
    }
    static std::vector<std::string> ChildNames(GameObject& gameObject)
    {
        std::vector<std::string> names;
        Transform& transform = TransformOf(gameObject);
        for (int i = 0; i < transform.GetChildCount(); ++i)
            names.push_back(transform.GetChild(i)->GetGameObject()->GetName());
        return names;
    }
    // Each game object, then its components, then its children's walks: the
    // order in which a clone's objects are made.
    static void AppendInWalkOrder(GameObject& gameObject, std::vector<Object*>& objects)
    {
        objects.push_back(&gameObject);
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            objects.push_back(gameObject.GetComponentAtIndex(i));
        Transform& transform = TransformOf(gameObject);
        for (int i = 0; i < transform.GetChildCount(); ++i)
            AppendInWalkOrder(*transform.GetChild(i)->GetGameObject(), objects);
    }
    static int LiveObjectCount()
    {
        std::vector<Object*> live;
        // Counts live objects of every class, as they all derive from Object, so a leftover of any
        // kind changes the number.
        return Object::FindAllDerivedObjectPointers(Object::kClassID, &live, false);
    }
};
} // namespace

TEST(TempRemapTableTests, Insert_KeepsSourcesSortedAndUnique)
{
    TempRemapTable table;
    EXPECT_TRUE(table.Insert({8, -2}).second);
    EXPECT_TRUE(table.Insert({-4, -6}).second);
    EXPECT_TRUE(table.Insert({2, -8}).second);
    // A source already in the table is refused and its first clone stays, so the lookup of 8 below
    // still gives -2.
    EXPECT_FALSE(table.Insert({8, -10}).second);
    ASSERT_EQ(table.size(), 3u);
    // Entries are ordered by signed source ID: -4, 2, 8.
    EXPECT_EQ(table.begin()->first, -4);
    EXPECT_EQ(table.Find(8)->second, -2);
    EXPECT_EQ(table.Find(3), table.end());

    RemapFunctorTempRemapTable functor(table);
    EXPECT_EQ(functor.RemapID(2, 0), -8);
    EXPECT_EQ(functor.RemapID(77, 0), 77) << "references outside the set are kept";
}

TEST(TempRemapTableTests, AppendThenSort_GivesTheTableThatInsertingOneByOneGives)
{
    // Descending runtime IDs (the order a hierarchy walk meets them), ascending
    // file IDs, and a mixed run with a repeated source whose first clone must
    // stay; each appended after a pair already in the table.
    struct Case
    {
        const char* name;
        std::vector<TempRemapTable::Pair> pairs;
    };
    // In the mixed case the sources arrive as -3, -5, -7, -5, 4, -9, 4 after the -4 already there.
    // Sorted, the table must read -9 to -111, -7 to -105, -5 to -103, -4 to -1, -3 to -101 and 4
    // to -109; the second clones of -5 and 4, -107 and -113, are dropped.
    const Case cases[] = {
        {"mixed with repeats", {{-3, -101}, {-5, -103}, {-7, -105}, {-5, -107}, {4, -109}, {-9, -111}, {4, -113}}},
        {"descending", {{-5, -101}, {-7, -103}, {-9, -105}, {-11, -107}}},
        {"ascending", {{-3, -101}, {2, -103}, {4, -105}, {6, -107}}},
        {"descending with a repeat", {{-5, -101}, {-7, -103}, {-7, -105}, {-9, -107}}},
        {"ascending with a repeat", {{-3, -101}, {2, -103}, {2, -105}, {6, -107}}},
        {"the first pair again", {{-4, -101}, {-6, -103}}},
        {"nothing appended", {}},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        TempRemapTable inserted;
        TempRemapTable appended;
        for (TempRemapTable* table : {&inserted, &appended})
            table->Insert({-4, -1});
        for (const TempRemapTable::Pair& pair : testCase.pairs)
        {
            inserted.Insert(pair);
            appended.Append({pair});
        }
        appended.Sort();
        EXPECT_EQ(std::vector<TempRemapTable::Pair>(appended.begin(), appended.end()),
                  std::vector<TempRemapTable::Pair>(inserted.begin(), inserted.end()));
        // The case that appends -4 again must not replace the -1 inserted before the run.
        EXPECT_EQ(appended.Find(-4)->second, -1);
        // try_emplace keeps the first clone of a source too, so this map gives an expectation that
        // does not rest on Insert being right.
        std::map<int32_t, int32_t> firstClones = {{-4, -1}};
        for (const TempRemapTable::Pair& pair : testCase.pairs)
            firstClones.try_emplace(pair.first, pair.second);
        for (const auto& [sourceID, cloneID] : firstClones)
            EXPECT_EQ(appended.Find(sourceID)->second, cloneID) << sourceID;
    }
}

TEST_F(CloneObjectTests, CloningAChild_GivesARootWithCopiedDescendantsInOrder)
{
    GameObject* root = NewGameObject("Root");
    GameObject* child = NewChild("Child", *root);
    GameObject* first = NewChild("First", *child);
    NewChild("Second", *child);
    NewChild("Inner", *first);

    // The source has a father, yet its clone must stand alone as a root.
    Object* result = CloneObject(*child);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetClassID(), GameObject::kClassID);
    auto* clone = static_cast<GameObject*>(result);
    EXPECT_NE(clone, child);
    EXPECT_STREQ(clone->GetName(), "Child(Clone)");
    EXPECT_EQ(TransformOf(*clone).GetParent(), nullptr);
    // Only the cloned top gets the suffix; descendants keep their names.
    EXPECT_EQ(ChildNames(*clone), (std::vector<std::string>{"First", "Second"}));
    GameObject* firstClone = TransformOf(*clone).GetChild(0)->GetGameObject();
    EXPECT_NE(firstClone, first);
    EXPECT_EQ(ChildNames(*firstClone), std::vector<std::string>{"Inner"});
    EXPECT_EQ(TransformOf(*firstClone).GetParent(), &TransformOf(*clone));
    EXPECT_TRUE(clone->IsActive());
    // The source is untouched.
    EXPECT_STREQ(child->GetName(), "Child");
    EXPECT_EQ(TransformOf(*child).GetChildCount(), 2);
}

TEST_F(CloneObjectTests, ClonedObjects_TakeTheNextRuntimeIDsInWalkOrder)
{
    // Game objects and transforms only (made under one hold of the registry
    // lock); the same with another component deep inside or on the root (the
    // hold let go there, the rest made each under its own); and with links
    // not resolved yet (let go before following them).
    GameObject* plain = NewGameObject("Plain");
    NewChild("Leaf", *NewChild("Inner", *plain));
    NewChild("Last", *plain);
    GameObject* mixed = NewGameObject("Mixed");
    GameObject* deep = NewChild("Deep", *NewChild("Middle", *mixed));
    AddLink(*deep, nullptr, 0);
    NewChild("After", *mixed);
    GameObject* probeOnTop = NewGameObject("ProbeOnTop");
    AddLink(*probeOnTop, nullptr, 0);
    NewChild("Leaf", *NewChild("Inner", *probeOnTop));
    GameObject* unresolved = NewGameObject("Unresolved");
    GameObject* unresolvedChild = NewChild("Child", *unresolved);
    NewChild("Leaf", *unresolvedChild);
    GameObject* unresolvedLast = NewChild("Last", *unresolved);
    NewChild("Leaf", *unresolvedLast);
    Transform& unresolvedChildTransform = TransformOf(*unresolvedChild);
    // Three kinds of link are put back to a bare ID: father to child, transform to game object,
    // and game object to component. Cloning has to resolve each by lookup before it can follow it.
    TransformOf(*unresolved).GetChildrenInternal()[0].SetInstanceID(unresolvedChildTransform.GetInstanceID());
    unresolvedChildTransform.GetGameObjectLinkInternal().SetInstanceID(unresolvedChild->GetInstanceID());
    unresolvedLast->GetComponentContainerInternal()[0].component.SetInstanceID(
        TransformOf(*unresolvedLast).GetInstanceID());
    LinkProbe::CreationModes().clear();

    for (GameObject* source : {plain, mixed, probeOnTop, unresolved})
    {
        SCOPED_TRACE(source->GetName());
        // Runtime IDs go down by 2 for each object made, so a probe made just before and one just
        // after fence in the clone's IDs. Plain has four game objects with a transform each: were
        // this probe -100, the eight clones would get -102 to -116 and the last probe -118.
        Object* before = Object::Produce(LinkProbe::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        auto* clone = static_cast<GameObject*>(CloneObject(*source));
        ASSERT_NE(clone, nullptr);
        Object* after = Object::Produce(LinkProbe::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);

        std::vector<Object*> sources;
        std::vector<Object*> clones;
        AppendInWalkOrder(*source, sources);
        AppendInWalkOrder(*clone, clones);
        ASSERT_EQ(clones.size(), sources.size());
        int32_t expectedID = before->GetInstanceID();
        for (size_t i = 0; i < clones.size(); ++i)
        {
            expectedID -= 2;
            EXPECT_EQ(clones[i]->GetInstanceID(), expectedID) << i;
            EXPECT_EQ(clones[i]->GetClassID(), sources[i]->GetClassID()) << i;
            EXPECT_EQ(Object::FindLoadedObject(clones[i]->GetInstanceID()), clones[i]) << i;
        }
        EXPECT_EQ(after->GetInstanceID(), expectedID - 2);
        // The registry lock is free again: another thread can take it.
        const int32_t rootID = clone->GetInstanceID();
        // Taken on another thread, as a lock that lets its owner in again would not show on this
        // one that it is still held.
        EXPECT_EQ(std::async(std::launch::async, [rootID] { return Object::FindLoadedObjectLocked(rootID); }).get(),
                  clone);
    }
    EXPECT_EQ(LinkProbe::CreationModes(), std::vector<ObjectCreationMode>(10, ObjectCreationMode::CreateDefault))
        << "the two made around each clone, and the one in each of two sources";
}

TEST_F(CloneObjectTests, AComponentOfAnotherClassAnywhereInTheHierarchy_IsMadeInTheDefaultMode)
{
    // Its constructor may branch on the mode, or take locks the registry lock must not be held over.
    GameObject* root = NewGameObject("Root");
    GameObject* middle = NewChild("Middle", *root);
    NewChild("Side", *root);
    GameObject* inner = NewChild("Inner", *middle);
    AddLink(*NewChild("Deep", *inner), nullptr, 0);
    LinkProbe::CreationModes().clear();

    // The probe lies three levels below root, two below middle and one below inner; each clone
    // must make it once, so three modes are expected.
    for (GameObject* source : {root, middle, inner})
    {
        SCOPED_TRACE(source->GetName());
        ASSERT_NE(CloneObject(*source), nullptr);
    }
    EXPECT_EQ(LinkProbe::CreationModes(), std::vector<ObjectCreationMode>(3, ObjectCreationMode::CreateDefault));
}

TEST_F(CloneObjectTests, CloningAComponent_GivesItsCopyAndRenamesOnlyItsGameObject)
{
    GameObject* holder = NewGameObject("Holder");
    LinkProbe* link = AddLink(*holder, nullptr, 5);
    AddComponent(*holder, BoxCollider::kClassID, nullptr, nullptr);
    NewChild("Kid", *holder);

    // Cloning a component copies its whole game object with its other components and children, but
    // the result is the counterpart of the component passed in.
    Object* result = CloneObject(*link);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetClassID(), LinkProbe::kClassID);
    auto* linkClone = static_cast<LinkProbe*>(result);
    EXPECT_NE(linkClone, link);
    EXPECT_EQ(linkClone->value, 5);
    GameObject* holderClone = linkClone->GetGameObject();
    ASSERT_NE(holderClone, nullptr);
    EXPECT_STREQ(holderClone->GetName(), "Holder(Clone)");
    EXPECT_EQ(ComponentNames(*holderClone), ComponentNames(*holder));
    EXPECT_EQ(ChildNames(*holderClone), std::vector<std::string>{"Kid"});
}

TEST_F(CloneObjectTests, References_InsideTheHierarchyAreRemappedAndOutsideKept)
{
    GameObject* root = NewGameObject("Root");
    GameObject* child = NewChild("Child", *root);
    GameObject* outside = NewGameObject("Outside");
    Object* mesh = Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    LinkProbe* toChild = AddLink(*root, &TransformOf(*child), 1);
    LinkProbe* toOutside = AddLink(*root, outside, 2);
    LinkProbe* toAsset = AddLink(*child, mesh, 3);
    LinkProbe* toSibling = AddLink(*child, toChild, 4);

    auto* clone = static_cast<GameObject*>(CloneObject(*root));
    ASSERT_NE(clone, nullptr);
    GameObject* childClone = TransformOf(*clone).GetChild(0)->GetGameObject();
    // Index 0 is the transform, so links start at 1 in the order they were added, and clones keep
    // that order.
    auto* toChildClone = static_cast<LinkProbe*>(clone->GetComponentAtIndex(1));
    auto* toOutsideClone = static_cast<LinkProbe*>(clone->GetComponentAtIndex(2));
    auto* toAssetClone = static_cast<LinkProbe*>(childClone->GetComponentAtIndex(1));
    auto* toSiblingClone = static_cast<LinkProbe*>(childClone->GetComponentAtIndex(2));

    EXPECT_EQ(toChildClone->target.GetInstanceID(), TransformOf(*childClone).GetInstanceID());
    // This reference points from the child up to a component of the root, so remapping has to
    // cover components and either direction in the hierarchy.
    EXPECT_EQ(toSiblingClone->target.GetInstanceID(), toChildClone->GetInstanceID());
    // References outside the remap table keep their ID, so the clone shares the outside object and
    // the mesh with its source.
    EXPECT_EQ(toOutsideClone->target.GetInstanceID(), outside->GetInstanceID());
    EXPECT_EQ(toAssetClone->target.GetInstanceID(), mesh->GetInstanceID());
    EXPECT_EQ(toAssetClone->value, 3);
    // The sources still point where they did.
    EXPECT_EQ(toChild->target.GetInstanceID(), TransformOf(*child).GetInstanceID());
    EXPECT_EQ(toSibling->target.GetInstanceID(), toChild->GetInstanceID());
    (void)toOutside;
    (void)toAsset;
}

TEST_F(CloneObjectTests, Clones_HaveHideFlagsZeroAndWakeWithModeFour)
{
    GameObject* root = NewGameObject("Hidden");
    AddLink(*root, nullptr, 0);
    // A clone that took over its source's flags would show this 3 instead of 0.
    root->SetHideFlags(3);
    LinkProbe::Awakes().clear();

    auto* clone = static_cast<GameObject*>(CloneObject(*root));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetHideFlags(), 0);
    for (int i = 0; i < clone->GetComponentCount(); ++i)
        EXPECT_EQ(clone->GetComponentAtIndex(i)->GetHideFlags(), 0) << i;
    ASSERT_EQ(LinkProbe::Awakes().size(), 1u);
    EXPECT_EQ(LinkProbe::Awakes()[0].mode, kInstantiateOrCreateFromCodeAwakeFromLoad);
}

TEST_F(CloneObjectTests, InstantiateObject_PlacesTheCloneBeforeAnyAwake)
{
    GameObject* root = NewGameObject("Placed");
    LinkProbe* link = AddLink(*root, nullptr, 0);
    LinkProbe::Awakes().clear();
    const Vector3f position(1.0f, 2.0f, 3.0f);
    const Quaternionf rotation = EulerToQuaternion(Vector3f(0.0f, 1.0f, 0.0f));

    Object* result = InstantiateObject(*link, position, rotation);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(LinkProbe::Awakes().size(), 1u);
    // Read from the journal and not from the clone now, because only the awake's own view proves
    // that placing came first.
    const Vector3f awakePosition = LinkProbe::Awakes()[0].position;
    EXPECT_NEAR(awakePosition.x, 1.0f, 1e-5f);
    EXPECT_NEAR(awakePosition.y, 2.0f, 1e-5f);
    EXPECT_NEAR(awakePosition.z, 3.0f, 1e-5f);
    Transform& placed = TransformOf(*static_cast<LinkProbe*>(result)->GetGameObject());
    const Quaternionf placedRotation = placed.GetRotation();
    EXPECT_NEAR(placedRotation.y, rotation.y, 1e-5f);
    EXPECT_NEAR(placedRotation.w, rotation.w, 1e-5f);
    EXPECT_STREQ(result->GetName(), "Placed(Clone)");
}

TEST_F(CloneObjectTests, CloningAnAsset_GivesOneRenamedObject)
{
    Object* mesh = Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    mesh->SetName("Rock");
    // An asset has no hierarchy to bring along, so exactly one object may be added.
    const int before = LiveObjectCount();
    Object* clone = CloneObject(*mesh);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, mesh);
    EXPECT_EQ(clone->GetClassID(), Mesh::kClassID);
    EXPECT_STREQ(clone->GetName(), "Rock(Clone)");
    EXPECT_EQ(LiveObjectCount(), before + 1);
}

TEST_F(CloneObjectTests, ProductionFailurePartWay_AbortsAndLeavesNothingBehind)
{
    GameObject* root = NewGameObject("Root");
    GameObject* child = NewChild("Child", *root);
    NewChild("Sibling", *root);
    AddLink(*child, root, 0);
    const int before = LiveObjectCount();
    LinkProbe::Awakes().clear();
    // Switched on only after building, because AddLink makes its probe through the same factory.
    LinkProbe::FailProduce() = true;

    LogCapture log;
    EXPECT_EQ(CloneObject(*root), nullptr);
    EXPECT_EQ(InstantiateObject(*root, Vector3f(0, 0, 0), Quaternionf{0, 0, 0, 1}), nullptr);
    EXPECT_EQ(log.CountContaining("Instantiate failed"), 2);
    // Clones of the root and its transform are made before the failing probe is reached, so an
    // equal count shows that they were destroyed again.
    EXPECT_EQ(LiveObjectCount(), before);
    EXPECT_TRUE(LinkProbe::Awakes().empty());
    EXPECT_EQ(TransformOf(*root).GetChildCount(), 2);
}

namespace
{
// The values of the in-memory copy through serialization, the way every class
// is copied when nothing quicker is known for it.
template <class T> T* SerializedInMemoryCopy(T& source)
{
    // This is the yardstick for the quicker copy: a bare object filled through a write and a read
    // of the source's values. It is never attached, so only values are compared, not links.
    auto* copy = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(source, bytes, kSerializeForInMemoryCopy);
    ReadObjectFromArray(*copy, bytes, kSerializeForInMemoryCopy);
    return copy;
}

bool SameBits(const float* lhs, const float* rhs, size_t count)
{
    // Compared as bits, since == would call a NaN different from itself and -0.0 equal to 0.0.
    return std::memcmp(lhs, rhs, count * sizeof(float)) == 0;
}

void ExpectSameValues(Transform& expected, Transform& actual)
{
    EXPECT_TRUE(SameBits(expected.GetLocalRotation().GetPtr(), actual.GetLocalRotation().GetPtr(), 4));
    EXPECT_TRUE(SameBits(expected.GetLocalPosition().GetPtr(), actual.GetLocalPosition().GetPtr(), 3));
    EXPECT_TRUE(SameBits(expected.GetLocalScale().GetPtr(), actual.GetLocalScale().GetPtr(), 3));
    // The scale type is stored beside the scale and can be out of step with it, so equal scales do
    // not prove equal types.
    EXPECT_EQ(expected.GetLocalScaleType(), actual.GetLocalScaleType());
}

void ExpectSameValues(GameObject& expected, GameObject& actual)
{
    EXPECT_STREQ(expected.GetName(), actual.GetName());
    EXPECT_EQ(expected.GetLayer(), actual.GetLayer());
    EXPECT_EQ(expected.GetTag(), actual.GetTag());
    EXPECT_EQ(expected.IsSelfActive(), actual.IsSelfActive());
}
} // namespace

TEST_F(CloneObjectTests, ClonedGameObjectsAndTransforms_HoldWhatTheSerializedCopyHolds)
{
    // Names shared from the common table, owned, empty and owned under another
    // label; the end layers; an inactive object inside the hierarchy; uniform,
    // non-uniform, mirrored and stale scale types; a negative zero and a NaN.
    GameObject* root = NewGameObject("TextMesh");
    root->SetLayer(31);
    root->SetTag(kMainCameraTag);
    TransformOf(*root).SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    GameObject* inactive = NewChild("An inactive child with a long name of its own", *root);
    inactive->SetActive(false);
    TransformOf(*inactive).SetLocalScale(Vector3f(-1.0f, 1.0f, 1.0f));
    TransformOf(*inactive).SetLocalPosition(Vector3f(-0.0f, std::nanf(""), 3.0f));
    GameObject* unnamed = NewChild("", *inactive);
    TransformOf(*unnamed).SetLocalRotation(EulerToQuaternion(Vector3f(0.3f, 1.0f, -2.0f)));
    // The setter sees (1, 2, 3); the next line then writes (-2, -2, -2) through the pointer
    // without the setter, so the stored scale type no longer matches the values. The clone must
    // still hold whatever the serialized copy holds.
    TransformOf(*unnamed).SetLocalScale(Vector3f(1.0f, 2.0f, 3.0f));
    *TransformOf(*unnamed).GetLocalScaleForWriting() = Vector3f(-2.0f, -2.0f, -2.0f);
    auto* otherLabel = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemSerialization, ObjectCreationMode::CreateDefault));
    // Made by hand for its memory label, so its setup is spelled out here: reset, name, transform,
    // layer and activation.
    otherLabel->Reset();
    otherLabel->SetName("Under another label");
    AddComponent(*otherLabel, Transform::kClassID, nullptr, nullptr);
    otherLabel->SetLayer(0);
    otherLabel->SetActive(true);
    ASSERT_TRUE(TransformOf(*otherLabel).SetParent(&TransformOf(*root), kSetParentDefault));

    // Game objects and transforms alone take their values as they are made;
    // a component of another class part way in leaves every value to the copy
    // step, the objects made before it as well as those made after.
    for (const bool withProbe : {false, true})
    {
        SCOPED_TRACE(withProbe ? "a probe part way in" : "game objects and transforms alone");
        // The probe is added in the second round to the same hierarchy, so both ways of copying
        // are held against the same game objects and transforms.
        if (withProbe)
            AddLink(*inactive, root, 5);
        LogCapture log;
        auto* clone = static_cast<GameObject*>(CloneObject(*root));
        ASSERT_NE(clone, nullptr);
        EXPECT_TRUE(log.Messages().empty());
        // Takes the suffix off the cloned top, or its name would differ from the serialized
        // copy's.
        clone->SetName(root->GetName());

        std::vector<std::pair<GameObject*, GameObject*>> pending = {{root, clone}};
        int compared = 0;
        while (!pending.empty())
        {
            // Taken by value, since pop_back ends the stored pair and a reference into it would
            // dangle.
            auto [source, copy] = pending.back();
            pending.pop_back();
            SCOPED_TRACE(source->GetName());
            GameObject* expected = SerializedInMemoryCopy(*source);
            Transform* expectedTransform = SerializedInMemoryCopy(TransformOf(*source));
            ExpectSameValues(*expected, *copy);
            ExpectSameValues(*expectedTransform, TransformOf(*copy));
            ++compared;
            ASSERT_EQ(TransformOf(*copy).GetChildCount(), TransformOf(*source).GetChildCount());
            for (int i = 0; i < TransformOf(*source).GetChildCount(); ++i)
                pending.push_back({TransformOf(*source).GetChild(i)->GetGameObject(),
                                   TransformOf(*copy).GetChild(i)->GetGameObject()});
        }
        // Root, the inactive child, the unnamed one and the one under another label; without this
        // count, a walk that skipped a child would go unnoticed.
        EXPECT_EQ(compared, 4);
        EXPECT_TRUE(clone->IsActive());
        GameObject* inactiveClone = TransformOf(*clone).GetChild(0)->GetGameObject();
        EXPECT_FALSE(inactiveClone->IsActive());
        if (withProbe)
        {
            ASSERT_EQ(inactiveClone->GetComponentCount(), 2);
            auto* probe = dynamic_cast<LinkProbe*>(inactiveClone->GetComponentAtIndex(1));
            ASSERT_NE(probe, nullptr);
            EXPECT_EQ(probe->value, 5);
            EXPECT_EQ(probe->target.GetInstanceID(), clone->GetInstanceID());
        }
    }
}

TEST_F(CloneObjectTests, Clones_WakeInTheOrderOfTheirSourcesInstanceIDs)
{
    // A hierarchy made in the order of the walk (IDs descending along it), and
    // one with objects made before those the walk meets first.
    GameObject* chain = NewGameObject("Chain");
    AddLink(*chain, nullptr, 10);
    GameObject* link = NewChild("Link", *chain);
    AddLink(*link, nullptr, 11);
    AddLink(*NewChild("End", *link), nullptr, 12);

    GameObject* root = NewGameObject("Root");
    // Made before First and Second but hung deepest at the end, so walk order and ID order
    // disagree.
    GameObject* late = NewGameObject("Late");
    AddLink(*late, nullptr, 1);
    GameObject* first = NewChild("First", *root);
    AddLink(*first, nullptr, 2);
    AddLink(*root, nullptr, 3);
    GameObject* second = NewChild("Second", *first);
    AddLink(*second, nullptr, 4);
    ASSERT_TRUE(TransformOf(*late).SetParent(&TransformOf(*second), kSetParentDefault));

    struct Case
    {
        GameObject* toClone;
        std::vector<GameObject*> hierarchy;
    };
    const Case cases[] = {{chain, {chain, link, TransformOf(*link).GetChild(0)->GetGameObject()}},
                          {root, {root, first, second, late}},
                          {first, {first, second, late}}};
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.toClone->GetName());
        std::vector<std::pair<int32_t, int>> sources;
        for (GameObject* gameObject : testCase.hierarchy)
            for (int i = 0; i < gameObject->GetComponentCount(); ++i)
                if (auto* probe = dynamic_cast<LinkProbe*>(gameObject->GetComponentAtIndex(i)))
                    sources.push_back({probe->GetInstanceID(), probe->value});
        // Later objects have smaller IDs, so ascending order wakes the newest source first. For
        // root the probes were made as 1, 2, 3, 4 and must wake as 4, 3, 2, 1, where the walk
        // would give 3, 2, 4, 1; for first it is 4, 2, 1, and for chain 12, 11, 10.
        std::sort(sources.begin(), sources.end());
        std::vector<int> expected;
        for (const auto& source : sources)
            expected.push_back(source.second);

        LinkProbe::Awakes().clear();
        ASSERT_NE(CloneObject(*testCase.toClone), nullptr);
        std::vector<int> woken;
        // The value names the source, as a clone has an ID of its own; it can be read here because
        // copying is done before any awake.
        for (const LinkProbe::Awake& awake : LinkProbe::Awakes())
            woken.push_back(awake.value);
        EXPECT_EQ(woken, expected);
    }
}

TEST_F(CloneObjectTests, ASourceDestroyedWhileTheCloneIsCopied_IsPassedOverAndItsCloneKeepsItsDefaults)
{
    // The victim is made first, so the reader (a smaller ID) is copied before it.
    GameObject* root = NewGameObject("Root");
    LinkProbe* victim = AddLink(*root, nullptr, 7);
    AddLink(*root, victim, 1);
    // When the reader is copied, its target, the source victim, is destroyed and a probe holding
    // 99 is made. The copy then comes to the victim's pair and has to notice that the source is
    // gone: 7 would mean it was copied earlier, 99 that a stale pointer was followed.
    LinkProbe::DestroyTargetWhenRead() = true;
    LinkProbe::Awakes().clear();

    auto* clone = static_cast<GameObject*>(CloneObject(*root));
    LinkProbe::DestroyTargetWhenRead() = false;
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->GetComponentCount(), 3);
    auto* victimClone = static_cast<LinkProbe*>(clone->GetComponentAtIndex(1));
    auto* readerClone = static_cast<LinkProbe*>(clone->GetComponentAtIndex(2));
    EXPECT_EQ(victimClone->value, 0);
    EXPECT_EQ(readerClone->value, 1);
    // The source root has lost the victim and keeps its transform and the reader, which shows that
    // the source and not its clone was destroyed.
    EXPECT_EQ(root->GetComponentCount(), 2);
    // The unfilled clone still wakes; the probe holding 99 is never attached and adds no awake.
    EXPECT_EQ(LinkProbe::Awakes().size(), 2u);
}

namespace
{
// What a woken clone of game objects and transforms holds, one line per
// object in walk order, read before anything could compute a world matrix.
std::vector<std::string> DescribeWokenClone(GameObject& clone)
{
    std::vector<Object*> objects;
    std::vector<Object*> walk{&clone};
    // Walks by index because the vector grows inside the loop, which can invalidate iterators. The
    // order is level by level, unlike the depth-first walk in which clones are made.
    for (size_t next = 0; next < walk.size(); ++next)
    {
        auto* gameObject = static_cast<GameObject*>(walk[next]);
        objects.push_back(gameObject);
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            objects.push_back(gameObject->GetComponentAtIndex(i));
        Transform* transform = gameObject->GetTransform();
        for (int i = 0; i < transform->GetChildCount(); ++i)
            walk.push_back(transform->GetChild(i)->GetGameObject());
    }
    std::vector<std::string> lines;
    for (Object* object : objects)
    {
        std::string line = std::string(object->GetName()) + " hide " + std::to_string(object->GetHideFlags());
        if (object->GetCachedClassID() == GameObject::kClassID)
        {
            auto* gameObject = static_cast<GameObject*>(object);
            line += " listed " + std::to_string(gameObject->GetActiveListNode().IsInList()) + " active " +
                    std::to_string(gameObject->IsActive()) + " messages " +
                    std::to_string(gameObject->GetSupportedMessages());
        }
        else
        {
            // Anything that is not a game object is taken for a transform, so the hierarchy must
            // hold no other component.
            auto* transform = static_cast<Transform*>(object);
            // The father is noted as its place in the list, because pointers differ between
            // clones. A father not in the list, as for a root, gives the size of the list.
            const auto father = std::find(objects.begin(), objects.end(), transform->GetParent());
            line += " changed " + std::to_string(transform->GetHasChanged()) + " cached " +
                    std::to_string(transform->IsWorldMatrixCached()) + " scale " +
                    std::to_string(int(transform->GetLocalScaleType())) + " father " +
                    std::to_string(father - objects.begin()) + " children " +
                    std::to_string(transform->GetChildCount());
        }
        lines.push_back(line);
    }
    return lines;
}

struct WokenClone
{
    std::vector<std::string> objects;
    std::vector<std::string> log;
    // How far the structure change counter moved during the awake alone.
    uint64_t structureChanges;
};

// CloneObject or InstantiateObject in their steps. A structure change noted
// between the copy and the awake wakes the clone as any hierarchy touched since
// it was made (through the queue, each transform's subtree marked). Hide flags
// given to every clone in between, as a caller of the steps may, show the
// awake's reset.
WokenClone CloneAndWake(GameObject& source, bool placed, bool touchedBeforeAwake)
{
    // The table ties the steps together: making and copying fill it with source and clone pairs,
    // and the awake takes its clones from it.
    TempRemapTable table;
    Object* clone = placed ? InstantiateObjectImpl(source, Vector3f(1, 2, 3), Quaternionf::identity(), table)
                           : CloneObjectImpl(source, table);
    EXPECT_NE(clone, nullptr);
    int hideFlags = 0;
    // Gives 1 to 15 and then starts over, so the sixteenth clone gets 1 again. The value is never
    // 0, so a clone whose flags the awake passes over stays visible as such.
    for (const TempRemapTable::Entry& entry : table)
        table.CloneOf(entry)->SetHideFlags(1 + hideFlags++ % 15);
    // Noted before the counter is read below, so this change is not part of the difference.
    if (touchedBeforeAwake)
        NoteStructureChange();
    LogCapture log;
    const uint64_t structure = StructureChangeCount();
    AwakeAndActivateClonedObjects(table);
    // The log and the counter are taken before the clone is described, so that reading it cannot
    // add to them.
    WokenClone woken{{}, log.Messages(), StructureChangeCount() - structure};
    if (clone != nullptr)
        woken.objects = DescribeWokenClone(*static_cast<GameObject*>(clone));
    return woken;
}
} // namespace

TEST_F(CloneObjectTests, AFreshHierarchyOfGameObjectsAndTransforms_WakesToWhatTheQueueLeaves)
{
    // Made in walk order (woken leaves first), with scales of each kind and an
    // inactive game object in the middle; and made leaves first (woken from
    // the root down).
    GameObject* root = NewGameObject("Root");
    GameObject* middle = NewChild("Middle", *root);
    TransformOf(*middle).SetLocalScale(Vector3f(2, 2, 2));
    GameObject* stretched = NewChild("Stretched", *middle);
    TransformOf(*stretched).SetLocalScale(Vector3f(1, 3, 1));
    NewChild("Leaf", *stretched);
    GameObject* off = NewChild("Off", *root);
    off->SetActive(false);
    TransformOf(*NewChild("Mirrored", *off)).SetLocalScale(Vector3f(-1, -1, -1));
    NewChild("Last", *root);

    // IDs fall as objects are made, and clones wake by ascending source ID. Here Top is newest and
    // wakes first; in the hierarchy above, children are newer than their fathers and wake before
    // them.
    GameObject* deepest = NewGameObject("Deepest");
    GameObject* inner = NewGameObject("Inner");
    GameObject* sibling = NewGameObject("Sibling");
    GameObject* top = NewGameObject("Top");
    ASSERT_TRUE(TransformOf(*deepest).SetParent(&TransformOf(*inner), kSetParentDefault));
    ASSERT_TRUE(TransformOf(*inner).SetParent(&TransformOf(*top), kSetParentDefault));
    ASSERT_TRUE(TransformOf(*sibling).SetParent(&TransformOf(*top), kSetParentDefault));

    for (GameObject* source : {root, middle, top})
    {
        for (const bool placed : {false, true})
        {
            SCOPED_TRACE(std::string(source->GetName()) + (placed ? " placed" : ""));
            // The touched clone goes through the queue and serves as the expectation for the fresh
            // one. Both are made from one source, and the descriptions hold no IDs or pointers, so
            // they can be compared directly.
            const WokenClone queued = CloneAndWake(*source, placed, true);
            const WokenClone fresh = CloneAndWake(*source, placed, false);
            EXPECT_EQ(fresh.objects, queued.objects);
            EXPECT_EQ(fresh.log, queued.log);
            EXPECT_EQ(fresh.structureChanges, queued.structureChanges);
            // Every transform is marked at the end.
            for (const std::string& line : fresh.objects)
            {
                const bool transform = line.find(" changed ") != std::string::npos;
                // Reads as: if the line is a transform's, it must be marked changed with no cached
                // matrix; lines of game objects pass.
                EXPECT_TRUE(!transform || line.find(" changed 1 cached 0 ") != std::string::npos) << line;
            }
        }
    }
}

TEST_F(CloneObjectTests, ClonedTransformsWithAListener_AreToldOfTheirChangesAsTheQueueTellsThem)
{
    // The callback captures nothing, so it reaches the local journal through this static pointer.
    static std::vector<std::string>* s_Told = nullptr;
    std::vector<std::string> told;
    s_Told = &told;
    CreateMessageHandler();
    MessageHandler::RegisterMessageCallback(
        Transform::kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data)
        { s_Told->push_back(std::string(receiver->GetName()) + " " + std::to_string(int(data.data))); },
        MessageIdentifier::kIntParameter);
    // Runs after the callback is registered, so the handler is set up with the listener in place.
    GetMessageHandler().Initialize();
    GameObject* root = NewGameObject("Root");
    NewChild("Leaf", *NewChild("Inner", *root));
    NewChild("Last", *root);

    told.clear();
    const WokenClone queued = CloneAndWake(*root, false, true);
    const std::vector<std::string> toldThroughQueue = told;
    told.clear();
    const WokenClone fresh = CloneAndWake(*root, false, false);
    // Without this, a listener that was never called would make the comparison below hold for two
    // empty lists.
    EXPECT_FALSE(toldThroughQueue.empty());
    EXPECT_EQ(told, toldThroughQueue);
    EXPECT_EQ(fresh.objects, queued.objects);
    // The static pointer outlives the vector it points to.
    s_Told = nullptr;
}

TEST_F(CloneObjectTests, AFatherLoopMadeBetweenTheCopyAndTheAwake_IsBrokenByTheAwake)
{
    GameObject* root = NewGameObject("Root");
    NewChild("Leaf", *NewChild("Inner", *root));

    TempRemapTable table;
    auto* clone = static_cast<GameObject*>(CloneObjectImpl(*root, table));
    ASSERT_NE(clone, nullptr);
    Transform& rootClone = TransformOf(*clone);
    Transform* leafClone = rootClone.GetChild(0)->GetChild(0);
    // The loop is built in both directions through the internal links, bypassing SetParent: Leaf
    // takes Root as child and Root takes Leaf as father, giving Root, Inner, Leaf, Root.
    leafClone->GetChildrenInternal().push_back(TaggedReference<Transform>());
    leafClone->GetChildrenInternal().back().Set(&rootClone);
    rootClone.GetFatherInternal().Set(leafClone);
    // The links were changed directly, so the change is noted by hand; the awake then treats the
    // clone as touched since it was made.
    NoteStructureChange();
    LogCapture log;
    AwakeAndActivateClonedObjects(table);

    EXPECT_EQ(log.CountContaining("loops back on itself"), 1);
    int loopLength = 0;
    // The bound keeps the walk from running forever if the loop is still closed. The clone has
    // three transforms: a broken loop ends at null after at most 3 steps, a closed one stops at 4
    // and the check fails.
    for (Transform* link = &rootClone; link != nullptr && loopLength <= 3; link = link->GetParent())
        ++loopLength;
    EXPECT_LE(loopLength, 3);
}
