/*
 * Builds small hierarchies of game objects and checks how their transforms compute, cache, relink,
 * search, repair and store themselves. World results are compared with values reached another way:
 * products of local matrices, points transformed one by one, or numbers worked out by hand. Probe
 * components attached to the objects show which change messages arrive. A world matrix is cached
 * until its transform or a father changes, so several tests fill the cache first and then check
 * that it was dropped. Damaged hierarchies are made by writing straight into the internal child
 * and father links, past the checks in SetParent.
 */
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneStandInClasses.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
// An absolute bound, fit for values of small size; tests with long chains or angles in degrees
// pass a wider one.
constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vector3f& a, const Vector3f& b, float tolerance = kTolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

void ExpectNear(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance = kTolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

// Uses only the local getters and never the cached world matrix, so products of these results are
// an independent reference.
Matrix4x4f LocalMatrix(const Transform& transform)
{
    Matrix4x4f local;
    local.SetTRS(transform.GetLocalPosition(), transform.GetLocalRotation(), transform.GetLocalScale());
    return local;
}

// Builds (axis * sin(half angle), cos(half angle)). A turn of 0.4 about z gives about (0, 0,
// 0.199, 0.980). The axis may have any length except zero, as it is normalized first.
Quaternionf AxisAngle(const Vector3f& axis, float radians)
{
    const Vector3f unit = Normalize(axis);
    const float s = std::sin(radians * 0.5f);
    return Quaternionf(unit.x * s, unit.y * s, unit.z * s, std::cos(radians * 0.5f));
}
} // namespace

class TransformTests : public SceneFixture
{
protected:
    // A chain of game objects, each the child of the one before; returns the transforms root first.
    std::vector<Transform*> MakeChain(int length)
    {
        std::vector<Transform*> chain;
        for (int i = 0; i < length; ++i)
        {
            GameObject* gameObject = NewGameObject(("Link" + std::to_string(i)).c_str());
            Transform& transform = TransformOf(*gameObject);
            // Position, turn and scale all follow from the index, so every run builds the same
            // chain. Link 7 gets position (1, 0.5, -0.25), a turn of 0.7 about (1, 1, 0.5) and the
            // uneven scale.
            transform.SetLocalPosition(Vector3f(float(i % 3), 0.5f, -0.25f * float(i % 2)));
            transform.SetLocalRotation(AxisAngle(Vector3f(float(i % 2), 1.0f, 0.5f), 0.1f * float(i)));
            // Every fifth link keeps unit scale, so a long chain mixes links with and without
            // scaling.
            transform.SetLocalScale(i % 5 == 0 ? Vector3f(1.0f, 1.0f, 1.0f) : Vector3f(1.01f, 0.99f, 1.0f));
            // This mode keeps the local values set above, so a link's world matrix is the product
            // of the locals from the root down.
            if (!chain.empty())
                transform.SetParent(chain.back(), kSetParentDefault);
            chain.push_back(&transform);
        }
        return chain;
    }
};

TEST_F(TransformTests, RecalculateScaleType_ClassifiesScales)
{
    struct Case
    {
        Vector3f scale;
        uint8_t expected;
    };
    // 0 is unit scale, 1 uniform, 2 uneven, and 6 appears when an odd number of axes is negative,
    // even if all three are equal. Two negative axes cancel out and give plain 2. 1.00005 is close
    // enough to 1 to count as unit scale.
    const Case cases[] = {
        {{1, 1, 1}, 0},  {{2, 2, 2}, 1},  {{-1, -1, -1}, 6}, {{1, 2, 1}, 2},
        {{-1, 1, 1}, 6}, {{-1, -1, 1}, 2}, {{1.00005f, 1, 1}, 0},
    };
    Transform& transform = TransformOf(*NewGameObject("Scaled"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.scale.x << ", " << c.scale.y << ", " << c.scale.z);
        transform.SetLocalScale(c.scale);
        EXPECT_EQ(transform.GetLocalScaleType(), c.expected);
    }
}

TEST_F(TransformTests, WorldScaleType_MirroredChildUnderMirroredFather_IsNotMirrored)
{
    Transform& father = TransformOf(*NewGameObject("Father"));
    Transform& child = TransformOf(*NewGameObject("Child"));
    child.SetParent(&father, kSetParentDefault);
    father.SetLocalScale(Vector3f(-1, 1, 1));
    child.SetLocalScale(Vector3f(-1, 1, 1));
    Matrix4x4f world;
    // Each link alone is of type 6, but two mirrorings undo each other, so the chain comes out as
    // 2.
    EXPECT_EQ(child.GetLocalToWorldMatrix(world), 2);
    EXPECT_EQ(CombineWorldScaleType(1, 2), 2) << "a non-uniform link makes the chain non-uniform";
    EXPECT_EQ(CombineWorldScaleType(6, 0), 6);
}

