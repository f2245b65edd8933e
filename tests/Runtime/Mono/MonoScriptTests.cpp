/*
 * Checks the script asset: how its assembly, namespace and class names bind to a managed class,
 * which type code it then reports, and how it is laid out when stored. Scripts made by NewScript
 * or CreateForScriptingClass enter the manager's script set, and the MonoScriptSet lookups search
 * that set by name, by class or by all three names. Those lookups also clean the set, erasing
 * references to deleted scripts as they walk past them. The last tests cover the text kept by the
 * TextAsset base and the byte-wise string comparison.
 */
#include "Runtime/Mono/MonoScript.h"

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/objects/TextAsset.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Mono/BehaviourTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class MonoScriptTests : public BehaviourTestFixture
{
protected:
    // Returned by reference, so a lookup that erases dead entries changes the manager's own set
    // and the tests can see its size shrink.
    MonoScriptSet::Set& Scripts() { return Manager().GetScripts(); }

    static void Destroy(Object* object)
    {
        // Deletion happens under the registry lock, which is held until the function returns.
        ObjectRegistryLock lock;
        Object::DeleteObject(object);
    }
};

TEST_F(MonoScriptTests, Rebuild_BindsTheClassNamedByTheThreeNames)
{
    MonoScript* script = NewScript("NamespacedScript", "Fixtures.Deep");
    EXPECT_EQ(script->GetClass(), FixtureClass("NamespacedScript", "Fixtures.Deep"));
    EXPECT_EQ(script->GetScriptType(), kScriptTypeMonoBehaviourDerived);
    EXPECT_EQ(script->GetScriptTypeCode(), 0);
    EXPECT_EQ(script->GetScriptFullClassName(), "Fixtures.Deep.NamespacedScript");
    EXPECT_EQ(script->GetScriptClassName(), "NamespacedScript");

    MonoScript* bare = NewScript("PlainStart");
    EXPECT_EQ(bare->GetScriptFullClassName(), "PlainStart") << "no namespace, no dot";
}

struct TypeCodeCase
{
    const char* className;
    int scriptType;
    int typeCode;
};

TEST_F(MonoScriptTests, ScriptTypeCode_IsZeroOnlyForBehaviourScripts)
{
    // The code repeats the script type except in three cases: a behaviour gives 0, a
    // ScriptableObject is reported as not derived, and a class that was not found is reported as
    // not initialized. A nonzero code therefore does not always mean a broken script.
    const TypeCodeCase cases[] = {
        {"PlainStart", kScriptTypeMonoBehaviourDerived, 0},
        {"ScriptableThing", kScriptTypeScriptableObjectDerived, kScriptTypeClassNotDerived},
        {"NotAScript", kScriptTypeClassNotDerived, kScriptTypeClassNotDerived},
        {"AbstractScript", kScriptTypeClassIsAbstract, kScriptTypeClassIsAbstract},
        {"GenericScript`1", kScriptTypeClassIsGeneric, kScriptTypeClassIsGeneric},
        {"NoSuchClass", kScriptTypeClassNotFound, kScriptTypeNotInitialized},
    };
    for (const TypeCodeCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.className);
        MonoScript* script = NewScript(testCase.className);
        EXPECT_EQ(script->GetScriptType(), testCase.scriptType);
        EXPECT_EQ(script->GetScriptTypeCode(), testCase.typeCode);
    }
    // Produced directly, without names or a rebuild, so it never looked for a class. Its type
    // tells it apart from a script whose class is missing, but its code is the same.
    auto* unbound = static_cast<MonoScript*>(
        Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    EXPECT_EQ(unbound->GetScriptType(), kScriptTypeNotInitialized);
    EXPECT_EQ(unbound->GetScriptTypeCode(), kScriptTypeNotInitialized);
}

TEST_F(MonoScriptTests, SetLookups_FindByNameClassAndAllThreeNames)
{
    MonoScript* first = NewScript("PlainStart");
    MonoScript* namespaced = NewScript("NamespacedScript", "Fixtures.Deep");
    EXPECT_EQ(MonoScriptSet::FindByName(Scripts(), "PlainStart"), first);
    EXPECT_EQ(MonoScriptSet::FindByName(Scripts(), "NamespacedScript"), namespaced) << "the class name alone";
    // Only whole names match; a prefix is not enough.
    EXPECT_EQ(MonoScriptSet::FindByName(Scripts(), "PlainStar"), nullptr);
    EXPECT_EQ(MonoScriptSet::FindByClass(Scripts(), FixtureClass("NamespacedScript", "Fixtures.Deep")), namespaced);
    // A null class finds nothing, so a script without a class cannot be returned by accident.
    EXPECT_EQ(MonoScriptSet::FindByClass(Scripts(), nullptr), nullptr);
    EXPECT_EQ(MonoScriptSet::FindByClassNamespaceAssembly(Scripts(), "NamespacedScript", "Fixtures.Deep",
                                                          kFixtureAssemblyName),
              namespaced);
    // Leaving the namespace empty is not a wildcard. It asks for a class outside any namespace,
    // and this one has a namespace.
    EXPECT_EQ(MonoScriptSet::FindByClassNamespaceAssembly(Scripts(), "NamespacedScript", "", kFixtureAssemblyName),
              nullptr);
}

TEST_F(MonoScriptTests, SetLookups_DropScriptsThatAreGone)
{
    MonoScript* gone = NewScript("PlainStart");
    MonoScript* kept = NewScript("CoroutineStart");
    ASSERT_EQ(Scripts().size(), 2u);
    // Deleting the object does not take it out of the set; the next walk has to do that. A lookup
    // that finds its match early may stop before it reaches a dead entry.
    Destroy(gone);
    // A name nobody has walks the whole set.
    EXPECT_EQ(MonoScriptSet::FindByName(Scripts(), "NoSuchScript"), nullptr);
    EXPECT_EQ(Scripts().size(), 1u) << "the dead reference was erased during the walk";
    EXPECT_EQ(MonoScriptSet::FindByName(Scripts(), "CoroutineStart"), kept);
}

