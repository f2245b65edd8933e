/*
 * Installs a console hook that appends each formatted message to one process-wide text, which
 * Text() copies and Count() searches. The constructor empties that text before it sets the hook,
 * so a capture starts without the messages of an earlier one.
 */
#include "tests/Runtime/Download/ConsoleCapture.h"

#include "Runtime/foundation/logging/Logging.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace
{
// Guards s_Text.
std::mutex s_Mutex;
std::string s_Text;

int Record(int, const char* format, va_list args)
{
    char buffer[4096];
    // A message longer than 4095 characters is cut to fit.
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Text += buffer;
    return 0;
}
} // namespace

ConsoleCapture::ConsoleCapture()
{
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        s_Text.clear();
    }
    SetConsoleHook(&Record);
}

ConsoleCapture::~ConsoleCapture()
{
    SetConsoleHook(nullptr);
}

std::string ConsoleCapture::Text() const
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return s_Text;
}

int ConsoleCapture::Count(const std::string& part) const
{
    const std::string text = Text();
    int count = 0;
    // Matches do not overlap: "aa" is counted twice in "aaaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}
