#pragma once

#include <string>

// A GLSL ES 1.00 program (its "#ifdef VERTEX" and "#ifdef FRAGMENT" halves in
// one text) as the shader language's program block with one sub-program per
// OpenGL ES device: both compile the same text, and each device keeps the
// sub-program whose prefix it runs.
std::string GLESProgramBlock(const std::string& program);
