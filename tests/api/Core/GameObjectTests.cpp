/*
 * Checks game object creation, message sending and tag lookup by comparing the string a managed
 * scenario returns and, where scripts react, the journal they wrote. The message tests share a
 * chain of three objects with a Receiver on each and send from the middle one, so that plain,
 * upward and downward sends leave different journals. Reading the journal also empties it, which
 * lets the rows of a table run one after another on the same objects.
 */
#include "tests/api/Support/EngineHostFixture.h"

#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/objects/TagManager.h"

#include <string>
#include <vector>

namespace
{
using Journal = std::vector<std::string>;
using GameObjectApi = EngineHostFixture;

TEST_F(GameObjectApi, CreatedWithTypes_HasItsTransformThenTheComponentsInArrayOrder)
{
    EXPECT_EQ(Call("SearchScenarios", "CreateWithComponents", {Text("A")}), "Transform,Marker,ThirdMarker");
    // The script added by type is a live instance of its class on an active object.
    EXPECT_EQ(TakeJournal(), (Journal{"Marker Awake on A"}));
}

TEST_F(GameObjectApi, CreatedWithARefusedType_LogsItAndStillAddsTheOthers)
{
    // Transform shows once, the object's own; the refused type leaves no gap and does not stop
    // Marker from being added.
    EXPECT_EQ(Call("SearchScenarios", "CreateWithRefusedComponent", {Text("B")}), "Transform,Marker");
    EXPECT_FALSE(LoggedContaining("Can't add component 'Transform'").empty());
}

TEST_F(GameObjectApi, CreatedWithoutName_IsNewGameObjectWithOnlyItsTransform)
{
    EXPECT_EQ(Call("SearchScenarios", "CreatePlain"), "New Game Object | Transform | Named | Transform");
}

TEST_F(GameObjectApi, AddComponentGeneric_AnswersTheTypedComponentOrNullWhenRefused)
{
    GameObject* target = NewGameObject("Holder");
    // The closing list shows that the refused add left nothing behind on the object.
    EXPECT_EQ(Call("SearchScenarios", "AddGeneric", {Wrapper(target)}), "Holder:ThirdMarker | True | Transform,ThirdMarker");
}

// Parent (Receiver) > Middle (Receiver) > Child (Receiver); the message starts at Middle.
class GameObjectMessages : public EngineHostFixture
{
protected:
    void SetUp() override
    {
        EngineHostFixture::SetUp();
        m_Parent = NewGameObject("Parent");
        m_Middle = NewGameObject("Middle", true, m_Parent);
        m_Child = NewGameObject("Child", true, m_Middle);
        for (GameObject* gameObject : {m_Parent, m_Middle, m_Child})
            AddScript(*gameObject, "Receiver");
        // Scripts added to active objects may journal callbacks such as Awake. Taking those
        // entries here keeps them out of the first row's comparison.
        TakeJournal();
    }

