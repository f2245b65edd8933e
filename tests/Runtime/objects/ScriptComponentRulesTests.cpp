/*
 * Checks the rules for adding, requiring and removing script components against a small table of
 * managed classes. StandInBridge holds that table, and free hook functions answer from it through
 * s_Bridge, which is valid only between the fixture's SetUp and TearDown. Adding a script binds
 * the behaviour's instance ID to its class; later questions about names, ancestry and requirements
 * start from that binding. Each test fills the table first, then adds or removes components and
 * compares error texts and component lists.
 */
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ScriptingHooks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneStandInClasses.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The component rules' own handling of script classes, with a stand-in
// scripting bridge: a small table of managed classes with their names,
// ancestry, script assets and attributes.
namespace
{
using Names = std::vector<std::string>;

struct StandInClass
{
    std::string name;
    std::string nameSpace;
    // IsSubclassOf follows these links until it meets null, so they must not form a loop.
    ScriptingClass* base = nullptr;
    // Engine classes carry their class ID; scripts carry -1.
    int engineClassID = -1;
    // When false, FindAsset fails for the class and its facts are never handed out.
    bool hasAsset = false;
    ScriptAssetFacts facts;
    // The class that forbids a second copy, which may be the class itself or an ancestor. It is
    // not worked out from base; a test has to set it on each derived class too.
    ScriptingClass* disallowing = nullptr;
    std::vector<ScriptingClass*> required;
};

struct StandInBridge
{
    std::map<ScriptingClass*, StandInClass> classes;
    // Maps instance IDs of behaviours to their classes. Bind fills it and nothing removes entries,
    // and keys that are IDs rather than pointers can be compared even after the object is gone.
    std::map<int32_t, ScriptingClass*> behaviourClasses;
    // Behaviours whose destruction callbacks are running.
    std::set<int32_t> destroying;
    int nextClass = 1;

