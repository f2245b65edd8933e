/*
 * Delivers log messages and console text to whatever sinks are installed. LogString lets the
 * pre-log hook supply traces and a changed file and line, then hands over to LogStringCore, which
 * calls in turn the log callback, the ring of handlers, the console and the detail callback. The
 * mode bits decide the log type and, separately, the console channel. Console text ends in
 * PrintConsoleCore, where a hook may take it before it reaches the stream. The installed pointers
 * are atomics shared by all threads, and a per-thread flag drops messages logged while another is
 * being delivered on the same thread.
 */
#include "Runtime/foundation/logging/Logging.h"

#include "Runtime/foundation/threads/Thread.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace
{
// Mode bits, first matching row wins.
constexpr int kExceptionModeBits = 0x20000;
constexpr int kErrorModeBits = 0x1 | 0x10 | 0x40 | 0x100 | 0x800 | 0x2000 | 0x100000;
constexpr int kAssertModeBits = 0x2;
constexpr int kWarningModeBits = 0x80 | 0x200 | 0x1000;

// The channel has its own masks and its own order, log bits first, so type and channel can differ:
// mode 0x84 has type warning but prints on the log channel, and mode 0 has type log but prints on
// the error channel.
constexpr int kLogChannelModeBits = 0x4 | 0x400;
constexpr int kWarningChannelModeBits = 0x80 | 0x200;
constexpr int kAssertChannelModeBits = 0x2;

// A piece of this length fits ConsoleText's inline buffer, so printing with the default needs no
// heap.
constexpr int kDefaultLongLineLength = 1023;

// Hook and callback words: installed at start-up or by the main thread and read
// by every thread that logs without a lock.
std::atomic<LogCallback> s_LogCallback{nullptr};
// While false, messages from other threads skip the log callback but still reach the handlers, the
// console and the detail callback.
std::atomic<bool> s_LogCallbackFromAnyThread{false};
std::atomic<PreLogHook> s_PreLogHook{nullptr};
std::atomic<LogDetailCallback> s_LogDetailCallback{nullptr};
std::atomic<ConsoleHook> s_ConsoleHook{nullptr};
std::atomic<ReloadCallback> s_ReloadCallback{nullptr};

// The console stream is chosen on first use unless someone set it before.
std::atomic<bool> s_ConsoleStreamChosen{false};
std::atomic<FILE*> s_ConsoleStream{nullptr};

// The handler ring. s_LogHandlersMutex guards s_LastLogHandler and every node;
// s_HasLogHandlers lets logging skip the lock while the ring is empty, which is
// always outside tests.
struct LogHandlerNode
{
    LogHandler handler;
    LogHandlerNode* next;
};
std::mutex s_LogHandlersMutex;
LogHandlerNode* s_LastLogHandler = nullptr; // its next is the first handler
std::atomic<bool> s_HasLogHandlers{false};

// Set while this thread is inside LogStringCore. A trivial type, so it needs no
// key and nothing runs when a thread ends.
thread_local bool t_InsideLogging = false;

// The destructor clears the flag instead of restoring an earlier value, so a guard may only be
// made once the flag is known to be clear.
class RecursionGuard
{
public:
    RecursionGuard() { t_InsideLogging = true; }
    ~RecursionGuard() { t_InsideLogging = false; }
    RecursionGuard(const RecursionGuard&) = delete;
    RecursionGuard& operator=(const RecursionGuard&) = delete;
};

// A text joined from parts. It lives on the stack; only a longer text goes to
// the C heap, never to the engine's allocators, because the memory manager logs
// its out-of-memory report through here. When even the C heap fails the text is
// cut at the stack buffer's size.
class ConsoleText
{
public:
    // The parts are copied by length and need no terminator of their own. A total of 2047 still
    // fits the inline buffer with its terminator; 2048 goes to a heap block of 2049.
    ConsoleText(const char* first, size_t firstLength, const char* second, size_t secondLength, const char* third,
                size_t thirdLength)
    {
        const size_t total = firstLength + secondLength + thirdLength;
        size_t capacity = sizeof(m_Inline);
        if (total >= capacity)
        {
            if (char* heap = static_cast<char*>(std::malloc(total + 1)))
            {
                m_Text = heap;
                capacity = total + 1;
            }
        }
        // Capacity was raised only if malloc succeeded, so after a failure Append cuts at 2047
        // characters and the terminator still fits.
        size_t size = 0;
        Append(size, capacity, first, firstLength);
        Append(size, capacity, second, secondLength);
        Append(size, capacity, third, thirdLength);
        m_Text[size] = '\0';
        m_Size = size;
    }
    ~ConsoleText()
    {
        if (m_Text != m_Inline)
            std::free(m_Text);
    }
    // m_Text may point into the object's own m_Inline, so a memberwise copy would point into the
    // other object.
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

    const char* c_str() const { return m_Text; }
    size_t size() const { return m_Size; }

private:
    void Append(size_t& size, size_t capacity, const char* part, size_t length)
    {
        // One character of the capacity is kept back for the terminator. size never exceeds
        // capacity - 1, so the subtraction cannot wrap.
        const size_t room = capacity - 1 - size;
        const size_t count = length < room ? length : room;
        std::memcpy(m_Text + size, part, count);
        size += count;
    }

    char m_Inline[2048];
    char* m_Text = m_Inline;
    size_t m_Size = 0;
};

int PrintConsoleChannel(int channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
int PrintConsoleChannel(int channel, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = PrintConsoleCore(channel, format, args);
    va_end(args);
    return result;
}

void CallLogHandler(LogHandler handler, LogType type, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Turns plain arguments into the va_list a handler takes. Each call builds a fresh list, so one
// handler reading its arguments leaves the next one's untouched.
void CallLogHandler(LogHandler handler, LogType type, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    handler(type, format, args);
    va_end(args);
}

void CallLogHandlers(LogType type, const char* message, int errorNum)
{
    if (!s_HasLogHandlers.load(std::memory_order_acquire))
        return;
    // Held while the handlers run, so the nodes cannot be freed during the walk. A handler must
    // therefore not call AddLogHandler or ClearLogHandlers, which take the same non-recursive
    // mutex.
    std::lock_guard<std::mutex> lock(s_LogHandlersMutex);
    // Tested again under the lock, as the ring may have been cleared since the flag was read.
    if (s_LastLogHandler == nullptr)
        return;
    // Starts at the first handler and stops on coming back to it. A lone node is its own next and
    // is called once.
    LogHandlerNode* node = s_LastLogHandler->next;
    do
    {
        // The message is passed as an argument, never as the format, so percent signs in it stay
        // plain text.
        if (errorNum != 0)
            CallLogHandler(node->handler, type, "%s (Error: %d)\n\n", message, errorNum);
        else
            CallLogHandler(node->handler, type, "%s\n\n", message);
        node = node->next;
    } while (node != s_LastLogHandler->next);
}

bool IsMainThread()
{
    return pthread_equal(Thread::GetCurrentThreadID(), Thread::mainThreadId) != 0;
}

void CallLogCallback(const char* message, const char* callbackTrace, LogType type)
{
    // Read before the thread flag, the reverse of the order in SetLogCallback, so whoever sees a
    // new callback also sees the flag stored for it.
    const LogCallback callback = s_LogCallback.load(std::memory_order_acquire);
    if (callback == nullptr)
        return;
    if (!s_LogCallbackFromAnyThread.load(std::memory_order_acquire) && !IsMainThread())
        return;
    try
    {
        callback(std::string(message), std::string(callbackTrace), type);
    }
    catch (...)
    {
        // Logging never fails towards its caller, also when the copies cannot be made.
    }
}

void PrintToConsole(int channel, const ConsoleText& consoleText, int errorNum, const char* file, int line)
{
    const bool multiLine = std::strchr(consoleText.c_str(), '\n') != nullptr;
    // Widened because the formats use %li, which needs a long argument.
    const long longError = errorNum;
    const long longLine = line;
    if (multiLine)
    {
        if (errorNum != 0)
            PrintConsoleChannel(channel, "%s \n(Error: %li Filename: %s Line: %li)\n\n", consoleText.c_str(), longError,
                                file, longLine);
        else
            PrintConsoleChannel(channel, "%s \n(Filename: %s Line: %li)\n\n", consoleText.c_str(), file, longLine);
    }
    else
    {
        if (errorNum != 0)
            PrintConsoleChannel(channel, "%s (Error: %li Filename: %s Line: %li)\n", consoleText.c_str(), longError,
                                file, longLine);
        else
            PrintConsoleChannel(channel, "%s (Filename: %s Line: %li)\n", consoleText.c_str(), file, longLine);
    }
}

// Unlike the log callback, this one is called on whichever thread logs. It gets the message and
// the callback trace joined by a line feed, which is there even when the trace is empty.
void CallLogDetailCallback(const char* message, const char* callbackTrace, int errorNum, const char* file, int line,
                           int mode, int instanceID, int identifier)
{
    const LogDetailCallback callback = s_LogDetailCallback.load(std::memory_order_acquire);
    if (callback == nullptr)
        return;
    try
    {
        std::string detail(message);
        detail += '\n';
        detail += callbackTrace;
        callback(detail, errorNum, file, line, mode, instanceID, identifier);
    }
    catch (...)
    {
        // Logging never fails towards its caller.
    }
}

void LogStringCore(const char* message, const char* callbackTrace, const char* consoleTrace, int errorNum,
                   const char* file, int line, int mode, int instanceID, int identifier)
{
    const LogType type = LogTypeFromMode(mode);
    // A sink that logs comes back here on the same thread; its message is dropped, which prevents
    // endless recursion. The guard is made only after this test, so the early return leaves the
    // outer call's flag set.
    if (t_InsideLogging)
        return;
    RecursionGuard guard;

    CallLogCallback(message, callbackTrace, type);

    // Both traces are texts of their own, so the line feed is there even when a
    // trace is empty.
    const ConsoleText consoleText(message, std::strlen(message), "\n", 1, consoleTrace, std::strlen(consoleTrace));

    CallLogHandlers(type, message, errorNum);
    PrintToConsole(ConsoleChannelFromMode(mode), consoleText, errorNum, file, line);
    CallLogDetailCallback(message, callbackTrace, errorNum, file, line, mode, instanceID, identifier);
}

FILE* ConsoleOutputStream()
{
    if (!s_ConsoleStreamChosen.load(std::memory_order_acquire))
    {
        FILE* expected = nullptr;
        // Stores stdout only if the stream is still null, so a stream set meanwhile by another
        // thread is kept, and threads racing through first use agree on one value.
        s_ConsoleStream.compare_exchange_strong(expected, stdout, std::memory_order_acq_rel);
        s_ConsoleStreamChosen.store(true, std::memory_order_release);
    }
    return s_ConsoleStream.load(std::memory_order_acquire);
}

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}
} // namespace

LogType LogTypeFromMode(int mode)
{
    // The order matters when several bits are set: 0x20000 with 0x80 is an exception, not a
    // warning. A mode with none of the bits is a plain log.
    if (mode & kExceptionModeBits)
        return kLogTypeException;
    if (mode & kErrorModeBits)
        return kLogTypeError;
    if (mode & kAssertModeBits)
        return kLogTypeAssert;
    if (mode & kWarningModeBits)
        return kLogTypeWarning;
    return kLogTypeLog;
}

// Channels 0 to 3 carry the numbers of the log types they print.
int ConsoleChannelFromMode(int mode)
{
    if (mode & kLogChannelModeBits)
        return kLogTypeLog;
    if (mode & kWarningChannelModeBits)
        return kLogTypeWarning;
    if (mode & kAssertChannelModeBits)
        return kLogTypeAssert;
    return kLogTypeError;
}

void LogString(const char* message, int errorNum, const char* file, int line, int mode, int instanceID, int identifier)
{
    // Loaded once, so the pointer tested is the one called even if another thread replaces the
    // hook in between.
    const PreLogHook hook = s_PreLogHook.load(std::memory_order_acquire);
    if (hook == nullptr)
    {
        LogStringCore(message, "", "", errorNum, file, line, mode, instanceID, identifier);
        return;
    }

    try
    {
        // The hook may rewrite the file and line; the message goes on as the
        // caller gave it.
        std::string messageCopy(message);
        std::string callbackTrace;
        std::string consoleTrace;
        std::string fileCopy(file);
        int hookLine = line;
        // An exception thrown by the hook itself also ends in the catch below, and the message is
        // then logged with the caller's file and line.
        hook(messageCopy, callbackTrace, consoleTrace, errorNum, fileCopy, hookLine, mode, instanceID);
        LogStringCore(message, callbackTrace.c_str(), consoleTrace.c_str(), errorNum, fileCopy.c_str(), hookLine, mode,
                      instanceID, identifier);
    }
    catch (...)
    {
        // The copies could not be made: log without the hook's traces.
        LogStringCore(message, "", "", errorNum, file, line, mode, instanceID, identifier);
    }
}

void SetLogCallback(LogCallback callback, bool mayBeCalledFromAnyThread)
{
    // Stored before the callback: a thread that sees the new callback must not pair it with the
    // previous setting.
    s_LogCallbackFromAnyThread.store(mayBeCalledFromAnyThread, std::memory_order_release);
    s_LogCallback.store(callback, std::memory_order_release);
}

void SetPreLogHook(PreLogHook hook)
{
    s_PreLogHook.store(hook, std::memory_order_release);
}

void SetLogDetailCallback(LogDetailCallback callback)
{
    s_LogDetailCallback.store(callback, std::memory_order_release);
}

// Handlers are called in the order they were added, and one added twice is called twice. Null is
// ignored.
void AddLogHandler(LogHandler handler)
{
    if (handler == nullptr)
        return;
    LogHandlerNode* node = new LogHandlerNode{handler, nullptr};
    std::lock_guard<std::mutex> lock(s_LogHandlersMutex);
    if (s_LastLogHandler == nullptr)
    {
        node->next = node;
    }
    else
    {
        // The new node goes between last and first, then becomes the last. With A and B in the
        // ring, adding C gives C.next = A and B.next = C, and A stays first.
        node->next = s_LastLogHandler->next;
        s_LastLogHandler->next = node;
    }
    s_LastLogHandler = node;
    s_HasLogHandlers.store(true, std::memory_order_release);
}

void ClearLogHandlers()
{
    std::lock_guard<std::mutex> lock(s_LogHandlersMutex);
    s_HasLogHandlers.store(false, std::memory_order_release);
    if (s_LastLogHandler == nullptr)
        return;
    LogHandlerNode* node = s_LastLogHandler->next;
    // Opens the ring so that the loop below ends at null instead of running into nodes already
    // deleted. The first node was read beforehand, since this overwrites the only link to it.
    s_LastLogHandler->next = nullptr;
    while (node != nullptr)
    {
        LogHandlerNode* next = node->next;
        delete node;
        node = next;
    }
    s_LastLogHandler = nullptr;
}

void SetConsoleHook(ConsoleHook hook)
{
    s_ConsoleHook.store(hook, std::memory_order_release);
}

void SetConsoleOutputStream(FILE* stream)
{
    // Stored before the flag, so a reader that finds the flag set also finds this stream. A null
    // stream turns stream output off, while the console hook is still called.
    s_ConsoleStream.store(stream, std::memory_order_release);
    s_ConsoleStreamChosen.store(true, std::memory_order_release);
}

void SetReloadCallback(ReloadCallback callback)
{
    s_ReloadCallback.store(callback, std::memory_order_release);
}

// Returns the hook's result if it took the text, 0 without a stream, and otherwise vfprintf's
// count, which is negative on an output error.
int PrintConsoleCore(int channel, const char* format, va_list args)
{
    if (const ConsoleHook hook = s_ConsoleHook.load(std::memory_order_acquire))
    {
        va_list hookArgs;
        // Reading a va_list uses it up, so the hook gets a copy and the arguments are still intact
        // for printing when it passes the text through.
        va_copy(hookArgs, args);
        const int result = hook(channel, format, hookArgs);
        va_end(hookArgs);
        if (result != kConsoleHookPassThrough)
            return result;
    }

    FILE* stream = ConsoleOutputStream();
    if (stream == nullptr)
        return 0;
    va_list printArgs;
    va_copy(printArgs, args);
    const int written = std::vfprintf(stream, format, printArgs);
    va_end(printArgs);
    // Flushed after every print so that text does not stay in the C library's buffer if the
    // process dies.
    std::fflush(stream);
    return written;
}

// This and the four functions below go straight to PrintConsoleCore: no log callback, handler or
// detail callback sees their text, and they differ only in the channel.
void PrintConsole(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintConsoleCore(kConsoleChannelPlain, format, args);
    va_end(args);
}

void PrintConsoleLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintConsoleCore(kLogTypeLog, format, args);
    va_end(args);
}

void PrintConsoleWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintConsoleCore(kLogTypeWarning, format, args);
    va_end(args);
}

void PrintConsoleAssert(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintConsoleCore(kLogTypeAssert, format, args);
    va_end(args);
}

void PrintConsoleError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintConsoleCore(kLogTypeError, format, args);
    va_end(args);
}

// Prints the text line by line, cutting long lines and dropping empty ones. With a maximum of 4,
// "abcdefghij", two line feeds and "xy" print as "abcd", "efgh", "ij" and "xy".
void PrintLongConsoleText(const char* text, int maximumLineLength)
{
    if (text == nullptr)
        return;
    // Only -1 is the documented default; any other maximum below 1 would never
    // move forward.
    const size_t maximum = maximumLineLength < 1 ? kDefaultLongLineLength : static_cast<size_t>(maximumLineLength);

    const char* cursor = text;
    while (IsLineBreak(*cursor))
        ++cursor;
    while (*cursor != '\0')
    {
        size_t run = 0;
        while (cursor[run] != '\0' && !IsLineBreak(cursor[run]))
            ++run;
        // A line of exactly the maximum is not cut. After a cut at least one character is left, so
        // no empty piece follows.
        const bool cut = run > maximum;
        const size_t length = cut ? maximum : run;
        // Copies the piece to give it a terminator, which the source text lacks at that point.
        const ConsoleText piece(cursor, length, "", 0, "", 0);
        PrintConsole("%s\n", piece.c_str());
        cursor += length;
        // Breaks are skipped only after the end of a line; after a cut the cursor is still inside
        // one.
        if (!cut)
        {
            while (IsLineBreak(*cursor))
                ++cursor;
        }
    }
}

// Without a callback the value comes back unchanged.
int RunReloadCallback(int value)
{
    if (const ReloadCallback callback = s_ReloadCallback.load(std::memory_order_acquire))
        return callback(value);
    return value;
}
