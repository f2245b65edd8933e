/*
 * Tests the queue that carries messages to named game objects, from sending through delivery to
 * the managed argument a script receives. Messages are appended by SendScriptMessage or Append and
 * wait until DeliverAll looks up the object and calls the installed receiver. Here that is
 * RecordingReceiver, which notes each call in s_Deliveries and answers from s_KnownMethods whether
 * the method exists. These statics and the queue outlive a single test, so the fixture resets them
 * around each one. Failed deliveries are checked through the console text, refused messages
 * through the log.
 */
#include "Runtime/Mono/ScriptMessageQueue.h"
#include "Runtime/objects/GameObject.h"
#include "tests/Classes/support/ConsoleRecorder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneStandInClasses.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/threads.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A readable form of a managed value: "null", "int 5", "float 1.5",
// "string 'x'", "[a, b]".
std::string Describe(MonoObject* value)
{
    // Null has no class to ask for, so it must be handled before the lookup.
    if (value == nullptr)
        return "null";
    MonoClass* klass = mono_object_get_class(value);
    const std::string name = mono_class_get_name(klass);
    if (name == "Int32")
        return "int " + std::to_string(*static_cast<int32_t*>(mono_object_unbox(value)));
    if (name == "Single")
    {
        // %g gives "1.5", where std::to_string would give "1.500000".
        char text[32];
        std::snprintf(text, sizeof(text), "float %g", double(*static_cast<float*>(mono_object_unbox(value))));
        return text;
    }
    if (name == "String")
    {
        char* utf8 = mono_string_to_utf8(reinterpret_cast<MonoString*>(value));
        std::string result = "string '" + std::string(utf8 ? utf8 : "?") + "'";
        // The runtime allocated this buffer for the caller, and the text has already been copied
        // into result.
        mono_free(utf8);
        return result;
    }
    if (name == "Object[]")
    {
        MonoArray* array = reinterpret_cast<MonoArray*>(value);
        std::string result = "[";
        for (uintptr_t i = 0; i < mono_array_length(array); ++i)
            result += (i ? ", " : "") + Describe(mono_array_get(array, MonoObject*, i));
        return result + "]";
    }
    return "other " + name;
}

// Holds copies of the texts, so a record stays readable after the game object or the managed
// argument is gone.
struct Delivery
{
    std::string objectName;
    std::string methodName;
    std::string argument;
};

// The recording receiver: every call is recorded; only the methods in
// s_KnownMethods are found on the object.
std::vector<Delivery> s_Deliveries;
std::vector<std::string> s_KnownMethods;
// Runs inside the delivery, after the call has been recorded, which lets a test send further
// messages while a pass is under way.
std::function<void(const Delivery&)> s_OnDelivery;

// Calls for unknown methods are recorded as well; the false returned for them is what makes the
// queue print its "does not have receiver" line.
bool RecordingReceiver(GameObject& target, const char* methodName, MonoObject* argument)
{
    // The hook gets this local and not the element in s_Deliveries, so its reference does not
    // depend on the vector's storage.
    const Delivery delivery{target.GetName(), methodName, Describe(argument)};
    s_Deliveries.push_back(delivery);
    if (s_OnDelivery)
        s_OnDelivery(delivery);
    for (const std::string& known : s_KnownMethods)
        if (known == methodName)
            return true;
    return false;
}

ScriptMessageArgument Text(const std::string& text)
{
    ScriptMessageArgument argument;
    argument.kind = kScriptMessageArgumentText;
    argument.textValue = text;
    return argument;
}

// Wraps the integer 7 in depth arrays: Nested(2) is [[7]]. Counting the integer as a level of its
// own, Nested(9) has ten levels.
ScriptMessageArgument Nested(int depth)
{
    ScriptMessageArgument argument;
    if (depth == 0)
    {
        argument.kind = kScriptMessageArgumentInteger;
        argument.intValue = 7;
        return argument;
    }
    argument.kind = kScriptMessageArgumentArray;
    argument.arrayValue.push_back(Nested(depth - 1));
    return argument;
}

