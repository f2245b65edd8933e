/*
 * Exercises how animation curves are tied to scene objects and then written. A small lamp
 * component and a recording custom binding stand in for real targets, and the fixture creates a
 * fresh binding cache and binder around each test. One group of tests goes through the cache,
 * which turns a hashed path, attribute and class into a target that the curve getters and setters
 * use. The other goes through the binder, which resolves text keys to numbered slots. Both paths
 * keep writing a value apart from telling the object about it, so the lamp counts notifications to
 * show when that second step happens.
 */
#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/TransformPathHash.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/serialize/MathTransfers.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneStandInClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A behaviour with one field of every kind binding cares about.
class AnimatedLamp : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(AnimatedLamp, Behaviour, 233, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()
public:
    AnimatedLamp(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    float intensity = 1.0f;
    UInt8 plainByte = 0;
    // This bool is one byte wide like plainByte above, yet only the bool can be animated. Binding
    // therefore depends on the type a field is transferred as, and not on its size.
    bool lit = false;
    float hidden = 0.0f;
    ColorRGBAf color{0, 0, 0, 1};
    int awakeAfterWrites = 0;

    void AwakeAfterLoad(int awakeMode) override
    {
        Super::AwakeAfterLoad(awakeMode);
        // Mode 16 is what the two notify functions pass after a curve write. Counting that mode
        // alone keeps ordinary creation and loading out of the number the tests compare with 1.
        if (awakeMode == 16)
            ++awakeAfterWrites;
    }
};

template <class TransferFunction> void AnimatedLamp::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(intensity, "m_Intensity");
    transfer.Transfer(plainByte, "m_PlainByte");
    transfer.Transfer(lit, "m_Lit");
    // Two single-byte fields come just before this, so the stream is padded here before the next
    // float is transferred.
    transfer.Align();
    // The flag keeps the field in the serialized layout but out of the bindable properties: a
    // binding to m_Hidden gives -1, although m_Intensity, also a float, succeeds.
    transfer.Transfer(hidden, "m_Hidden", kDontAnimate);
    transfer.Transfer(color, "m_Color");
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AnimatedLamp)

// A custom binding that answers for the attribute 7 only and keeps what it is given.
class RecordingBinding final : public IAnimationBinding
{
public:
    // Returning the attribute makes visible which target arrives. After BindValue has replaced
    // attribute 7 with 40, a read must give 40, which shows that the rewritten target is the one
    // passed on.
    float GetFloatValue(const CurveTarget& target) const override { return float(target.attribute); }
    void SetFloatValue(const CurveTarget&, float value) const override { written = value; }
    void SetPPtrValue(const CurveTarget&, int32_t instanceID) const override { reference = instanceID; }
    int32_t GetPPtrValue(const CurveTarget&) const override { return reference; }
    bool GenerateBinding(const std::string&, bool, GenericBinding&) const override { return false; }
    int BindValue(Object&, const GenericBinding& binding, CurveTarget& target) const override
    {
        // The refusal must reach the caller of the cache unchanged as -1, and the target must then
        // keep bind type 0.
        if (binding.attribute != 7)
            return -1;
        // A custom binding may store its own number in the target for later reads and writes. It
        // does not set the bind type here; the test finds the custom type, 22, in that field
        // afterwards.
        target.attribute = 40;
        return kAnimationFloatValueType;
    }
    // The interface's setters are const, so the recorded values have to be mutable.
    mutable float written = 0.0f;
    mutable int32_t reference = 0;
};

class AnimationBindingTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The lamp's callbacks have to be in place before RegisterAllClasses runs, otherwise class
        // 233 would be left out of that pass and no lamp could be bound by class.
        Object::RegisterClassCallbacks(AnimatedLamp::kClassID, &AnimatedLamp::RegisterClass, nullptr, nullptr,
                                       nullptr);
        Object::RegisterAllClasses();
        CreateAnimationBindingCache();
        CreateAnimationBinder();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the binder goes before the cache, and both
        // go before the scene the targets point into.
        DestroyAnimationBinder();
        DestroyAnimationBindingCache();
        SceneFixture::TearDown();
    }

    GameObject* Child(GameObject& parent, const char* name)
    {
        GameObject* child = NewGameObject(name);
        // Parenting comes right after creation because path lookups follow the transform
        // hierarchy, and the name given above is the path segment they match.
        TransformOf(*child).SetParent(&TransformOf(parent), kSetParentDefault);
        return child;
    }
    AnimatedLamp* AddLamp(GameObject& gameObject)
    {
        AnimatedLamp* lamp = NewObject<AnimatedLamp>();
        gameObject.AttachComponent(*lamp);
        return lamp;
    }

    static LegacyCurveKey Key(const char* path, int classID, const char* attribute)
    {
        LegacyCurveKey key;
        key.path = path;
        key.classID = classID;
        key.attribute = attribute;
        // The hash is computed last, once path, class and attribute are filled in. Changing one of
        // them afterwards would leave the key with a stale hash.
        key.ComputeHash();
        return key;
    }
};
} // namespace

