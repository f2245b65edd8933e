#pragma once

#include "Runtime/foundation/logging/Logging.h"

#include <cstdarg>
#include <cstdio>
#include <string>

// Collects the console text printed while it lives (through the console
// hook, so nothing reaches standard output meanwhile). Recorders nest: an
// inner one sees only what was printed since it was made, and the outer one
// sees everything.
class ConsoleRecorder
{
public:
    ConsoleRecorder()
    {
        if (s_Depth++ == 0)
        {
            s_Text.clear();
            SetConsoleHook(&Record);
        }
        m_Start = s_Text.size();
    }
    ~ConsoleRecorder()
    {
        if (--s_Depth == 0)
            SetConsoleHook(nullptr);
    }
    ConsoleRecorder(const ConsoleRecorder&) = delete;
    ConsoleRecorder& operator=(const ConsoleRecorder&) = delete;

    std::string text() const { return s_Text.substr(m_Start); }
    bool contains(const std::string& part) const { return text().find(part) != std::string::npos; }

private:
    static int Record(int, const char* format, va_list args)
    {
        char buffer[2048];
        std::vsnprintf(buffer, sizeof(buffer), format, args);
        s_Text += buffer;
        return 0;
    }

    size_t m_Start = 0;
    // Used only on the main thread of the test.
    static inline std::string s_Text;
    static inline int s_Depth = 0;
};
