// The shared engine host the managed-code tests stand on: what a wrong host
// would silently hide (a stale manager, a journal that keeps old lines, a
// throw read as a result, a second runtime start on another folder).
#include "tests/bindings/BindingsTestFixture.h"

#include "Runtime/objects/ManagerContext.h"
#include "tests/support/enginehost/EngineRuntime.h"
#include "tests/support/enginehost/ManagedCall.h"

#include <gtest/gtest-spi.h>
#include <mono/metadata/appdomain.h>

namespace
{
// Allocates in the current domain, so the runtime has to be running before this is called.
MonoString* Text(const char* text)
{
    return mono_string_new(mono_domain_get(), text);
}

class EngineHostTests : public BindingsTestFixture
{
};

TEST_F(EngineHostTests, Restart_EmptiesTheManagerSlotsTheEarlierHostLeft)
{
    // A game object is no time manager, but the test compares the slot's pointer and never uses it
    // as one.
    Object* leftOver = NewLooseObject(GameObject::kClassID);
    SetManagerInSlot(ManagerContext::kTimeManager, leftOver);
    Host().Stop();
    ASSERT_TRUE(Host().Start(Options()));
    EXPECT_EQ(GetManagerPtrFromSlot(ManagerContext::kTimeManager), nullptr);
    // The slots are not simply all cleared: the new start has put its own Mono manager in place.
    EXPECT_EQ(GetManagerPtrFromSlot(ManagerContext::kMonoManager), &Manager());
    EXPECT_NE(Host().ScriptImage(), nullptr);
}

TEST_F(EngineHostTests, TakeJournal_ReadsTheLinesInOrder_AndEmptiesTheJournal)
{
    MonoImage* image = Host().ScriptImage();
    InvokeStatic(image, "", "Journal", "Write", {Text("first")});
    InvokeStatic(image, "", "Journal", "Write", {Text("second")});
    // Taking the journal also clears it, so a test that takes it twice finds the lines in the
    // first answer only.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(EngineHostTests, CallStatic_DescribesResultsThrowsAndMissingMembers)
{
    MonoImage* corlib = mono_get_corlib();
    EXPECT_EQ(CallStatic(corlib, "System", "Int32", "Parse", {Text("42")}), "42");
    EXPECT_EQ(CallStatic(corlib, "System", "String", "Concat", {Text("a"), Text("b")}), "ab");
    // Finding the text at position 0 makes this a prefix check, which leaves the wording of the
    // runtime's message open.
    EXPECT_EQ(CallStatic(corlib, "System", "Int32", "Parse", {Text("x")}).rfind("threw System.FormatException: ", 0),
              0u);
    std::string missing;
    // The macro expects the failure and keeps it from failing this test. The variable is declared
    // outside so that the returned text can be checked afterwards.
    EXPECT_NONFATAL_FAILURE(missing = CallStatic(corlib, "System", "Int32", "NoSuchMember"), "NoSuchMember");
    EXPECT_EQ(missing, "<no method>");
    EXPECT_NONFATAL_FAILURE(missing = CallStatic(corlib, "System", "NoSuchClass", "Parse"), "NoSuchClass");
    EXPECT_EQ(missing, "<no class>");
}

TEST_F(EngineHostTests, InvokeStatic_FailsTheTestWhenTheCallThrows)
{
    MonoObject* result = nullptr;
    EXPECT_NONFATAL_FAILURE(result = InvokeStatic(mono_get_corlib(), "System", "Int32", "Parse", {Text("x")}),
                            "System.FormatException");
    // Callers have to allow for null, since the failure is nonfatal and the test runs on.
    EXPECT_EQ(result, nullptr);
}

TEST(EngineRuntime, SecondStart_OnTheSameFolderAnswersTheFirst_AndOnAnotherIsRefused)
{
    // True whether this call starts the runtime or an earlier test in the same process already did
    // on this folder.
    EXPECT_TRUE(StartEngineRuntime(NEXIL_TEST_DATA_FOLDER));
    EXPECT_FALSE(StartEngineRuntime(std::string(NEXIL_TEST_DATA_FOLDER) + "/elsewhere"));
}
} // namespace