// The text Describe gives for such a value: two arrays around "int 7" make "[[int 7]]".
std::string NestedDescription(int arrays, const std::string& innermost)
{
    std::string result = innermost;
    for (int i = 0; i < arrays; ++i)
        result = "[" + result + "]";
    return result;
}
} // namespace

class ScriptMessageQueueTests : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        s_Deliveries.clear();
        s_KnownMethods = {"Receive"};
        s_OnDelivery = nullptr;
        // Nothing left over from an earlier test.
        SetScriptMessageReceiver(nullptr);
        {
            // Leftover messages are drained while no receiver is set, so they are not recorded,
            // and the lines they print are swallowed here. The recording receiver may only be
            // installed after this.
            ConsoleRecorder discard;
            ScriptMessageQueue::Get().DeliverAll();
        }
        SetScriptMessageReceiver(&RecordingReceiver);
    }
    void TearDown() override
    {
        // The receiver and the hook go before the scene does, so nothing delivered later reaches
        // this test's recording.
        SetScriptMessageReceiver(nullptr);
        s_OnDelivery = nullptr;
        SceneFixture::TearDown();
    }
    // The recorder has to exist before the delivery starts, to catch what it prints. An empty
    // result means that every message found its object and its method.
    static std::string DeliverAndReadConsole()
    {
        ConsoleRecorder console;
        ScriptMessageQueue::Get().DeliverAll();
        return console.text();
    }
};

TEST_F(ScriptMessageQueueTests, SendScriptMessage_IsDeliveredAsTextToTheNamedObject_ThenTheQueueIsEmpty)
{
    NewGameObject("MainGame");
    SendScriptMessage("MainGame", "Receive", "hello");
    EXPECT_EQ(ScriptMessageQueue::Get().GetQueuedCount(), 1u);

    EXPECT_EQ(DeliverAndReadConsole(), "");
    ASSERT_EQ(s_Deliveries.size(), 1u);
    EXPECT_EQ(s_Deliveries[0].objectName, "MainGame");
    EXPECT_EQ(s_Deliveries[0].methodName, "Receive");
    EXPECT_EQ(s_Deliveries[0].argument, "string 'hello'");
    EXPECT_EQ(ScriptMessageQueue::Get().GetQueuedCount(), 0u);

    // A second pass must not repeat the message; the count stays at 1.
    DeliverAndReadConsole();
    EXPECT_EQ(s_Deliveries.size(), 1u);
}

TEST_F(ScriptMessageQueueTests, NullTexts_CountAsEmpty_AndTheTextArrivesAsTheEmptyString)
{
    NewGameObject("MainGame");
    SendScriptMessage("MainGame", "Receive", nullptr);
    SendScriptMessage(nullptr, nullptr, nullptr);

    // Only the second message prints: its null object name counts as empty, which leaves two
    // spaces in the line. The first one is delivered.
    EXPECT_EQ(DeliverAndReadConsole(), "SendMessage: object  not found!\n");
    ASSERT_EQ(s_Deliveries.size(), 1u);
    EXPECT_EQ(s_Deliveries[0].argument, "string ''");
}

TEST_F(ScriptMessageQueueTests, MissingObject_PrintsNotFound_AndIsNotRetried)
{
    for (const char* name : {"MainGame", "", "/", "Foo/Bar"})
    {
        SCOPED_TRACE(name);
        SendScriptMessage(name, "Receive", "x");
        EXPECT_EQ(DeliverAndReadConsole(), std::string("SendMessage: object ") + name + " not found!\n");
        // The second pass prints nothing, which shows that the failed message was dropped and not
        // kept for later.
        EXPECT_EQ(DeliverAndReadConsole(), "");
    }
    EXPECT_TRUE(s_Deliveries.empty());
}

