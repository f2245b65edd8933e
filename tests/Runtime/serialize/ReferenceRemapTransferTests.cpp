/*
 * Checks how ReferenceRemapTransfer walks the references in a value and hands them, as instance
 * IDs with the meta flags in force, to a GenerateIDFunctor. The second constructor argument
 * decides whether the functor's answers are written back into the value or dropped.
 * RecordingFunctor logs the calls, so a test can compare their order and flags, and answers from a
 * table. The last two tests turn to CollectReferencedInstanceIDs, which gathers the IDs reachable
 * from a start object.
 */
#include "Runtime/serialize/IDCollectorFunctor.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/FakePersistentStore.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/SerializationTestObject.h"
#include "tests/support/StandInClasses.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace
{
// Notes every reference with its meta flags and answers from a table.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    // An ID without a table entry is returned as it came, so with an empty table the functor is a
    // pure recorder.
    SInt32 RemapID(SInt32 instanceID, int metaFlags) override
    {
        seen.emplace_back(instanceID, metaFlags);
        const auto it = replacements.find(instanceID);
        return it != replacements.end() ? it->second : instanceID;
    }

    std::vector<std::pair<SInt32, int>> seen;
    std::map<SInt32, SInt32> replacements;
};

// Puts references in three places the walk must reach: a plain field, list elements and map keys.
// Each field is passed with different flags, which tie a recorded call to its field.
struct Holder
{
    PPtr<Object> plain;
    std::vector<PPtr<Object>> list;
    std::map<PPtr<Object>, SInt32> byReference;
    SInt32 number = 5;

    static const char* GetTypeString() { return "Holder"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(plain, "plain", kHideInEditorMask);
        transfer.Transfer(list, "list", kStrongPPtrMask);
        transfer.Transfer(byReference, "byReference");
        transfer.Transfer(number, "number");
    }
};
} // namespace

class ReferenceRemapTransferTests : public ObjectModelFixture
{
};

TEST_F(ReferenceRemapTransferTests, MetaFlagStack_PushesTheUnionAndPopsBack)
{
    ReferenceRemapTransfer transfer(0, true);
    EXPECT_EQ(transfer.GetMetaFlagDepth(), 1u);
    EXPECT_EQ(transfer.GetCurrentMetaFlags(), 0);
    transfer.PushMetaFlag(kStrongPPtrMask);
    transfer.PushMetaFlag(kHideInEditorMask);
    EXPECT_EQ(transfer.GetCurrentMetaFlags(), kStrongPPtrMask | kHideInEditorMask);
    transfer.PopMetaFlag();
    EXPECT_EQ(transfer.GetCurrentMetaFlags(), kStrongPPtrMask);
    transfer.PopMetaFlag();
    // This third pop follows only two pushes. It meets the base entry, which must stay: the depth
    // is still 1 and the flags are 0.
    transfer.PopMetaFlag();
    EXPECT_EQ(transfer.GetMetaFlagDepth(), 1u);
    EXPECT_EQ(transfer.GetCurrentMetaFlags(), 0);
}

TEST_F(ReferenceRemapTransferTests, EveryReferenceIsOfferedWithTheFlagsInForce)
{
    Holder holder;
    holder.plain = PPtr<Object>(10);
    holder.list = {PPtr<Object>(20), PPtr<Object>(22)};
    holder.byReference = {{PPtr<Object>(30), 1}};
    RecordingFunctor functor;
    ReferenceRemapTransfer transfer(0, false);
    transfer.SetGenerateIDFunctor(&functor);
    transfer.Transfer(holder, "holder");
    // The list's flags apply to both of its elements. The map is passed without flags, so its key
    // 30 arrives with 0. The map's value 1 and the number 5 are plain integers and must not be
    // offered.
    EXPECT_EQ(functor.seen, (std::vector<std::pair<SInt32, int>>{
                                {10, kHideInEditorMask}, {20, kStrongPPtrMask}, {22, kStrongPPtrMask}, {30, 0}}));
    EXPECT_EQ(transfer.GetMetaFlagDepth(), 1u);
}

