/*
 * Checks that AddComponent and AddComponentByName hand script behaviours to the scripting hooks at
 * the right moment and with the right class. The fixture links two hooks that write to a
 * HookRecord reached through s_Record: one notes each bind, the other answers name lookups and
 * knows only "Mover". The tests then compare the record with the components found on the game
 * object.
 */
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ScriptingHooks.h"
#include "tests/support/SceneStandInClasses.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// How the component rules reach script classes through the scripting hooks.
namespace
{
// Stand-in class pointers: only their identity matters to the object model.
ScriptingClass* const kKnownScriptClass = reinterpret_cast<ScriptingClass*>(0x1000);

struct HookRecord
{
    std::vector<std::pair<int32_t, ScriptingClass*>> binds;
    std::vector<std::string> lookups;
    // Makes the bind hook destroy the behaviour it was just given, while AddComponent is still
    // running.
    bool destroyOnBind = false;
};

HookRecord* s_Record = nullptr;

void RecordBind(Object* behaviour, ScriptingClass* scriptClass)
{
    // The ID is stored first because the behaviour may no longer exist after the destruction
    // below.
    s_Record->binds.emplace_back(behaviour->GetInstanceID(), scriptClass);
    // As a script's immediate destruction of itself would.
    if (s_Record->destroyOnBind)
        DestroyObjectWithChecks(behaviour);
}

// Records each request, known or not, so that a test can also prove a name never got this far.
ScriptingClass* LookUpScriptClass(const char* className)
{
    s_Record->lookups.push_back(className);
    return std::string(className) == "Mover" ? kKnownScriptClass : nullptr;
}

class ScriptBehaviourAdditionTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // Set before the link is made and cleared after the link is gone, because both hooks
        // dereference it unchecked.
        s_Record = &m_Record;
        ScriptingHooks hooks;
        hooks.bindScriptBehaviour = &RecordBind;
        hooks.findScriptClassByName = &LookUpScriptClass;
        m_ScriptingLink.emplace(hooks);
    }
    void TearDown() override
    {
        m_ScriptingLink.reset();
        s_Record = nullptr;
        SceneFixture::TearDown();
    }

    HookRecord m_Record;
    std::optional<ScriptingLink> m_ScriptingLink;
};

TEST_F(ScriptBehaviourAdditionTest, AddComponent_ScriptBehaviour_IsBoundToItsClassOnceAttached)
{
    GameObject* gameObject = NewGameObject("Host");
    Component* behaviour = AddComponent(*gameObject, MonoBehaviour::kClassID, kKnownScriptClass, nullptr);
    ASSERT_NE(behaviour, nullptr);
    ASSERT_EQ(m_Record.binds.size(), 1u);
    EXPECT_EQ(m_Record.binds[0].first, behaviour->GetInstanceID());
    EXPECT_EQ(m_Record.binds[0].second, kKnownScriptClass);
    EXPECT_EQ(behaviour->GetGameObject(), gameObject);
}

TEST_F(ScriptBehaviourAdditionTest, AddComponent_WithoutScriptClassOrOfAnEngineClass_BindsNothing)
{
    GameObject* gameObject = NewGameObject("Host");
    // Both components are added; only the binding is left out, once for lack of a script class and
    // once because BoxCollider is no script behaviour.
    EXPECT_NE(AddComponent(*gameObject, MonoBehaviour::kClassID, nullptr, nullptr), nullptr);
    EXPECT_NE(AddComponent(*gameObject, BoxCollider::kClassID, nullptr, nullptr), nullptr);
    EXPECT_TRUE(m_Record.binds.empty());
}

TEST_F(ScriptBehaviourAdditionTest, AddComponent_BehaviourDestroyedByItsScript_GivesNull)
{
    m_Record.destroyOnBind = true;
    GameObject* gameObject = NewGameObject("Host");
    EXPECT_EQ(AddComponent(*gameObject, MonoBehaviour::kClassID, kKnownScriptClass, nullptr), nullptr);
    // The one component left is the game object's first, so the destroyed behaviour is gone from
    // the component list too and the caller gets null instead of a dangling pointer.
    EXPECT_EQ(gameObject->GetComponentCount(), 1);
}

TEST_F(ScriptBehaviourAdditionTest, AddComponentByName_ScriptAssetName_AddsABoundBehaviour)
{
    GameObject* gameObject = NewGameObject("Host");
    Component* behaviour = AddComponentByName(*gameObject, "Mover", nullptr);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetCachedClassID(), MonoBehaviour::kClassID);
    EXPECT_EQ(m_Record.lookups, (std::vector<std::string>{"Mover"}));
    ASSERT_EQ(m_Record.binds.size(), 1u);
    EXPECT_EQ(m_Record.binds[0].second, kKnownScriptClass);
}

TEST_F(ScriptBehaviourAdditionTest, AddComponentByName_EngineClassesComeFirstAndUnknownNamesAreRefused)
{
    GameObject* gameObject = NewGameObject("Host");
    // The name carries its namespace and still resolves to the engine class, without asking the
    // script lookup hook.
    EXPECT_NE(AddComponentByName(*gameObject, "NexilEngine.BoxCollider", nullptr), nullptr);
    std::string error;
    // "Nobody" fails as an engine class and then as a script, and only after both does the error
    // text get written.
    EXPECT_EQ(AddComponentByName(*gameObject, "Nobody", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'Nobody' doesn't exist!");
    // Only the name that named no engine class was looked up among the scripts.
    EXPECT_EQ(m_Record.lookups, (std::vector<std::string>{"Nobody"}));
}
} // namespace
