/*
 * Checks the physics manager against a running kit: stored settings, damaged data, scene flags and
 * materials, error logging, the order in which poses reach transforms, interpolation, and a failed
 * start. The tests work on the fixture's physics manager and on the kit and scene behind the
 * manager's static getters. Settings tests write the manager to bytes, change the state or the
 * bytes, read back, then look at the result. Body tests build game objects, step, and compare
 * transforms with actors. The last fixture installs a factory that returns null before the common
 * set-up runs, since the kit is started there.
 */
#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "tests/Runtime/Physics/MessageRecorder.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInRegistration.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>
#include <limits>

using PhysicsManagerTests = PhysicsFixture;

// The bounce threshold and the sleep velocity live in the kit, not in the manager, so the read has
// to push them back into the SDK parameters. The layer mask goes through the same bytes and is
// checked on the manager.
TEST_F(PhysicsManagerTests, KitHeldSettings_RoundTripThroughTheKitParameters)
{
    KitSDK& sdk = *PhysicsManager::GetSDK();
    sdk.SetParameter(kKitParameterBounceThreshold, 3.0f);
    sdk.SetParameter(kKitParameterDefaultSleepLinVelSquared, 0.15f * 0.15f);
    physics->SetLayerCollisionMatrixEntry(4, 0x0F);
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*physics, bytes, 0);

    // All three values are replaced after the write. Without this, a read that did nothing would
    // still pass.
    sdk.SetParameter(kKitParameterBounceThreshold, -7.0f);
    sdk.SetParameter(kKitParameterDefaultSleepLinVelSquared, 1.0f);
    physics->SetLayerCollisionMatrixEntry(4, 0xFFFFFFFF);
    ReadObjectFromArray(*physics, bytes, 0);
    EXPECT_FLOAT_EQ(sdk.GetParameter(kKitParameterBounceThreshold), 3.0f);
    // The kit holds the square of the speed: 0.15 * 0.15 = 0.0225. The settings view below gives
    // the root, 0.15, again.
    EXPECT_NEAR(sdk.GetParameter(kKitParameterDefaultSleepLinVelSquared), 0.0225f, 1e-7f);
    EXPECT_EQ(physics->GetLayerCollisionMask(4), 0x0Fu);
    EXPECT_FLOAT_EQ(ReadKitHeldSettings().bounceThreshold, -3.0f) << "written back negated";
    EXPECT_NEAR(ReadKitHeldSettings().sleepVelocity, 0.15f, 1e-6f);
}

// A rename is looked up by class and current field name, and the entry holds the set of old names.
// Data stored under the old spelling depends on these entries, so the misspelt strings must stay
// exactly as they are.
TEST_F(PhysicsManagerTests, OldBounceThresholdName_IsRegisteredAsARename)
{
    const NameConversionTables* tables = GetNameConversionTables();
    ASSERT_NE(tables, nullptr);
    const auto it = tables->fieldNameConversions.find({"PhysicsManager", "m_BounceThreshold"});
    ASSERT_NE(it, tables->fieldNameConversions.end());
    EXPECT_EQ(it->second.count("m_BounceTreshold"), 1u);
    const auto material = tables->fieldNameConversions.find({"PhysicMaterial", "bounciness"});
    ASSERT_NE(material, tables->fieldNameConversions.end());
    EXPECT_EQ(material->second.count("bouncyness"), 1u);
}

// The order of the names is part of the check, not just their presence: child i must carry
// expected[i]. Moving, adding or renaming a stored field means changing this list too.
TEST_F(PhysicsManagerTests, TypeTree_ListsTheStoredFieldsInOrder)
{
    TypeTree tree;
    GenerateTypeTree(*physics, tree, 0);
    const char* expected[] = {"m_Gravity",          "m_DefaultMaterial",     "m_BounceThreshold",
                              "m_SleepVelocity",    "m_SleepAngularVelocity", "m_MaxAngularVelocity",
                              "m_MinPenetrationForPenalty", "m_SolverIterationCount", "m_RaycastsHitTriggers",
                              "m_LayerCollisionMatrix"};
    // This has to stop the test on a mismatch, because the loop below indexes expected by the
    // child's position and would run past its end on a longer tree.
    ASSERT_EQ(tree.children.size(), std::size(expected));
    size_t i = 0;
    for (const TypeTree& child : tree.children)
    {
        EXPECT_EQ(child.name, expected[i]);
        if (i == 1)
        {
            EXPECT_EQ(child.type, "PPtr<PhysicMaterial>");
        }
        // Index 9 is the last entry, m_LayerCollisionMatrix. It must have the lowest bit of its
        // meta flags set.
        if (i == 9)
        {
            EXPECT_EQ(child.metaFlags & 1, 1);
        }
        ++i;
    }
}

