#include "Runtime/graphics/procedural/SubstanceKit.h"

#include <atomic>

namespace
{
// Set at start-up; read by the main, loading and worker threads.
std::atomic<SubstanceKit*> s_Kit{nullptr};
} // namespace

SubstanceKit* GetSubstanceKit()
{
    return s_Kit.load(std::memory_order_acquire);
}

void SetSubstanceKit(SubstanceKit* kit)
{
    s_Kit.store(kit, std::memory_order_release);
}
