#pragma once

// The built-in parameter name that a GL state uniform ("gl_ModelViewMatrix")
// or a fixed-function "_gles" uniform stands for, compared exactly; null for
// any other name. Uniform discovery reads its programs' built-ins through it.
const char* GetGLBuiltinParamName(const char* glName);
