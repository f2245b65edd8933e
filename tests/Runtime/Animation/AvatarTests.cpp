/*
 * Checks how an avatar asset survives storing, loading, repair and destruction, along with the
 * name tables that go with it. Most tests author an avatar in code, turn it into bytes with
 * Stored, read those into a second, empty avatar with Restore, and compare the two. Damage is put
 * into the authored constant or straight into the bytes, so that it reaches the loading code as
 * stored data would. The captured log and the fixture's journal show which messages and
 * notifications were sent.
 */
#include "Runtime/Animation/Animator/Avatar.h"
#include "Runtime/Animation/Animator/HumanNameTables.h"
#include "Runtime/Animation/motive/RecordAllocation.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/Runtime/Animation/AnimatorFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/animation/AnimatorAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace motive;

namespace avatar_tests
{
using AvatarTest = AnimatorFixture;

TEST_F(AvatarTest, AStoredAvatar_ReadsBackWhole_AndStoresTheSameBytesAgain)
{
    Avatar* authored = NewAvatar("Figure");
    animator_assets::FillHumanoidAvatar(*authored);
    // The size travels in the stream, and loading uses it to reserve the allocator's first block
    // before the constant is read.
    authored->SetAvatarSize(2048);
    const std::vector<UInt8> bytes = Stored(*authored);

    Avatar* loaded = NewAvatar("");
    Restore(*loaded, bytes);
    EXPECT_STREQ(loaded->GetName(), "Figure");
    const AvatarConstant* constant = loaded->GetAvatarConstant();
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->m_AvatarSkeleton->m_NodeCount, animator_assets::kHumanoidNodeCount);
    EXPECT_EQ(constant->m_AvatarSkeleton->m_AxesArray.count, animator_assets::kHumanoidNodeCount - 1);
    EXPECT_EQ(constant->m_Human->m_HumanBoneIndex[kRightHand], 15);
    EXPECT_EQ(constant->m_RootMotionBoneIndex, 1);
    EXPECT_EQ(constant->m_DefaultPose->m_X[3].t, authored->GetAvatarConstant()->m_DefaultPose->m_X[3].t);
    EXPECT_EQ(loaded->GetNameForID(constant->m_AvatarSkeleton->m_ID[3]), "Head");
    EXPECT_EQ(loaded->GetNameForID(12345), "");
    EXPECT_TRUE(loaded->IsHumanoid());
    // The first block is reserved for the stored size.
    EXPECT_EQ(loaded->GetAllocator().GetBlockDataSize(0), 2048u);
    // Storing the loaded copy again catches what the single checks above miss: a field that was
    // read wrongly or lost would change the bytes.
    EXPECT_EQ(Stored(*loaded), bytes);
}

// Entry i of the mapping is the avatar node that has the same identifier as human node i. The
// emptied mapping has no entries for five human nodes, so it is rebuilt; "Tail" is not in the
// figure and gets -1.
TEST_F(AvatarTest, ConsistencyRepair_RebuildsTheHumanMapping_OnlyWhenItsCountIsWrong)
{
    Avatar* avatar = NewAvatar("Figure");
    AvatarConstant* constant = animator_assets::FillHumanoidAvatar(*avatar);
    // A human skeleton of its own: the figure's nodes in another order, one of them unknown.
    std::vector<const char*> names{"Figure", "Hips", "Spine", "Head", "Tail"};
    Skeleton* humanSkeleton = animator_assets::MakeNamedSkeleton(avatar->GetAllocator(), names, {-1, 0, 1, 2, 1});
    constant->m_Human->m_Skeleton.Set(humanSkeleton);
    constant->m_HumanSkeletonIndexArray = {};
    avatar->CheckConsistency();
    const OffsetArray<int32_t>& mapping = constant->m_HumanSkeletonIndexArray;
    ASSERT_EQ(mapping.count, 5u);
    EXPECT_EQ(std::vector<int32_t>(mapping.begin(), mapping.end()), (std::vector<int32_t>{0, 1, 2, 3, -1}));
    // Comparing the storage address shows that the second check did not build an equal array anew.
    const int32_t* storage = mapping.begin();
    avatar->CheckConsistency();
    EXPECT_EQ(constant->m_HumanSkeletonIndexArray.begin(), storage) << "a right count is left alone";
}