    // Makes up a unique key that serves as identity and is never dereferenced. Counting from 1 in
    // steps of 16 gives 0x10, 0x20 and so on, so no key is null. Clearing the table leaves the
    // counter running, so an old key is not handed out again.
    ScriptingClass* Add(StandInClass klass)
    {
        auto* key = reinterpret_cast<ScriptingClass*>(static_cast<uintptr_t>(nextClass++) * 16);
        classes[key] = std::move(klass);
        return key;
    }
    // Gives the script an asset whose name differs from the class name: "Mover" gets "MoverAsset".
    // That shows which of the two names a message uses.
    ScriptingClass* AddScript(const char* name, ScriptingClass* base = nullptr)
    {
        StandInClass klass;
        klass.name = name;
        klass.nameSpace = "Game";
        klass.base = base;
        klass.hasAsset = true;
        klass.facts.hasClassInformation = true;
        klass.facts.name = std::string(name) + "Asset";
        return Add(klass);
    }
    ScriptingClass* AddEngine(const char* nameSpace, int classID, ScriptingClass* base = nullptr)
    {
        StandInClass klass;
        // Takes the name from the registry, so the engine class must already be registered there
        // when this runs.
        klass.name = Object::ClassIDToString(classID);
        klass.nameSpace = nameSpace;
        klass.base = base;
        klass.engineClassID = classID;
        return Add(klass);
    }
};

StandInBridge* s_Bridge = nullptr;

// Leaves facts untouched when the class is unknown or has no asset, so the result has to be
// checked before facts is read.
bool FindAsset(ScriptingClass* klass, ScriptAssetFacts& facts)
{
    auto it = s_Bridge->classes.find(klass);
    if (it == s_Bridge->classes.end() || !it->second.hasAsset)
        return false;
    facts = it->second.facts;
    return true;
}

ScriptingClass* Disallowing(ScriptingClass* klass)
{
    // Indexing with an unknown class inserts an empty entry and gives null, which reads as no
    // restriction. The other hooks that index the table behave the same way.
    return s_Bridge->classes[klass].disallowing;
}

void Required(ScriptingClass* klass, std::vector<ScriptingClass*>& out)
{
    // Replaces whatever the vector held; it does not append.
    out = s_Bridge->classes[klass].required;
}

void Bind(Object* behaviour, ScriptingClass* klass)
{
    s_Bridge->behaviourClasses[behaviour->GetInstanceID()] = klass;
}

// Gives null for anything that was never bound, engine components included. Contents depends on
// this to decide which name to show.
ScriptingClass* BehaviourClass(Object* behaviour)
{
    auto it = s_Bridge->behaviourClasses.find(behaviour->GetInstanceID());
    return it != s_Bridge->behaviourClasses.end() ? it->second : nullptr;
}

std::string BehaviourClassName(Object* behaviour)
{
    ScriptingClass* klass = BehaviourClass(behaviour);
    return klass != nullptr ? s_Bridge->classes[klass].name : std::string();
}

// Null means that the test registered no managed class for this engine class.
ScriptingClass* ClassForClassID(int classID)
{
    for (auto& [key, klass] : s_Bridge->classes)
        if (klass.engineClassID == classID)
            return key;
    return nullptr;
}

// A class counts as a subclass of itself. With box over collider over component, asking box for
// component takes three steps and succeeds. A null class on either side gives false, since the
// loop stops before comparing null.
bool IsSubclassOf(ScriptingClass* klass, ScriptingClass* other)
{
    for (ScriptingClass* current = klass; current != nullptr; current = s_Bridge->classes[current].base)
        if (current == other)
            return true;
    return false;
}

bool IsDestroying(Object* behaviour)
{
    return s_Bridge->destroying.count(behaviour->GetInstanceID()) != 0;
}

std::string ClassName(ScriptingClass* klass)
{
    return s_Bridge->classes[klass].name;
}

std::string ClassNamespace(ScriptingClass* klass)
{
    return s_Bridge->classes[klass].nameSpace;
}

class ScriptComponentRulesTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // Must be in place before the link, as the hooks read the table without checking the
        // pointer. TearDown undoes the two in reverse order, ahead of the scene.
        s_Bridge = &m_Bridge;
        ScriptingHooks hooks;
        hooks.bindScriptBehaviour = &Bind;
        hooks.findScriptAssetOfClass = &FindAsset;
        hooks.getParentClassDisallowingMultipleInclusion = &Disallowing;
        hooks.getRequiredScriptingClasses = &Required;
        hooks.getBehaviourScriptClass = &BehaviourClass;
        hooks.getBehaviourScriptClassName = &BehaviourClassName;
        hooks.getScriptingClassForClassID = &ClassForClassID;
        hooks.scriptingClassIsSubclassOf = &IsSubclassOf;
        hooks.getScriptingClassName = &ClassName;
        hooks.getScriptingClassNamespace = &ClassNamespace;
        hooks.isBehaviourDestroying = &IsDestroying;
        m_ScriptingLink.emplace(hooks);
    }
    void TearDown() override
    {
        m_ScriptingLink.reset();
        s_Bridge = nullptr;
        SceneFixture::TearDown();
    }

    // A null class is allowed and gives a behaviour that is never bound to a script.
    Component* AddScript(GameObject& gameObject, ScriptingClass* klass, std::string* error = nullptr)
    {
        return AddComponent(gameObject, MonoBehaviour::kClassID, klass, error);
    }

    // Script names for behaviours, class names otherwise.
    Names Contents(GameObject& gameObject)
    {
        Names names;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Component* component = gameObject.GetComponentAtIndex(i);
            ScriptingClass* klass = BehaviourClass(component);
            names.push_back(klass != nullptr ? m_Bridge.classes[klass].name : component->GetClassName());
        }
        return names;
    }

    StandInBridge m_Bridge;
    std::optional<ScriptingLink> m_ScriptingLink;
};

