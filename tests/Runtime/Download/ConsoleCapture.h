#pragma once

#include <string>

// Collects the console text printed on any thread while it lives (through
// the console hook, so nothing reaches standard output meanwhile). One at a
// time: it owns the process-wide hook.
class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string Text() const;
    int Count(const std::string& part) const;
};