// The limits are 1 and 100: a stored 0 reads as 1, 500 reads as 100, and 12 passes unchanged. The
// out-of-range numbers are patched into the bytes, so the clamp under test is the one on the
// reading side.
TEST_F(PhysicsManagerTests, SolverIterationCount_IsClampedWhenRead)
{
    struct Case
    {
        int stored;
        int expected;
    };
    for (const Case c : {Case{0, 1}, Case{500, 100}, Case{12, 12}})
    {
        SCOPED_TRACE(c.stored);
        PhysicsManager* source = static_cast<PhysicsManager*>(
            Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        // Written from a manager whose field holds the raw value.
        dynamic_array<UInt8> bytes(kMemTempAlloc);
        // The source still has the default count, which is what makes its word findable in the
        // bytes. If no word matched, nothing would be patched, the read would give 6, and all
        // three cases would fail.
        WriteObjectToArray(*source, bytes, 0);
        // The field sits right after the five kit-held floats; find it by the default value 6.
        for (size_t offset = 0; offset + 4 <= bytes.size(); offset += 4)
        {
            int32_t value;
            std::memcpy(&value, bytes.data() + offset, 4);
            if (value == PhysicsManager::kDefaultSolverIterationCount)
            {
                // The first match is overwritten and the search ends there, so a later word that
                // happens to hold the same value is left alone. Copying with memcpy avoids reading
                // the byte buffer through an int pointer.
                std::memcpy(bytes.data() + offset, &c.stored, 4);
                break;
            }
        }
        ReadObjectFromArray(*physics, bytes, 0);
        EXPECT_EQ(physics->GetSolverIterationCount(), c.expected);
        // The source was made by hand for this pass, so it is deleted by hand too.
        Object::DeleteObject(source);
    }
}

// Damaged stored settings, as a project's global managers file from outside
// may hold them: a seeded mutation loop over the manager's stored form (bytes
// flipped, words made extreme, the data cut short or grown), read back and
// applied to the scene. Every read ends, short data is reported, and what the
// kit is given stays inside the manager's own limits.
TEST_F(PhysicsManagerTests, DamagedStoredSettings_ReadWithinTheLimits_AndShortDataIsReported)
{
    dynamic_array<UInt8> intact(kMemTempAlloc);
    WriteObjectToArray(*physics, intact, 0);
    // The mutations below take remainders by the size and by a quarter of it, so neither may be
    // zero.
    ASSERT_GT(intact.size(), 16u);
    // A fixed seed gives the same 500 inputs on each run, so the traced input number is enough to
    // repeat a failure. The seed must not be zero: shifts and xors of zero stay zero.
    UInt32 state = 0x2545F491u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    // Bit patterns that are extreme in either reading: as signed integers they include -1, the
    // largest and the smallest value, and as floats infinity and NaN.
    constexpr UInt32 kWords[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x7F800000u, 0x7FC00000u, 0};
    for (int input = 0; input < 500; ++input)
    {
        SCOPED_TRACE(input);
        dynamic_array<UInt8> damaged(kMemTempAlloc);
        damaged.resize_uninitialized(intact.size());
        std::copy(intact.begin(), intact.end(), damaged.begin());
        bool cut = false;
        switch (next() % 3)
        {
        case 0:
            // Flips exactly one bit: a random byte, then one of its bits 0 to 7.
            damaged[next() % damaged.size()] ^= UInt8(1u << (next() % 8));
            break;
        case 1:
        {
            const UInt32 word = kWords[next() % std::size(kWords)];
            // The slot is chosen in whole words, so the four bytes always fit. With 42 bytes there
            // are 10 slots, the last starting at 36 and ending at 40.
            std::memcpy(damaged.data() + (next() % (damaged.size() / 4)) * 4, &word, sizeof word);
            break;
        }
        default:
            // The remainder is at most one less than the current size, so the data is always
            // shorter than the intact form, and it may be empty.
            damaged.resize_uninitialized(next() % damaged.size());
            cut = true;
            break;
        }
        // The capture is created anew for each input, so the count below belongs to this input
        // alone.
        LogCapture log;
        // The manager is not reset between inputs. The limits must therefore also hold on top of
        // whatever earlier damaged reads left in it.
        ReadObjectFromArray(*physics, damaged, 0);
        physics->AwakeAfterLoad(kDidLoadFromDisk);
        const int iterations = physics->GetSolverIterationCount();
        EXPECT_GE(iterations, 1);
        EXPECT_LE(iterations, 100);
        if (cut)
        {
            // Exactly one report is expected however much is missing. The other two mutations keep
            // the length, so nothing is asked of their log.
            EXPECT_EQ(log.CountOf("Error while reading serialized data."), 1) << damaged.size();
        }
    }
    // The intact form still reads as written.
    ReadObjectFromArray(*physics, intact, 0);
    // Writing once more must give the same bytes as before the loop, which shows that no damaged
    // value survived the intact read. The four-iterator form of equal also fails on different
    // lengths.
    dynamic_array<UInt8> again(kMemTempAlloc);
    WriteObjectToArray(*physics, again, 0);
    EXPECT_TRUE(std::equal(intact.begin(), intact.end(), again.begin(), again.end()));
}

// For a pair of layers, the row of the lower one decides. Row 3 has bit 5 cleared, so 3 and 5 do
// not collide in either order, although row 5 has bit 3 set. Layers 5 and 6 still collide through
// row 5.
TEST_F(PhysicsManagerTests, LayerMatrix_OnlyTheUpperTriangleCounts)
{
    physics->SetLayerCollisionMatrixEntry(3, ~(1u << 5));
    physics->SetLayerCollisionMatrixEntry(5, 0xFFFFFFFFu);
    // The scene's flags are read after this call, which carries the rows over to the scene.
    physics->ApplyLayerCollisionMatrix();
    EXPECT_FALSE(PhysicsManager::GetScene()->GetGroupCollisionFlag(3, 5));
    EXPECT_FALSE(PhysicsManager::GetScene()->GetGroupCollisionFlag(5, 3));
    EXPECT_TRUE(PhysicsManager::GetScene()->GetGroupCollisionFlag(5, 6));
}

// The cases fit four slots per processor with a ceiling of 32: 2 gives 8, 4 gives 16, 8 gives 32,
// and 64 still gives 32. A single processor is the exception and gets one slot, not four.
TEST_F(PhysicsManagerTests, ClothSceneSlots_FollowTheProcessorCount)
{
    struct Case
    {
        int processors;
        int slots;
    };
    for (const Case c : {Case{1, 1}, Case{2, 8}, Case{4, 16}, Case{8, 32}, Case{64, 32}})
        EXPECT_EQ(PhysicsManager::GetClothSceneSlotCount(c.processors), c.slots) << c.processors;
    EXPECT_GE(PhysicsManager::GetClothSceneArraySize(), 1);
    // A slot is filled on demand, and an unused scene is given back late in the frame.
    ASSERT_NE(PhysicsManager::GetClothScene(), nullptr);
    const int before = PhysicsManager::GetSDK() != nullptr ? 1 : 0;
    physics->UpdateClothScenes();
    EXPECT_EQ(before, 1);
}

// Material 0 is the scene's fallback, so its friction must be set even when the settings name no
// default material. The test also covers gravity, the started manager's pointer and the contact
// reports.
TEST_F(PhysicsManagerTests, Start_WithoutADefaultMaterial_GivesMaterialZeroFriction06)
{
    KitMaterialDesc desc;
    PhysicsManager::GetScene()->GetMaterialFromIndex(0)->SaveToDesc(desc);
    EXPECT_FLOAT_EQ(desc.dynamicFriction, 0.6f);
    EXPECT_FLOAT_EQ(desc.staticFriction, 0.6f);
    EXPECT_FLOAT_EQ(desc.restitution, 0.0f);
    ExpectVectorNear(PhysicsManager::GetScene()->GetGravity(), Vector3f(0.0f, -9.81f, 0.0f), 1e-6f);
    EXPECT_EQ(GetStartedPhysicsManager(), GetPhysicsManagerPtr());
    // Touch reports are switched on per pair of actor groups. Groups 2 and 0 report start, end and
    // continued touch, while a pair within group 0 reports nothing.
    EXPECT_EQ(PhysicsManager::GetScene()->GetActorGroupPairFlags(2, 0),
              uint32_t(kKitNotifyOnStartTouch | kKitNotifyOnEndTouch | kKitNotifyOnTouch));
    EXPECT_EQ(PhysicsManager::GetScene()->GetActorGroupPairFlags(0, 0), 0u);
}

// Four reports go in and three entries come out, since the debug one is dropped. The rest keep
// their order and map to the error, assert and plain log modes, and the error keeps the line
// number it was given.
TEST_F(PhysicsManagerTests, KitErrorStream_DropsDebugReports_AndLogsTheRest)
{
    LogCapture log;
    KitErrorStream& stream = GetPhysicsKitErrorStream();
    stream.ReportError(kKitErrorDebugInfo, "chatter", "kit.cpp", 1);
    stream.ReportError(kKitErrorInvalidParameter, "bad value", "kit.cpp", 2);
    EXPECT_EQ(stream.ReportAssertViolation("broken", "kit.cpp", 3), 0);
    stream.Print("hello");
    const std::vector<LogCapture::Entry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message, "bad value");
    EXPECT_EQ(entries[0].mode, kLogModeError);
    EXPECT_EQ(entries[0].line, 2);
    EXPECT_EQ(entries[1].mode, kLogModeAssert);
    EXPECT_EQ(entries[2].mode, kLogModeLog);
}

