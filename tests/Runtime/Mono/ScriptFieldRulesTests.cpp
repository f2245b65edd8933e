/*
 * Checks which fields of a script class become transfer commands, what kind each one gets, and how
 * the finished lists are cached. Some tests build a list directly and look at its entries, which
 * bypasses the cache; others go through a script cache record and compare list pointers, build
 * counts and log messages. A command list is flat, with the commands of a nested class placed
 * right after their parent, so code that wants one level has to skip by child count. Each record
 * obtained here is released at the end of its test.
 */
#include "ScriptFieldTestFixture.h"

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Mono/TransferCommand.h"

#include <mono/metadata/class.h>
#include <mono/metadata/threads.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
class ScriptFieldRulesTests : public ScriptFieldTestFixture
{
protected:
    // The top-level commands of the class's list: field names, children skipped.
    std::vector<std::string> TopLevelFields(const char* className, TransferKey key = kBinaryReadKey)
    {
        TransferCommandList list;
        BuildTransferCommands(FixtureClass(className), Manager().GetCommonClasses(), 0, GetHandlersForKey(key), list,
                              false);
        return Names(list);
    }
    // Turns a list into readable names. Entries with a method are callbacks and appear as a before
    // or after marker, the others by field name. Callbacks of a nested class lie among its
    // children and so do not show up.
    static std::vector<std::string> Names(const TransferCommandList& list)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < list.size(); ++i)
        {
            const TransferCommand& command = list[i];
            if (command.method != nullptr)
                names.push_back(command.before ? "<before>" : "<after>");
            else
                names.push_back(command.fieldName);
            // Steps over the nested entries; the loop's own increment then reaches the next
            // sibling. A parent at index 2 with 3 children moves i to 5, and the next round starts
            // at 6.
            i += size_t(command.childCount);
        }
        return names;
    }
};

TEST_F(ScriptFieldRulesTests, Filter_KeepsOnlyTheSerializableFieldsInDeclarationOrder)
{
    // Fields such as longEnum, twoDimensional and listOfLists also belong to this class but get no
    // command.
    EXPECT_EQ(TopLevelFields("FilterRules"),
              (std::vector<std::string>{"shown", "byteField", "byteEnum", "intEnum", "selfTyped", "selfReference"}));
}

TEST_F(ScriptFieldRulesTests, UnsupportedEnum_IsLoggedEachTimeAListIsBuilt)
{
    m_Log.Clear();
    TopLevelFields("FilterRules");
    // One list was built, for the read key, so there is one message.
    EXPECT_EQ(m_Log.CountContaining("Unsupported enum type 'LongEnum' used for field 'longEnum' in class 'FilterRules'"),
              1);
    ScriptMethodCache* record = CreateOrFindScriptCache(FixtureClass("FilterRules"), nullptr);
    ASSERT_NE(record, nullptr);
    m_Log.Clear();
    ASSERT_NE(GetSerializationCommands(record, kBinaryReadKey), nullptr);
    // The first request on a record builds the lists for all four keys, and each build logs the
    // field once. This relies on the record having no lists yet.
    EXPECT_EQ(m_Log.CountContaining("Unsupported enum type 'LongEnum'"), 4);
    m_Log.Clear();
    GetSerializationCommands(record, kBinaryWriteKey);
    // The write list already exists from the request above, so nothing is built and nothing is
    // logged.
    EXPECT_EQ(m_Log.CountContaining("Unsupported enum type"), 0);
    ReleaseScriptCache(record);
}

TEST_F(ScriptFieldRulesTests, SelfTypedFields_PlainClassDroppedEngineObjectIsAReference)
{
    TransferCommandList list;
    BuildTransferCommands(FixtureClass("FilterRules"), Manager().GetCommonClasses(), 0, GetBinaryReadHandlers(), list,
                          false);
    bool sawSelfTyped = false;
    // Walks every entry without skipping children, so nested commands are looked at too.
    for (size_t i = 0; i < list.size(); ++i)
    {
        const TransferCommand& command = list[i];
        if (std::string(command.fieldName) == "selfTyped")
        {
            sawSelfTyped = true;
            EXPECT_EQ(command.kind, ScriptFieldKind::NestedClass);
            // The nested copy of the class contributes only its field a. Its own self-typed field
            // is left out, otherwise the expansion would never end.
            ASSERT_EQ(command.childCount, 1);
            EXPECT_STREQ(list[i + 1].fieldName, "a");
        }
        if (std::string(command.fieldName) == "selfReference")
        {
            // A field of an engine object type is stored as a reference and not expanded, so
            // pointing at its own class is harmless to the build.
            EXPECT_EQ(command.kind, ScriptFieldKind::ObjectReference);
            EXPECT_EQ(MakePPtrTypeName(command.klass), "PPtr<$FilterRules>");
        }
        if (std::string(command.fieldName) == "byteEnum")
        {
            // An enum takes the kind of its underlying integer type.
            EXPECT_EQ(command.kind, ScriptFieldKind::Byte);
        }
        if (std::string(command.fieldName) == "intEnum")
        {
            EXPECT_EQ(command.kind, ScriptFieldKind::Int);
        }
    }
    EXPECT_TRUE(sawSelfTyped);
}

