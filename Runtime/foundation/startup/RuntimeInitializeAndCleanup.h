#pragma once

// Start-up and shut-down hooks that code registers before main through static
// RegisterRuntimeInitializeAndCleanup objects. The runtime start runs every
// initializer in ascending order; the exit runs every cleanup in the reverse of
// that. Records of equal order run in an order the sort picks: a record that
// needs another one's initializer gives itself a higher order.
//
// Registration happens during static initialization and the runs on the main
// thread; nothing is locked.

using RuntimeInitializeFunction = void (*)();
using RuntimeCleanupFunction = void (*)();

struct RuntimeInitializeAndCleanupRecord
{
    int order;
    RuntimeInitializeFunction initialize; // may be null
    RuntimeCleanupFunction cleanup;       // may be null
};

// A fixed table of records. Constant-initialized, so static objects of any
// translation unit can add to the process-wide table before its own file's
// dynamic initialization has run.
class RuntimeInitializeAndCleanupTable
{
public:
    static constexpr int kMaxRecords = 40;

    constexpr RuntimeInitializeAndCleanupTable() = default;

    // Appends a record; a full table refuses it with an error in the log.
    bool Add(RuntimeInitializeFunction initialize, RuntimeCleanupFunction cleanup, int order);

    // Sorts the records by ascending order and calls each initializer in that
    // order. A record added by an initializer is run in the same pass.
    void ExecuteInitializations();
    // Calls each cleanup from the last record to the first.
    void ExecuteCleanup();

    int GetCount() const { return m_Count; }
    const RuntimeInitializeAndCleanupRecord& GetRecord(int index) const { return m_Records[index]; }

private:
    int m_Count = 0;
    RuntimeInitializeAndCleanupRecord m_Records[kMaxRecords] = {};
};

// The process-wide table the engine runs at start and exit.
RuntimeInitializeAndCleanupTable& GetRuntimeInitializeAndCleanupTable();

class RegisterRuntimeInitializeAndCleanup
{
public:
    RegisterRuntimeInitializeAndCleanup(RuntimeInitializeFunction initialize, RuntimeCleanupFunction cleanup,
                                        int order = 0);

    // Run by the runtime start on the main thread, after its memory set-up.
    static void ExecuteInitializations();
    // Run at process exit.
    static void ExecuteCleanup();
};