TEST_F(TransformTests, LocalToWorldMatrix_OfA40DeepChain_EqualsTheProductOfTheLocals)
{
    const std::vector<Transform*> chain = MakeChain(40);
    Matrix4x4f expected = LocalMatrix(*chain[0]);
    // Multiplies from the root down, father on the left. The result goes into a separate matrix,
    // so no input is overwritten while it is still being read.
    for (size_t i = 1; i < chain.size(); ++i)
    {
        Matrix4x4f product;
        MultiplyMatrices4x4(expected, LocalMatrix(*chain[i]), product);
        expected = product;
    }
    Matrix4x4f world;
    chain.back()->GetLocalToWorldMatrix(world);
    // Rounding errors add up over 40 links, hence the wider tolerance.
    ExpectNear(world, expected, 1e-3f);
    EXPECT_TRUE(chain.back()->IsWorldMatrixCached());
    // Beyond the fixed walk the base was computed iteratively and cached.
    EXPECT_TRUE(chain[chain.size() - 32]->IsWorldMatrixCached());
    // Elements 12 to 14 hold the translation, so GetPosition, asked separately, must agree with
    // them.
    ExpectNear(chain.back()->GetPosition(), Vector3f(world[12], world[13], world[14]), 1e-3f);
}

TEST_F(TransformTests, LocalToWorldMatrix_IsRecomputedAfterAFatherMoves)
{
    const std::vector<Transform*> chain = MakeChain(3);
    Matrix4x4f before;
    chain[2]->GetLocalToWorldMatrix(before);
    // Without a filled cache here, the checks below that it was dropped would prove nothing.
    ASSERT_TRUE(chain[2]->IsWorldMatrixCached());
    chain[2]->SetHasChanged(false);

    chain[0]->SetLocalPosition(Vector3f(10, 0, 0));
    EXPECT_FALSE(chain[1]->IsWorldMatrixCached());
    EXPECT_FALSE(chain[2]->IsWorldMatrixCached());
    // The flag was cleared on the leaf just before the move, so only the change to the root, two
    // links up, can have set it.
    EXPECT_TRUE(chain[2]->GetHasChanged());

    Matrix4x4f after;
    chain[2]->GetLocalToWorldMatrix(after);
    Matrix4x4f expected;
    MultiplyMatrices4x4(LocalMatrix(*chain[0]), LocalMatrix(*chain[1]), expected);
    Matrix4x4f product;
    MultiplyMatrices4x4(expected, LocalMatrix(*chain[2]), product);
    ExpectNear(after, product);
    // The root moves from x = 0 to x = 10 and has no father, so the leaf's world x shifts by the
    // same 10, however the links between are turned or scaled.
    EXPECT_NEAR(after[12] - before[12], 10.0f, kTolerance);
}

TEST_F(TransformTests, ChangeMasks_OfEachSetter)
{
    GameObject* father = NewGameObject("Father");
    GameObject* child = NewGameObject("Child");
    TransformOf(*child).SetParent(&TransformOf(*father), kSetParentDefault);
    AddProbe(*father);
    AddProbe(*child);
    // The mask travels as the message's integer: a handler of this test's own reads it.
    std::vector<std::pair<std::string, int>> received;
    // The callback captures nothing, so it finds the test's vector through this static pointer.
    static std::vector<std::pair<std::string, int>>* s_Received = nullptr;
    s_Received = &received;
    CreateMessageHandler();
    MessageHandler::RegisterMessageCallback(
        ProbeComponent::kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) {
            s_Received->push_back({static_cast<ProbeComponent*>(receiver)->GetName(), int(data.data)});
        },
        MessageIdentifier::kIntParameter);
    // The probes were added before the callback was registered. So the handler is initialized
    // after the registration, and both objects then work out again which messages they support.
    GetMessageHandler().Initialize();
    father->UpdateSupportedMessages();
    child->UpdateSupportedMessages();

    struct Case
    {
        const char* what;
        std::function<void(Transform&)> change;
        int fatherMask;
    };
    // Position sets 0x01 and rotation 0x02, and setting both at once sends one message with 0x03.
    // A scale change sends 0x08 together with both of these, 0x0B.
    const Case cases[] = {
        {"position", [](Transform& t) { t.SetLocalPosition(Vector3f(1, 2, 3)); }, 0x01},
        {"rotation", [](Transform& t) { t.SetLocalRotation(AxisAngle(Vector3f(1, 0, 0), 1.0f)); }, 0x02},
        {"position and rotation", [](Transform& t) { t.SetPositionAndRotation(Vector3f(0, 1, 0), Quaternionf::identity()); }, 0x03},
        {"scale", [](Transform& t) { t.SetLocalScale(Vector3f(2, 2, 2)); }, 0x0B},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        received.clear();
        c.change(TransformOf(*father));
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0], std::make_pair(std::string("Father"), c.fatherMask));
        // A child's world position can move whenever its father changes in any way, so 0x01 is
        // added for it: a father's rotation, 0x02, arrives as 0x03.
        EXPECT_EQ(received[1], std::make_pair(std::string("Child"), c.fatherMask | 0x01));
    }

    received.clear();
    GameObject* other = NewGameObject("Other");
    TransformOf(*child).SetParent(&TransformOf(*other), kSetParentDefault);
    ASSERT_FALSE(received.empty());
    // The local values are kept, so the world placement may change in every respect: 0x20 for the
    // new father plus 0x0B.
    EXPECT_EQ(received[0], std::make_pair(std::string("Child"), 0x2B));

    received.clear();
    TransformOf(*child).SetParent(&TransformOf(*father), kSetParentKeepWorldPlacement);
    ASSERT_FALSE(received.empty());
    // The world placement stays the same, so the last message carries the father bit alone.
    EXPECT_EQ(received.back(), std::make_pair(std::string("Child"), 0x20));

    received.clear();
    TransformOf(*child).SetParent(&TransformOf(*other), kSetParentLinkOnly);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(TransformOf(*child).GetHasChanged());

    received.clear();
    TransformOf(*child).SetPositionWithoutNotification(Vector3f(5, 5, 5));
    EXPECT_TRUE(received.empty());
    s_Received = nullptr;
}