TEST_F(ScriptMessageQueueTests, InactiveObject_IsNotFound)
{
    GameObject* hidden = NewGameObject("Hidden");
    // The object still exists under that name, yet an inactive one gets the same line as a missing
    // one.
    hidden->Deactivate(kNormalDeactivate);
    SendScriptMessage("Hidden", "Receive", "x");
    EXPECT_EQ(DeliverAndReadConsole(), "SendMessage: object Hidden not found!\n");
}

TEST_F(ScriptMessageQueueTests, ObjectWithoutTheMethod_PrintsTheReceiverLine_AndTheNextMessageStillRuns)
{
    NewGameObject("MainGame");
    SendScriptMessage("MainGame", "Missing", "x");
    SendScriptMessage("MainGame", "Receive", "y");

    EXPECT_EQ(DeliverAndReadConsole(), "SendMessage: object MainGame does not have receiver for function Missing!\n");
    // The receiver was asked about both messages, so the one it turned down is recorded too, and
    // the delivered one is at index 1.
    ASSERT_EQ(s_Deliveries.size(), 2u);
    EXPECT_EQ(s_Deliveries[1].argument, "string 'y'");
    EXPECT_EQ(ScriptMessageQueue::Get().GetQueuedCount(), 0u);
}

TEST_F(ScriptMessageQueueTests, WithoutReceiver_EveryFoundObjectLacksTheMethod)
{
    NewGameObject("MainGame");
    // The object lookup still succeeds; with nobody to call, the queue reports a missing method
    // and not a missing object.
    SetScriptMessageReceiver(nullptr);
    SendScriptMessage("MainGame", "Receive", "x");
    EXPECT_EQ(DeliverAndReadConsole(), "SendMessage: object MainGame does not have receiver for function Receive!\n");
}

TEST_F(ScriptMessageQueueTests, MessageAppendedDuringDelivery_IsDeliveredInTheSamePassAfterTheCurrentOne)
{
    NewGameObject("MainGame");
    s_KnownMethods = {"First", "Second", "Third"};
    s_OnDelivery = [](const Delivery& delivery) {
        // Only First sends more. If Third did so too, the pass would keep feeding itself and never
        // end.
        if (delivery.methodName == "First")
        {
            // Enough messages to make the storage grow under the running pass.
            for (int i = 0; i < 64; ++i)
                SendScriptMessage("MainGame", "Third", std::to_string(i).c_str());
        }
    };
    SendScriptMessage("MainGame", "First", "a");
    SendScriptMessage("MainGame", "Second", "b");

    EXPECT_EQ(DeliverAndReadConsole(), "");
    // First and Second, then the 64 sent from the hook. Second was already waiting, so the new
    // ones queue behind it at indexes 2 to 65, carrying the texts 0 to 63.
    ASSERT_EQ(s_Deliveries.size(), 66u);
    EXPECT_EQ(s_Deliveries[0].methodName, "First");
    EXPECT_EQ(s_Deliveries[0].argument, "string 'a'");
    EXPECT_EQ(s_Deliveries[1].methodName, "Second");
    EXPECT_EQ(s_Deliveries[1].argument, "string 'b'");
    EXPECT_EQ(s_Deliveries[2].argument, "string '0'");
    EXPECT_EQ(s_Deliveries[65].argument, "string '63'");
    EXPECT_EQ(ScriptMessageQueue::Get().GetQueuedCount(), 0u);
}

