#pragma once

#include <GLES3/gl3.h>

#include <string>

struct GraphicsCapabilities;

// What the current context says about itself, read into the capabilities
// record after the device's entry points are loaded: the renderer, vendor and
// version strings and the driver part of the version, the video memory
// estimate, a few limits, the GPU family, and the flags that need an
// extension and its functions. Prints "Renderer: %s\n", "Vendor:   %s\n",
// "Version:  %s\n" and the extension string, line by line.
void ReadGLContextInfo(GraphicsCapabilities& caps);

// The driver part of a version text "OpenGL ES <digit...> <driver...>": what
// follows the third word, when the first word begins with "OpenGL", the second
// with "ES" and the third with a digit (words are separated by single
// spaces). "n/a" otherwise, or when nothing follows.
std::string ParseDriverVersion(const std::string& version);

// glGetIntegerv into value; a query that writes nothing leaves value as it was.
void ReadGLInteger(GLenum name, int& value);

// The smallest power of two at or above the physical memory, divided by 4
// (integer division), in megabytes.
float ComputeVideoMemoryMB(int physicalMemoryMB);

// The position of the first occurrence of text[0, length) in s at or after
// start, or -1. An empty text is found at start when start is inside s or at its end.
int FindInString(const std::string& s, const char* text, int start, int length);
