#include "tests/support/LogCapture.h"

#include "Runtime/foundation/logging/Logging.h"

namespace
{
std::vector<LogCapture::Entry> s_Entries;

void CapturingPreLogHook(std::string& message, std::string&, std::string&, int, std::string&, int&, int mode, int)
{
    s_Entries.push_back({message, mode});
}
} // namespace

LogCapture::LogCapture()
{
    s_Entries.clear();
    SetPreLogHook(&CapturingPreLogHook);
}

LogCapture::~LogCapture()
{
    SetPreLogHook(nullptr);
    s_Entries.clear();
}

const std::vector<LogCapture::Entry>& LogCapture::Entries() const
{
    return s_Entries;
}

int LogCapture::CountContaining(const std::string& text) const
{
    int count = 0;
    for (const Entry& entry : s_Entries)
    {
        if (entry.message.find(text) != std::string::npos)
            ++count;
    }
    return count;
}

void LogCapture::Clear()
{
    s_Entries.clear();
}
