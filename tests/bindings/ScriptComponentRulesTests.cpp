/*
 * Tests the rules that decide whether a script may be added to or removed from a game object: bad
 * script classes, single-instance families, required components and repeated destruction.
 * Additions go through the native function with a class from the fixture assembly, and the outcome
 * is read from the error text or log and from the ordered list of components. Most tests create
 * script assets first, since a script can be attached only through its asset.
 */
#include "tests/bindings/BindingsTestFixture.h"

#include "Runtime/Mono/MonoScript.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/Transform.h"
#include "bindings/ComponentAddition.h"

#include <mono/metadata/class.h>

#include <string>
#include <vector>

// The component rules for script behaviours, with real scripts whose
// RequireComponent and DisallowMultipleComponent attributes the engine's
// managed helper reads.
namespace
{
using Names = std::vector<std::string>;

// Supplies shorthands for adding a fixture script and for reading back a game object's components
// in order.
class ScriptComponentRules : public BindingsTestFixture
{
protected:
    // Returns null when the addition is refused, with the reason in error if the caller passed a
    // string. The script asset has to exist already, as this route does not make one.
    Component* Add(GameObject& gameObject, const char* className, std::string* error = nullptr)
    {
        return AddComponentWithScriptClass(gameObject, MonoBehaviour::kClassID, FixtureClass(className), error);
    }

    // The final true passed to Init marks the script as an editor script. The mark belongs to the
    // asset, so the same class can be tested with and without it.
    MonoScript* NewEditorScript(const char* className)
    {
        auto* script = static_cast<MonoScript*>(NewLooseObject(MonoScript::kClassID));
        script->Init(std::string(), className, "BindingsFixtures", "BindingsFixtures.dll", true);
        script->AwakeAfterLoad(kDefaultAwakeFromLoad);
        return script;
    }

    // Script class names for behaviours, class names otherwise.
    static Names Contents(GameObject& gameObject)
    {
        // The order of the names is the order of the components, so comparing the list also checks
        // that requirements were added before the script needing them.
        Names names;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Component* component = gameObject.GetComponentAtIndex(i);
            // Behaviours share one engine class, so the script's own class name is needed to tell
            // them apart.
            names.push_back(component->GetCachedClassID() == MonoBehaviour::kClassID
                                ? static_cast<MonoBehaviour*>(component)->GetScriptClassName()
                                : component->GetClassName());
        }
        return names;
    }
};

TEST_F(ScriptComponentRules, AttributeHelper_AnswersFromEachClassOwnAttributes)
{
    // One attribute directly below the behaviour base keeps its three slots
    // (also when reached from a subclass that declares none); once a lower
    // class has contributed, only the non-null types, the most derived first.
    EXPECT_EQ(Call("RuleAttributeScenarios", "RequiredComponents"),
              "Transform,null,null | RuleHelper,Transform | Transform,null,null | <null>");
    // The answer is the class that carries the attribute, not the one asked about; a class without
    // it in its ancestry gives null.
    EXPECT_EQ(Call("RuleAttributeScenarios", "DisallowingParents"), "RuleSingle | <null>");
    EXPECT_EQ(Call("RuleAttributeScenarios", "EditorScripts"), "True | False");
}

