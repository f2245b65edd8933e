#include "tests/support/enginehost/EngineHostTest.h"

void EngineRuntimeEnvironment::SetUp()
{
    ASSERT_TRUE(StartEngineRuntime(m_DataFolder, m_RegisterNatives));
}

int RunEngineHostTests(int argc, char** argv, const std::string& dataFolder, RegisterNativesFunction registerNatives)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new EngineRuntimeEnvironment(dataFolder, registerNatives));
    return RUN_ALL_TESTS();
}

void EngineHostTest::SetUp()
{
    m_Started = true;
    ASSERT_TRUE(m_Host.Start(m_Options));
}

void EngineHostTest::TearDown()
{
    // Only after SetUp ran; a failed start still built the registry, which the next test needs emptied.
    if (m_Started)
        m_Host.Stop();
    m_Started = false;
}