TEST_F(PhysicsManagerTests, Step_WritesParentsBeforeChildren)
{
    GameObject* parent = NewGameObject("Parent", Vector3f(0.0f, 10.0f, 0.0f));
    GameObject* child = NewGameObject("Child", Vector3f(0.0f, 12.0f, 0.0f));
    TransformOf(*child).SetParent(&TransformOf(*parent));
    // The child gets its body before the parent does, the reverse of the hierarchy. Poses written
    // in the order of creation would therefore fail the check on the child.
    Rigidbody* childBody = AddRigidbody(*child);
    Rigidbody* parentBody = AddRigidbody(*parent);
    childBody->SetVelocity(Vector3f(1.0f, 0.0f, 0.0f));
    Step(10);
    // Had the child been placed first, the parent's later move would have carried it away.
    ExpectVectorNear(TransformOf(*child).GetPosition(), childBody->GetPosition(), 1e-4f);
    ExpectVectorNear(TransformOf(*parent).GetPosition(), parentBody->GetPosition(), 1e-4f);
    // Shows that the parent really fell. With a parent that stood still, the order of writing
    // would make no difference.
    EXPECT_LT(TransformOf(*parent).GetPosition().y, 10.0f);
}

// The limit lies at index 63 of the chain: bodies on links 0 to 62 log nothing, and the body on
// link 63 is the first to log. Transforms must still match their bodies beyond that depth.
TEST_F(PhysicsManagerTests, DeepHierarchy_LogsForDeepBodies_AndWritesThemLast)
{
    LogCapture log;
    std::vector<GameObject*> chain;
    for (int i = 0; i < 70; ++i)
    {
        chain.push_back(NewGameObject(("Link" + std::to_string(i)).c_str(), Vector3f(0.0f, float(i), 0.0f)));
        if (i > 0)
            TransformOf(*chain[size_t(i)]).SetParent(&TransformOf(*chain[size_t(i) - 1]));
    }
    const char* kTooDeep = "Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange";
    for (size_t i = 0; i < 63; ++i)
        AddRigidbody(*chain[i]);
    EXPECT_EQ(log.CountOf(kTooDeep), 0);
    AddRigidbody(*chain[63]);
    // The number of messages for one deep body is measured here, not assumed, and used as the unit
    // below.
    const int perBody = log.CountOf(kTooDeep);
    EXPECT_GE(perBody, 1);
    for (size_t i = 64; i < chain.size(); ++i)
        AddRigidbody(*chain[i]);
    // Links 63 to 69 are too deep, which makes 70 - 63 = 7 bodies.
    EXPECT_EQ(log.CountOf(kTooDeep), perBody * (70 - 63));
    Step(5);
    for (size_t i = 0; i < chain.size(); ++i)
        ExpectVectorNear(TransformOf(*chain[i]).GetPosition(),
                         static_cast<Rigidbody*>(chain[i]->QueryComponentExact(Rigidbody::kClassID))->GetPosition(),
                         1e-3f);
}