// The rows set several conditions at once to pin down which check wins. In the first row the
// editor flag is set, yet the file name message is expected; in the second the class information
// is missing as well, yet the editor message comes first.
TEST_F(ScriptComponentRulesTest, AddScript_AssetWithBadTypeCode_IsRefusedWithTheFirstReasonThatApplies)
{
    struct Case
    {
        int typeCode;
        bool isEditorScript;
        bool hasClassInformation;
        const char* message;
    };
    const Case cases[] = {
        {-3, true, true,
         "Can't add script behaviour MoverAsset. The scripts file name does not match the name of the class defined "
         "in the script!"},
        {-1, true, false,
         "Can't add script behaviour MoverAsset because it is an editor script. To attach a script it needs to be "
         "outside the 'Editor' folder."},
        {-5, false, true, "Can't add script behaviour MoverAsset. The script can't be an interface!"},
        {-4, false, true, "Can't add script behaviour MoverAsset. The script class can't be abstract!"},
        {-1, false, true,
         "Script MoverAsset has not finished compilation yet. Please wait until compilation of the script has finished "
         "and try again."},
        // Missing class information reads as unfinished compilation before the generic check.
        {-6, false, false,
         "Script MoverAsset has not finished compilation yet. Please wait until compilation of the script has finished "
         "and try again."},
        {-6, false, true, "Can't add script behaviour MoverAsset. Generic MonoBehaviours are not supported!"},
        {-2, false, true, "Can't add script behaviour MoverAsset. The script needs to derive from MonoBehaviour!"},
        // A valid script is added even when marked as an editor script.
        {0, true, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        // Starts each row with an empty table so that a single Mover with this row's facts exists.
        m_Bridge.classes.clear();
        ScriptingClass* mover = m_Bridge.AddScript("Mover");
        m_Bridge.classes[mover].facts.typeCode = c.typeCode;
        m_Bridge.classes[mover].facts.isEditorScript = c.isEditorScript;
        m_Bridge.classes[mover].facts.hasClassInformation = c.hasClassInformation;
        GameObject* gameObject = NewGameObject("Host");
        std::string error;
        Component* added = AddScript(*gameObject, mover, &error);
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(added != nullptr, c.typeCode == 0);
        // The new game object already has one component, so a refusal leaves 1 and an accepted
        // script makes 2.
        EXPECT_EQ(gameObject->GetComponentCount(), c.typeCode == 0 ? 2 : 1);
        // Without an error text the refusal is the same, silently.
        EXPECT_EQ(AddScript(*gameObject, mover) != nullptr, c.typeCode == 0);
    }
}

TEST_F(ScriptComponentRulesTest, AddScript_DisallowedTwice_CountsPresentBehavioursOfTheForbiddingClassOnly)
{
    ScriptingClass* base = m_Bridge.AddScript("SingleBase");
    ScriptingClass* derived = m_Bridge.AddScript("SingleDerived", base);
    ScriptingClass* other = m_Bridge.AddScript("Other");
    m_Bridge.classes[base].disallowing = base;
    // The restriction names SingleBase, so the two classes count as one family: whichever arrives
    // first blocks the other.
    m_Bridge.classes[derived].disallowing = base;
    // The derived script arrives as another script's requirement.
    m_Bridge.classes[other].required = {derived};

    GameObject* gameObject = NewGameObject("Host");
    ASSERT_NE(AddScript(*gameObject, other), nullptr);
    EXPECT_EQ(Contents(*gameObject), (Names{"Transform", "SingleDerived", "Other"}));

    std::string error;
    // Refused although no SingleBase itself is present, because SingleDerived descends from it.
    // The message names the forbidding class, not the script that was found.
    EXPECT_EQ(AddScript(*gameObject, base, &error), nullptr);
    EXPECT_EQ(error, "Can't add 'SingleBase' to Host because a 'SingleBase' is already added to the game object!");
    EXPECT_EQ(gameObject->GetComponentCount(), 3);
    // A class outside the forbidding one's family is still free to come twice.
    EXPECT_NE(AddScript(*gameObject, other), nullptr);
}

TEST_F(ScriptComponentRulesTest, AddScript_Requirements_AddedInPostOrderOnceAndUnknownClassesSkipped)
{
    ScriptingClass* component = m_Bridge.AddEngine("NexilEngine", Component::kClassID);
    // The lower-case spelling is deliberate input: this class must still be accepted as an engine
    // class, while "Elsewhere" below must not.
    ScriptingClass* rigidbody = m_Bridge.AddEngine("nexilengine", Rigidbody::kClassID, component);
    ScriptingClass* foreign = m_Bridge.AddEngine("Elsewhere", BoxCollider::kClassID, component);
    ScriptingClass* noAsset = m_Bridge.AddScript("NoAsset");
    m_Bridge.classes[noAsset].hasAsset = false;
    ScriptingClass* helper = m_Bridge.AddScript("Helper");
    ScriptingClass* needy = m_Bridge.AddScript("Needy");
    m_Bridge.classes[helper].required = {rigidbody};
    // Rigidbody twice (once through Helper), a class of another namespace
    // without a script asset, and a script without one: only the first two add.
    m_Bridge.classes[needy].required = {helper, rigidbody, foreign, noAsset, rigidbody};

    GameObject* gameObject = CreateGameObject("Bare", nullptr);
    ASSERT_NE(AddScript(*gameObject, needy), nullptr);
    // Needy's list starts with Helper, whose own need puts Rigidbody in front of it. The later
    // mentions of Rigidbody are already met, and Needy itself comes last, after what it requires.
    EXPECT_EQ(Contents(*gameObject), (Names{"Transform", "Rigidbody", "Helper", "Needy"}));
}

TEST_F(ScriptComponentRulesTest, AddScript_RequirementRefused_RefusesTheScriptAndAddsNothing)
{
    ScriptingClass* component = m_Bridge.AddEngine("NexilEngine", Component::kClassID);
    ScriptingClass* rigidbody = m_Bridge.AddEngine("NexilEngine", Rigidbody::kClassID, component);
    ScriptingClass* collider = m_Bridge.AddEngine("NexilEngine", Collider::kClassID, component);
    ScriptingClass* needy = m_Bridge.AddScript("Needy");
    m_Bridge.classes[needy].required = {rigidbody};

    GameObject* flat = NewGameObject("Flat");
    // Sets up the conflict: with a Rigidbody2D present, the Rigidbody that Needy requires cannot
    // be added.
    ASSERT_NE(AddComponent(*flat, Rigidbody2D::kClassID, nullptr, nullptr), nullptr);
    std::string error;
    EXPECT_EQ(AddScript(*flat, needy, &error), nullptr);
    EXPECT_EQ(error, "Can't add component 'Rigidbody' to Flat because it conflicts with the existing 'Rigidbody2D' "
                     "derived component!");
    // Needy is missing as well as Rigidbody, so a failed requirement leaves the object as it was.
    EXPECT_EQ(ComponentNames(*flat), (Names{"Transform", "Rigidbody2D"}));

    // An abstract engine class cannot be chosen for the script.
    m_Bridge.classes[needy].required = {collider};
    GameObject* plain = NewGameObject("Plain");
    EXPECT_EQ(AddScript(*plain, needy, &error), nullptr);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the rest of the message is left open. The text is streamed so that a failure shows it.
    EXPECT_EQ(error.rfind("Adding component failed. Add required component of type 'MeshCollider' or 'BoxCollider'", 0),
              0u)
        << error;
    EXPECT_EQ(plain->GetComponentCount(), 1);
}

TEST_F(ScriptComponentRulesTest, CanRemoveComponent_ScriptRequirementsNameTheScriptUnlessMetElsewhere)
{
    ScriptingClass* component = m_Bridge.AddEngine("NexilEngine", Component::kClassID);
    ScriptingClass* rigidbody = m_Bridge.AddEngine("NexilEngine", Rigidbody::kClassID, component);
    ScriptingClass* collider = m_Bridge.AddEngine("NexilEngine", Collider::kClassID, component);
    // The returned keys are not needed. The entries let a box or mesh collider component be traced
    // through its class ID to Collider.
    m_Bridge.AddEngine("NexilEngine", BoxCollider::kClassID, collider);
    m_Bridge.AddEngine("NexilEngine", MeshCollider::kClassID, collider);
    ScriptingClass* needy = m_Bridge.AddScript("Needy");
    m_Bridge.classes[needy].required = {rigidbody, collider};

    GameObject* gameObject = NewGameObject("Host");
    Component* body = AddComponent(*gameObject, Rigidbody::kClassID, nullptr, nullptr);
    ASSERT_NE(AddComponent(*gameObject, HingeJoint::kClassID, nullptr, nullptr), nullptr);
    // Has to be there before Needy is added: the script requires the abstract Collider, and with
    // no collider present the addition would be refused, as the test above shows.
    Component* box = AddComponent(*gameObject, BoxCollider::kClassID, nullptr, nullptr);
    ASSERT_NE(AddScript(*gameObject, needy), nullptr);

    std::string text;
    EXPECT_FALSE(CanRemoveComponent(*body, text));
    // Dependents of both sorts share one list, and only the script carries the "(Script)" suffix.
    EXPECT_EQ(text, "Can't remove Rigidbody because HingeJoint, Needy (Script) depends on it");
    EXPECT_FALSE(CanRemoveComponent(*box, text));
    EXPECT_EQ(text, "Can't remove BoxCollider because Needy (Script) depends on it");

    // A mesh collider meets the script's need for a collider as well.
    ASSERT_NE(AddComponent(*gameObject, MeshCollider::kClassID, nullptr, nullptr), nullptr);
    EXPECT_TRUE(CanRemoveComponent(*box, text));
    // The text still held the previous refusal, so an allowed removal also clears it.
    EXPECT_EQ(text, "");
}

TEST_F(ScriptComponentRulesTest, CanRemoveComponent_ScriptRequiredByAnother_AllowedOnlyWithASecondOfTheSameScript)
{
    ScriptingClass* helper = m_Bridge.AddScript("Helper");
    ScriptingClass* helperChild = m_Bridge.AddScript("HelperChild", helper);
    ScriptingClass* needy = m_Bridge.AddScript("Needy");
    m_Bridge.classes[needy].required = {helper};

    GameObject* gameObject = NewGameObject("Host");
    // HelperChild derives from Helper and so meets Needy's requirement by itself. The refusal
    // below also shows that no separate Helper came along with Needy, since that would have
    // allowed the removal.
    Component* first = AddScript(*gameObject, helperChild);
    ASSERT_NE(AddScript(*gameObject, needy), nullptr);
    std::string text;
    EXPECT_FALSE(CanRemoveComponent(*first, text));
    EXPECT_EQ(text, "Can't remove HelperChild (Script) because Needy (Script) depends on it");

    // Another script that meets the need does not make the two of the same kind,
    // but it does meet the requirement.
    Component* plainHelper = AddScript(*gameObject, helper);
    EXPECT_TRUE(CanRemoveComponent(*first, text));
    // Goes back to a single component that meets the requirement, so the next check does not pass
    // because of the plain Helper.
    DestroyObjectWithChecks(plainHelper);
    // A second behaviour of the same script allows removal of either.
    ASSERT_NE(AddScript(*gameObject, helperChild), nullptr);
    // The two behaviours now have the same script class, and either one can go while the other
    // stays to serve Needy.
    EXPECT_TRUE(CanRemoveComponent(*first, text));
    EXPECT_EQ(text, "");
}

TEST_F(ScriptComponentRulesTest, ComponentIsOfScriptingClass_ScriptsByTheirClassEnginePartsByTheirRegisteredClass)
{
    ScriptingClass* component = m_Bridge.AddEngine("NexilEngine", Component::kClassID);
    ScriptingClass* collider = m_Bridge.AddEngine("NexilEngine", Collider::kClassID, component);
    ScriptingClass* box = m_Bridge.AddEngine("NexilEngine", BoxCollider::kClassID, collider);
    ScriptingClass* mover = m_Bridge.AddScript("Mover");

    GameObject* gameObject = NewGameObject("Host");
    Component* boxCollider = AddComponent(*gameObject, BoxCollider::kClassID, nullptr, nullptr);
    Component* script = AddScript(*gameObject, mover);
    // A behaviour without a script class matches no script, and its display name below has nothing
    // in front of " (Script)".
    Component* unbound = AddScript(*gameObject, nullptr);
    Component* transform = gameObject->GetComponentAtIndex(0);
    EXPECT_TRUE(ComponentIsOfScriptingClass(*boxCollider, box));
    // Holds through ancestry: the component's class ID leads to box, whose base is collider.
    EXPECT_TRUE(ComponentIsOfScriptingClass(*boxCollider, collider));
    EXPECT_FALSE(ComponentIsOfScriptingClass(*boxCollider, mover));
    EXPECT_FALSE(ComponentIsOfScriptingClass(*boxCollider, nullptr));
    EXPECT_TRUE(ComponentIsOfScriptingClass(*script, mover));
    // Mover was added without a base, so the walk from it ends before reaching component.
    EXPECT_FALSE(ComponentIsOfScriptingClass(*script, component));
    EXPECT_FALSE(ComponentIsOfScriptingClass(*unbound, mover));
    // No managed class is registered for Transform here.
    EXPECT_FALSE(ComponentIsOfScriptingClass(*transform, component));
    EXPECT_EQ(GetComponentDisplayName(*script), "Mover (Script)");
    EXPECT_EQ(GetComponentDisplayName(*unbound), " (Script)");
    EXPECT_EQ(GetComponentDisplayName(*boxCollider), "BoxCollider");
}
TEST_F(ScriptComponentRulesTest, DestroyObjectWithChecks_BehaviourAlreadyBeingDestroyed_IsRefused)
{
    ScriptingClass* mover = m_Bridge.AddScript("Mover");
    GameObject* gameObject = NewGameObject("Host");
    Component* script = AddScript(*gameObject, mover);
    ASSERT_NE(script, nullptr);
    // The IDs are read while the objects are alive; after the destruction at the end the pointers
    // can no longer be used, but the IDs can still be looked up.
    const int32_t instanceID = script->GetInstanceID();
    // Also without a game object, where it would otherwise be told and deleted at once.
    Component* loose = AddScript(*NewGameObject("Other"), mover);
    ASSERT_NE(loose, nullptr);
    // Index 0 is the Transform, so index 1 is the script. Removing it from the list only detaches
    // it; the behaviour lives on without a game object.
    loose->GetGameObject()->RemoveComponentAtIndex(1);
    const int32_t looseID = loose->GetInstanceID();

    // Marks both behaviours as in the middle of their destruction callbacks, which the
    // isBehaviourDestroying hook then reports.
    m_Bridge.destroying = {instanceID, looseID};
    LogCapture log;
    DestroyObjectWithChecks(script);
    DestroyObjectWithChecks(loose);
    // Two equal messages, one for each refused call; the attached and the detached behaviour are
    // treated alike.
    EXPECT_EQ(log.Messages(), (Names(2, "Destroying object multiple times. Don't use DestroyImmediate on the same "
                                        "object in OnDisable or OnDestroy.")));
    EXPECT_EQ(Object::FindLoadedObject(instanceID), script);
    EXPECT_EQ(Object::FindLoadedObject(looseID), loose);
    EXPECT_EQ(gameObject->GetComponentCount(), 2);

    // With the marks gone the same calls succeed, so the refusals left both objects in a state
    // from which they can still be destroyed.
    m_Bridge.destroying.clear();
    DestroyObjectWithChecks(script);
    DestroyObjectWithChecks(loose);
    EXPECT_EQ(Object::FindLoadedObject(instanceID), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(looseID), nullptr);
}
} // namespace
