#pragma once

#include <string>

// A GLSL ES 1.00 program (its "#ifdef VERTEX" and "#ifdef FRAGMENT" halves in
// one text) as the shader language's program block with one sub-program per
// OpenGL ES device: both compile the same text, and each device keeps the
// sub-program whose prefix it runs.
std::string GLESProgramBlock(const std::string& program);

// The opening of a program that draws textured, vertex-coloured quads: the
// colour and texture coordinate varyings (and a clip coordinate one when
// asked), then the vertex half's position, colour and texture coordinate
// attributes and its model-view-projection matrix.
std::string GLESColoredQuadProgramOpening(bool clipCoordinate);