TEST_F(AnimationBindingTest, PathHashesFeedTheNamesBelowTheRootJoinedBySlashes)
{
    EXPECT_EQ(ComputeCRC32(""), 0u);
    EXPECT_EQ(ComputeCRC32("m_IsActive"), 0x7C5A22F6u);
    EXPECT_EQ(PathHashOfRegister(kRootPathRegister), 0u);
    // A register is the running state of a hash, so a child's path can be continued from its
    // parent's without hashing the whole text again. The first name below the root gets no leading
    // slash: the result equals the hash of "Hips", and one level down that of "Hips/Spine".
    const uint32_t child = HashChildPath(kRootPathRegister, "Hips");
    EXPECT_EQ(PathHashOfRegister(child), ComputeCRC32("Hips"));
    EXPECT_EQ(PathHashOfRegister(HashChildPath(child, "Spine")), ComputeCRC32("Hips/Spine"));
}

TEST_F(AnimationBindingTest, GenericBindingsFindFieldsFlagsAndCustomBindings)
{
    GameObject* root = NewGameObject("Root");
    GameObject* arm = Child(*root, "Arm");
    AnimatedLamp* lamp = AddLamp(*arm);
    RecordingBinding custom;
    AnimationBindingCache& cache = *GetAnimationBindingCache();
    // The cache keeps the address it is given, so the binding object has to stay alive for as long
    // as targets are used through it.
    cache.RegisterIAnimationBinding(AnimatedLamp::kClassID, 22, &custom);
    const uint32_t armPath = ComputeCRC32("Arm");

    struct Case
    {
        // In the rows below, a binding lists path, attribute, script, class, custom type and the
        // object-curve flag, in that order. The expected value is what the bind call returns, with
        // -1 for a refusal. A null address means that the pointer is not compared, not that it
        // must be null.
        const char* what;
        GenericBinding binding;
        int expected;
        int bindType;
        void* address;
    };
    // The bind type is 5 for a float in memory, 6 for a bool, 7 for the active flag and the custom
    // type itself for a custom binding. A refusal leaves 0, but 0 alone does not mean refusal: the
    // animator row succeeds with a value type and still has bind type 0. The active flag binds on
    // the child and is refused for path 0, the root. Class 300 and custom types 23 and 200 must be
    // turned down without a target.
    const Case cases[] = {
        {"float field", {armPath, ComputeCRC32("m_Intensity"), 0, 233, 0, 0}, kAnimationFloatValueType, 5,
         &lamp->intensity},
        {"enabled byte flagged as a bool", {armPath, ComputeCRC32("m_Enabled"), 0, 233, 0, 0},
         kAnimationBoolValueType, 6, nullptr},
        {"plain byte", {armPath, ComputeCRC32("m_PlainByte"), 0, 233, 0, 0}, -1, 0, nullptr},
        {"bool field", {armPath, ComputeCRC32("m_Lit"), 0, 233, 0, 0}, kAnimationBoolValueType, 6, &lamp->lit},
        {"field kept from animation", {armPath, ComputeCRC32("m_Hidden"), 0, 233, 0, 0}, -1, 0, nullptr},
        {"nested member", {armPath, ComputeCRC32("m_Color.r"), 0, 233, 0, 0}, kAnimationFloatValueType, 5,
         &lamp->color.r},
        {"structure", {armPath, ComputeCRC32("m_Color"), 0, 233, 0, 0}, -1, 0, nullptr},
        {"no such component", {armPath, ComputeCRC32("m_Intensity"), 0, 54, 0, 0}, -1, 0, nullptr},
        {"animator value", {armPath, 12345, 0, 95, 0, 0}, kAnimationFloatValueType, 0, nullptr},
        {"active flag of the root", {0, ComputeCRC32("m_IsActive"), 0, 1, 0, 0}, -1, 0, nullptr},
        {"active flag", {armPath, ComputeCRC32("m_IsActive"), 0, 1, 0, 0}, kAnimationBoolValueType, 7, nullptr},
        {"custom binding", {armPath, 7, 0, 233, 22, 0}, kAnimationFloatValueType, 22, nullptr},
        {"custom binding refusing", {armPath, 8, 0, 233, 22, 0}, -1, 0, nullptr},
        {"custom type with nothing registered", {armPath, 7, 0, 233, 23, 0}, -1, 0, nullptr},
        {"custom type beyond the table", {armPath, 7, 0, 233, 200, 0}, -1, 0, nullptr},
        {"class beyond the tables", {armPath, ComputeCRC32("m_Intensity"), 0, 300, 0, 0}, -1, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new target for each row matters, because refused rows expect bind type 0 and would
        // otherwise see what the previous row left behind.
        CurveTarget target;
        const uint32_t path = c.binding.path;
        // The cache is handed a transform that has already been found, so the test does the path
        // lookup itself: hash 0 stands for the root and the other rows mean the arm.
        Transform& transform = path == 0 ? TransformOf(*root) : TransformOf(*arm);
        EXPECT_EQ(cache.BindGenericBinding(c.binding, transform, target), c.expected);
        EXPECT_EQ(target.bindType, c.bindType);
        if (c.address != nullptr)
        {
            EXPECT_EQ(target.targetPtr, c.address);
        }
        if (c.bindType == 22)
        {
            EXPECT_EQ(target.targetObject, lamp);
            EXPECT_EQ(target.attribute, 40u);
            EXPECT_EQ(GetCurveFloatValue(target), 40.0f);
            SetCurveFloatValue(target, 2.5f);
            EXPECT_EQ(custom.written, 2.5f);
            // Object references take a separate route from floats, through the binding's instance
            // ID functions, so 99 must come back without touching the written float.
            SetCurveObjectValue(target, 99);
            EXPECT_EQ(GetCurveObjectValue(target), 99);
        }
    }
    // One table per class, built on first use.
    ASSERT_NE(cache.GetClassTable(233), nullptr);
    // The seven are m_Enabled, m_Intensity, m_Lit and the four channels of m_Color. The plain
    // byte, the hidden float and the colour as a whole have no entry.
    EXPECT_EQ(cache.GetClassTable(233)->properties.size(), 7u);
}

TEST_F(AnimationBindingTest, ValuesAreReadAndWrittenThroughTheirTargets)
{
    GameObject* root = NewGameObject("Root");
    GameObject* arm = Child(*root, "Arm");
    AnimatedLamp* lamp = AddLamp(*arm);
    AnimationBindingCache& cache = *GetAnimationBindingCache();
    const uint32_t armPath = ComputeCRC32("Arm");

    CurveTarget active;
    ASSERT_EQ(cache.BindGenericBinding({armPath, ComputeCRC32("m_IsActive"), 0, 1, 0, 0}, TransformOf(*arm), active),
              kAnimationBoolValueType);
    EXPECT_EQ(active.targetObject, arm);
    // A float counts as on when its magnitude passes a small threshold lying between 0.0005 and
    // 0.002. The sign is ignored, so -0.002 switches the object on, and reading back gives exactly
    // 1 or 0 rather than the value written.
    for (const auto& [value, on] : {std::pair{0.0005f, false}, {0.002f, true}, {0.0f, false}, {-0.002f, true}})
    {
        SetCurveFloatValue(active, value);
        EXPECT_EQ(arm->IsSelfActive(), on) << value;
        EXPECT_EQ(GetCurveFloatValue(active), on ? 1.0f : 0.0f);
    }

    CurveTarget lit;
    ASSERT_EQ(cache.BindGenericBinding({armPath, ComputeCRC32("m_Lit"), 0, 233, 0, 0}, TransformOf(*arm), lit),
              kAnimationBoolValueType);
    EXPECT_TRUE(IsDirectMemoryTarget(lit));
    // The byte is forced to 2 to show that the getter normalises: a nonzero byte reads as exactly
    // 1. The write after it uses the same threshold as the active flag, so 0.0005 stores 0.
    reinterpret_cast<UInt8&>(lamp->lit) = 2;
    EXPECT_EQ(GetCurveFloatValue(lit), 1.0f);
    SetCurveFloatValue(lit, 0.0005f);
    EXPECT_EQ(reinterpret_cast<UInt8&>(lamp->lit), 0);

    CurveTarget intensity;
    cache.BindGenericBinding({armPath, ComputeCRC32("m_Intensity"), 0, 233, 0, 0}, TransformOf(*arm), intensity);
    SetCurveFloatValue(intensity, 0.25f);
    EXPECT_EQ(lamp->intensity, 0.25f);
    // Writing the value does not notify the lamp. The bool and the float were both written above,
    // yet the count is 1 only after this call, so a user of targets must make it once its writes
    // are done.
    NotifyTargetWritten(*lamp);
    EXPECT_EQ(lamp->awakeAfterWrites, 1);

    // A target that was never bound accepts a write and drops it, and reads as 0, so callers can
    // run over unbound curves without a check of their own.
    CurveTarget unbound;
    SetCurveFloatValue(unbound, 3.0f);
    EXPECT_EQ(GetCurveFloatValue(unbound), 0.0f);
    // Class 95 is not enough to make a muscle binding; the custom type decides, with 8 accepted
    // and 0 not.
    EXPECT_TRUE(IsMuscleBinding({0, 0, 0, 95, 8, 0}));
    EXPECT_FALSE(IsMuscleBinding({0, 0, 0, 95, 0, 0}));
}

TEST_F(AnimationBindingTest, RegistrationsReachTheCacheAndOnesBeyondItsTableAreRefused)
{
    RecordingBinding custom;
    RegisterAnimationBinding(137, 20, &custom);
    EXPECT_EQ(GetAnimationBindingCache()->GetCustomBinding(20), &custom);
    LogCapture log;
    // The slot is the second argument. Number 20 is taken above, while 25 lies past the end of the
    // table, so the call logs once and leaves the list of registrations as it was.
    GetAnimationBindingCache()->RegisterIAnimationBinding(25, 25, &custom);
    EXPECT_EQ(log.CountContaining("beyond the binding table"), 1);
    EXPECT_EQ(GetAnimationBindingCache()->GetRegistrations(), (std::vector<std::pair<int, int>>{{137, 20}}));
}

TEST_F(AnimationBindingTest, CurveKeysShareSlotsInFirstInsertionOrder)
{
    LegacyCurveKeyMap keys;
    // Equal text in two separate buffers shows that keys are compared by content and not by
    // address: the second insertion gets slot 0 again.
    std::string first = "A/B";
    std::string second = "A/B";
    EXPECT_EQ(keys.Insert(Key(first.c_str(), 4, "m_LocalPosition")), 0);
    EXPECT_EQ(keys.Insert(Key("A", 4, "m_LocalRotation")), 1);
    // Another clip's curve of the same identity, its texts elsewhere.
    EXPECT_EQ(keys.Insert(Key(second.c_str(), 4, "m_LocalPosition")), 0);
    // Path and attribute match slot 0 but the class differs, so this is a new identity. Four
    // insertions have then made three slots.
    EXPECT_EQ(keys.Insert(Key("A/B", 233, "m_LocalPosition")), 2);
    EXPECT_EQ(keys.size(), 3u);
    // The hash never falls on the map's two reserved values.
    LegacyCurveKey empty = Key("", 4, "");
    // An empty path and attribute is the input most likely to hash to a very small number, so the
    // lower bound is checked on it.
    EXPECT_GE(empty.hash, 2u);
    // Bytes count as signed: 0xC3 adds -61, whose high bits fold back in.
    EXPECT_EQ(ElfHash("\xC3"), 0x0FFFFF33u);
    // Two plain letters leave the top bits empty, so nothing folds back: 97 times 16 plus 98 is
    // 1650.
    EXPECT_EQ(ElfHash("ab"), (uint32_t('a') << 4) + 'b');
}

TEST_F(AnimationBindingTest, BindCurvesFillsEverySlotAndCollectsTheTopmostTransforms)
{
    GameObject* root = NewGameObject("Root");
    GameObject* left = Child(*root, "Left");
    GameObject* hand = Child(*left, "Hand");
    GameObject* right = Child(*root, "Right");
    AnimatedLamp* lamp = AddLamp(*right);
    AnimationBinder& binder = *GetAnimationBinder();

    LegacyCurveKeyMap keys;
    keys.Insert(Key("Left", 4, "m_LocalPosition"));
    // No such child exists. The key still takes slot 1, so that slot numbers and targets stay in
    // step, and its target is left unbound.
    keys.Insert(Key("Left/Missing", 4, "m_LocalPosition"));
    keys.Insert(Key("Left/Hand", 4, "m_LocalPosition"));
    keys.Insert(Key("Right", 4, "m_LocalPosition"));
    keys.Insert(Key("Right", 233, "m_Intensity"));
    keys.Insert(Key("Right", 1, "m_IsActive"));
    // The vector starts shorter than the key map, with one state mask already set. Binding must
    // grow it to six and keep that mask, even though its slot finds no object.
    std::vector<LegacyCurveTarget> targets(2);
    targets[1].stateMask = 0x5;
    std::vector<Transform*> affected;
    // Starting from -1 shows that the mask is assigned and not merged with what the caller passed
    // in.
    int mask = -1;
    binder.BindCurves(keys, TransformOf(*root), targets, affected, mask);

    ASSERT_EQ(targets.size(), 6u);
    EXPECT_EQ(targets[0].bindType, kLegacyLocalPosition);
    EXPECT_EQ(targets[0].targetObject, &TransformOf(*left));
    EXPECT_EQ(targets[0].targetPtr, TransformOf(*left).GetLocalPositionForWriting());
    EXPECT_EQ(targets[1].bindType, kLegacyUnbound);
    EXPECT_EQ(targets[1].stateMask, 0x5u);
    EXPECT_EQ(targets[2].targetInstanceID, TransformOf(*hand).GetInstanceID());
    EXPECT_EQ(targets[4].bindType, kLegacyFloat);
    EXPECT_EQ(targets[4].targetPtr, &lamp->intensity);
    EXPECT_EQ(targets[5].bindType, kLegacyActive);
    EXPECT_EQ(targets[5].targetObject, right);
    EXPECT_EQ(mask, 1);
    // Hand has a curve too but lies below Left, so Left covers it. Right appears once although
    // three keys name it.
    EXPECT_EQ(affected, (std::vector<Transform*>{&TransformOf(*left), &TransformOf(*right)}));

    // The new key goes to the end as slot 6, so slots 4 and 5 used below still mean the same
    // curves. Position alone gave mask 1; scale adds 8, which makes 9.
    keys.Insert(Key("Right", 4, "m_LocalScale"));
    binder.BindCurves(keys, TransformOf(*root), targets, affected, mask);
    EXPECT_EQ(mask, 9);

    EXPECT_TRUE(SetLegacyCurveValue(targets[4], 0.75f));
    EXPECT_EQ(lamp->intensity, 0.75f);
    NotifyLegacyTargetWritten(targets[4]);
    EXPECT_EQ(lamp->awakeAfterWrites, 1);
    EXPECT_TRUE(SetLegacyCurveValue(targets[5], 0.0005f));
    EXPECT_FALSE(right->IsSelfActive());
    EXPECT_TRUE(SetLegacyCurveValue(targets[5], 0.5f));
    EXPECT_TRUE(right->IsSelfActive());
    // Transform slots are written by their users.
    EXPECT_FALSE(SetLegacyCurveValue(targets[0], 1.0f));
    EXPECT_FALSE(SetLegacyCurveValue(targets[1], 1.0f));
}

TEST_F(AnimationBindingTest, ResolveAttributeReadsMaterialPropertiesAndFieldPaths)
{
    GameObject* root = NewGameObject("Root");
    AnimatedLamp* lamp = AddLamp(*root);
    AnimationBinder& binder = *GetAnimationBinder();
    struct Case
    {
        const char* name;
        const char* property;
        bool bound;
        int kind;
        int component;
        // For material names the address output carries the material's index as a number and is
        // not a pointer to read through.
        uintptr_t materialIndex;
    };
    // Take "[1]._Color.a": the bracket gives material 1, the property is _Color and the letter a
    // is component 3. Without a bracket the index is 0. Scale and offset share one set of
    // components, with scale.x as 0 and offset.y as 3. A suffix must be a single known letter, so
    // "rx" and "q" are refused, and so is a bracket with no property after it.
    const Case cases[] = {
        {"[1]._Color.a", "_Color", true, kLegacyMaterialColor, 3, 1},
        {"_Color.r", "_Color", true, kLegacyMaterialColor, 0, 0},
        {"_Color.rx", "", false, 0, 0, 0},
        {"_Glow", "_Glow", true, kLegacyMaterialFloat, 0, 0},
        {"_MainTex.offset.y", "_MainTex", true, kLegacyMaterialScaleOffset, 3, 0},
        {"[2]._MainTex.scale.x", "_MainTex", true, kLegacyMaterialScaleOffset, 0, 2},
        {"_Color.q", "", false, 0, 0, 0},
        {"[3]", "", false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        void* address = nullptr;
        int32_t bindType = 0;
        EXPECT_EQ(binder.ResolveAttribute(21, *lamp, c.name, address, bindType), c.bound);
        if (!c.bound)
            continue;
        // The bind type packs three values: the kind in the low four bits, the property name's
        // index in the next 24 and the component in the top four. The casts to unsigned keep the
        // shifts from extending a sign, and both sides of the name comparison are cut to 24 bits.
        EXPECT_EQ(bindType & 0xF, c.kind);
        EXPECT_EQ(int(uint32_t(bindType) >> 28), c.component);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(address), c.materialIndex);
        EXPECT_EQ((uint32_t(bindType) >> 4) & 0xFFFFFF, uint32_t(Prismal::FastPropertyName(c.property).index) & 0xFFFFFF);
    }

    void* address = nullptr;
    int32_t bindType = 0;
    // The same function, given a component's class, looks the path up in the field layout, and
    // here the address is a real pointer into the lamp.
    EXPECT_TRUE(binder.ResolveAttribute(233, *lamp, "m_Color.g", address, bindType));
    EXPECT_EQ(bindType, kLegacyFloat);
    EXPECT_EQ(address, &lamp->color.g);
    EXPECT_TRUE(binder.ResolveAttribute(233, *lamp, "m_Enabled", address, bindType));
    EXPECT_EQ(bindType, kLegacyBool);
    EXPECT_FALSE(binder.ResolveAttribute(233, *lamp, "m_PlainByte", address, bindType));
    EXPECT_FALSE(binder.ResolveAttribute(233, *lamp, "m_Color", address, bindType));
    EXPECT_FALSE(binder.ResolveAttribute(233, *lamp, "m_Nothing", address, bindType));
    // A single transform component is a plain float of the layout.
    EXPECT_TRUE(binder.ResolveAttribute(4, TransformOf(*root), "m_LocalPosition.y", address, bindType));
    EXPECT_EQ(bindType, kLegacyFloat);
    EXPECT_EQ(address, &TransformOf(*root).GetLocalPositionForWriting()->y);
}

TEST_F(AnimationBindingTest, AvatarRootIsTheFirstBestCandidateInPreOrder)
{
    // Two copies of Hips/Spine under the root; the first met wins.
    GameObject* root = NewGameObject("Root");
    GameObject* first = Child(*root, "First");
    Child(*Child(*first, "Hips"), "Spine");
    GameObject* second = Child(*root, "Second");
    Child(*Child(*second, "Hips"), "Spine");
    // Each entry is the index of the node's parent, with -1 for the top, so the three nodes form a
    // chain. The matching ids are hashes of paths below the avatar root, which is why the top node
    // has 0, the hash of the empty path.
    const int32_t parents[] = {-1, 0, 1};
    const uint32_t ids[] = {0, ComputeCRC32("Hips"), ComputeCRC32("Hips/Spine")};
    const SkeletonNodes skeleton{3, parents, ids};
    EXPECT_EQ(FindAvatarRoot(skeleton, nullptr, TransformOf(*root), true), &TransformOf(*first));

    // These are hashes of bare names with no parent path in them, used when the last argument is
    // false. First still wins over Second.
    const uint32_t names[] = {ComputeCRC32("Spine"), ComputeCRC32("Hips"), ComputeCRC32("Hips")};
    EXPECT_EQ(FindAvatarRoot(skeleton, names, TransformOf(*root), false), &TransformOf(*first));

    // Both copies contain a Spine, but no path Pelvis/Spine exists, so there is no candidate and
    // the result is null.
    const uint32_t otherIDs[] = {0, ComputeCRC32("Pelvis"), ComputeCRC32("Pelvis/Spine")};
    EXPECT_EQ(FindAvatarRoot({3, parents, otherIDs}, nullptr, TransformOf(*root), true), nullptr);
}
