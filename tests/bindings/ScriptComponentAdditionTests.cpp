/*
 * Tests the native functions behind creating game objects and adding components from scripts, by
 * class name or by managed type. Each test calls the function directly or through a managed
 * scenario, then checks the wrapper returned, the component list and the journal that the fixture
 * scripts write. A pre-log hook records messages in a list shared by the whole file, so refusals
 * can be checked for text, mode and the object they concern.
 */
#include "tests/bindings/BindingsTestFixture.h"

#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/Transform.h"
#include "bindings/ScriptComponentAddition.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>
#include <vector>

namespace
{
// The parts of a log entry the tests compare; the hook drops the remaining arguments.
struct LoggedMessage
{
    std::string message;
    int mode;
    int instanceID;
};

// Kept at namespace level because the hook is a plain function and has no fixture object to write
// into. SetUp empties it before each test.
std::vector<LoggedMessage> s_Messages;

void RecordMessage(std::string& message, std::string&, std::string&, int, std::string&, int&, int mode, int instanceID)
{
    s_Messages.push_back({message, mode, instanceID});
}

class ScriptComponentAddition : public BindingsTestFixture
{
protected:
    // The list is cleared after the base set-up, so entries from an earlier test or from set-up
    // itself do not upset the checks on its exact size.
    void SetUp() override
    {
        BindingsTestFixture::SetUp();
        s_Messages.clear();
        SetPreLogHook(&RecordMessage);
    }

    // Wraps a class in its managed System.Type object for the current domain, which is the form
    // AddComponentWithTypeForScript receives from scripts.
    static MonoReflectionType* TypeObject(ScriptingClassPtr klass)
    {
        return mono_type_get_object(mono_domain_get(), mono_class_get_type(klass));
    }

    // Looks the class up in the engine assembly. A missing class is reported as a failure, but the
    // test goes on with a null result, since a fatal assertion cannot be used in a function that
    // returns a value.
    ScriptingClassPtr EngineClass(const char* name)
    {
        ScriptingClassPtr klass =
            mono_class_from_name(Manager().GetAssemblyImage(MonoManager::kEngineAssemblyIndex), "NexilEngine", name);
        EXPECT_NE(klass, nullptr) << name;
        return klass;
    }

    // Counts the script assets in memory that are bound to the class, which shows whether an
    // addition made a new asset or used one that was there.
    static int CountScriptsOf(ScriptingClassPtr klass)
    {
        std::vector<Object*> scripts;
        Object::FindAllDerivedObjectPointers(MonoScript::kClassID, &scripts, false);
        int count = 0;
        for (Object* script : scripts)
            if (static_cast<MonoScript*>(script)->GetClass() == klass)
                ++count;
        return count;
    }
};

TEST_F(ScriptComponentAddition, CreateGameObjectForScript_NamesItAndGivesItOneTransform)
{
    // A null name is replaced by "New Game Object"; any other name is taken as given.
    for (const char* name : {static_cast<const char*>(nullptr), "Spawned"})
    {
        SCOPED_TRACE(name != nullptr ? name : "<null>");
        GameObject* gameObject = CreateGameObjectForScript(name);
        ASSERT_NE(gameObject, nullptr);
        EXPECT_STREQ(gameObject->GetName(), name != nullptr ? name : "New Game Object");
        EXPECT_TRUE(gameObject->IsActive());
        ASSERT_EQ(gameObject->GetComponentCount(), 1);
        EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(0), Transform::kClassID);
    }
}

TEST_F(ScriptComponentAddition, AddComponentForScript_ScriptAssetByClassName_IsBoundAndAwake)
{
    // The asset is made before the addition, because a script is found by name through its asset.
    NewScript("AwakeJournal");
    GameObject* gameObject = NewGameObject("Host");
    // Empties the journal, so that what is compared below comes from the addition alone.
    TakeJournal();
    MonoObject* wrapper = AddComponentForScript(*gameObject, "AwakeJournal");
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(mono_object_get_class(wrapper), FixtureClass("AwakeJournal"));
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Awake Host"}));
    // The Transform made with the game object is at index 0, so the behaviour lands at index 1.
    ASSERT_EQ(gameObject->GetComponentCount(), 2);
    EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(1), MonoBehaviour::kClassID);
}

TEST_F(ScriptComponentAddition, AddComponentForScript_UnknownName_LogsAPlainMessageWithTheObject)
{
    GameObject* gameObject = NewGameObject("Host");
    // The message names the class without its namespace: "NexilEngine.NoSuchThing" is reported as
    // 'NoSuchThing'.
    EXPECT_EQ(AddComponentForScript(*gameObject, "NexilEngine.NoSuchThing"), nullptr);
    ASSERT_EQ(s_Messages.size(), 1u);
    EXPECT_EQ(s_Messages[0].message, "Can't add component because class 'NoSuchThing' doesn't exist!");
    EXPECT_EQ(s_Messages[0].mode, kLogModeLog);
    EXPECT_EQ(s_Messages[0].instanceID, gameObject->GetInstanceID());
    // The Transform is still the sole component, so the failed addition left nothing behind.
    EXPECT_EQ(gameObject->GetComponentCount(), 1);
}