TEST_F(ScriptComponentRules, AddScript_BadScriptAsset_IsRefusedWithItsReason)
{
    // One refusal: the class, whether its asset has the editor mark, and the exact message
    // expected.
    struct Case
    {
        const char* className;
        bool editorScript;
        const char* message;
    };
    const Case cases[] = {
        {"RuleAbstract", false, "Can't add script behaviour RuleAbstract. The script class can't be abstract!"},
        {"RuleGeneric`1", false, "Can't add script behaviour RuleGeneric`1. Generic MonoBehaviours are not supported!"},
        {"NotAComponent", false,
         "Can't add script behaviour NotAComponent. The script needs to derive from MonoBehaviour!"},
        // The editor mark is named before the class's own fault.
        {"RuleAbstract", true,
         "Can't add script behaviour RuleAbstract because it is an editor script. To attach a script it needs to be "
         "outside the 'Editor' folder."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        MonoScript* script = c.editorScript ? NewEditorScript(c.className) : NewScript(c.className);
        script->SetName(c.className);
        // The class has to be resolved before the attempt, so that the refusal comes from the rule
        // under test and not from a script whose class was not found.
        ASSERT_NE(script->GetClass(), nullptr);
        GameObject* gameObject = NewGameObject("Host");
        std::string error;
        EXPECT_EQ(AddComponentWithScriptClass(*gameObject, MonoBehaviour::kClassID, script->GetClass(), &error),
                  nullptr);
        EXPECT_EQ(error, c.message);
        // The Transform remains alone: the refused script was not attached.
        EXPECT_EQ(gameObject->GetComponentCount(), 1);
        // RuleAbstract occurs twice, without and with the editor mark. An asset left from the
        // first case could be picked for the second, which would then give the wrong message.
        DestroyObjectWithChecks(script);
    }
}

TEST_F(ScriptComponentRules, AddScript_DisallowMultipleComponent_RefusesASecondOfTheMarkedFamily)
{
    NewScript("RuleSingle");
    NewScript("RuleSingleChild");
    NewScript("RuleHelper");
    GameObject* gameObject = NewGameObject("Host");
    // The subclass goes in first, so the loop covers adding both the marked base class and the
    // subclass again while only the subclass is present.
    ASSERT_NE(Add(*gameObject, "RuleSingleChild"), nullptr);

    std::string error;
    for (const char* className : {"RuleSingle", "RuleSingleChild"})
    {
        SCOPED_TRACE(className);
        EXPECT_EQ(Add(*gameObject, className, &error), nullptr);
        // The message names the class asked for and then the marked class. For RuleSingle it says
        // that a 'RuleSingle' is already added, although the component present is a
        // RuleSingleChild.
        EXPECT_EQ(error, std::string("Can't add '") + className +
                             "' to Host because a 'RuleSingle' is already added to the game object!");
    }
    // Unmarked scripts come as often as asked.
    EXPECT_NE(Add(*gameObject, "RuleHelper"), nullptr);
    // RuleHelper carries no such mark, so the second one is accepted and both show up in the list.
    EXPECT_NE(Add(*gameObject, "RuleHelper"), nullptr);
    EXPECT_EQ(Contents(*gameObject), (Names{"Transform", "RuleSingleChild", "RuleHelper", "RuleHelper"}));
}

TEST_F(ScriptComponentRules, AddScript_RequiredScriptsAndEngineClasses_ArriveFirstAndOnce)
{
    NewScript("RuleHelper");
    NewScript("RuleNeedy");
    // Without a Transform: the helper's need and the script's own need for it
    // are one addition, and the helper comes before the script that needs it.
    GameObject* bare = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
    // This object starts empty, unlike those from NewGameObject, so the Transform in the result
    // can only have come from the requirements.
    ASSERT_NE(bare, nullptr);
    ASSERT_NE(Add(*bare, "RuleNeedy"), nullptr);
    // RuleNeedy requires RuleHelper and Transform, and RuleHelper requires Transform itself. The
    // requirements are met depth first: the helper's Transform, the helper, then the script, and
    // no second Transform.
    EXPECT_EQ(Contents(*bare), (Names{"Transform", "RuleHelper", "RuleNeedy"}));

    // Met by a present subclass of the required script: nothing more is added.
    NewScript("RuleHelperChild");
    GameObject* served = NewGameObject("Served");
    // The subclass is added by hand before the script that needs its base class. Had only exact
    // matches counted, a RuleHelper would appear between the two.
    ASSERT_NE(Add(*served, "RuleHelperChild"), nullptr);
    ASSERT_NE(Add(*served, "RuleNeedy"), nullptr);
    EXPECT_EQ(Contents(*served), (Names{"Transform", "RuleHelperChild", "RuleNeedy"}));

    // A required script without a script asset is skipped silently.
    NewScript("RuleNeedsAssetless");
    GameObject* lone = NewGameObject("Lone");
    // The addition succeeds although one requirement could not be met, so a caller cannot take
    // success as proof that all required scripts are present.
    ASSERT_NE(Add(*lone, "RuleNeedsAssetless"), nullptr);
    EXPECT_EQ(Contents(*lone), (Names{"Transform", "RuleNeedsAssetless"}));
}

TEST_F(ScriptComponentRules, ManagedAddComponent_AddsTheRequirementsToo)
{
    // Both assets are needed, the one for the script being added and the one for the helper it
    // requires.
    NewScript("RuleHelper");
    NewScript("RuleNeedy");
    GameObject* gameObject = NewGameObject("Host");
    // The request comes from managed code and names only the needy script; the helper in the list
    // below shows that this route applies the same rules.
    EXPECT_EQ(Call("RuleAttributeScenarios", "AddNeedyFromScript", {Wrapper(gameObject)}), "RuleNeedy | 2");
    EXPECT_EQ(Contents(*gameObject), (Names{"Transform", "RuleHelper", "RuleNeedy"}));
}

TEST_F(ScriptComponentRules, RemoveScript_RequiredByAnother_IsRefusedUnlessASecondIsPresent)
{
    NewScript("RuleHelper");
    NewScript("RuleNeedy");
    GameObject* gameObject = NewGameObject("Host");
    ASSERT_NE(Add(*gameObject, "RuleNeedy"), nullptr);
    // Index 0 is the Transform, and the helper precedes the script that required it, so it sits at
    // index 1.
    Component* helper = gameObject->GetComponentAtIndex(1);
    ASSERT_EQ(Contents(*gameObject), (Names{"Transform", "RuleHelper", "RuleNeedy"}));

    const std::string refusal = "Can't remove RuleHelper (Script) because RuleNeedy (Script) depends on it";
    // The refusal is reported in the log, and the component stays in place, so helper remains a
    // valid pointer for the second attempt below.
    DestroyObjectWithChecks(helper);
    EXPECT_EQ(LoggedContaining(refusal).size(), 1u);
    EXPECT_EQ(Contents(*gameObject), (Names{"Transform", "RuleHelper", "RuleNeedy"}));

    // Two of the same script: either may go, but the last one is needed again.
    ASSERT_NE(Add(*gameObject, "RuleHelper"), nullptr);
    // The earlier refusal is still in the log. Without clearing it, the check for no "Can't
    // remove" would fail, and the later count would be 2 instead of 1.
    ClearLog();
    DestroyObjectWithChecks(helper);
    EXPECT_TRUE(LoggedContaining("Can't remove").empty());
    // The original helper at index 1 is gone and the others have moved up, which puts the helper
    // added last at index 2.
    EXPECT_EQ(Contents(*gameObject), (Names{"Transform", "RuleNeedy", "RuleHelper"}));
    // This is now the only helper left, so RuleNeedy depends on it and the removal is refused once
    // more, leaving three components.
    DestroyObjectWithChecks(gameObject->GetComponentAtIndex(2));
    EXPECT_EQ(LoggedContaining(refusal).size(), 1u);
    EXPECT_EQ(gameObject->GetComponentCount(), 3);
}
// The script asks for its own immediate destruction from inside OnDestroy. The nested request has
// to be turned down with a message while the outer destruction runs to its end.
TEST_F(ScriptComponentRules, DestroyImmediateFromOnDestroy_IsRefusedAndTheFirstDestructionFinishes)
{
    NewScript("RuleSelfDestroyer");
    GameObject* gameObject = NewGameObject("Host");
    Component* script = Add(*gameObject, "RuleSelfDestroyer");
    ASSERT_NE(script, nullptr);
    // The ID is saved now because the component no longer exists after the destruction, and its
    // pointer must not be used then.
    const int32_t instanceID = script->GetInstanceID();
    TakeJournal();
    ClearLog();
    DestroyObjectWithChecks(script);
    // A single entry shows that the nested request did not call OnDestroy a second time.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"OnDestroy"}));
    EXPECT_EQ(LoggedContaining("Destroying object multiple times. Don't use DestroyImmediate on the same object in "
                               "OnDisable or OnDestroy.")
                  .size(),
              1u);
    // The ID no longer finds an object and the Transform alone remains, so refusing the inner
    // request did not cancel the outer one.
    EXPECT_EQ(Object::FindLoadedObject(instanceID), nullptr);
    EXPECT_EQ(gameObject->GetComponentCount(), 1);
}
} // namespace