TEST_F(TransformTests, SetParent_KeepingWorldPlacement_KeepsPositionRotationAndLossyScale)
{
    Transform& father = TransformOf(*NewGameObject("Father"));
    father.SetLocalPosition(Vector3f(1, 2, 3));
    father.SetLocalRotation(AxisAngle(Vector3f(0, 0, 1), 0.7f));
    father.SetLocalScale(Vector3f(2, 2, 2));
    Transform& child = TransformOf(*NewGameObject("Child"));
    child.SetLocalPosition(Vector3f(-4, 0.5f, 9));
    child.SetLocalRotation(AxisAngle(Vector3f(1, 1, 0), 0.3f));
    child.SetLocalScale(Vector3f(1, 3, 1));
    // Taken while the child is still a root; these are the values that linking must preserve.
    const Vector3f position = child.GetPosition();
    const Quaternionf rotation = child.GetRotation();
    const Vector3f lossy = child.GetLossyScale();

    ASSERT_TRUE(child.SetParent(&father, kSetParentKeepWorldPlacement));
    ExpectNear(child.GetPosition(), position);
    const Quaternionf after = child.GetRotation();
    // A quaternion and its negative stand for the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(Dot(after, rotation)), 1.0f, kTolerance);
    // The father scales uniformly by 2, so the child's local scale has to become (0.5, 1.5, 0.5)
    // for the world scale to stay (1, 3, 1).
    ExpectNear(child.GetLossyScale(), lossy);
    EXPECT_EQ(child.GetParent(), &father);
}

TEST_F(TransformTests, SetParent_WithoutKeep_KeepsTheLocalValues)
{
    Transform& father = TransformOf(*NewGameObject("Father"));
    father.SetLocalPosition(Vector3f(10, 0, 0));
    Transform& child = TransformOf(*NewGameObject("Child"));
    child.SetLocalPosition(Vector3f(1, 0, 0));
    ASSERT_TRUE(child.SetParent(&father, kSetParentDefault));
    ExpectNear(child.GetLocalPosition(), Vector3f(1, 0, 0));
    // The local x of 1 is kept and now counts from the father at 10, so the child moves in the
    // world from 1 to 11.
    ExpectNear(child.GetPosition(), Vector3f(11, 0, 0));
}

TEST_F(TransformTests, SetParent_OntoItselfOrADescendant_IsRefused)
{
    const std::vector<Transform*> chain = MakeChain(3);
    LogCapture log;
    EXPECT_FALSE(chain[0]->SetParent(chain[0]));
    // Linking the root below its own grandchild would close a loop, and then no walk up the
    // fathers would end.
    EXPECT_FALSE(chain[0]->SetParent(chain[2]));
    // A refused call must leave both sides alone: the father link of the moved transform and the
    // child list of the wanted father.
    EXPECT_EQ(chain[0]->GetParent(), nullptr);
    EXPECT_EQ(chain[2]->GetChildCount(), 0);
    EXPECT_EQ(chain[1]->GetParent(), chain[0]);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TransformTests, SetParent_DuringActivation_IsRefusedWithTheMessage)
{
    GameObject* father = NewGameObject("Father");
    GameObject* child = NewGameObject("Child");
    GameObject* stranger = NewGameObject("Stranger");
    TransformOf(*child).SetParent(&TransformOf(*father), kSetParentDefault);
    AddProbe(*child);
    bool refused = false;
    // Runs from inside father->Deactivate, when the child's probe is switched off, and so tries to
    // relink in the middle of the change.
    ProbeComponent::OnDeactivate() = [&](ProbeComponent&, int) {
        refused = !TransformOf(*child).SetParent(&TransformOf(*stranger));
    };
    LogCapture log;
    father->Deactivate(kNormalDeactivate);
    // The flag starts out false, so this also proves that the callback ran.
    EXPECT_TRUE(refused);
    EXPECT_EQ(log.CountContaining("Cannot change GameObject hierarchy while activating or deactivating the parent."), 1);
    EXPECT_EQ(TransformOf(*child).GetParent(), &TransformOf(*father));
}

