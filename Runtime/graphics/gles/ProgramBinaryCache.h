#pragma once

#include <string>

struct GraphicsCapabilities;

// Linked programs are kept as driver binaries in one folder: the temporary
// cache folder's "/NexilShaderCache/" (the folder text ends with a slash).

// Whether this context can use the cache: its renderer is not one whose
// binaries are unreliable ("Immersion", "GC1000"), the active entry points
// have both program-binary functions, the driver offers at least one binary
// format, and the folder exists (it is made when missing). Main thread.
bool InitProgramBinaryCache(const GraphicsCapabilities& caps);

// The folder of the last initialisation; empty before one.
const std::string& GetProgramBinaryCacheFolder();
