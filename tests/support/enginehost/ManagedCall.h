#pragma once

#include <mono/metadata/image.h>
#include <mono/metadata/object.h>

#include <string>
#include <vector>

// Calls into managed code as the engine calls its entry points, with results
// the tests compare as text.

// The text of a managed string; "<null>" for null.
std::string ToStdString(MonoString* text);
// "threw <namespace>.<type>: <message>".
std::string DescribeManagedException(MonoObject* exception);
// Strings as they are, null as "<null>", other objects through their ToString.
std::string DescribeManagedResult(MonoObject* result);

// A static method of <nameSpace>.<className> in image taking arguments.size()
// arguments; a missing class or method fails the calling test and is null.
MonoMethod* FindStaticMethod(MonoImage* image, const char* nameSpace, const char* className, const char* methodName,
                             int argumentCount);

// Runs the static method; its result described as above, "threw ..." when it
// threw, "<no class>" or "<no method>" when it is missing.
std::string CallStatic(MonoImage* image, const char* nameSpace, const char* className, const char* methodName,
                       std::vector<void*> arguments = {});
// The same call's raw result; a throw or a missing method fails the test and is null.
MonoObject* InvokeStatic(MonoImage* image, const char* nameSpace, const char* className, const char* methodName,
                         std::vector<void*> arguments = {});

// The lines of text, without their line breaks.
std::vector<std::string> SplitLines(const std::string& text);

// What the test scripts of the assembly journaled since the last take, one
// entry per line (its Journal class, shared by every scenario assembly).
std::vector<std::string> TakeJournal(MonoImage* scenarioImage);
// Empties the assembly's journal.
void ResetJournal(MonoImage* scenarioImage);