TEST_F(TransformTests, SetParent_OfAGameObjectBeingDestroyed_IsRefusedSilently)
{
    GameObject* father = NewGameObject("Father");
    GameObject* child = NewGameObject("Child");
    child->BeginDestruction();
    // Tried both ways round: an object under destruction can neither take a new father nor become
    // one.
    EXPECT_FALSE(TransformOf(*child).SetParent(&TransformOf(*father)));
    EXPECT_FALSE(TransformOf(*father).SetParent(&TransformOf(*child)));
}

TEST_F(TransformTests, SiblingOrder_MovesWithinTheFathersChildren)
{
    Transform& father = TransformOf(*NewGameObject("Father"));
    std::vector<Transform*> children;
    for (const char* name : {"A", "B", "C"})
    {
        Transform& child = TransformOf(*NewGameObject(name));
        child.SetParent(&father, kSetParentDefault);
        children.push_back(&child);
    }
    // Reads the names from the father's live child list. The vector keeps the order of creation,
    // so children[2] is C throughout, wherever C stands among its siblings.
    auto order = [&] {
        std::string names;
        for (int i = 0; i < father.GetChildCount(); ++i)
            names += father.GetChild(i)->GetName();
        return names;
    };
    // Indices out of range are clamped: -3 puts C first and 100 puts it last.
    children[2]->SetSiblingIndex(-3);
    EXPECT_EQ(order(), "CAB");
    children[2]->SetSiblingIndex(100);
    EXPECT_EQ(order(), "ABC");
    children[1]->SetAsFirstSibling();
    EXPECT_EQ(order(), "BAC");
    children[1]->SetAsLastSibling();
    EXPECT_EQ(order(), "ACB");
    // C already stands at index 1, so the order must not change.
    children[2]->SetSiblingIndex(1);
    EXPECT_EQ(order(), "ACB");
    EXPECT_EQ(children[2]->GetSiblingIndex(), 1);

    father.SetHasChanged(false);
    // A root has no father whose child list could be reordered, so even the changed flag has to
    // stay clear.
    father.SetAsFirstSibling();
    EXPECT_FALSE(father.GetHasChanged()) << "sibling calls on a root do nothing";
}

TEST_F(TransformTests, Find_ByPath)
{
    Transform& root = TransformOf(*NewGameObject("Root"));
    auto add = [&](Transform& father, const char* name) -> Transform& {
        Transform& child = TransformOf(*NewGameObject(name));
        child.SetParent(&father, kSetParentDefault);
        return child;
    };
    add(root, "a");
    // Two children share the name "a" and only the second has a "b". Finding "a/b" therefore
    // requires the search to go on after the first "a" leads nowhere.
    Transform& secondA = add(root, "a");
    Transform& b = add(secondA, "b");
    // Only a path part that is exactly ".." means the father; a name that merely begins with two
    // dots is an ordinary child.
    Transform& dotted = add(root, "..x");

    EXPECT_EQ(root.Find(""), &root);
    EXPECT_EQ(root.Find(".."), nullptr);
    EXPECT_EQ(root.Find("a/b"), &b);
    EXPECT_EQ(root.Find("A/b"), nullptr) << "names compare case-sensitively";
    EXPECT_EQ(b.Find("../.."), &root);
    EXPECT_EQ(b.Find("../b"), &b);
    EXPECT_EQ(root.Find("..x"), &dotted);
    // The part after the final slash is empty, and an empty path gives the transform it is asked
    // on, so the first "a" is returned.
    EXPECT_EQ(root.Find("a/"), root.GetChild(0)->Find(""));
}

