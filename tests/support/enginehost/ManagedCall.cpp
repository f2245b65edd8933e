/*
 * Finds static managed methods by name, runs them and turns results or exceptions into text for
 * tests to compare. CallStatic and InvokeStatic share the lookup and RunStatic; the first reports
 * a throw as text, the second as a test failure. The journal functions are InvokeStatic calls on a
 * class inside the scenario assembly.
 */
#include "tests/support/enginehost/ManagedCall.h"

#include <gtest/gtest.h>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>

#include <sstream>

namespace
{
// The journal is compiled into each scenario assembly in the global namespace.
const char* const kJournalNamespace = "";
const char* const kJournalClass = "Journal";

// A missing class is a non-fatal test failure, so the code runs on and callers must check for
// null.
MonoClass* FindClass(MonoImage* image, const char* nameSpace, const char* className)
{
    MonoClass* klass = image != nullptr ? mono_class_from_name(image, nameSpace, className) : nullptr;
    EXPECT_NE(klass, nullptr) << nameSpace << "." << className;
    return klass;
}

// The exception is handed back through the pointer, and callers look at it before they use the
// result. Each argument follows Mono's convention: a pointer to the value for value types, the
// object itself for reference types.
MonoObject* RunStatic(MonoMethod* method, std::vector<void*>& arguments, MonoObject** exception)
{
    *exception = nullptr;
    return mono_runtime_invoke(method, nullptr, arguments.empty() ? nullptr : arguments.data(), exception);
}
} // namespace

std::string ToStdString(MonoString* text)
{
    if (text == nullptr)
        return "<null>";
    char* utf8 = mono_string_to_utf8(text);
    std::string result = utf8 != nullptr ? utf8 : "";
    // Mono allocated this buffer, so it goes back through mono_free, after the copy into result.
    mono_free(utf8);
    return result;
}

std::string DescribeManagedException(MonoObject* exception)
{
    // The message through the property, never the exception's own ToString.
    MonoClass* exceptionClass = mono_object_get_class(exception);
    MonoProperty* messageProperty = mono_class_get_property_from_name(mono_get_exception_class(), "Message");
    MonoObject* message = mono_property_get_value(messageProperty, exception, nullptr, nullptr);
    // A type in the global namespace keeps the dot: Oops with the message "bad" gives "threw
    // .Oops: bad".
    return std::string("threw ") + mono_class_get_namespace(exceptionClass) + "." + mono_class_get_name(exceptionClass) +
           ": " + ToStdString(reinterpret_cast<MonoString*>(message));
}

std::string DescribeManagedResult(MonoObject* result)
{
    // Null is handled first because the class lookup below needs an object. A void method ends
    // here too, as its invocation returns null.
    if (result == nullptr)
        return "<null>";
    if (mono_object_get_class(result) == mono_get_string_class())
        return ToStdString(reinterpret_cast<MonoString*>(result));
    MonoObject* exception = nullptr;
    MonoString* text = mono_object_to_string(result, &exception);
    return exception == nullptr ? ToStdString(text) : "<ToString threw>";
}

MonoMethod* FindStaticMethod(MonoImage* image, const char* nameSpace, const char* className, const char* methodName,
                             int argumentCount)
{
    MonoClass* klass = FindClass(image, nameSpace, className);
    if (klass == nullptr)
        return nullptr;
    // Matches by name and argument count only, so overloads with equal counts aren't told apart.
    MonoMethod* method = mono_class_get_method_from_name(klass, methodName, argumentCount);
    EXPECT_NE(method, nullptr) << className << "." << methodName;
    return method;
}

std::string CallStatic(MonoImage* image, const char* nameSpace, const char* className, const char* methodName,
                       std::vector<void*> arguments)
{
    // Looked up separately because FindStaticMethod answers null for a missing class and a missing
    // method alike.
    if (FindClass(image, nameSpace, className) == nullptr)
        return "<no class>";
    MonoMethod* method = FindStaticMethod(image, nameSpace, className, methodName, int(arguments.size()));
    if (method == nullptr)
        return "<no method>";
    MonoObject* exception = nullptr;
    MonoObject* result = RunStatic(method, arguments, &exception);
    return exception != nullptr ? DescribeManagedException(exception) : DescribeManagedResult(result);
}

MonoObject* InvokeStatic(MonoImage* image, const char* nameSpace, const char* className, const char* methodName,
                         std::vector<void*> arguments)
{
    MonoMethod* method = FindStaticMethod(image, nameSpace, className, methodName, int(arguments.size()));
    if (method == nullptr)
        return nullptr;
    // A null result without a test failure means that the method itself returned null or nothing.
    MonoObject* exception = nullptr;
    MonoObject* result = RunStatic(method, arguments, &exception);
    if (exception != nullptr)
    {
        ADD_FAILURE() << className << "." << methodName << " " << DescribeManagedException(exception);
        return nullptr;
    }
    return result;
}

// Empty lines inside the text are kept, but a final newline adds none: "a", an empty line and "b"
// give three entries, and empty text gives no entries.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> TakeJournal(MonoImage* scenarioImage)
{
    MonoObject* lines = InvokeStatic(scenarioImage, kJournalNamespace, kJournalClass, "Take");
    // A failed call has already failed the test and reads as an empty journal here.
    return lines != nullptr ? SplitLines(ToStdString(reinterpret_cast<MonoString*>(lines))) : std::vector<std::string>();
}

void ResetJournal(MonoImage* scenarioImage)
{
    InvokeStatic(scenarioImage, kJournalNamespace, kJournalClass, "Reset");
}