TEST_F(ScriptComponentAddition, AddComponentWithType_ScriptWithoutAsset_GetsOneMadeAndIsBound)
{
    GameObject* gameObject = NewGameObject("Host");
    ScriptingClassPtr klass = FixtureClass("AddedByTypeOnly");
    // The test is meaningful only if no asset for this class exists beforehand; the count of 1
    // after the addition is then the asset made on demand.
    ASSERT_EQ(CountScriptsOf(klass), 0);
    TakeJournal();
    MonoObject* first = AddComponentWithTypeForScript(*gameObject, TypeObject(klass));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mono_object_get_class(first), klass);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Awake by type"}));
    EXPECT_EQ(CountScriptsOf(klass), 1);

    // A second one reuses the asset made for the first.
    MonoObject* second = AddComponentWithTypeForScript(*gameObject, TypeObject(klass));
    // Two separate components come from one asset: the wrappers differ while the asset count stays
    // at 1. With the Transform that makes three components.
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(CountScriptsOf(klass), 1);
    EXPECT_EQ(gameObject->GetComponentCount(), 3);
    // Index 1 holds the first behaviour, the one whose asset was made during the addition, and it
    // has to be linked to that asset and not just to the class.
    auto* behaviour = static_cast<MonoBehaviour*>(gameObject->GetComponentAtIndex(1));
    MonoScript* script = behaviour->GetScript();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->GetClass(), klass);
}

TEST_F(ScriptComponentAddition, AddComponentWithType_EngineClassByItsName)
{
    GameObject* gameObject = NewGameObject("Host");
    // A second Transform is refused, with the rule's message as a plain log entry.
    EXPECT_EQ(AddComponentWithTypeForScript(*gameObject, TypeObject(EngineClass("Transform"))), nullptr);
    ASSERT_EQ(s_Messages.size(), 1u);
    // Checks for the class name alone and not for the full wording, which belongs to the component
    // rules.
    EXPECT_NE(s_Messages[0].message.find("Transform"), std::string::npos) << s_Messages[0].message;
    EXPECT_EQ(s_Messages[0].mode, kLogModeLog);
    EXPECT_EQ(s_Messages[0].instanceID, gameObject->GetInstanceID());

    // On a game object without one it is added and its wrapper returned.
    GameObject* bare = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
    // An object created this way starts without a Transform, so the rule against a second one does
    // not apply.
    ASSERT_NE(bare, nullptr);
    MonoObject* wrapper = AddComponentWithTypeForScript(*bare, TypeObject(EngineClass("Transform")));
    ASSERT_NE(wrapper, nullptr);
    // The result has to be the very wrapper the engine holds for the new component, not another
    // managed object for it.
    EXPECT_EQ(wrapper, GetScriptingWrapper(bare->QueryComponentExact(Transform::kClassID)));
}

TEST_F(ScriptComponentAddition, AddComponentWithType_ClassThatIsNoComponent_IsRefusedWithAMessage)
{
    GameObject* gameObject = NewGameObject("Host");
    EXPECT_EQ(AddComponentWithTypeForScript(*gameObject, TypeObject(FixtureClass("NotAComponent"))), nullptr);
    // Unlike a null type, which is ignored silently, a class that is no component leaves one
    // message.
    ASSERT_EQ(s_Messages.size(), 1u);
    EXPECT_EQ(s_Messages[0].mode, kLogModeLog);
    EXPECT_EQ(gameObject->GetComponentCount(), 1);
}

TEST_F(ScriptComponentAddition, AddComponentWithType_NullType_GivesNullWithoutAMessage)
{
    GameObject* gameObject = NewGameObject("Host");
    EXPECT_EQ(AddComponentWithTypeForScript(*gameObject, nullptr), nullptr);
    EXPECT_TRUE(s_Messages.empty());
}
} // namespace

namespace
{
// The managed API's AddComponent members reach the same binding of scripts.
TEST_F(ScriptComponentAddition, ManagedAddComponent_ByNameAndByType_GivesBoundScripts)
{
    // An asset is made for AwakeJournal alone, as it is added by name. AddedByTypeOnly is added by
    // type and gets its asset during the call.
    NewScript("AwakeJournal");
    GameObject* gameObject = NewGameObject("Host");
    TakeJournal();
    EXPECT_EQ(Call("AdditionScenarios", "AddByNameAndByType", {Wrapper(gameObject)}),
              "AwakeJournal | AddedByTypeOnly | 2");
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Awake Host", "Awake by type"}));
}
} // namespace
