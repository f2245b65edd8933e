#pragma once

#include <string>

// The canvas's quads: the texel tinted by the vertex colour, blended over
// what is there. A mask sets its state through material properties, which
// this shader reads: the stencil reference (_Stencil), its comparison
// (_StencilComp, the device's numbering: 8 always, 3 equal) and operation
// (_StencilOp: 0 keep, 3 increment, 4 decrement), and the colour channels
// written (_ColorMask: 15 all, 0 none); the depth test follows the canvas
// manager's global "nexil_GUIZTestMode" (always over the screen, less or
// equal for the cameras). By default every quad draws and nothing tests or
// changes the stencil.
extern const char* const kCanvasShaderName;

// The shader's text in the shader language.
std::string CanvasShaderText();
