#pragma once

#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/File.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh directory under the system's temporary folder, removed with
// everything in it when the object goes. Independent of the code under test.
class TemporaryDirectory
{
public:
    TemporaryDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "nexil-files-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Path = pattern;
    }
    ~TemporaryDirectory()
    {
        std::error_code ignored;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

inline void WriteRawFile(const std::string& path, const std::string& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadRawFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Collects the file layer's error messages while it lives.
class ErrorLogCapture
{
public:
    ErrorLogCapture() : m_Previous(SetFileErrorLog(&Record)) { Messages().clear(); }
    ~ErrorLogCapture() { SetFileErrorLog(m_Previous); }
    ErrorLogCapture(const ErrorLogCapture&) = delete;
    ErrorLogCapture& operator=(const ErrorLogCapture&) = delete;

    const std::vector<std::string>& Get() const { return Messages(); }

private:
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    static void Record(const char* message, const char*, int) { Messages().emplace_back(message); }

    FileErrorLogFunction m_Previous;
};

// Replaces the sleep between open attempts: records each interval instead of
// sleeping, and runs an optional action before returning (a test may create
// the file the open is waiting for).
class RetrySleepRecorder
{
public:
    using Action = void (*)(int sleepIndex);

    explicit RetrySleepRecorder(Action action = nullptr) : m_Previous(SetFileOpenRetrySleep(&Record))
    {
        Intervals().clear();
        CurrentAction() = action;
    }
    ~RetrySleepRecorder()
    {
        SetFileOpenRetrySleep(m_Previous);
        CurrentAction() = nullptr;
    }
    RetrySleepRecorder(const RetrySleepRecorder&) = delete;
    RetrySleepRecorder& operator=(const RetrySleepRecorder&) = delete;

    const std::vector<double>& Get() const { return Intervals(); }

private:
    static std::vector<double>& Intervals()
    {
        static std::vector<double> intervals;
        return intervals;
    }
    static Action& CurrentAction()
    {
        static Action action = nullptr;
        return action;
    }
    static void Record(double seconds)
    {
        Intervals().push_back(seconds);
        if (CurrentAction() != nullptr)
            CurrentAction()(static_cast<int>(Intervals().size()));
    }

    FileSleepFunction m_Previous;
};

// A temporary directory, an empty current directory, and captured errors, for each test.
class FileLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Directory.Path().empty()) << "could not create a temporary directory";
        ResetCurrentDirectory();
    }
    void TearDown() override { ResetCurrentDirectory(); }

    std::string PathOf(const std::string& name) const { return m_Directory / name; }

    TemporaryDirectory m_Directory;
    ErrorLogCapture m_Errors;
};