TEST_F(ScriptMessageQueueTests, MessagesFromOtherThreads_KeepEachThreadsOrder)
{
    NewGameObject("MainGame");
    constexpr int kPerThread = 200;
    auto producer = [](const char* prefix) {
        for (int i = 0; i < kPerThread; ++i)
            SendScriptMessage("MainGame", "Receive", (std::string(prefix) + std::to_string(i)).c_str());
    };
    std::thread a(producer, "a");
    std::thread b(producer, "b");
    // Both threads are joined before the delivery, so all 400 messages are queued by then and the
    // receiver runs on the test's thread alone.
    a.join();
    b.join();

    DeliverAndReadConsole();
    ASSERT_EQ(s_Deliveries.size(), size_t(2 * kPerThread));
    int nextA = 0;
    int nextB = 0;
    for (const Delivery& delivery : s_Deliveries)
    {
        // Cuts the text out of its description: 8 characters for "string '" in front and one
        // closing quote. "string 'a12'" has 12 characters, so 3 are kept: a12.
        const std::string text = delivery.argument.substr(8, delivery.argument.size() - 9);
        // How the two threads interleave is left open. Each prefix has its own counter, and only
        // the numbers behind the same prefix have to rise one by one.
        int& next = text[0] == 'a' ? nextA : nextB;
        EXPECT_EQ(text.substr(1), std::to_string(next));
        ++next;
    }
    EXPECT_EQ(nextA, kPerThread);
    EXPECT_EQ(nextB, kPerThread);
}

TEST_F(ScriptMessageQueueTests, OverLongText_IsRefusedWithAnError)
{
    NewGameObject("MainGame");
    const std::string longText(kMaxScriptMessageTextLength + 1, 'x');
    {
        LogCapture log;
        SendScriptMessage("MainGame", "Receive", longText.c_str());
        SendScriptMessage(longText.c_str(), "Receive", "x");
        // The direct call also shows the refusal as a return value. Together with the long
        // argument and the long object name above, that makes three logged errors.
        EXPECT_FALSE(ScriptMessageQueue::Get().Append(ScriptMessage{"MainGame", longText, Text("")}));
        EXPECT_EQ(log.CountContaining("SendMessage: message text too long, message dropped"), 3);
    }
    EXPECT_EQ(ScriptMessageQueue::Get().GetQueuedCount(), 0u);

    const std::string longest(kMaxScriptMessageTextLength, 'y');
    SendScriptMessage("MainGame", "Receive", longest.c_str());
    EXPECT_EQ(ScriptMessageQueue::Get().GetQueuedCount(), 1u);
    DeliverAndReadConsole();
    ASSERT_EQ(s_Deliveries.size(), 1u);
    // The description adds "string ''", nine characters, to the text, so this proves that nothing
    // was cut off at the limit.
    EXPECT_EQ(s_Deliveries[0].argument.size(), kMaxScriptMessageTextLength + std::string("string ''").size());
}

namespace
{
// The places of a message that carry a text.
enum class TextPlace
{
    kObjectName,
    kMethodName,
    kTextArgument,
    kTextInsideAnArray,
};

// The other texts of the message are short, so a refusal can only come from the text at the given
// place.
ScriptMessage MessageWithTextAt(TextPlace place, const std::string& text)
{
    switch (place)
    {
    case TextPlace::kObjectName:
        return ScriptMessage{text, "Receive", Text("")};
    case TextPlace::kMethodName:
        return ScriptMessage{"MainGame", text, Text("")};
    case TextPlace::kTextArgument:
        return ScriptMessage{"MainGame", "Receive", Text(text)};
    case TextPlace::kTextInsideAnArray:
        break;
    }
    ScriptMessageArgument array;
    array.kind = kScriptMessageArgumentArray;
    // The long text comes second, so a check that stopped at the first element would miss it.
    array.arrayValue = {Text("short"), Text(text)};
    return ScriptMessage{"MainGame", "Receive", array};
}
} // namespace