TEST_F(TransformTests, FindGameObjectByPath_SearchesActiveObjectsAndRootsWithASlash)
{
    Transform& holder = TransformOf(*NewGameObject("Holder"));
    // There are two objects named "Root", each with a "Child", but this one hangs below Holder. A
    // path with a leading slash must start at an object without a father, so only the other pair
    // matches.
    Transform& nestedRoot = TransformOf(*NewGameObject("Root"));
    nestedRoot.SetParent(&holder, kSetParentDefault);
    Transform& root = TransformOf(*NewGameObject("Root"));
    Transform& child = TransformOf(*NewGameObject("Child"));
    child.SetParent(&root, kSetParentDefault);
    Transform& nestedChild = TransformOf(*NewGameObject("Child"));
    nestedChild.SetParent(&nestedRoot, kSetParentDefault);
    NewGameObject("Cam");

    EXPECT_EQ(FindGameObjectByPath("/Root/Child"), &child);
    // Names have to match as a whole; "Cam" is no answer to "Camera".
    EXPECT_EQ(FindGameObjectByPath("Camera"), nullptr);
    EXPECT_NE(FindGameObjectByPath("Cam"), nullptr);
    EXPECT_EQ(FindGameObjectByPath(""), nullptr);
    EXPECT_EQ(FindGameObjectByPath("/"), nullptr);

    child.GetGameObject()->Deactivate(kNormalDeactivate);
    // The nested Child is still active, but it does not match because its Root is not a root, so
    // nothing is found.
    EXPECT_EQ(FindGameObjectByPath("/Root/Child"), nullptr);
}

TEST_F(TransformTests, CheckConsistency_RepairsChildLinksAndValues)
{
    Transform& father = TransformOf(*NewGameObject("Father"));
    Transform& child = TransformOf(*NewGameObject("Child"));
    Transform& foreign = TransformOf(*NewGameObject("Foreign"));
    child.SetParent(&father, kSetParentDefault);
    // Writes to the list directly, since SetParent would not create such entries. The list becomes
    // child, child, child, foreign and an ID without an object.
    Transform::Children& children = father.GetChildrenInternal();
    children.push_back(children[0]);
    children.push_back(children[0]);
    TaggedReference<Transform> foreignEntry;
    foreignEntry.Set(&foreign);
    children.push_back(foreignEntry);
    TaggedReference<Transform> missing;
    missing.SetInstanceID(4242);
    children.push_back(missing);

    LogCapture log;
    father.CheckConsistency();
    ASSERT_EQ(father.GetChildCount(), 1);
    EXPECT_EQ(father.GetChild(0), &child);
    // Two surplus entries for the same child are reported in a single message.
    EXPECT_EQ(log.CountContaining("CheckConsistency: Transform child is linked multiple times to parent; removed "
                                  "extraneous links from parent"),
              1);
    // Foreign has no father at all, which also counts as not belonging to this one.
    EXPECT_EQ(log.CountContaining("CheckConsistency: Transform child has another parent"), 1);
    EXPECT_EQ(log.CountContaining("CheckConsistency: Transform child can't be loaded"), 1);

    // A father that lost its entry gets it back.
    father.GetChildrenInternal().clear();
    // The repair works from the child's side too: its father link still names the father, so the
    // missing entry is put back.
    child.CheckConsistency();
    EXPECT_EQ(father.GetChildCount(), 1);

    child.SetLocalPosition(Vector3f(std::nanf(""), 1.0f, INFINITY));
    child.CheckConsistency();
    // Only the components that are not finite are replaced by 0; the valid y of 1 is kept.
    ExpectNear(child.GetLocalPosition(), Vector3f(0, 1, 0));
}

TEST_F(TransformTests, AwakeFromFile_CutsAFatherLoopReadFromData)
{
    // A and B name each other as father and child, as a damaged file can; C hangs below A.
    Transform& a = TransformOf(*NewGameObject("A"));
    Transform& b = TransformOf(*NewGameObject("B"));
    Transform& c = TransformOf(*NewGameObject("C"));
    b.SetParent(&a, kSetParentDefault);
    c.SetParent(&a, kSetParentDefault);
    // SetParent would refuse this link, so it is written directly. From C the way up is now A, B,
    // A, B and so on.
    a.GetFatherInternal().Set(&b);
    TaggedReference<Transform> entry;
    entry.Set(&a);
    b.GetChildrenInternal().push_back(entry);

    LogCapture log;
    // Waking C has to notice a loop that C is not part of; it only leads into it.
    c.AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(log.CountContaining("Transform hierarchy loops back on itself; the link to the parent is removed"), 1);

    // The chain above C ends now, and walks up and down terminate.
    int depth = 0;
    // The bound of 4 makes a loop that is still there fail the test instead of hanging it. Three
    // objects without a loop give a depth of 3 at most.
    for (Transform* t = &c; t != nullptr && depth < 4; t = t->GetParent())
        ++depth;
    EXPECT_LT(depth, 4);
    a.AwakeAfterLoad(kDidLoadFromDisk);
    b.AwakeAfterLoad(kDidLoadFromDisk);
    // Waking A and B finds nothing left to cut, so the count is still that of the first repair.
    EXPECT_EQ(log.CountContaining("Transform hierarchy loops back on itself"), 1);
}