TEST_F(AvatarTest, GenericAvatars_AndHumansWithoutTheBonesABodyNeeds_AreNotHumanoid)
{
    Avatar* none = NewAvatar("Empty");
    EXPECT_EQ(none->GetAvatarConstant(), nullptr);
    EXPECT_FALSE(none->IsHumanoid());
    // An avatar without a constant has to pass the check too.
    none->CheckConsistency();

    // Read from a stream, a generic avatar has a human whose skeleton has no node.
    Avatar* generic = NewAvatar("Generic");
    // No human is set here. Storing puts in the default one, which is why the loaded copy has a
    // human with zero skeleton nodes, and why the node count, not a null pointer, marks it as
    // generic.
    generic->CreateAvatarConstant(0);
    Avatar* loaded = NewAvatar("");
    Restore(*loaded, Stored(*generic));
    ASSERT_NE(loaded->GetAvatarConstant(), nullptr);
    ASSERT_NE(loaded->GetAvatarConstant()->m_Human.Get(), nullptr);
    EXPECT_EQ(loaded->GetAvatarConstant()->m_Human->m_Skeleton->m_NodeCount, 0u);
    EXPECT_FALSE(loaded->IsHumanoid());

    Avatar* armless = NewAvatar("Armless");
    // An index of -1 means the human has no such bone. One missing required bone costs the avatar
    // its humanoid use but not its constant.
    animator_assets::FillHumanoidAvatar(*armless)->m_Human->m_HumanBoneIndex[kLeftLowerArm] = -1;
    LogCapture log;
    Avatar* reread = NewAvatar("");
    Restore(*reread, Stored(*armless));
    ASSERT_NE(reread->GetAvatarConstant(), nullptr) << "kept, as a generic avatar";
    EXPECT_FALSE(reread->IsHumanoid());
    EXPECT_EQ(log.CountOf("The avatar 'Armless' has no LeftLowerArm bone: it is used as a generic avatar."), 1);
}

TEST_F(AvatarTest, AConstantThatDoesNotHoldTogether_IsDroppedWithOneErrorNamingTheAvatar)
{
    Avatar* broken = NewAvatar("Broken");
    AvatarConstant* constant = animator_assets::FillHumanoidAvatar(*broken);
    // Parent 9 comes after its child, node 5. Loading refuses the whole constant instead of
    // mending the one link.
    constant->m_AvatarSkeleton->m_Node[5].m_ParentId = 9;
    LogCapture log;
    Avatar* loaded = NewAvatar("");
    Restore(*loaded, Stored(*broken));
    EXPECT_EQ(loaded->GetAvatarConstant(), nullptr);
    EXPECT_FALSE(loaded->IsHumanoid());
    // The object read into has an empty name, so the name in the message must come from the
    // stream.
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"The avatar 'Broken' is dropped: its skeleton has node 5 under parent 9."});
}

TEST_F(AvatarTest, StoredTexts_KeepTheFirstOfARepeatedIdentifier)
{
    Avatar* avatar = NewAvatar("Texts");
    avatar->CreateAvatarConstant(0);
    avatar->GetIdentifierTexts() = {{7, "first"}, {8, "other"}};
    // A map cannot hold a key twice, so the repeat has to be made in the stored bytes.
    std::vector<UInt8> bytes = Stored(*avatar);
    // Turn the second entry's key (8) into 7: the stream then holds key 7 twice.
    const UInt8 key8[] = {8, 0, 0, 0, 5, 0, 0, 0, 'o', 't', 'h', 'e', 'r'};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(key8), std::end(key8));
    ASSERT_NE(at, bytes.end());
    *at = 7;
    Avatar* loaded = NewAvatar("");
    Restore(*loaded, bytes);
    EXPECT_EQ(loaded->GetIdentifierTexts().size(), 1u);
    EXPECT_EQ(loaded->GetNameForID(7), "first");
}

// Storing is not read-only: it creates the missing human inside the avatar being written, and the
// pointer stays set afterwards. The bone masses are shares of the whole body, 12 / 82.5 or about
// 0.145 for the hips.
TEST_F(AvatarTest, WritingWithoutAHuman_WritesTheDefaultHumanAndKeepsIt)
{
    Avatar* avatar = NewAvatar("Bare");
    AvatarConstant* constant = avatar->CreateAvatarConstant(0);
    ASSERT_TRUE(constant->m_Human.IsNull());
    Stored(*avatar);
    ASSERT_NE(constant->m_Human.Get(), nullptr);
    EXPECT_EQ(constant->m_Human->m_ArmStretch, 0.05f);
    EXPECT_EQ(constant->m_Human->m_HumanBoneIndex[kJaw], -1);
    EXPECT_FLOAT_EQ(constant->m_Human->m_HumanBoneMass[kHips], 12.0f / 82.5f);
}