TEST_F(ScriptMessageQueueTests, EveryText_MayReachTheLimitButNotOneBytePast)
{
    const std::string atTheLimit(kMaxScriptMessageTextLength, 'y');
    const std::string onePast(kMaxScriptMessageTextLength + 1, 'y');
    for (const TextPlace place :
         {TextPlace::kObjectName, TextPlace::kMethodName, TextPlace::kTextArgument, TextPlace::kTextInsideAnArray})
    {
        SCOPED_TRACE(int(place));
        LogCapture log;
        EXPECT_TRUE(ScriptMessageQueue::Get().Append(MessageWithTextAt(place, atTheLimit)));
        EXPECT_FALSE(ScriptMessageQueue::Get().Append(MessageWithTextAt(place, onePast)));
        EXPECT_EQ(log.CountContaining("SendMessage: message text too long, message dropped"), 1);
        // Exactly the accepted message is in the queue. Taking it out also empties the queue for
        // the next place.
        EXPECT_EQ(ScriptMessageQueue::Get().TakeQueuedMessages().size(), 1u);
    }
}

struct ConversionCase
{
    const char* name;
    ScriptMessageArgument argument;
    std::string expected;
};

TEST_F(ScriptMessageQueueTests, ConvertScriptMessageArgument_GivesTheManagedValueOfEachKind)
{
    ScriptMessageArgument integer;
    integer.kind = kScriptMessageArgumentInteger;
    integer.intValue = -5;
    // A second value is filled in to show that the kind alone decides which one is used.
    integer.floatValue = 3.0f;
    ScriptMessageArgument real;
    real.kind = kScriptMessageArgumentFloat;
    real.floatValue = 1.5f;
    ScriptMessageArgument none;
    // The kind is left at its default, which converts to null even though a text is present.
    none.textValue = "ignored";
    ScriptMessageArgument unknown;
    unknown.kind = 9;
    ScriptMessageArgument mixed;
    mixed.kind = kScriptMessageArgumentArray;
    mixed.arrayValue = {integer, real, Text("t"), none};
    ScriptMessageArgument empty;
    empty.kind = kScriptMessageArgumentArray;

    // Text that is not valid UTF-8 becomes an empty string as a whole: the cut-off sequence loses
    // its valid "ab" too. C0 AF is an overlong form of "/", C3 28 lacks its continuation byte, and
    // ED A0 80 encodes the surrogate U+D800. For depth, nine arrays around an integer fit into ten
    // levels; with ten arrays the integer would be the eleventh and turns into null, while the
    // arrays around it stay.
    const std::vector<ConversionCase> cases = {
        {"integer", integer, "int -5"},
        {"float", real, "float 1.5"},
        {"text", Text("h\xC3\xA9llo"), "string 'h\xC3\xA9llo'"},
        {"empty text", Text(""), "string ''"},
        {"overlong encoding", Text("a\xC0\xAF"), "string ''"},
        {"accepted by the runtime's own decoder", Text("\xC3\x28"), "string ''"},
        {"cut-off sequence", Text("ab\xE2\x82"), "string ''"},
        {"surrogate code point", Text("\xED\xA0\x80"), "string ''"},
        {"none", none, "null"},
        {"unknown kind", unknown, "null"},
        {"mixed array", mixed, "[int -5, float 1.5, string 't', null]"},
        {"empty array", empty, "[]"},
        {"ten levels", Nested(9), NestedDescription(9, "int 7")},
        {"eleven levels", Nested(10), NestedDescription(10, "null")},
    };
    for (const ConversionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(ConvertScriptMessageArgument(c.argument)), c.expected);
    }
}

TEST_F(ScriptMessageQueueTests, DeepArgument_ReachesTheScriptWithNullAtTheEleventhLevel)
{
    NewGameObject("MainGame");
    ScriptMessage message{"MainGame", "Receive", Nested(10)};
    // Depth is no reason to refuse a message. The queue accepts it, and the script gets the ten
    // arrays with null in place of the innermost integer.
    ASSERT_TRUE(ScriptMessageQueue::Get().Append(message));
    DeliverAndReadConsole();
    ASSERT_EQ(s_Deliveries.size(), 1u);
    EXPECT_EQ(s_Deliveries[0].argument, NestedDescription(10, "null"));
}