TEST_F(TransformTests, AwakeFromCode_NotifiesTheListenersBelowAndMarksEveryTransformItReaches)
{
    // Root - Middle - Leaf, with a listener on the leaf or none, and with or
    // without a stray transform that Root lists as its child though it names
    // another father, as a damaged hierarchy can.
    struct Case
    {
        const char* name;
        bool leafListens;
        bool strayListed;
    };
    const Case cases[] = {{"quiet", false, false}, {"listener", true, false}, {"stray", false, true}};
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        // The objects of earlier cases stay in the scene, so the prefix keeps names and journal
        // entries apart.
        const std::string prefix = testCase.name;
        Transform& root = TransformOf(*NewGameObject((prefix + "Root").c_str()));
        Transform& middle = TransformOf(*NewGameObject((prefix + "Middle").c_str()));
        GameObject* leafObject = NewGameObject((prefix + "Leaf").c_str());
        Transform& leaf = TransformOf(*leafObject);
        Transform& stray = TransformOf(*NewGameObject((prefix + "Stray").c_str()));
        Transform& strayFather = TransformOf(*NewGameObject((prefix + "StrayFather").c_str()));
        middle.SetParent(&root, kSetParentDefault);
        leaf.SetParent(&middle, kSetParentDefault);
        stray.SetParent(&strayFather, kSetParentDefault);
        if (testCase.leafListens)
        {
            AddProbe(*leafObject);
            leafObject->UpdateSupportedMessages();
        }
        if (testCase.strayListed)
        {
            TaggedReference<Transform> entry;
            entry.Set(&stray);
            root.GetChildrenInternal().push_back(entry);
        }
        // Every transform starts with a cached matrix and a clear flag, so a difference afterwards
        // comes from the wake-up alone.
        Transform* const all[] = {&root, &middle, &leaf, &stray};
        Matrix4x4f world;
        for (Transform* transform : all)
        {
            transform->GetLocalToWorldMatrix(world);
            transform->SetHasChanged(false);
        }
        // The journal is shared by all probes and may already hold messages from building the
        // hierarchy.
        ProbeComponent::Journal().clear();

        root.AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        for (Transform* transform : {&root, &middle, &leaf})
        {
            EXPECT_TRUE(transform->GetHasChanged()) << transform->GetName();
            EXPECT_FALSE(transform->IsWorldMatrixCached()) << transform->GetName();
        }
        // The walk follows child lists and not father links, so the stray is marked exactly when
        // Root lists it, although its father is another transform.
        EXPECT_EQ(stray.GetHasChanged(), testCase.strayListed);
        EXPECT_EQ(stray.IsWorldMatrixCached(), !testCase.strayListed);
        // Only the leaf ever has a probe. Two levels below the woken root it must receive the
        // message once, and the transforms without a listener add nothing to the journal.
        const std::vector<std::string> expected =
            testCase.leafListens ? std::vector<std::string>{"Message " + prefix + "Leaf OnTransformChanged"}
                                 : std::vector<std::string>{};
        EXPECT_EQ(ProbeComponent::Journal(), expected);
        // Takes the false entry out again, so that the stray is listed by its real father alone.
        if (testCase.strayListed)
            root.GetChildrenInternal().pop_back();
    }
}

TEST_F(TransformTests, Rotations_ZeroLengthIsIdentityAndShortAxesAreIgnored)
{
    Transform& transform = TransformOf(*NewGameObject("Turned"));
    // A quaternion of length zero describes no rotation and can't be normalized, so identity is
    // stored instead.
    transform.SetLocalRotation(Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(transform.GetLocalRotation(), Quaternionf::identity());
    // An axis of length 0.001 counts as too short to give a direction, and the call changes
    // nothing.
    transform.RotateAroundLocal(Vector3f(0, 0, 0.001f), 1.0f);
    EXPECT_EQ(transform.GetLocalRotation(), Quaternionf::identity());
    transform.RotateAround(Vector3f(0, 1, 0), 3.14159265f * 0.5f);
    // A quarter turn about y carries the x axis to negative z.
    ExpectNear(transform.TransformDirection(Vector3f(1, 0, 0)), Vector3f(0, 0, -1));
    transform.SetLocalEulerAngles(Vector3f(0, 90, 0));
    ExpectNear(transform.GetLocalEulerAngles(), Vector3f(0, 90, 0), 1e-2f);
}

// The points share one walk up the chain: each must come out as it does alone,
// bit for bit, a negative zero and a point at the origin included.
TEST_F(TransformTests, TransformPoints_GiveEachPointsTransformPoint_BitForBit)
{
    const std::vector<Transform*> chain = MakeChain(4);
    chain[0]->SetLocalScale(Vector3f(1.7f, -0.9f, 2.3f));
    const Transform& leaf = *chain.back();
    const Vector3f alone[] = {Vector3f(-0.13f, -1.0f / 3.0f, 0.0f), Vector3f(-0.0f, 0.6f, -0.0f),
                              Vector3f(0.0f, 0.0f, 0.0f), Vector3f(5000.25f, -3.5f, 7.0f)};
    Vector3f together[4];
    std::copy(std::begin(alone), std::end(alone), together);
    // The points are replaced in place, which is why the originals are kept in "alone" for the
    // single calls.
    leaf.TransformPoints(together, 4);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const Vector3f expected = leaf.TransformPoint(alone[i]);
        // Compares bytes because == treats 0.0 and -0.0 as equal and would miss a changed sign.
        EXPECT_EQ(std::memcmp(&together[i], &expected, sizeof(Vector3f)), 0);
    }
}

