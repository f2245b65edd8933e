/*
 * Keeps the two limits as separate process-wide atomics, so that feeding threads read them without
 * a lock.
 */
#include "Runtime/Download/WebArchiveLimits.h"

#include <atomic>

namespace
{
const WebArchiveLimits kDefaultLimits;
std::atomic<uint32_t> s_MaxPayloadSize{kDefaultLimits.maxPayloadSize};
std::atomic<uint32_t> s_MaxDictionarySize{kDefaultLimits.maxDictionarySize};
} // namespace

WebArchiveLimits GetWebArchiveLimits()
{
    WebArchiveLimits limits;
    limits.maxPayloadSize = s_MaxPayloadSize.load(std::memory_order_relaxed);
    limits.maxDictionarySize = s_MaxDictionarySize.load(std::memory_order_relaxed);
    return limits;
}

// The two stores are independent: a reader running alongside can see one limit new and the other
// old.
void SetWebArchiveLimits(const WebArchiveLimits& limits)
{
    s_MaxPayloadSize.store(limits.maxPayloadSize, std::memory_order_relaxed);
    s_MaxDictionarySize.store(limits.maxDictionarySize, std::memory_order_relaxed);
}