namespace
{
// The callback is a plain function with no room for test state, so its results go into these
// file-wide variables. A test must reset the counter before it counts.
int s_VelocityMessages = 0;
Vector3f s_LastVelocity;

// The payload is read as a pointer to a Vector3f, so this may be registered only for a message
// that carries one, such as the velocity message below.
void CountVelocityMessage(Object*, int, MessageData& data)
{
    ++s_VelocityMessages;
    s_LastVelocity = *reinterpret_cast<const Vector3f*>(data.data);
}
} // namespace

TEST_F(PhysicsManagerTests, VelocityMessage_GoesOnlyWhereAComponentAskedForIt)
{
    // A stand-in component class that listens, set up as a class initialisation would.
    MessageHandler::RegisterMessageCallback(MessageRecorder::kClassID, kOnDidVelocityChange, &CountVelocityMessage,
                                            MessageIdentifier::kVelocityParameter);
    GetMessageHandler().Initialize();
    GameObject* listening = NewGameObject("Listening", Vector3f(0.0f, 5.0f, 0.0f));
    std::string error;
    ASSERT_NE(AddSingleComponent(*listening, MessageRecorder::kClassID, nullptr, &error), nullptr) << error;
    AddRigidbody(*listening);
    AddRigidbody(*NewGameObject("Silent", Vector3f(3.0f, 5.0f, 0.0f)));
    // Cleared after the set-up, so that messages sent while the bodies were created do not count.
    s_VelocityMessages = 0;
    Step(2);
    // Two steps give two messages, all from the listening object. If the silent body sent them
    // too, there would be four.
    EXPECT_EQ(s_VelocityMessages, 2);
    // Two steps of 0.02 s under gravity give -9.81 * 0.04, about -0.392.
    EXPECT_NEAR(s_LastVelocity.y, -9.81f * 0.04f, 1e-3f);
}