struct PointsChainCase
{
    const char* name;
    int chainLength;
    Vector3f rootScale;
    Vector3f middleScale;
    float leafTurnRadians;
    // Need not be a multiple of four: 5 points are one full group and one point more, 9 are two
    // full groups and one more.
    int count;
};

// Points taken four at a time side by side must each still come out as
// TransformPoint alone gives them, over mirrored, flat and uneven scales,
// half-turns, long chains, and counts that leave a part-filled last group.
TEST_F(TransformTests, TransformPoints_OverScalesTurnsChainsAndCounts_AreEachPointsTransformPoint_BitForBit)
{
    const PointsChainCase cases[] = {
        {"mirrored uniform", 3, Vector3f(-2.0f, -2.0f, -2.0f), Vector3f(1.0f, 1.0f, 1.0f), 0.58f, 4},
        {"uneven, one axis mirrored", 3, Vector3f(1.0f, 1.0f, 1.0f), Vector3f(1.7f, -0.9f, 2.3f), 2.97f, 4},
        {"flat axis", 3, Vector3f(0.0f, 1.0f, 2.0f), Vector3f(3.0f, 0.5f, 1.0f), -1.31f, 4},
        {"root alone", 1, Vector3f(0.37f, 4.1f, -1.3f), Vector3f(1.0f, 1.0f, 1.0f), 2.11f, 4},
        {"deep chain", 40, Vector3f(1.3f, 0.7f, -1.1f), Vector3f(0.9f, 1.2f, 1.05f), 1.55f, 4},
        {"one point", 4, Vector3f(1.3f, 0.7f, 1.1f), Vector3f(-1.0f, 2.0f, 0.5f), 0.82f, 1},
        {"three points", 4, Vector3f(1.3f, 0.7f, 1.1f), Vector3f(-1.0f, 2.0f, 0.5f), 0.82f, 3},
        {"five points", 4, Vector3f(1.3f, 0.7f, 1.1f), Vector3f(-1.0f, 2.0f, 0.5f), 0.82f, 5},
        {"nine points", 4, Vector3f(-1.3f, 0.7f, 1.1f), Vector3f(-1.0f, 2.0f, 0.5f), 3.49f, 9},
    };
    for (const PointsChainCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<Transform*> chain = MakeChain(c.chainLength);
        chain.front()->SetLocalScale(c.rootScale);
        chain[chain.size() / 2]->SetLocalScale(c.middleScale);
        Transform& leaf = *chain.back();
        // Replaces the turn that MakeChain gave the leaf, about one fixed slanted axis, so the
        // cases differ only in the angle.
        leaf.SetLocalRotation(AxisAngle(Vector3f(0.3f, -0.8f, 0.52f), c.leafTurnRadians));
        std::vector<Vector3f> alone;
        // The points follow from the index. Point 0 is (-1.1, -0.0, -0.3) and point 1 about
        // (-0.73, 0.333, 123.157). Even points carry a negative zero in y, and z grows with the
        // square of the index, so one group mixes small and large values.
        for (int i = 0; i < c.count; ++i)
            alone.push_back(Vector3f(0.37f * float(i) - 1.1f, i % 2 == 0 ? -0.0f : 1.0f / float(i + 2),
                                     float(i * i) * 123.457f - 0.3f));
        std::vector<Vector3f> together = alone;
        leaf.TransformPoints(together.data(), c.count);
        for (int i = 0; i < c.count; ++i)
        {
            SCOPED_TRACE(i);
            const Vector3f expected = leaf.TransformPoint(alone[i]);
            EXPECT_EQ(std::memcmp(&together[i], &expected, sizeof(Vector3f)), 0);
        }
    }
}