    GameObject* m_Parent = nullptr;
    GameObject* m_Middle = nullptr;
    GameObject* m_Child = nullptr;
};

// The forms without a value pass null, which only a method without parameters takes.
TEST_F(GameObjectMessages, EachOverload_PassesItsDefaultValueToTheRightObjects)
{
    struct Case
    {
        // Serves both as the key by which the scenario picks the overload and as the label of a
        // failing row.
        const char* form;
        Journal received;
    };
    // Entries stand in order of delivery, the start object first. For example "SendMessageUpwards
    // value" gives Middle and then Parent, each with "up", while Child below the start gets
    // nothing.
    const Case cases[] = {
        {"SendMessage", {"Ping Middle"}},
        {"SendMessage value", {"Take Middle 7"}},
        {"SendMessage options", {"Ping Middle"}},
        {"SendMessageUpwards", {"Ping Middle", "Ping Parent"}},
        {"SendMessageUpwards value", {"Take Middle up", "Take Parent up"}},
        {"SendMessageUpwards options", {"Ping Middle", "Ping Parent"}},
        {"BroadcastMessage", {"Ping Middle", "Ping Child"}},
        {"BroadcastMessage value", {"Take Middle down", "Take Child down"}},
        {"BroadcastMessage options", {"Ping Middle", "Ping Child"}},
        {"Component SendMessage", {"Ping Middle"}},
        {"Component SendMessage options", {"Ping Middle"}},
        {"Component BroadcastMessage options", {"Ping Middle", "Ping Child"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.form);
        // The answer is "sent" for each form, so only the journal tells who was reached.
        EXPECT_EQ(Call("MessageScenarios", "Send", {Wrapper(m_Middle), Text(c.form)}), "sent");
        EXPECT_EQ(TakeJournal(), c.received);
    }
}

// The name is looked up as the script wrote it, outside ASCII too; a name
// only like a method's (shorter, longer, another case) reaches nobody.
TEST_F(GameObjectMessages, MessageByName_ReachesOnlyTheMethodOfThatExactName)
{
    struct Case
    {
        const char* name;
        Journal received;
    };
    // The literal is split before the last letter because a hex escape swallows every hex digit
    // after it, and "e" is one. The rows below keep a pointer into this string, so it must outlive
    // them unchanged.
    const std::string greeting = "Gr\xC3\xBC\xC3\x9F" "e";
    // One SendNamed call sends the name plainly, upwards and downwards, so a matching name leaves
    // 1 + 2 + 2 = 5 entries.
    const Case cases[] = {
        {"Take",
         {"Take Middle sent", "Take Middle up", "Take Parent up", "Take Middle down", "Take Child down"}},
        {greeting.c_str(),
         {greeting + " Middle sent", greeting + " Middle up", greeting + " Parent up", greeting + " Middle down",
          greeting + " Child down"}},
        {"Tak", {}},
        {"Takes", {}},
        {"take", {}},
        {"Gr\xC3\xBC\xC3\x9F", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Call("MessageScenarios", "SendNamed", {Wrapper(m_Middle), Text(c.name)}), "sent");
        EXPECT_EQ(TakeJournal(), c.received);
    }

    // A zero unit is part of the name, not its end: no method's name holds one.
    const char withZero[] = "Take\0x";
    // sizeof counts the closing zero of the literal, so one less gives 6: four letters, the zero
    // and "x". With the name cut at the inner zero, "Take" would be sent and the Receivers would
    // answer.
    MonoString* zeroName = CreateScriptingStringWithLength(withZero, sizeof withZero - 1);
    ASSERT_EQ(ScriptingStringLength(zeroName), 6);
    EXPECT_EQ(Call("MessageScenarios", "SendNamed", {Wrapper(m_Middle), zeroName}), "sent");
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(GameObjectMessages, MessageNobodyReceives_IsDroppedSilentlyWhateverTheOptions)
{
    // Cleared first so that the log check at the end sees only what these sends wrote.
    ClearLog();
    EXPECT_EQ(Call("MessageScenarios", "SendToNobody", {Wrapper(m_Middle)}), "ok | ok | ok | ok");
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_TRUE(LoggedContaining("Nobody").empty());
}

TEST_F(GameObjectApi, FindWithTag_FindsTheTaggedObjectAndRefusesUndefinedTags)
{
    // A defined tag that no object carries answers "none"; only an undefined one, like "Ghost"
    // below, throws.
    EXPECT_EQ(Call("MessageScenarios", "FindWithTag", {Text("Enemy")}), "none");
    GameObject* enemy = NewGameObject("Enemy One");
    // The tag is set by number, so the search by name below matches only while "Enemy" is the
    // first user tag.
    enemy->SetTag(uint16_t(TagManager::kFirstUserTag));
    EXPECT_EQ(Call("MessageScenarios", "FindWithTag", {Text("Enemy")}), "Enemy One");
    EXPECT_EQ(Call("MessageScenarios", "FindWithTag", {Text("Ghost")}),
              "NexilEngine.NexilException: Tag: Ghost is not defined!");
}
} // namespace
