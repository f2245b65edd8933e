#pragma once

#include <string>
#include <vector>

// Records every message logged while it lives (through the pre-log hook); one at a time.
class LogCapture
{
public:
    struct Entry
    {
        std::string message;
        int mode;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const;
    // How many messages contain the text.
    int CountContaining(const std::string& text) const;
    void Clear();
};
