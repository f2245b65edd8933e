#pragma once

#include <gtest/gtest.h>

#include <string>

// Collects what is written to standard output and standard error while it
// lives, where the logging prints its messages.
class ConsoleCapture
{
public:
    ConsoleCapture()
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    ~ConsoleCapture() { Finish(); }

    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::string& Finish()
    {
        if (!m_Finished)
        {
            m_Text = testing::internal::GetCapturedStdout();
            m_Text += testing::internal::GetCapturedStderr();
            m_Finished = true;
        }
        return m_Text;
    }

private:
    bool m_Finished = false;
    std::string m_Text;
};
