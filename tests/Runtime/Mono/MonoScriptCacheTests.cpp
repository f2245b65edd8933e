/*
 * Checks the record built for a script class: its type, its table of methods, its map of methods
 * by name, and the errors logged while it is built. A record comes from CreateOrFindScriptCache,
 * which shares one per class through the manager's table but takes no hold for the caller. Tests
 * therefore retain it, either through Record, which releases it at tear-down, or by hand where the
 * counting itself is tested. The method table starts with fixed entries and continues with one
 * entry per registered message, which is why the messages below are defined for the whole file.
 */
#include "Runtime/Mono/MonoScriptCache.h"

#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/foundation/hashing/MurmurHash.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/MessageIdentifier.h"
#include "tests/Runtime/Mono/BehaviourTestFixture.h"

#include <gtest/gtest.h>

#include <mono/metadata/loader.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Messages the fixture class MessageHandlers answers, delivered to scripts
// unless said otherwise.
MessageIdentifier kTestInt("OnTestInt", MessageIdentifier::kSendToScripts, MessageIdentifier::kIntParameter);
MessageIdentifier kTestFloat("OnTestFloat", MessageIdentifier::kSendToScripts, MessageIdentifier::kFloatParameter);
MessageIdentifier kTestPing("OnTestPing", MessageIdentifier::kSendToScripts);
// Declared with an int payload like OnTestInt, but its handler takes System.Object, which has to
// be accepted as well.
MessageIdentifier kTestAny("OnTestAny", MessageIdentifier::kSendToScripts, MessageIdentifier::kIntParameter);
MessageIdentifier kTestTwo("OnTestTwo", MessageIdentifier::kSendToScripts, MessageIdentifier::kIntParameter);
// Without kSendToScripts the message gets neither a method entry nor an error, whatever the script
// declares under its name.
MessageIdentifier kTestHidden("OnTestHidden", 0);

class MonoScriptCacheTests : public BehaviourTestFixture
{
protected:
    // A retained record of the fixture class, released at the end of the test.
    ScriptMethodCache* Record(const char* className, const char* nameSpace = "")
    {
        // The lookup adds no hold for the caller, so the record is retained at once. Asking twice
        // for the same class pushes it twice and releases it twice, which keeps the count
        // balanced.
        ScriptMethodCache* cache = CreateOrFindScriptCache(FixtureClass(className, nameSpace), nullptr);
        EXPECT_NE(cache, nullptr);
        RetainScriptCache(cache);
        m_Retained.push_back(cache);
        return cache;
    }

    // Message entries follow the fixed ones, so a message with ID 3 sits at kMessageMethodsStart +
    // 3.
    static int MessageEntry(const MessageIdentifier& message) { return kMessageMethodsStart + message.messageID; }

    void TearDown() override
    {
        // The holds are given back before the base class tears down, while the fixture is still
        // whole.
        for (ScriptMethodCache* cache : m_Retained)
            ReleaseScriptCache(cache);
        m_Retained.clear();
        BehaviourTestFixture::TearDown();
    }

    std::vector<ScriptMethodCache*> m_Retained;
};

// The entries of the fixed table that hold a method; the others must be empty.
struct FixedEntriesCase
{
    const char* className;
    std::set<int> filled;
};

TEST_F(MonoScriptCacheTests, FixedEntries_HoldTheMethodsOfTheirForm)
{
    // The sets differ by the form of the method, not just by its name. PlainStart fills both the
    // direct and the coroutine entries, CoroutineStart just kCoroutineStart. In
    // UpdateWithParameter the refused Update leaves LateUpdate in place, so one bad method does
    // not cost the class its others.
    const FixedEntriesCase cases[] = {
        {"CoroutineStart", {kCoroutineStart}},
        {"PlainStart", {kStart, kMain, kCoroutineStart, kCoroutineMain}},
        {"LifecycleProbe",
         {kUpdate, kLateUpdate, kFixedUpdate, kAwake, kStart, kOnEnable, kOnDisable, kCoroutineStart, kOnDestroy}},
        {"CoroutineUpdate", {}},
        {"UpdateWithParameter", {kLateUpdate}},
        {"RenderImageAsObjects", {kOnRenderImage}},
        {"RenderImageOneParameter", {}},
        {"AudioFilterGood", {kOnAudioFilterRead}},
        {"AudioFilterWrongTypes", {}},
    };
    for (const FixedEntriesCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.className);
        ScriptMethodCache* cache = Record(testCase.className);
        ASSERT_EQ(cache->scriptType, kScriptTypeMonoBehaviourDerived);
        // The table has its full length even for a class with no usable method, so a fixed or
        // message index is in range for any valid script type.
        ASSERT_EQ(cache->methods.size(), size_t(kMessageMethodsStart + GetMessageHandler().GetMessageCount()));
        for (int index = 0; index < kMessageMethodsStart; ++index)
        {
            SCOPED_TRACE(index);
            ScriptingMethodHandle* entry = cache->methods[size_t(index)];
            // Compares in both directions: a listed entry must be filled, and a filled entry must
            // be listed.
            EXPECT_EQ(entry != nullptr, testCase.filled.count(index) == 1);
            if (entry != nullptr)
            {
                // The array of names runs parallel to the fixed entries, so one index serves both.
                EXPECT_STREQ(mono_method_get_name(entry->method), kScriptMethodNames[index]);
            }
        }
    }
}

