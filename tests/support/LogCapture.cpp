/*
 * Collects log messages in a process-wide list that a pre-log hook fills while a LogCapture
 * exists. The queries work on copies taken by Entries, so the mutex is held only for the copying
 * and not during the search.
 */
#include "tests/support/LogCapture.h"

#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <mutex>

namespace
{
constexpr const char* kNotAnErrorMark = "[not an error] ";

// Guards s_Entries.
std::mutex s_Mutex;
// Static rather than a member, because the hook is a plain function that receives no LogCapture.
std::vector<LogCapture::Entry> s_Entries;

void CapturingPreLogHook(std::string& message, std::string&, std::string&, int, std::string& file, int& line, int mode,
                         int instanceID)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Entries.push_back({message, mode, file, line, instanceID});
}
} // namespace

LogCapture::LogCapture()
{
    // Cleared before the hook goes in, so that no message logged after installation is thrown
    // away.
    Clear();
    SetPreLogHook(&CapturingPreLogHook);
}

LogCapture::~LogCapture()
{
    // The hook goes first; otherwise a message from another thread could land in the list after it
    // was cleared.
    SetPreLogHook(nullptr);
    Clear();
}

std::vector<LogCapture::Entry> LogCapture::Entries() const
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return s_Entries;
}

std::vector<std::string> LogCapture::Messages() const
{
    std::vector<std::string> messages;
    for (const Entry& entry : Entries())
        messages.push_back(LogTypeFromMode(entry.mode) == kLogTypeError ? entry.message
                                                                        : kNotAnErrorMark + entry.message);
    return messages;
}

int LogCapture::CountContaining(const std::string& text) const
{
    // One named copy supplies both begin and end; two calls of Entries would give iterators into
    // different vectors.
    const std::vector<Entry> entries = Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const Entry& entry)
                                          { return entry.message.find(text) != std::string::npos; }));
}

std::vector<std::string> LogCapture::MessagesContaining(const std::string& text) const
{
    std::vector<std::string> found;
    for (const Entry& entry : Entries())
        if (entry.message.find(text) != std::string::npos)
            found.push_back(entry.message);
    return found;
}

int LogCapture::CountOf(const std::string& message) const
{
    const std::vector<Entry> entries = Entries();
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.message == message; }));
}

void LogCapture::Clear()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Entries.clear();
}
