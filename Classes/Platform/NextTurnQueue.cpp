#include "Classes/Platform/NextTurnQueue.h"

#include <utility>
#include <vector>

namespace
{
// Main thread only.
std::vector<std::function<void()>>& Tasks()
{
    static std::vector<std::function<void()>> s_Tasks;
    return s_Tasks;
}
} // namespace

void PerformOnNextTurn(std::function<void()> task)
{
    // An empty function is dropped here, since calling it later would throw
    // std::bad_function_call.
    if (task)
        Tasks().push_back(std::move(task));
}

size_t RunNextTurnTasks()
{
    std::vector<std::function<void()>> due;
    // Taken out whole first: a task that queues or clears tasks changes the new list, not the one
    // being looped over.
    due.swap(Tasks());
    for (auto& task : due)
        task();
    return due.size();
}

size_t PendingNextTurnTaskCount()
{
    return Tasks().size();
}

void ClearNextTurnTasks()
{
    Tasks().clear();
}
