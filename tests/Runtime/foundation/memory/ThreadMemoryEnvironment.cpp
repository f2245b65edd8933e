// Every test of this program runs on a main thread whose memory is set up, as
// in the engine after the runtime start: the default allocators exist.
#include "Runtime/foundation/memory/MemoryManager.h"

#include <gtest/gtest.h>

namespace
{
class ThreadMemoryEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        if (!GetMemoryManager().AreDefaultAllocatorsCreated())
            InitializeThreadMemory(0);
    }
};

[[maybe_unused]] testing::Environment* const s_Environment =
    testing::AddGlobalTestEnvironment(new ThreadMemoryEnvironment);
}
