/*
 * Holds pairs of initialize and cleanup functions and runs them at start-up and shutdown. Records
 * arrive through Add or the registering constructor, are sorted by ascending order when
 * initialization begins, and are cleaned up from the end of the table backwards. Both the
 * constructor and the static functions work on one shared table.
 */
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <algorithm>

namespace
{
// Needs no run-time construction, so registering objects with static lifetime can add to it before
// main, in any order between source files.
constinit RuntimeInitializeAndCleanupTable g_RuntimeInitializeAndCleanupTable;
}

RuntimeInitializeAndCleanupTable& GetRuntimeInitializeAndCleanupTable()
{
    return g_RuntimeInitializeAndCleanupTable;
}

bool RuntimeInitializeAndCleanupTable::Add(RuntimeInitializeFunction initialize, RuntimeCleanupFunction cleanup,
                                           int order)
{
    if (m_Count >= kMaxRecords)
    {
        const std::string message = FormatString(
            "Too many runtime initialize and cleanup records (at most %d); the record of order %d is not registered.",
            kMaxRecords, order);
        LogString(message.c_str(), 0, "", __LINE__, kLogModeError);
        return false;
    }
    m_Records[m_Count++] = {order, initialize, cleanup};
    return true;
}

void RuntimeInitializeAndCleanupTable::ExecuteInitializations()
{
    if (m_Count == 0)
        return;

    // Unstable on purpose: equal orders carry no meaning.
    std::sort(m_Records, m_Records + m_Count,
              [](const RuntimeInitializeAndCleanupRecord& a, const RuntimeInitializeAndCleanupRecord& b)
              { return a.order < b.order; });

    // The count is read again after each call: an initializer may add records.
    for (int i = 0; i < m_Count; ++i)
    {
        // A record added during this loop goes to the end and is not sorted in. With orders 1 and
        // 5 in the table, an initializer that adds order 3 makes the sequence 1, 5, 3.
        if (m_Records[i].initialize != nullptr)
            m_Records[i].initialize();
    }
}

void RuntimeInitializeAndCleanupTable::ExecuteCleanup()
{
    // Walks the table as initialization left it, so what started last is cleaned up first. Cleanup
    // does not depend on the record having an initialize function.
    for (int i = m_Count - 1; i >= 0; --i)
    {
        if (m_Records[i].cleanup != nullptr)
            m_Records[i].cleanup();
    }
}

RegisterRuntimeInitializeAndCleanup::RegisterRuntimeInitializeAndCleanup(RuntimeInitializeFunction initialize,
                                                                         RuntimeCleanupFunction cleanup, int order)
{
    g_RuntimeInitializeAndCleanupTable.Add(initialize, cleanup, order);
}

void RegisterRuntimeInitializeAndCleanup::ExecuteInitializations()
{
    g_RuntimeInitializeAndCleanupTable.ExecuteInitializations();
}

void RegisterRuntimeInitializeAndCleanup::ExecuteCleanup()
{
    g_RuntimeInitializeAndCleanupTable.ExecuteCleanup();
}
