#pragma once

#include <thread>
#include <vector>

// Each of threadCount threads adds increments to one counter under the lock;
// the total comes back. A lock that lets two holders in loses increments.
template <class ScopedLock, class LockType>
int CountIncrementsUnderContention(LockType& lock, int threadCount, int increments)
{
    int counter = 0; // guarded by lock
    std::vector<std::thread> workers;
    for (int t = 0; t < threadCount; ++t)
        workers.emplace_back(
            [&]
            {
                for (int i = 0; i < increments; ++i)
                {
                    ScopedLock hold(lock);
                    ++counter;
                }
            });
    for (std::thread& worker : workers)
        worker.join();
    return counter;
}