TEST_F(ReferenceRemapTransferTests, WriteBack_StoresTheAnswers)
{
    Holder holder;
    holder.plain = PPtr<Object>(10);
    holder.list = {PPtr<Object>(20), PPtr<Object>(22)};
    holder.byReference = {{PPtr<Object>(30), 1}, {PPtr<Object>(32), 2}};
    RecordingFunctor functor;
    // 20 and 32 have no entry, so they must come through unchanged beside neighbours that are
    // replaced.
    functor.replacements = {{10, -100}, {22, -122}, {30, 40}};

    Holder unchanged = holder;
    {
        ReferenceRemapTransfer transfer(0, false);
        transfer.SetGenerateIDFunctor(&functor);
        transfer.Transfer(unchanged, "holder");
    }
    EXPECT_EQ(unchanged.plain.GetInstanceID(), 10);
    EXPECT_EQ(unchanged.byReference.count(PPtr<Object>(30)), 1u);

    ReferenceRemapTransfer transfer(0, true);
    transfer.SetGenerateIDFunctor(&functor);
    transfer.Transfer(holder, "holder");
    EXPECT_EQ(holder.plain.GetInstanceID(), -100);
    EXPECT_EQ(holder.list[0].GetInstanceID(), 20);
    EXPECT_EQ(holder.list[1].GetInstanceID(), -122);
    // A new key can change an entry's place: the keys 30 and 32 become 40 and 32, which sort as
    // 32, 40. Each value must stay with its own key through that.
    EXPECT_EQ(holder.byReference, (std::map<PPtr<Object>, SInt32>{{PPtr<Object>(40), 1}, {PPtr<Object>(32), 2}}));
    EXPECT_EQ(holder.number, 5);
}

TEST_F(ReferenceRemapTransferTests, ObjectRemap_VisitsTheBodysReferencesInOrder)
{
    SerializationTestObject* object = NewObject<SerializationTestObject>();
    object->m_Strong = PPtr<Object>(2);
    object->m_Weak = PPtr<Object>(4);
    object->m_StrongList = {PPtr<Object>(6)};
    RecordingFunctor functor;
    ReferenceRemapTransfer transfer(0, false);
    transfer.SetGenerateIDFunctor(&functor);
    object->VirtualRedirectTransfer(transfer);
    EXPECT_EQ(functor.seen, (std::vector<std::pair<SInt32, int>>{{2, kStrongPPtrMask}, {4, 0}, {6, kStrongPPtrMask}}));
}

TEST_F(ReferenceRemapTransferTests, CollectReferencedInstanceIDs_FollowsStrongReferencesOnce)
{
    SerializationTestObject* a = NewObject<SerializationTestObject>();
    SerializationTestObject* b = NewObject<SerializationTestObject>();
    SerializationTestObject* weaklyHeld = NewObject<SerializationTestObject>();
    SerializationTestObject* viaList = NewObject<SerializationTestObject>();
    a->m_Strong = b;
    b->m_Strong = a;
    a->m_Weak = weaklyHeld;
    // -9990 belongs to no object made here and the last entry is null. Neither may enter the set
    // or stop the walk.
    b->m_StrongList = {PPtr<Object>(viaList), PPtr<Object>(-9990), PPtr<Object>()};
    std::set<SInt32> collected;
    CollectReferencedInstanceIDs(*a, collected);
    // a and b refer to each other, so the walk can end only if an ID already collected is not
    // followed again. The start object is in the set too, viaList is reached through b, and
    // weaklyHeld stays out because only a weak reference leads to it.
    EXPECT_EQ(collected, (std::set<SInt32>{a->GetInstanceID(), b->GetInstanceID(), viaList->GetInstanceID()}));
}

TEST_F(ReferenceRemapTransferTests, CollectReferencedInstanceIDs_LoadsWhatIsNotLive)
{
    FakePersistentStore store;
    store.AddFileObject(200, SerializationTestObject::kClassID, {1, 1});
    SetPersistentStore(&store);
    SerializationTestObject* a = NewObject<SerializationTestObject>();
    a->m_Strong = PPtr<Object>(200);
    std::set<SInt32> collected;
    CollectReferencedInstanceIDs(*a, collected);
    // 200 is not live at the start. The store loads it a single time, and its ID is then collected
    // like that of a live object.
    EXPECT_EQ(collected, (std::set<SInt32>{a->GetInstanceID(), 200}));
    EXPECT_EQ(store.loadCount, 1);
}
