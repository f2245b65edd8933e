#pragma once

#include <string>
#include <vector>

// Records every message logged on any thread while it lives (through the
// pre-log hook). One at a time: it owns the process-wide hook.
class LogCapture
{
public:
    struct Entry
    {
        std::string message;
        int mode;
        std::string file;
        int line;
        int instanceID;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A snapshot: other threads may still be logging.
    std::vector<Entry> Entries() const;
    // Every message in order, those that are not errors marked "[not an error] ",
    // so that a comparison with the expected errors also fails on a stray warning.
    std::vector<std::string> Messages() const;
    // How many messages contain the text.
    int CountContaining(const std::string& text) const;
    // The messages that contain the text, in order.
    std::vector<std::string> MessagesContaining(const std::string& text) const;
    // How many messages are exactly the text.
    int CountOf(const std::string& message) const;
    void Clear();
};