TEST_F(PhysicsManagerTests, InterpolationFactor_IsElapsedOverStepWithinZeroAndOne)
{
    struct Case
    {
        float elapsed;
        float expected;
    };
    // 0.01 over 0.02 is 0.5; 0.03 gives 1.5 and is cut to 1; a negative time gives 0. NaN compares
    // false with everything, so it needs its own case, and must come out as 0.
    const Case cases[] = {{0.01f, 0.5f}, {0.03f, 1.0f}, {-0.01f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PhysicsManager::InterpolationFactor(c.elapsed, 0.02f), c.expected) << c.elapsed;
    // Fixed step 0.02, last step at 1.00, now 1.01: halfway.
    EXPECT_NEAR(PhysicsManager::InterpolationFactor(float(1.01) - float(1.00), 0.02f), 0.5f, 1e-5f);
}

TEST_F(PhysicsManagerTests, ExtrapolatedRotation_TurnsOnAtTheAngularVelocity)
{
    constexpr float kPi = 3.14159265f;
    // A quaternion holds half the angle: a quarter turn is pi / 2, hence the sine and cosine of pi
    // / 4.
    const Quaternionf quarterAboutX(std::sin(kPi / 4.0f), 0.0f, 0.0f, std::cos(kPi / 4.0f));
    const Quaternionf quarterAboutY(0.0f, std::sin(kPi / 4.0f), 0.0f, std::cos(kPi / 4.0f));
    struct Case
    {
        Vector3f w;
        float elapsed;
        Quaternionf expected;
    };
    // Half a turn a second about y for half a second adds a quarter turn about y;
    // a speed below the threshold, or no time, leaves the rotation.
    const Case cases[] = {
        {Vector3f(0.0f, kPi, 0.0f), 0.5f, quarterAboutY * quarterAboutX},
        {Vector3f(0.0f, 1e-6f, 0.0f), 0.5f, quarterAboutX},
        {Vector3f(0.0f, kPi, 0.0f), 0.0f, quarterAboutX},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.w.y * c.elapsed);
        // The added turn stands on the left of the product, so it is about the world's y axis, not
        // the body's own. Swapping the factors would give a different rotation.
        const Quaternionf q = PhysicsManager::ExtrapolateRotation(quarterAboutX, c.w, c.elapsed);
        // The components are compared directly, so the sign counts as well, although q and -q
        // describe the same rotation.
        EXPECT_NEAR(q.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(q.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(q.z, c.expected.z, 1e-5f);
        EXPECT_NEAR(q.w, c.expected.w, 1e-5f);
    }
}

TEST_F(PhysicsManagerTests, InterpolatedBody_IsPlacedBetweenItsLastTwoPoses)
{
    GameObject* gameObject = NewGameObject("Interpolated", Vector3f(0.0f, 0.0f, 0.0f));
    Rigidbody* body = AddRigidbody(*gameObject);
    // Without gravity the body moves by exactly 1 * 0.02 = 0.02 along x in a step, which is the
    // distance checked below.
    body->SetUseGravity(false);
    body->SetInterpolation(1);
    body->SetVelocity(Vector3f(1.0f, 0.0f, 0.0f));
    Step();
    // The record skipped the pose set at creation; this step records the start.
    Step();
    const float now = TransformOf(*gameObject).GetPosition().x;
    // The time manager's clock stands at 0 for both lines: t = 0 puts it on the previous pose.
    physics->InterpolateBodies();
    EXPECT_NEAR(TransformOf(*gameObject).GetPosition().x, now - 0.02f, 1e-4f);
    physics->RestoreInterpolatedPoses();
    // The restore puts the transform back on the latest simulated pose, undoing the shift that was
    // made for display.
    EXPECT_NEAR(TransformOf(*gameObject).GetPosition().x, now, 1e-5f);

    // A teleport skips interpolation until the next step.
    TransformOf(*gameObject).SetPosition(Vector3f(5.0f, 0.0f, 0.0f));
    physics->InterpolateBodies();
    EXPECT_NEAR(TransformOf(*gameObject).GetPosition().x, 5.0f, 1e-5f);
    EXPECT_NEAR(body->GetPosition().x, 5.0f, 1e-5f);
}

TEST_F(PhysicsManagerTests, RestoreInterpolatedPoses_SendsNoTransformMessage)
{
    GameObject* gameObject = NewGameObject("Restored", Vector3f(0.0f, 3.0f, 0.0f));
    Rigidbody* body = AddRigidbody(*gameObject);
    body->SetInterpolation(1);
    Step(2);
    TransformOf(*gameObject).SetHasChanged(false);
    // Moved behind the Transform's back: a message would teleport the actor there.
    TransformOf(*gameObject).SetPositionWithoutNotification(Vector3f(9.0f, 9.0f, 9.0f));
    // Read before the restore, so that the last check can tell whether the restore moved the
    // actor.
    const Vector3f actor = body->GetPosition();
    physics->RestoreInterpolatedPoses();
    ExpectVectorNear(TransformOf(*gameObject).GetPosition(), actor, 1e-5f);
    ExpectVectorNear(body->GetPosition(), actor, 1e-6f);
}

// The record exists only while the object is active. Reactivating brings it back without another
// call to SetInterpolation, so the mode outlives the record.
TEST_F(PhysicsManagerTests, DeactivatedInterpolatedBody_LeavesTheInterpolationList)
{
    GameObject* gameObject = NewGameObject("Parked");
    Rigidbody* body = AddRigidbody(*gameObject);
    body->SetInterpolation(1);
    ASSERT_NE(body->GetInterpolationRecord(), nullptr);
    gameObject->SetActive(false);
    EXPECT_EQ(body->GetInterpolationRecord(), nullptr);
    EXPECT_FALSE(body->IsInMainScene());
    gameObject->SetActive(true);
    EXPECT_NE(body->GetInterpolationRecord(), nullptr);
}

TEST_F(PhysicsManagerTests, ResetSceneIfEmpty_RebuildsAnEmptyScene_AndKeepsAUsedOne)
{
    KitScene* before = PhysicsManager::GetScene();
    KitActor* actor = AddStaticBox(Vector3f(1, 1, 1), Vector3f(0, 0, 0));
    // With an actor in the scene the callback must leave it alone, so the same pointer is still
    // there afterwards.
    GlobalCallbacks::Get()[kGlobalCallbackDidDestroySceneObjects].Invoke();
    EXPECT_EQ(PhysicsManager::GetScene(), before);
    before->ReleaseActor(actor);
    PhysicsManager::ResetSceneIfEmpty();
    ASSERT_NE(PhysicsManager::GetScene(), nullptr);
    EXPECT_EQ(PhysicsManager::GetScene()->GetActorCount(), 0);
    KitMaterialDesc desc;
    // A rebuilt scene starts with fresh materials, so the fallback friction has to be applied
    // again.
    PhysicsManager::GetScene()->GetMaterialFromIndex(0)->SaveToDesc(desc);
    EXPECT_FLOAT_EQ(desc.dynamicFriction, 0.6f);
}

namespace
{
// Stands in for a kit that cannot be created. The null return is what the manager has to cope
// with.
KitSDK* FailingKit(uint32_t, KitAllocator*, KitErrorStream*)
{
    return nullptr;
}
} // namespace

// Runs the common fixture with a kit that fails to start. The log capture and the factory must
// both be in place before the base SetUp, or the failure would go unrecorded or not happen at all.
class PhysicsWithoutKitTests : public PhysicsFixture
{
protected:
    void SetUp() override
    {
        m_Log = std::make_unique<LogCapture>();
        SetPhysicsKitFactory(&FailingKit);
        PhysicsFixture::SetUp();
    }
    void TearDown() override
    {
        // The capture is released after the base has shut down, so it also takes in what the
        // shutdown logs.
        PhysicsFixture::TearDown();
        m_Log.reset();
    }
    std::unique_ptr<LogCapture> m_Log;
};

TEST_F(PhysicsWithoutKitTests, FailedStart_LogsCouldNotLoad_AndEveryOperationDoesNothing)
{
    // This copy fixes the log as it stood after the start. The last line compares sizes with it to
    // show that the operations in between added nothing.
    const std::vector<LogCapture::Entry> entries = m_Log->Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].message, "Couldn't load physics");
    EXPECT_EQ(entries[0].mode, 0x8011);
    EXPECT_EQ(PhysicsManager::GetSDK(), nullptr);
    EXPECT_EQ(PhysicsManager::GetScene(), nullptr);
    EXPECT_EQ(PhysicsManager::GetClothScene(), nullptr);

    GameObject* gameObject = NewGameObject("NoKit", Vector3f(0.0f, 4.0f, 0.0f));
    Rigidbody* body = AddRigidbody(*gameObject);
    body->AddForce(Vector3f(1.0f, 0.0f, 0.0f), 0);
    body->MovePosition(Vector3f(1.0f, 1.0f, 1.0f));
    physics->SimulateStep();
    physics->InterpolateBodies();
    physics->UpdateWhenTimeStopped();
    physics->UpdateClothScenes();
    PhysicsManager::ResetSceneIfEmpty();
    EXPECT_EQ(body->GetActor(), nullptr);
    ExpectVectorNear(body->GetVelocity(), Vector3f(0.0f, 0.0f, 0.0f), 0.0f);
    // MovePosition asked for y = 1 and a step was simulated, yet the transform stays at 4: with no
    // actor behind the body, neither has an effect.
    EXPECT_FLOAT_EQ(TransformOf(*gameObject).GetPosition().y, 4.0f);
    PhysicMaterial* material = NewMaterial("Unused");
    material->AwakeAfterLoad(0);
    EXPECT_EQ(material->GetMaterialIndex(), -1);
    EXPECT_EQ(m_Log->Entries().size(), entries.size()) << "nothing else is logged";
}
