#pragma once

#include <mono/metadata/object.h>

class AsyncOperation;

// A new managed NexilEngine.AsyncOperation, made without running a
// constructor, whose pointer field takes over the caller's reference on the
// operation; the managed finalizer releases it. Null (and the reference
// released) when the engine assembly has no AsyncOperation class.
MonoObject* CreateScriptingAsyncOperation(AsyncOperation* operation);
