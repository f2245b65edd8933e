#pragma once

#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/enginehost/EngineRuntime.h"

#include <gtest/gtest.h>

#include <string>

// Starts the shared managed runtime once for the test program.
class EngineRuntimeEnvironment : public ::testing::Environment
{
public:
    EngineRuntimeEnvironment(std::string dataFolder, RegisterNativesFunction registerNatives)
        : m_DataFolder(std::move(dataFolder)), m_RegisterNatives(registerNatives)
    {
    }
    void SetUp() override;

private:
    std::string m_DataFolder;
    RegisterNativesFunction m_RegisterNatives;
};

// The main of a test program whose tests run managed code: every test after
// the runtime started on the data folder with the natives registered.
int RunEngineHostTests(int argc, char** argv, const std::string& dataFolder, RegisterNativesFunction registerNatives);

// A test on a fresh engine host: started before each test, stopped after it.
class EngineHostTest : public ::testing::Test
{
protected:
    explicit EngineHostTest(EngineHostOptions options) : m_Options(std::move(options)) {}

    void SetUp() override;
    void TearDown() override;

    EngineHost& Host() { return m_Host; }
    MonoManager& Manager() { return m_Host.Manager(); }
    EngineHostOptions& Options() { return m_Options; }

private:
    EngineHostOptions m_Options;
    EngineHost m_Host;
    bool m_Started = false;
};
