#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"

#include "tests/Runtime/foundation/startup/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What the callbacks of the table under test did, in call order.
std::vector<std::string> g_Calls;
RuntimeInitializeAndCleanupTable* g_Table = nullptr;

template <char kName> void Initialize()
{
    g_Calls.push_back(std::string("init ") + kName);
}

template <char kName> void Cleanup()
{
    g_Calls.push_back(std::string("cleanup ") + kName);
}

void InitializeAndRegisterAnother()
{
    g_Calls.push_back("init R");
    g_Table->Add(Initialize<'L'>, Cleanup<'L'>, -50);
}

class RuntimeInitializeAndCleanupTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Calls.clear();
        g_Table = &m_Table;
    }
    void TearDown() override { g_Table = nullptr; }

    RuntimeInitializeAndCleanupTable m_Table;
};
} // namespace

TEST_F(RuntimeInitializeAndCleanupTableTest, InitializersRunByAscendingOrder)
{
    m_Table.Add(Initialize<'a'>, Cleanup<'a'>, 5);
    m_Table.Add(Initialize<'b'>, Cleanup<'b'>, -1);
    m_Table.Add(Initialize<'c'>, Cleanup<'c'>, 5);
    m_Table.Add(Initialize<'d'>, Cleanup<'d'>, 0);

    m_Table.ExecuteInitializations();
    ASSERT_EQ(g_Calls.size(), 4u);
    EXPECT_EQ(g_Calls[0], "init b");
    EXPECT_EQ(g_Calls[1], "init d");
    // The two of order 5 come last, in an order the sort chooses.
    EXPECT_TRUE((g_Calls[2] == "init a" && g_Calls[3] == "init c") ||
                (g_Calls[2] == "init c" && g_Calls[3] == "init a"));
}

TEST_F(RuntimeInitializeAndCleanupTableTest, CleanupRunsInReverseOfInitialization)
{
    m_Table.Add(Initialize<'a'>, Cleanup<'a'>, 3);
    m_Table.Add(Initialize<'b'>, Cleanup<'b'>, 1);
    m_Table.Add(Initialize<'c'>, Cleanup<'c'>, 2);
    m_Table.ExecuteInitializations();
    m_Table.ExecuteCleanup();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"init b", "init c", "init a", "cleanup a", "cleanup c", "cleanup b"}));
}

TEST_F(RuntimeInitializeAndCleanupTableTest, NullFunctionsAreSkipped)
{
    m_Table.Add(nullptr, Cleanup<'a'>, 0);
    m_Table.Add(Initialize<'b'>, nullptr, 1);
    m_Table.ExecuteInitializations();
    m_Table.ExecuteCleanup();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"init b", "cleanup a"}));
}

TEST_F(RuntimeInitializeAndCleanupTableTest, RecordAddedByAnInitializerRunsInTheSamePass)
{
    m_Table.Add(InitializeAndRegisterAnother, Cleanup<'R'>, 0);
    m_Table.Add(Initialize<'z'>, Cleanup<'z'>, 10);
    m_Table.ExecuteInitializations();
    // The late record runs after the sorted ones, whatever its order.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"init R", "init z", "init L"}));
    EXPECT_EQ(m_Table.GetCount(), 3);

    g_Calls.clear();
    m_Table.ExecuteCleanup();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"cleanup L", "cleanup z", "cleanup R"}));
}

TEST_F(RuntimeInitializeAndCleanupTableTest, EmptyTableRunsNothing)
{
    m_Table.ExecuteInitializations();
    m_Table.ExecuteCleanup();
    EXPECT_TRUE(g_Calls.empty());
}

TEST_F(RuntimeInitializeAndCleanupTableTest, RecordBeyondCapacityIsRefusedAndLogged)
{
    for (int i = 0; i < RuntimeInitializeAndCleanupTable::kMaxRecords; ++i)
        ASSERT_TRUE(m_Table.Add(Initialize<'x'>, nullptr, i));

    ConsoleCapture console;
    EXPECT_FALSE(m_Table.Add(Initialize<'y'>, Cleanup<'y'>, -7));
    const std::string output = console.Finish();
    EXPECT_NE(output.find("Too many runtime initialize and cleanup records (at most 40); the record of order -7 is "
                          "not registered."),
              std::string::npos)
        << output;
    EXPECT_EQ(m_Table.GetCount(), RuntimeInitializeAndCleanupTable::kMaxRecords);

    m_Table.ExecuteInitializations();
    m_Table.ExecuteCleanup();
    EXPECT_EQ(g_Calls.size(), size_t(RuntimeInitializeAndCleanupTable::kMaxRecords));
    for (const std::string& call : g_Calls)
        EXPECT_EQ(call, "init x");
}

TEST_F(RuntimeInitializeAndCleanupTableTest, InitializerFillingTheTableIsRefusedToo)
{
    for (int i = 0; i < RuntimeInitializeAndCleanupTable::kMaxRecords - 1; ++i)
        m_Table.Add(nullptr, nullptr, 0);
    m_Table.Add(InitializeAndRegisterAnother, nullptr, 1);

    ConsoleCapture console;
    m_Table.ExecuteInitializations();
    EXPECT_NE(console.Finish().find("Too many runtime initialize and cleanup records"), std::string::npos);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"init R"}));
    EXPECT_EQ(m_Table.GetCount(), RuntimeInitializeAndCleanupTable::kMaxRecords);
}

namespace
{
int g_StaticRecordInitializations = 0;
int g_StaticRecordCleanups = 0;

// Registered during static initialization, the way engine code registers.
const RegisterRuntimeInitializeAndCleanup s_StaticRecord([] { ++g_StaticRecordInitializations; },
                                                         [] { ++g_StaticRecordCleanups; }, 7);
} // namespace

TEST(RegisterRuntimeInitializeAndCleanupTest, StaticRecordRunsWithTheProcessTable)
{
    const RuntimeInitializeAndCleanupTable& table = GetRuntimeInitializeAndCleanupTable();
    bool found = false;
    for (int i = 0; i < table.GetCount(); ++i)
        found = found || table.GetRecord(i).order == 7;
    EXPECT_TRUE(found);

    const int initializations = g_StaticRecordInitializations;
    const int cleanups = g_StaticRecordCleanups;
    RegisterRuntimeInitializeAndCleanup::ExecuteInitializations();
    EXPECT_EQ(g_StaticRecordInitializations, initializations + 1);
    EXPECT_EQ(g_StaticRecordCleanups, cleanups);
    RegisterRuntimeInitializeAndCleanup::ExecuteCleanup();
    EXPECT_EQ(g_StaticRecordCleanups, cleanups + 1);
}
