#pragma once

#include "Runtime/foundation/threads/Mutex.h"

#include <cstdint>
#include <string>
#include <vector>

class GameObject;
typedef struct _MonoObject MonoObject;

enum ScriptMessageArgumentKind : int32_t
{
    kScriptMessageArgumentNone = 1,
    kScriptMessageArgumentInteger = 2,
    kScriptMessageArgumentFloat = 3,
    kScriptMessageArgumentText = 4,
    kScriptMessageArgumentArray = 5,
};

// A tagged value; only the member of its kind is read on delivery. Copies are deep.
struct ScriptMessageArgument
{
    int32_t kind = kScriptMessageArgumentNone;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    // UTF-8 bytes, never interpreted while queued.
    std::string textValue;
    std::vector<ScriptMessageArgument> arrayValue;
};

struct ScriptMessage
{
    std::string objectName;
    std::string methodName;
    ScriptMessageArgument argument;
};

// Longest text a message may carry (names and the text argument each). Any
// plugin on any thread can queue messages, so an over-long one is refused
// instead of being copied and handed to scripts.
constexpr size_t kMaxScriptMessageTextLength = 1u << 20;

// Deepest array nesting converted for scripts; deeper elements arrive as null.
constexpr int kMaxScriptMessageArgumentNesting = 10;

// The one process-wide queue of script messages, created on first use and
// never destroyed. Messages may be appended from any thread; delivery runs on
// the main thread.
class ScriptMessageQueue
{
public:
    static ScriptMessageQueue& Get();

    // False (and an error logged) when a text is longer than
    // kMaxScriptMessageTextLength; the message is then dropped.
    bool Append(ScriptMessage message);

    // Delivers every queued message in arrival order, then empties the queue.
    // Main thread only. The lock is held for the whole pass: a message appended
    // on the main thread by a called script is delivered in the same pass,
    // one from another thread waits for the next pass.
    void DeliverAll();

    size_t GetQueuedCount();
    // Removes and returns the queued messages without delivering them (for
    // tools and tests that look at what native code asked for).
    std::vector<ScriptMessage> TakeQueuedMessages();

private:
    ScriptMessageQueue() = default;

    Mutex m_Mutex;
    // Guarded by m_Mutex; arrival order.
    std::vector<ScriptMessage> m_Messages;
};

// The managed value a script receives for the argument; null for the kind
// "none", unknown kinds and at nesting levels past the limit. Main thread only,
// with the managed runtime running.
MonoObject* ConvertScriptMessageArgument(const ScriptMessageArgument& argument);

// Calls the method on every script of the game object that has it; true when
// at least one had it. Filled by the scripting bridge; without it nothing
// receives messages.
using ScriptMessageReceiver = bool (*)(GameObject& target, const char* methodName, MonoObject* argument);
// Null restores the default (no receiver). Set before messages are delivered.
void SetScriptMessageReceiver(ScriptMessageReceiver receiver);

extern "C"
{
// Queues a call of the method on the named object's scripts with one text
// argument. Any thread; null texts count as empty.
void SendScriptMessage(const char* objectName, const char* methodName, const char* text);
}
