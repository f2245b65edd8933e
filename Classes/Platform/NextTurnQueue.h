#pragma once

#include <cstddef>
#include <functional>

// Work to run on the next turn of the application loop, never inside the
// call that scheduled it (the platform's "perform after delay 0"). Main thread only.
void PerformOnNextTurn(std::function<void()> task);
// Runs the tasks queued before this call, in order; tasks they queue wait for
// the next turn. Answers how many ran.
size_t RunNextTurnTasks();
size_t PendingNextTurnTaskCount();
// Drops every queued task (tests, shutdown).
void ClearNextTurnTasks();
