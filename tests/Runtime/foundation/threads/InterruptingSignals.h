#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

// Interrupts a thread that is blocked in the kernel with signals, the way the
// managed runtime's collector does. The handler does nothing and is installed
// without SA_RESTART, so every signal ends the blocking call with EINTR.
class InterruptingSignals
{
public:
    static constexpr int kSignal = SIGUSR1;

    InterruptingSignals()
    {
        struct sigaction action;
        std::memset(&action, 0, sizeof(action));
        action.sa_handler = &CountSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(kSignal, &action, &m_Previous);
    }
    ~InterruptingSignals() { sigaction(kSignal, &m_Previous, nullptr); }
    InterruptingSignals(const InterruptingSignals&) = delete;
    InterruptingSignals& operator=(const InterruptingSignals&) = delete;

    // Waits until the thread sleeps in the kernel or reports that it finished.
    // Returns false when it finished.
    static bool WaitUntilBlocked(pid_t tid, const std::atomic<bool>& finished)
    {
        while (!finished.load(std::memory_order_acquire))
        {
            if (IsSleepingInKernel(tid))
                return true;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return false;
    }

    // Sends count signals, each one only once the thread is blocked again and
    // the previous one was handled. True when the thread was blocked before
    // every signal and is still blocked after the last: its wait never ended.
    static bool StaysBlockedThroughSignals(pthread_t thread, pid_t tid, const std::atomic<bool>& finished, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            if (!WaitUntilBlocked(tid, finished))
                return false;
            const int handledBefore = s_Handled.load(std::memory_order_acquire);
            pthread_kill(thread, kSignal);
            while (s_Handled.load(std::memory_order_acquire) == handledBefore)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return WaitUntilBlocked(tid, finished);
    }

    static int HandledCount() { return s_Handled.load(std::memory_order_acquire); }

private:
    static void CountSignal(int) { s_Handled.fetch_add(1, std::memory_order_acq_rel); }

    // State 'S' in /proc: an interruptible sleep in a system call.
    static bool IsSleepingInKernel(pid_t tid)
    {
        const std::string path = "/proc/self/task/" + std::to_string(tid) + "/stat";
        FILE* file = std::fopen(path.c_str(), "r");
        if (file == nullptr)
            return false;
        char line[512] = {};
        const size_t length = std::fread(line, 1, sizeof(line) - 1, file);
        std::fclose(file);
        line[length] = '\0';
        const char* nameEnd = std::strrchr(line, ')');
        return nameEnd != nullptr && nameEnd[1] == ' ' && nameEnd[2] == 'S';
    }

    static inline std::atomic<int> s_Handled{0};
    struct sigaction m_Previous;
};
