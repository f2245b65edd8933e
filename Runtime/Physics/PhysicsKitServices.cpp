#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
constexpr int kKitAlignment = 16;

// Every kit block is an engine block under the Physics label.
class EngineKitAllocator final : public KitAllocator
{
public:
    void* Allocate(size_t size, int) override { return MemAlloc(size, kMemPhysics, kKitAlignment, __FILE__, __LINE__); }
    void Free(void* memory) override { MemFree(memory, kMemPhysics); }
};

// The kit's reports in the engine log; informational reports are dropped.
class EngineKitErrorStream final : public KitErrorStream
{
public:
    void ReportError(int code, const char* message, const char* file, int line) override
    {
        if (code == kKitErrorDebugInfo)
            return;
        LogString(message, 0, file, line, kLogModeError);
    }
    int ReportAssertViolation(const char* message, const char* file, int line) override
    {
        LogString(message, 0, file, line, kLogModeAssert);
        return 0;
    }
    void Print(const char* message) override { LogString(message, 0, "", 0, kLogModeLog); }
};

} // namespace

// Process-wide and never destroyed: the kit may free blocks during exit.
KitAllocator& GetPhysicsKitAllocator()
{
    static KitAllocator* const s_Allocator = new EngineKitAllocator();
    return *s_Allocator;
}

KitErrorStream& GetPhysicsKitErrorStream()
{
    static KitErrorStream* const s_ErrorStream = new EngineKitErrorStream();
    return *s_ErrorStream;
}