// The one script-compile error a class's build logs.
struct ScriptErrorCase
{
    const char* className;
    const char* message;
};

TEST_F(MonoScriptCacheTests, BuildErrors_AreScriptCompileErrorsWithTheirTexts)
{
    const ScriptErrorCase cases[] = {
        {"CoroutineUpdate", "Script error (CoroutineUpdate): Update() can not be a coroutine."},
        {"UpdateWithParameter", "Script error (UpdateWithParameter): Update() can not take parameters."},
        {"RenderImageOneParameter", "Script error (RenderImageOneParameter): OnRenderImage.\nThe function must have "
                                    "exactly 2 parameters.\nThe function will be ignored."},
        {"AudioFilterWrongTypes", "Script error(AudioFilterWrongTypes): OnAudioFilterRead.\nThe function parameters "
                                  "have to be of type: Single[] and Int32.\nThe function will be ignored."},
    };
    for (const ScriptErrorCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.className);
        // Cleared for each case, so the count of one below belongs to this class alone. The error
        // comes from building the record, so the class must not have a record yet.
        m_Log.Clear();
        // The script asset binds first and is the context object of the build.
        MonoScript* context = NewScript(testCase.className);
        ASSERT_EQ(m_Log.Entries().size(), 1u);
        const RecordedLog& entry = m_Log.Entries()[0];
        EXPECT_EQ(entry.message, testCase.message);
        EXPECT_EQ(entry.mode, kLogModeScriptCompileError);
        // The entry carries two IDs: the script asset, as the object the error is about, and the
        // manager, as the identifier.
        EXPECT_EQ(entry.instanceID, context->GetInstanceID());
        EXPECT_EQ(entry.identifier, Manager().GetInstanceID());
        EXPECT_EQ(entry.file, "Runtime/Mono/MonoScriptCache");
    }
}

TEST_F(MonoScriptCacheTests, MessageEntries_PassOnlyMatchingHandlers)
{
    // OnTestFloat has a parameter of the wrong type, OnTestPing has one where the message carries
    // none, and OnTestTwo has too many. A refused handler leaves a null entry, so the sender has
    // to test the entry before calling.
    ScriptMethodCache* cache = Record("MessageHandlers");
    EXPECT_NE(cache->methods[size_t(MessageEntry(kTestInt))], nullptr);
    EXPECT_NE(cache->methods[size_t(MessageEntry(kTestAny))], nullptr) << "System.Object takes any payload";
    EXPECT_EQ(cache->methods[size_t(MessageEntry(kTestFloat))], nullptr);
    EXPECT_EQ(cache->methods[size_t(MessageEntry(kTestPing))], nullptr);
    EXPECT_EQ(cache->methods[size_t(MessageEntry(kTestTwo))], nullptr);
    EXPECT_EQ(cache->methods[size_t(MessageEntry(kTestHidden))], nullptr) << "not delivered to scripts";
}

TEST_F(MonoScriptCacheTests, MessageErrors_NameTheMessageAndTheRule)
{
    // The returned record is not needed: building it is what logs the errors.
    Record("MessageHandlers");
    const char* const expected[] = {
        "Script error: OnTestFloat\nThis message parameter has to be of type: \nThe message will be ignored.",
        "Script error: OnTestPing\nThe message may not have any parameters.\nThe message will be ignored.",
        "Script error: OnTestTwo\nThe message must have 0 or 1 parameters.\nThe message will be ignored.",
    };
    for (const char* message : expected)
    {
        SCOPED_TRACE(message);
        const std::vector<RecordedLog> found = m_Log.Containing(message);
        // Exactly one entry per text, so a refused handler is reported once per build and not once
        // per check it fails.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].mode, kLogModeScriptCompileError);
    }
    EXPECT_EQ(m_Log.CountContaining("OnTestHidden"), 0);
}

struct ScriptTypeCase
{
    const char* className;
    int scriptType;
    const char* warning;
};

TEST_F(MonoScriptCacheTests, ScriptType_ClassifiesTheClass)
{
    // Deriving from a closed generic class is allowed; being an open generic class is not. The
    // suffix `1 in the last name is part of the metadata name and gives the number of type
    // parameters.
    const ScriptTypeCase cases[] = {
        {"CoroutineStart", kScriptTypeMonoBehaviourDerived, ""},
        {"ClosedGenericUser", kScriptTypeMonoBehaviourDerived, ""},
        {"ScriptableThing", kScriptTypeScriptableObjectDerived, ""},
        {"NotAScript", kScriptTypeClassNotDerived,
         "The class named 'NotAScript' is not derived from MonoBehaviour or ScriptableObject!"},
        {"AbstractScript", kScriptTypeClassIsAbstract,
         "The class named 'AbstractScript' is abstract. The script class can't be abstract!"},
        {"GenericScript`1", kScriptTypeClassIsGeneric,
         "The class named 'GenericScript`1' is generic. Generic MonoBehaviours are not supported!"},
    };
    for (const ScriptTypeCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.className);
        ScriptMethodCache* cache = Record(testCase.className);
        EXPECT_EQ(cache->scriptType, testCase.scriptType);
        EXPECT_EQ(ScriptTypeMessage(cache->scriptType, testCase.className), testCase.warning);
        // An invalid type leaves the table without entries, so code has to check IsValidScriptType
        // before it indexes methods.
        if (!IsValidScriptType(cache->scriptType))
        {
            EXPECT_EQ(cache->methods.size(), 0u) << "a failed class gets no table";
        }
    }
    EXPECT_EQ(m_Log.CountContaining("The class named"), 0) << "binding logs the warning, not the build";
}

