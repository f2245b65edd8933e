/*
 * Holds the installed wake queue factory in an atomic pointer; it is null until one is set, so
 * callers must check.
 */
#include "Runtime/serialize/ObjectWakeQueue.h"

#include <atomic>

namespace
{
std::atomic<ObjectWakeQueueFactory> s_Factory{nullptr};
} // namespace

ObjectWakeQueueFactory SetObjectWakeQueueFactory(ObjectWakeQueueFactory factory)
{
    return s_Factory.exchange(factory, std::memory_order_acq_rel);
}

ObjectWakeQueueFactory GetObjectWakeQueueFactory()
{
    return s_Factory.load(std::memory_order_acquire);
}
