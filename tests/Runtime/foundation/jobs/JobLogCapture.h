/*
 * Collects log messages in static storage, because the callback is a plain function without an
 * object. Logging threads and the reading test share that storage under one mutex.
 */
#pragma once

#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

// Records the error messages logged while it lives. One at a time: it holds
// the process-wide log callback.
class JobLogCapture
{
public:
    JobLogCapture()
    {
        // Messages of an earlier capture survive in the static list, so it is emptied before the
        // callback can add to it.
        Clear();
        SetLogCallback(&Record, true);
    }
    ~JobLogCapture() { SetLogCallback(nullptr, false); }
    JobLogCapture(const JobLogCapture&) = delete;
    JobLogCapture& operator=(const JobLogCapture&) = delete;

    std::vector<std::string> Errors() const
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        // The copy is made while the lock is still held.
        return s_Errors;
    }

    int CountOf(const std::string& message) const
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        return static_cast<int>(std::count(s_Errors.begin(), s_Errors.end(), message));
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        s_Errors.clear();
    }

private:
    static void Record(const std::string& message, const std::string&, LogType type)
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        // Other log types are kept with a prefix, so an unexpected warning breaks an exact
        // comparison.
        s_Errors.push_back(type == kLogTypeError ? message : "[not an error] " + message);
    }

    // Guards s_Errors.
    static inline std::mutex s_Mutex;
    static inline std::vector<std::string> s_Errors;
};