TEST_F(MonoScriptCacheTests, MissingClass_SharesTheClassNotFoundRecord)
{
    // A null class is not an error here. It yields a record like any other, shared by all scripts
    // whose class is missing.
    ScriptMethodCache* first = CreateOrFindScriptCache(nullptr, nullptr);
    RetainScriptCache(first);
    ScriptMethodCache* second = CreateOrFindScriptCache(nullptr, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->scriptType, kScriptTypeClassNotFound);
    // The hash is taken over the 13 characters of the key that ScriptCacheKey gives for a null
    // class.
    EXPECT_EQ(first->hash, MurmurHash2("ClassNotFound", 13, 0xd00dd00d));
    EXPECT_EQ(ScriptTypeMessage(kScriptTypeClassNotFound, ""), "The referenced script on this Behaviour is missing!");
    // One release is enough for two lookups, because only one Retain was made. Afterwards neither
    // pointer may be used, so the last check looks the record up by its hash.
    ReleaseScriptCache(first);
    EXPECT_EQ(Manager().FindScriptCache(MurmurHash2("ClassNotFound", 13, 0xd00dd00d)), nullptr);
}

TEST_F(MonoScriptCacheTests, Key_JoinsAssemblyNamespaceAndClass)
{
    // The three parts are joined by colons. A class without a namespace keeps both of them, so its
    // key cannot be mistaken for that of a namespaced class with the same name.
    const std::string key = ScriptCacheKey(FixtureClass("NamespacedScript", "Fixtures.Deep"));
    EXPECT_EQ(key, "BehaviourFixtures:Fixtures.Deep:NamespacedScript");
    EXPECT_EQ(ScriptCacheKey(FixtureClass("PlainStart")), "BehaviourFixtures::PlainStart");
    EXPECT_EQ(ScriptCacheKey(nullptr), "ClassNotFound");
}

TEST_F(MonoScriptCacheTests, NameMap_DerivedMethodHidesTheBaseOne)
{
    ScriptMethodCache* cache = Record("DerivedWithPing");
    const auto ping = cache->methodsByName.find("Ping");
    ASSERT_NE(ping, cache->methodsByName.end());
    // Base and derived class both offer a Ping, and the map has one place per name. The declaring
    // class shows that the derived method took it.
    EXPECT_EQ(mono_method_get_class(ping->second->method), FixtureClass("DerivedWithPing"));
    // Inherited methods are found too, and fill the fixed entries.
    EXPECT_NE(cache->methodsByName.find("Update"), cache->methodsByName.end());
    EXPECT_NE(cache->methods[kUpdate], nullptr);
    // Instance methods only: the static journal of the fixtures is not there.
    EXPECT_EQ(cache->methodsByName.find("Take"), cache->methodsByName.end());
}

TEST_F(MonoScriptCacheTests, SharedRecord_LivesWhileRetainedAndLeavesTheTable)
{
    ScriptingClassPtr klass = FixtureClass("PlainStart");
    ScriptMethodCache* first = CreateOrFindScriptCache(klass, nullptr);
    RetainScriptCache(first);
    ScriptMethodCache* second = CreateOrFindScriptCache(klass, nullptr);
    RetainScriptCache(second);
    ASSERT_EQ(first, second);
    // Creation leaves a count of 1 for the table, and the two retains raise it to 3. The first
    // release brings it to 2 and the record stays. The second leaves the table as sole holder, and
    // the record is dropped.
    EXPECT_EQ(first->referenceCount.load(), 3) << "two holders and the table";
    EXPECT_EQ(Manager().FindScriptCache(first->hash), first);

    // Copied out while the record is alive, because first must not be read after its last release.
    const uint32_t hash = first->hash;
    ReleaseScriptCache(second);
    EXPECT_EQ(Manager().FindScriptCache(hash), first);
    ReleaseScriptCache(first);
    EXPECT_EQ(Manager().FindScriptCache(hash), nullptr) << "the table never keeps a record alone";

    ScriptMethodCache* rebuilt = CreateOrFindScriptCache(klass, nullptr);
    RetainScriptCache(rebuilt);
    // A fresh count of 2, for the table and this holder, shows that nothing was carried over from
    // the dropped record. The addresses are not compared, since memory can be reused.
    EXPECT_EQ(rebuilt->referenceCount.load(), 2);
    ReleaseScriptCache(rebuilt);
}
} // namespace