TEST_F(MonoScriptTests, SameClassNameInTwoNamespaces_FindByNameAnswersTheLowerInstanceID)
{
    MonoScript* deep = NewScript("NamespacedScript", "Fixtures.Deep");
    MonoScript* other = NewScript("NamespacedScript", "Other");
    // The test does not assume which script got the lower ID. With IDs -4 and -2, for example, the
    // script with -4 has to answer, so the result does not depend on the order of creation.
    MonoScript* lower = deep->GetInstanceID() < other->GetInstanceID() ? deep : other;
    EXPECT_EQ(MonoScriptSet::FindByName(Scripts(), "NamespacedScript"), lower);
}

TEST_F(MonoScriptTests, CreateForScriptingClass_MakesOneScriptThatLaterLookupsFind)
{
    ScriptingClassPtr klass = FixtureClass("EmptyUpdate");
    // Makes sure that no script has this class yet; otherwise the lookup after creation could be
    // answered by an older one.
    ASSERT_EQ(MonoScriptSet::FindByClass(Scripts(), klass), nullptr);
    MonoScript* created = MonoScript::CreateForScriptingClass(klass);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetAssemblyName(), kFixtureAssemblyName);
    EXPECT_EQ(created->GetClass(), klass);
    EXPECT_EQ(created->GetPropertiesHash(), 0u);
    EXPECT_LT(created->GetInstanceID(), 0) << "a run-time object";
    EXPECT_EQ(MonoScriptSet::FindByClass(Scripts(), klass), created);
    // Still one entry after the lookup, so finding the script by its class did not make a second
    // one.
    EXPECT_EQ(Scripts().size(), 1u);
}

TEST_F(MonoScriptTests, TypeTree_HasTheLayoutOfVersionFour)
{
    MonoScript* script = NewScript("PlainStart");
    TypeTree tree;
    GenerateTypeTree(*script, tree, 0);
    EXPECT_EQ(tree.type, "MonoScript");
    EXPECT_EQ(tree.version, 4);
    std::vector<std::string> names;
    // The children are collected in order, because their order is the order of the stored data.
    // Moving, renaming or retyping a field makes the comparison fail.
    for (const TypeTree& child : tree.children)
        names.push_back(child.name + ":" + child.type);
    const std::vector<std::string> expected = {"m_Name:string",
                                               "m_Script:string",
                                               "m_PathName:string",
                                               "m_ExecutionOrder:int",
                                               "m_PropertiesHash:unsigned int",
                                               "m_ClassName:string",
                                               "m_Namespace:string",
                                               "m_AssemblyName:string",
                                               "m_IsEditorScript:bool"};
    EXPECT_EQ(names, expected);
    // The mask may span several bits, so the test demands that all of them are set and not just
    // one.
    EXPECT_EQ(tree.FindChildByPath("m_ExecutionOrder")->metaFlags & kNotEditableMask, kNotEditableMask);
}

// A text through a setter and what the asset keeps.
struct TextCase
{
    const char* label;
    std::string text;
    bool keepAsIs;
    std::string kept;
};

TEST_F(MonoScriptTests, SetScriptText_KeepsValidTextAndStripsInvalidBytes)
{
    // In the second case C3 opens a two-byte sequence, but 28 cannot continue it, so C3 is dropped
    // and 28, an opening parenthesis, stays. C3 A9 is a complete sequence and is kept together
    // with the DEL before it. FF cannot occur in UTF-8 at all, so it goes, while the tab and
    // newline around it remain.
    const TextCase cases[] = {
        {"ascii", "plain text", false, "plain text"},
        {"invalid utf-8", std::string("\xC3\x28", 2), false, "\x28"},
        {"invalid kept as is", std::string("\xC3\x28", 2), true, std::string("\xC3\x28", 2)},
        {"DEL inside valid utf-8", std::string("a\x7F\xC3\xA9", 4), false, std::string("a\x7F\xC3\xA9", 4)},
        {"controls survive stripping", std::string("\t\xFF\n", 3), false, "\t\n"},
    };
    // One asset serves all cases, so each call also has to replace the text of the case before.
    auto* asset = static_cast<TextAsset*>(
        Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ASSERT_NE(asset, nullptr);
    for (const TextCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.label);
        // The short form has to behave like passing false. Both forms return true, so a caller
        // cannot learn from the result that bytes were removed.
        if (testCase.keepAsIs)
            EXPECT_TRUE(asset->SetScriptText(testCase.text, true));
        else
            EXPECT_TRUE(asset->SetScriptText(testCase.text));
        EXPECT_EQ(asset->GetScriptText(), testCase.kept);
    }
    EXPECT_EQ(asset->GetScriptClassName(), "");
}

TEST(EngineStringCompareTests, OrdersByBytesThenLength)
{
    // Only the sign counts, not the size of the difference. "ab" and "abc" agree in their first
    // two bytes, so the shorter one comes first; "abb" and "abc" are decided by the third byte.
    EXPECT_EQ(EngineStringCompare("abc", "abc"), 0);
    EXPECT_LT(EngineStringCompare("ab", "abc"), 0);
    EXPECT_GT(EngineStringCompare("abc", "ab"), 0);
    EXPECT_LT(EngineStringCompare("abb", "abc"), 0);
    EXPECT_EQ(EngineStringCompare("", ""), 0);
}
} // namespace
