// SCAFFOLDING: replaced by the real thread wrapper.
#include "Runtime/foundation/threads/Thread.h"
ThreadId Thread::mainThreadId = pthread_self();
ThreadId Thread::GetCurrentThreadID() { return pthread_self(); }
bool Thread::CurrentThreadIsMainThread() { return pthread_equal(pthread_self(), mainThreadId); }