TEST_F(ScriptFieldRulesTests, SerializePrivateVariables_ReachesOnlyTheMarkedClassesOwnFields)
{
    // The base class's fields come first. Its private field stays out although the derived class
    // is marked, because the mark does not reach up the hierarchy.
    EXPECT_EQ(TopLevelFields("PrivateDerived"), (std::vector<std::string>{"basePublic", "derivedHidden"}));
    EXPECT_EQ(TopLevelFields("PrivateBase"), (std::vector<std::string>{"basePublic"}));
}

TEST_F(ScriptFieldRulesTests, RemapList_HoldsOnlyWhatCanReachAReference)
{
    // Classes without references give an empty remap list, so a remap pass has no fields to visit
    // for them.
    EXPECT_TRUE(TopLevelFields("ValueKinds", kReferenceRemapKey).empty());
    EXPECT_TRUE(TopLevelFields("ItemHolder", kReferenceRemapKey).empty());
    EXPECT_EQ(TopLevelFields("ReferenceHolder", kReferenceRemapKey),
              (std::vector<std::string>{"target", "targets"}));
    // The nested class with callbacks stays for its callbacks.
    EXPECT_EQ(TopLevelFields("CallbackScript", kReferenceRemapKey),
              (std::vector<std::string>{"<before>", "inner", "target", "<after>"}));
}

TEST_F(ScriptFieldRulesTests, ArrayKinds_CoverArraysAndCoreLists_NotOtherShapes)
{
    const EngineScriptingTypes& types = Manager().GetCommonClasses();
    ScriptingClassPtr klass = FixtureClass("FilterRules");
    struct Case
    {
        const char* field;
        bool isArrayOrList;
    };
    // The jagged array and the list of lists count as array or list by shape, yet get no field
    // kind, because their elements are themselves arrays or lists. The other two already fail the
    // shape test.
    for (const Case& c : {Case{"twoDimensional", false}, Case{"jagged", true}, Case{"listOfLists", true},
                          Case{"foreignList", false}})
    {
        SCOPED_TRACE(c.field);
        MonoClassField* field = mono_class_get_field_from_name(klass, c.field);
        ASSERT_NE(field, nullptr);
        ScriptingClassPtr fieldClass = mono_class_from_mono_type(mono_field_get_type(field));
        EXPECT_EQ(IsArrayOrList(fieldClass), c.isArrayOrList);
        // Filled in by hand so that the choice of kind is tested on one field, without building a
        // command list.
        FieldSerializationInfo info;
        info.field = field;
        info.name = c.field;
        info.type = mono_field_get_type(field);
        info.typeCode = mono_type_get_type(info.type);
        info.fieldClass = fieldClass;
        info.types = &types;
        EXPECT_EQ(ChooseScriptFieldKind(info).kind, ScriptFieldKind::None);
    }
    // A string is a class as well, but must not be expanded field by field like Pair.
    EXPECT_FALSE(IsSerializableNestedClass(mono_get_string_class()));
    EXPECT_TRUE(IsSerializableNestedClass(FixtureClass("Pair")));
}

TEST_F(ScriptFieldRulesTests, CommandCache_IsBuiltOncePerClassForAllFourKinds)
{
    ScriptMethodCache* record = CreateOrFindScriptCache(FixtureClass("ValueKinds"), nullptr);
    ASSERT_NE(record, nullptr);
    // The counter is compared with this starting value because earlier tests may already have
    // raised it.
    const int before = GetSerializationCommandBuildCount();
    TransferCommandList* read = GetSerializationCommands(record, kBinaryReadKey);
    ASSERT_NE(read, nullptr);
    // One build covers all four keys, so the requests below must leave the counter where it is.
    EXPECT_EQ(GetSerializationCommandBuildCount(), before + 1);
    for (TransferKey key : {kBinaryWriteKey, kTypeTreeKey, kReferenceRemapKey})
        EXPECT_NE(GetSerializationCommands(record, key), nullptr);
    // The same pointer as before: asking for other keys must not replace a list that a caller
    // already holds.
    EXPECT_EQ(GetSerializationCommands(record, kBinaryReadKey), read);
    EXPECT_EQ(GetSerializationCommandBuildCount(), before + 1);
    EXPECT_EQ(GetSerializationCommands(nullptr, kBinaryReadKey), nullptr);
    ReleaseScriptCache(record);
}

TEST_F(ScriptFieldRulesTests, CommandCache_TwoThreadsBuildingAtOnceShareOneBlock)
{
    ScriptMethodCache* record = CreateOrFindScriptCache(FixtureClass("TwentyFields"), nullptr);
    ASSERT_NE(record, nullptr);
    // Each thread writes only its own slot, and the slots are read after both joins, so they need
    // no lock.
    TransferCommandList* seen[2] = {};
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
    {
        // The index is captured by value because the loop changes it while the threads run. The
        // rest is captured by reference and outlives them, as both are joined in this test.
        threads.emplace_back([&, i] {
            // A native thread has to be attached to the runtime before it works with managed
            // classes, and it detaches before it ends.
            MonoThread* thread = mono_thread_attach(mono_get_root_domain());
            seen[i] = GetSerializationCommands(record, kBinaryWriteKey);
            mono_thread_detach(thread);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_NE(seen[0], nullptr);
    // Whichever thread gets there first, both must receive the same list, and the later call on
    // the main thread must find that one too.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(GetSerializationCommands(record, kBinaryWriteKey), seen[0]);
    ReleaseScriptCache(record);
}
} // namespace
