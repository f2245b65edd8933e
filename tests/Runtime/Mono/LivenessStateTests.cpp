/*
 * Checks the walk over the managed heap that reports which objects of a class can be reached from
 * given roots or from static fields. Each test has the managed fixture class build a graph, begins
 * a walk with a filter class and a callback, runs one or more steps and ends it, then compares the
 * collected entries. The fixture clears the managed statics before and after each test, because a
 * walk from the statics would otherwise report what an earlier test left there. Objects the tests
 * hold are kept by pinned handles, which the walk doesn't take as roots.
 */
#include "tests/Runtime/Mono/BehaviourTestFixture.h"

#include "Runtime/Mono/LivenessState.h"

#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>

#include <algorithm>

namespace
{
constexpr const char* kNamespace = "BehaviourFixtures";

// What one liveness calculation reported, per step.
struct Reports
{
    // One element for each call of the callback, so the sizes show how the reports were grouped.
    std::vector<int> batchSizes;
    // The reported values in order, kept as integers because bit zero may carry the mark of a
    // marked class.
    std::vector<uintptr_t> entries;
};

// The user data must point to a Reports that outlives the walk. The entries are copied out here,
// so nothing relies on the array after the callback returns.
void Collect(void** objects, int count, void* userData)
{
    auto& reports = *static_cast<Reports*>(userData);
    reports.batchSizes.push_back(count);
    for (int i = 0; i < count; ++i)
        reports.entries.push_back(reinterpret_cast<uintptr_t>(objects[i]));
}

class LivenessStateTest : public BehaviourTestFixture
{
protected:
    void SetUp() override
    {
        BehaviourTestFixture::SetUp();
        m_Target = FixtureClass("LiveTarget", kNamespace);
        m_Graphs = FixtureClass("LivenessGraphs", kNamespace);
        Call("ClearStatics");
    }
    void TearDown() override
    {
        Call("ClearStatics");
        for (uint32_t handle : m_Handles)
            mono_gchandle_free(handle);
        BehaviourTestFixture::TearDown();
    }

    // Calls a static method of the graphs (an int argument when given); the result
    // is held by a pinned handle, which is no root of the walk.
    MonoObject* Call(const char* method, int argument = -1)
    {
        // A negative argument stands for no argument, so the overload is looked up with zero
        // parameters. Zero is a real argument: Call("Targets", 0) passes 0 to a method with one
        // parameter.
        MonoMethod* found = mono_class_get_method_from_name(m_Graphs, method, argument < 0 ? 0 : 1);
        EXPECT_NE(found, nullptr) << method;
        // Mono expects a value type argument as a pointer to the value, hence the address of the
        // int.
        void* args[] = {&argument};
        MonoObject* exception = nullptr;
        MonoObject* result = mono_runtime_invoke(found, nullptr, argument < 0 ? nullptr : args, &exception);
        EXPECT_EQ(exception, nullptr) << method;
        // Pinning keeps the object alive and in place, so the raw pointer returned here stays
        // valid across collections until TearDown frees the handle. A null result gets no handle.
        if (result != nullptr)
            m_Handles.push_back(mono_gchandle_new(result, true));
        return result;
    }

    // The Id of a reported LiveTarget; -1 for another class.
    int IdOf(uintptr_t entry)
    {
        // The mark bit has to be cleared first; with it set, the value is one byte past the
        // object's real address.
        auto* object = reinterpret_cast<MonoObject*>(entry & ~kLivenessMarkedClassBit);
        if (mono_object_get_class(object) != m_Target)
            return -1;
        int id = 0;
        mono_field_get_value(object, mono_class_get_field_from_name(m_Target, "Id"), &id);
        return id;
    }

    // Keeps the order of the reports, which the large array test relies on; tests that don't care
    // about order pass the result through Sorted.
    std::vector<int> Ids(const Reports& reports)
    {
        std::vector<int> ids;
        for (uintptr_t entry : reports.entries)
            ids.push_back(IdOf(entry));
        return ids;
    }

    static std::vector<int> Sorted(std::vector<int> values)
    {
        std::sort(values.begin(), values.end());
        return values;
    }

