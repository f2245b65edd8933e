#pragma once

#include <GLES3/gl3.h>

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

// The file name of a program's binary: 32 hexadecimal digits of the MD5 of
// the renderer and version strings, the vertex text, a NUL and the fragment
// text, so that different texts, or another driver, never share a file.
std::string ProgramBinaryKey(const GraphicsCapabilities& caps, const std::string& vertexText,
                             const std::string& fragmentText);

// Links program from the file (native byte order: the binary format word,
// then the binary as the driver gave it). False when the file is missing,
// shorter than 4 bytes, or the driver does not link what it holds: the
// program is then compiled as usual. The attribute bindings must be set first.
bool LoadProgramBinary(GLuint program, const std::string& path);
// Writes the linked program's binary to the file, through a temporary file
// renamed over it, so that a reader never sees half a binary. Failures are
// not reported.
void StoreProgramBinary(GLuint program, const std::string& path);