// The stored size is only a hint. Loading must cap it by the length of the stream, or a few wrong
// bytes could ask for almost 4 GB.
TEST_F(AvatarTest, AHugeStoredSize_ReservesNoMoreThanTheStreamHolds)
{
    Avatar* avatar = NewAvatar("Huge");
    animator_assets::FillHumanoidAvatar(*avatar);
    avatar->SetAvatarSize(0xFFFFFFF0u);
    const std::vector<UInt8> bytes = Stored(*avatar);
    Avatar* loaded = NewAvatar("");
    Restore(*loaded, bytes);
    ASSERT_NE(loaded->GetAvatarConstant(), nullptr);
    EXPECT_LE(loaded->GetAllocator().GetBlockDataSize(0), bytes.size());
}

// The user registered last is told first. The journal is cleared between the two phases, so each
// comparison proves exactly one message per user, and "constant there" on deletion proves that the
// users hear of it before the data is freed.
TEST_F(AvatarTest, AwakeningAndDestruction_TellEveryUserOnce_BeforeTheConstantGoes)
{
    Avatar* avatar = NewAvatar("Figure");
    animator_assets::FillHumanoidAvatar(*avatar);
    AssetUserWatcher* first = NewUser("first", avatar->GetUserList());
    AssetUserWatcher* second = NewUser("second", avatar->GetUserList());
    first->watchedAvatar = avatar;
    second->watchedAvatar = avatar;
    avatar->AwakeAfterLoad(0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Avatar second, constant there", "Avatar first, constant there"}));
    Journal().clear();
    {
        ObjectRegistryLock lock;
        Object::DeleteObject(avatar);
    }
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Avatar second, constant there", "Avatar first, constant there"}));
    // After the deletion the user's node no longer points at the avatar, so nothing is left to
    // follow to a dead object.
    EXPECT_EQ(first->node.GetTarget(), nullptr);
}

// Fifteen finger bones per hand follow the 24 body bones: the left hand has 24 to 38, the right 39
// to 53. The finger muscles begin at 52 and fill the table up to 91.
TEST_F(AvatarTest, HumanNameTables_SpellTheFingersOut)
{
    const std::vector<std::string>& bones = GetHumanBoneNameTable();
    const std::vector<std::string>& muscles = GetHumanMuscleNameTable();
    ASSERT_EQ(bones.size(), 54u);
    ASSERT_EQ(muscles.size(), 92u);
    EXPECT_EQ(bones[23], "Jaw");
    EXPECT_EQ(bones[24], "Left Thumb Proximal");
    EXPECT_EQ(bones[38], "Left Little Distal");
    EXPECT_EQ(bones[53], "Right Little Distal");
    EXPECT_EQ(muscles[52], "Left Thumb 1 Stretched");
    EXPECT_EQ(muscles[91], "Right Little 3 Stretched");
    // A hand has finger indices 0 to 14; 15 and -1 fall outside and give just the side's prefix.
    EXPECT_EQ(HandBoneName(true, 15), "Left ");
    EXPECT_EQ(HandMuscleName(false, -1), "Right ");
}

TEST_F(AvatarTest, TheClassSetUp_RegistersTheBlobsOlderFieldNames)
{
    const NameConversionTables* tables = GetNameConversionTables();
    ASSERT_NE(tables, nullptr);
    struct Rename
    {
        const char* type;
        const char* oldName;
        const char* newName;
    };
    const Rename renames[] = {{"ControllerConstant", "m_HumanLayerCount", "m_LayerCount"},
                              {"ControllerConstant", "m_HumanLayerArray", "m_LayerArray"},
                              {"AvatarConstant", "m_Skeleton", "m_AvatarSkeleton"},
                              {"AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose"},
                              {"StateConstant", "m_ID", "m_PathID"}};
    for (const Rename& rename : renames)
    {
        SCOPED_TRACE(rename.oldName);
        // The table is keyed by the type and the current field name, and the value holds the older
        // names accepted for it, so the lookup goes from new to old.
        const auto found = tables->fieldNameConversions.find({rename.type, rename.newName});
        ASSERT_NE(found, tables->fieldNameConversions.end());
        EXPECT_EQ(found->second.count(rename.oldName), 1u);
    }
}
} // namespace avatar_tests