    ScriptingClassPtr m_Target = nullptr;
    ScriptingClassPtr m_Graphs = nullptr;
    // Handles of the objects returned by Call, freed in TearDown.
    std::vector<uint32_t> m_Handles;
};

TEST_F(LivenessStateTest, ObjectReachedFromTwoRoots_IsReportedOnce_ByTheFirstStep)
{
    // The two roots share target 1 and each has one of its own, 2 and 3. Both steps use the same
    // state, so the second step must leave out target 1.
    MonoObject* first = Call("TwoRootsSharing", 2);
    MonoObject* second = Call("TwoRootsSharing", 3);
    Reports firstStep;
    Reports secondStep;
    // The address of this variable is what the walk gets, so changing the variable between the
    // steps sends the later reports to the other record.
    Reports* current = &firstStep;
    // The user data is fixed at begin; it points at the current step's record.
    struct Router
    {
        static void Route(void** objects, int count, void* userData)
        {
            Collect(objects, count, *static_cast<Reports**>(userData));
        }
    };
    LivenessState* state = liveness_begin(m_Target, 0, &Router::Route, &current);
    liveness_from_root(first, state);
    current = &secondStep;
    liveness_from_root(second, state);
    liveness_end(state);

    EXPECT_EQ(Sorted(Ids(firstStep)), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(secondStep), (std::vector<int>{3}));
}

TEST_F(LivenessStateTest, ReportsGoOutInBatchesOf64)
{
    struct Case
    {
        int count;
        std::vector<int> batches;
    };
    // With 65 targets a full batch of 64 goes out and the last one follows alone. Exactly 64 give
    // one batch with no empty one after it, and with no targets the callback isn't called at all.
    const Case cases[] = {{65, {64, 1}}, {64, {64}}, {1, {1}}, {0, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        MonoObject* root = Call("Targets", c.count);
        Reports reports;
        LivenessState* state = liveness_begin(m_Target, 10, &Collect, &reports);
        liveness_from_root(root, state);
        liveness_end(state);
        EXPECT_EQ(reports.batchSizes, c.batches);
        EXPECT_EQ(int(reports.entries.size()), c.count);
    }
}

TEST_F(LivenessStateTest, MarkedClass_IsReportedWithBitZero_AndObjectsOutsideTheFilterAreNot)
{
    // The class is marked before the walk begins. Its object is then reported although the walk
    // filters on LiveTarget, and the bit tells the two kinds of entry apart.
    liveness_mark_class(FixtureClass("LiveHolder", kNamespace));
    MonoObject* root = Call("Mixed");
    Reports reports;
    LivenessState* state = liveness_begin(m_Target, 0, &Collect, &reports);
    liveness_from_root(root, state);
    liveness_end(state);

    ASSERT_EQ(reports.entries.size(), 2u) << "the plain object is neither reported nor kept";
    int holders = 0;
    for (uintptr_t entry : reports.entries)
    {
        auto* object = reinterpret_cast<MonoObject*>(entry & ~kLivenessMarkedClassBit);
        const bool marked = (entry & kLivenessMarkedClassBit) != 0;
        if (mono_object_get_class(object) == FixtureClass("LiveHolder", kNamespace))
        {
            ++holders;
            EXPECT_TRUE(marked);
        }
        else
        {
            // IdOf answers -1 for another class, so this checks the class of the entry as well as
            // its Id.
            EXPECT_EQ(IdOf(entry), 3);
            EXPECT_FALSE(marked);
        }
    }
    EXPECT_EQ(holders, 1);
}

// Element i of the array has Id i and its child has Id 1000 + i. The order of the reports shows
// when the walk stops taking new elements and follows the children it has found, which bounds the
// work left waiting at one time.
TEST_F(LivenessStateTest, LargeArray_IsWalkedInRunsOf64_EachRunsChildrenFollowedBeforeTheNextRun)
{
    constexpr int kCount = 200;
    MonoObject* root = Call("TargetsWithChildren", kCount);
    Reports reports;
    LivenessState* state = liveness_begin(m_Target, 0, &Collect, &reports);
    liveness_from_root(root, state);
    liveness_end(state);

    const std::vector<int> ids = Ids(reports);
    // The count has to be right before positions are compared: for a missing Id, std::find gives
    // the end, which would look like a very late position.
    ASSERT_EQ(int(ids.size()), 2 * kCount);
    auto position = [&](int id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    for (int i = 0; i < kCount; ++i)
    {
        SCOPED_TRACE(i);
        // With runs of 64, element 70 is in run 1 and the next run starts at 128. Its child 1070
        // must come before 128, and 70 itself must come after 1063, the last child of run 0.
        const int run = i / kLivenessArrayDrainInterval;
        const int nextRunStart = (run + 1) * kLivenessArrayDrainInterval;
        // The last run has no successor to compare with: for elements 192 to 199 the next start
        // would be 256, beyond the 200 elements.
        if (nextRunStart < kCount)
        {
            EXPECT_LT(position(1000 + i), position(nextRunStart));
        }
        if (run > 0)
        {
            EXPECT_GT(position(i), position(1000 + run * kLivenessArrayDrainInterval - 1));
        }
    }
}

TEST_F(LivenessStateTest, ReferencesInsideValueTypes_AreFollowedInPlace)
{
    struct Case
    {
        const char* builder;
        int expected;
    };
    // The target hangs on a reference inside a struct, once in a field of an object and once in an
    // array element. There is no boxed object in between, so the walk has to read the struct where
    // it lies.
    const Case cases[] = {{"StructOwner", 7}, {"StructArray", 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.builder);
        MonoObject* root = Call(c.builder);
        Reports reports;
        LivenessState* state = liveness_begin(m_Target, 0, &Collect, &reports);
        liveness_from_root(root, state);
        liveness_end(state);
        EXPECT_EQ(Ids(reports), (std::vector<int>{c.expected}));
    }
}

TEST_F(LivenessStateTest, FromStatics_ReportsWhatStaticFieldsReach_IncludingStructStatics_AndNothingElse)
{
    Call("FillStatics");
    // This target is alive through its handle but no static field refers to it, so its absence
    // from the reports shows that handles don't count as roots.
    MonoObject* outside = Call("NotInStatics");
    ASSERT_NE(outside, nullptr);
    Reports reports;
    LivenessState* state = liveness_begin(m_Target, 0, &Collect, &reports);
    liveness_from_statics(state);
    liveness_end(state);
    EXPECT_EQ(Sorted(Ids(reports)), (std::vector<int>{1, 21, 22})) << "1 is the graphs' static shared target";
}

// The walk stops the world with a nursery collection only: what the statics
// held before the last full collection (now in the old heap) is found as well
// as what they took since (moved by the walk's own collection before the
// statics are read), and an old object dropped since, still in the copy
// until the next full collection, is not.
TEST_F(LivenessStateTest, FromStatics_FindsOldAndYoungObjects_WithoutAFullCollection_AndNotTheDroppedOne)
{
    const int generation = mono_gc_max_generation();
    Call("FillStatics");
    Call("HoldToDrop", 25);
    // The full collection moves what the statics hold so far, 25 included, to the old heap. The
    // order matters: 25 is dropped and 24 created after it, so one is old and unreachable and the
    // other young and reachable.
    mono_gc_collect(generation);
    Call("Drop");
    Call("HoldYoung", 24);
    // Counted after the test's own full collection, so a change seen below could come only from
    // the walk.
    const int fullCollections = mono_gc_collection_count(generation);

    Reports reports;
    LivenessState* state = liveness_begin(m_Target, 0, &Collect, &reports);
    EXPECT_FALSE(liveness_is_stale(state));
    liveness_from_statics(state);
    liveness_end(state);
    EXPECT_EQ(mono_gc_collection_count(generation), fullCollections);
    EXPECT_EQ(Sorted(Ids(reports)), (std::vector<int>{1, 21, 22, 24}));
}

// An assembly whose types reach into one that is not there (a class library's
// optional reference): the walk passes over the type whose base cannot be
// loaded and the one whose static field's type cannot, and still reads the
// static fields of the plain and the nested types beside them.
TEST_F(LivenessStateTest, FromStatics_PassesOverTypesOfAnAbsentAssembly_AndReadsTheOthers)
{
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), NEXIL_OVER_ABSENT_BASE_ASSEMBLY);
    ASSERT_NE(assembly, nullptr);
    MonoImage* image = mono_assembly_get_image(assembly);
    MonoClass* plain = mono_class_from_name(image, "OverAbsentBase", "PlainHolder");
    // Mono writes a nested type's name with a slash after the name of the enclosing type.
    MonoClass* nested = mono_class_from_name(image, "OverAbsentBase", "PlainHolder/Nested");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(mono_class_from_name(image, "OverAbsentBase", "DerivedFromAbsent"), nullptr)
        << "its base must not load, or the case shows nothing";

    Call("FillStatics");
    const struct
    {
        MonoClass* holder;
        int id;
    } holds[] = {{plain, 31}, {nested, 32}};
    for (const auto& hold : holds)
    {
        MonoObject* target = Call("NotInStatics");
        ASSERT_NE(target, nullptr);
        // Each target gets its own Id before it is stored, so the result shows which holder's
        // static field was read: 31 for the plain type, 32 for the nested one.
        mono_field_set_value(target, mono_class_get_field_from_name(m_Target, "Id"), const_cast<int*>(&hold.id));
        void* args[] = {target};
        MonoObject* exception = nullptr;
        mono_runtime_invoke(mono_class_get_method_from_name(hold.holder, "Hold", 1), nullptr, args, &exception);
        ASSERT_EQ(exception, nullptr);
    }

    Reports reports;
    LivenessState* state = liveness_begin(m_Target, 0, &Collect, &reports);
    liveness_from_statics(state);
    liveness_end(state);
    EXPECT_EQ(Sorted(Ids(reports)), (std::vector<int>{1, 21, 22, 31, 32}));

    // Empties the static fields of these two holders by storing null, so that later walks from the
    // statics don't report 31 and 32.
    for (MonoClass* holder : {plain, nested})
    {
        void* args[] = {nullptr};
        mono_runtime_invoke(mono_class_get_method_from_name(holder, "Hold", 1), nullptr, args, nullptr);
    }
}

// The look for the classes' statics done ahead, in slices with no time at
// all (one type each): it ends, and the step then finds what it finds
// without it; an assembly loaded after the preparation is still looked at.
TEST_F(LivenessStateTest, StaticsPreparedInSlices_EndAndLeaveTheStepsFindingsAsTheyWere)
{
    Call("FillStatics");
    // Starts at one because the call that answers true ends the loop without being counted. The
    // upper bound keeps the test from hanging if the preparation never ends.
    int slices = 1;
    while (!liveness_prepare_statics(0.0) && slices < 1000000)
        ++slices;
    EXPECT_GT(slices, 1) << "each slice looks at one type";
    EXPECT_TRUE(liveness_prepare_statics(0.0)) << "nothing is left";

    // Opened after the preparation has answered that nothing is left, so target 31 is found only
    // if the step also looks at types added since.
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), NEXIL_OVER_ABSENT_BASE_ASSEMBLY);
    ASSERT_NE(assembly, nullptr);
    MonoClass* plain = mono_class_from_name(mono_assembly_get_image(assembly), "OverAbsentBase", "PlainHolder");
    ASSERT_NE(plain, nullptr);
    MonoObject* target = Call("NotInStatics");
    ASSERT_NE(target, nullptr);
    const int id = 31;
    mono_field_set_value(target, mono_class_get_field_from_name(m_Target, "Id"), const_cast<int*>(&id));
    void* args[] = {target};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(mono_class_get_method_from_name(plain, "Hold", 1), nullptr, args, &exception);
    ASSERT_EQ(exception, nullptr);

    Reports reports;
    LivenessState* state = liveness_begin(m_Target, 0, &Collect, &reports);
    liveness_from_statics(state);
    liveness_end(state);
    EXPECT_EQ(Sorted(Ids(reports)), (std::vector<int>{1, 21, 22, 31}));

    // Stores null again, so the target isn't left in a static field for later tests.
    void* none[] = {nullptr};
    mono_runtime_invoke(mono_class_get_method_from_name(plain, "Hold", 1), nullptr, none, nullptr);
}

TEST_F(LivenessStateTest, ACollectionAfterTheCopy_MakesTheWalkStale_AndStepsReportNothing)
{
    MonoObject* root = Call("Targets", 3);
    Reports reports;
    LivenessState* state = liveness_begin(m_Target, 0, &Collect, &reports);
    EXPECT_FALSE(liveness_is_stale(state));
    // Generation 0 is enough: a nursery collection may already move objects, and then the
    // addresses in the copy no longer fit the heap.
    mono_gc_collect(0);
    EXPECT_TRUE(liveness_is_stale(state));
    // The root reaches three targets, so an empty result shows that the stale walk was refused.
    // The state still has to be ended.
    liveness_from_root(root, state);
    liveness_end(state);
    EXPECT_TRUE(reports.entries.empty());
}
} // namespace
