#pragma once

#include "Runtime/foundation/logging/Logging.h"

#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

// Collects the messages logged on any thread while it lives and keeps them off
// the console. One at a time: it owns the process-wide log callback.
class CapturedLog
{
public:
    CapturedLog()
    {
        Clear();
        SetConsoleHook(&SilentConsole);
        SetLogCallback(&Record, true);
    }
    ~CapturedLog()
    {
        SetLogCallback(nullptr, false);
        SetConsoleHook(nullptr);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> Messages() const
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        return s_Messages;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        s_Messages.clear();
    }

private:
    static void Record(const std::string& message, const std::string&, LogType type)
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        s_Messages.push_back(type == kLogTypeError ? message : "[not an error] " + message);
    }
    static int SilentConsole(int, const char*, va_list) { return 0; }

    // Guards s_Messages.
    static inline std::mutex s_Mutex;
    static inline std::vector<std::string> s_Messages;
};