TEST_F(TransformTests, InverseTransformPoint_WithAZeroScaleAxis_GivesZeroOnThatAxis)
{
    Transform& father = TransformOf(*NewGameObject("Flat"));
    father.SetLocalScale(Vector3f(1, 0, 2));
    father.SetLocalPosition(Vector3f(1, 1, 1));
    // Subtracting the position gives (2, 4, 4). Dividing by the scale gives 2 for x and 4 / 2 = 2
    // for z; y would be a division by zero and is set to 0.
    const Vector3f local = father.InverseTransformPoint(Vector3f(3, 5, 5));
    ExpectNear(local, Vector3f(2, 0, 2));
    // The way out loses y: (2, 7, 2) scales to (2, 0, 4), and adding the position gives (3, 1, 5)
    // whatever the local y was.
    ExpectNear(father.TransformPoint(Vector3f(2, 7, 2)), Vector3f(3, 1, 5));
}

TEST_F(TransformTests, MovePointTo_PutsTheLocalPointOnTheTarget)
{
    Transform& father = TransformOf(*NewGameObject("Father"));
    father.SetLocalRotation(AxisAngle(Vector3f(0, 0, 1), 0.4f));
    Transform& child = TransformOf(*NewGameObject("Child"));
    child.SetParent(&father, kSetParentDefault);
    child.SetLocalScale(Vector3f(2, 1, 1));
    // The target is in world space and the second argument in the child's local space. With an x
    // scale of 2 the point lies 2 units from the child's own position, so simply placing the child
    // on the target would miss.
    child.MovePointTo(Vector3f(5, 6, 7), Vector3f(1, 0, 0));
    ExpectNear(child.TransformPoint(Vector3f(1, 0, 0)), Vector3f(5, 6, 7));
    Matrix4x4f worldToLocal;
    child.GetWorldToLocalMatrix(worldToLocal);
    // The inverse matrix has to lead from the target back to the local point, so it must reflect
    // the move as well.
    ExpectNear(worldToLocal.MultiplyPoint3(Vector3f(5, 6, 7)), Vector3f(1, 0, 0));
}

TEST_F(TransformTests, Transfers_WriteAndReadTheTenFloatsAndTheLinks)
{
    Transform& father = TransformOf(*NewGameObject("Father"));
    Transform& child = TransformOf(*NewGameObject("Child"));
    child.SetParent(&father, kSetParentDefault);
    father.SetLocalPosition(Vector3f(1, 2, 3));
    // One negative axis gives scale type 6, which differs from the type of a new, unscaled
    // transform, so a missing update after the read would show.
    father.SetLocalScale(Vector3f(-1, 2, 3));

    dynamic_array<UInt8> bytes;
    WriteObjectToArray(father, bytes, 0);
    Transform* copy = NewObject<Transform>();
    ReadObjectFromArray(*copy, bytes, 0);
    ExpectNear(copy->GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(copy->GetLocalScaleType(), 6) << "the scale type is recomputed after reading";
    ASSERT_EQ(copy->GetChildCount(), 1);
    // Has to come before the GetChild call, since that call resolves the reference.
    EXPECT_FALSE(copy->GetChildrenInternal()[0].IsResolved()) << "references are read unresolved";
    EXPECT_EQ(copy->GetChild(0), &child);
    EXPECT_TRUE(copy->GetChildrenInternal()[0].IsResolved());
    EXPECT_EQ(copy->GetGameObject(), father.GetGameObject());

    // An in-memory copy leaves the hierarchy out.
    dynamic_array<UInt8> flat;
    WriteObjectToArray(father, flat, kSerializeForInMemoryCopy);
    // Ten floats of 4 bytes: four for the rotation and three each for position and scale. The
    // links to game object, children and father take no bytes in this mode.
    EXPECT_EQ(flat.size(), 40u);

    TypeTree tree;
    GenerateTypeTree(father, tree, 0);
    std::vector<const TypeTree*> fields;
    // Collects pointers so that the fields can be reached by index; they point into the tree,
    // which must stay unchanged meanwhile.
    for (const TypeTree& field : tree.children)
        fields.push_back(&field);
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(tree.type, "Transform");
    EXPECT_EQ(fields[0]->name, "m_GameObject");
    EXPECT_EQ(fields[1]->type, "Quaternionf");
    EXPECT_EQ(fields[4]->name, "m_Children");
    // The child list carries bit 0x40, which the father field below must lack, so strong
    // references run only downwards and never form a cycle between father and child.
    EXPECT_EQ(fields[4]->metaFlags & 0x10041, 0x10041);
    EXPECT_EQ(fields[5]->type, "PPtr<Transform>");
    EXPECT_EQ(fields[5]->metaFlags & 0x40, 0) << "the father is not a strong reference";
}
