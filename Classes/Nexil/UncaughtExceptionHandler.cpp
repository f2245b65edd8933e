/*
 * Carries a C++ exception that reaches std::terminate to the current handler as a text
 * description, then lets the earlier terminate handler or abort end the process.
 * HandleUncaughtException writes the description to a replaceable sink and passes it to the
 * handler it displaced. The handler and sink pointers are atomics; the saved terminate handler is
 * a plain pointer.
 */
#include "Classes/Nexil/UncaughtExceptionHandler.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace
{
constexpr int kMaxStackFrames = 64;

std::atomic<UncaughtExceptionHandlerFunction> s_Current{nullptr};
// The handler that was installed before ours.
std::atomic<UncaughtExceptionHandlerFunction> s_Previous{nullptr};
std::terminate_handler s_PreviousTerminate = nullptr;

void WriteToStandardError(const std::string& line)
{
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

std::atomic<ExceptionLogSink> s_Sink{&WriteToStandardError};

std::string Demangled(const char* name)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // Falls back to the raw name when demangling fails. The text is copied before the free because
    // __cxa_demangle returns malloc memory that the caller owns.
    std::string result = status == 0 && readable != nullptr ? readable : name;
    std::free(readable);
    return result;
}

std::vector<std::string> CallStack()
{
    void* frames[kMaxStackFrames];
    const int count = backtrace(frames, kMaxStackFrames);
    std::vector<std::string> symbols;
    if (char** names = backtrace_symbols(frames, count))
    {
        // backtrace_symbols returns one malloc block for the array and its strings, so a single
        // free after copying is enough.
        symbols.assign(names, names + count);
        std::free(names);
    }
    return symbols;
}

[[noreturn]] void TerminateWithHandler()
{
    // Terminate can also be reached without an exception, for example by a direct call. The
    // handler is then skipped, as DescribeCurrentException needs an exception to rethrow.
    if (std::current_exception())
        if (UncaughtExceptionHandlerFunction handler = s_Current.load())
            handler(DescribeCurrentException());
    if (s_PreviousTerminate != nullptr)
        s_PreviousTerminate();
    std::abort();
}
} // namespace

UncaughtExceptionHandlerFunction GetUncaughtExceptionHandler()
{
    return s_Current.load();
}

void SetUncaughtExceptionHandler(UncaughtExceptionHandlerFunction handler)
{
    s_Current.store(handler);
}

void InstallUncaughtExceptionHandler()
{
    UncaughtExceptionHandlerFunction current = GetUncaughtExceptionHandler();
    // A repeated installation must not record our own handler as the previous one, or it would
    // call itself without end. The terminate handler below is guarded likewise.
    if (current != &HandleUncaughtException)
        s_Previous.store(current);
    SetUncaughtExceptionHandler(&HandleUncaughtException);
    std::terminate_handler previous = std::set_terminate(&TerminateWithHandler);
    if (previous != &TerminateWithHandler)
        s_PreviousTerminate = previous;
}

void HandleUncaughtException(const UncaughtException& exception)
{
    std::string stack;
    for (size_t i = 0; i < exception.callStackSymbols.size(); ++i)
        stack += (i ? "\n" : "") + exception.callStackSymbols[i];
    s_Sink.load()("Uncaught exception: " + exception.name + ": " + exception.reason + "\n" + stack + "\n");
    if (UncaughtExceptionHandlerFunction previous = s_Previous.load())
        previous(exception);
}

void SetExceptionLogSink(ExceptionLogSink sink)
{
    s_Sink.store(sink != nullptr ? sink : &WriteToStandardError);
}

UncaughtException DescribeCurrentException()
{
    UncaughtException description;
    description.callStackSymbols = CallStack();
    const std::type_info* type = abi::__cxa_current_exception_type();
    description.name = type != nullptr ? Demangled(type->name()) : "unknown";
    try
    {
        // Rethrowing lets the catch clauses sort an exception of unknown type; a thrown int, for
        // example, has no text to offer.
        std::rethrow_exception(std::current_exception());
    }
    catch (const std::exception& error)
    {
        description.reason = error.what();
    }
    catch (...)
    {
        description.reason = "";
    }
    return description;
}
