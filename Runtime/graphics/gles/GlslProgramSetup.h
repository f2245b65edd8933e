#pragma once

#include <GLES3/gl3.h>

#include <string>

class GpuProgramParameters;
struct ChannelAssigns;
struct UsedPropertyNames;

// The steps that turn GLSL ES texts into a linked program with known inputs,
// shared by the programs of compiled shaders and the generated fixed-function
// programs. All run on the main thread with the device's context current and
// reach GL through the device's call table.

// Kinds of GL object an info log is read from.
enum GLSLObjectKind : int
{
    kGLSLVertexShader = 0,
    kGLSLFragmentShader = 1,
    kGLSLProgram = 2,
};

// The body of the "#ifdef <name>" ... "#endif" block of text (nested "#if"
// blocks inside it stay in the body). rest, when given, becomes text without
// the block's lines. No such block, or one without its "#endif": an empty body
// and rest unchanged.
std::string ExtractDefineBlock(const std::string& name, const std::string& text, std::string* rest);

// The fragment text as compiled: a default float precision line after the
// leading whitespace and directive lines ("highp" when the device asks for
// it, else "mediump").
std::string InsertFragmentPrecision(const std::string& fragmentText, bool highp);

// Binds the engine's vertex attributes that the vertex text names to their
// fixed locations, records which channel feeds which input, and binds the
// tangent to the first free texture-coordinate input when the text uses it.
// False, with an error, as soon as an attribute's location is beyond the
// device's attribute count (the later attributes stay unbound).
bool BindVertexAttributes(const std::string& vertexText, ChannelAssigns& channels, GLuint program);
// Binds every engine attribute the device has room for at its fixed
// location, whatever the texts use (the generated programs).
void BindAllVertexAttributeLocations(GLuint program);
// Binds every active attribute of from at the same location in to.
void CopyAttributeBindings(GLuint to, GLuint from);

// Compiles one stage; a failure logs the info log with the source.
bool CompileShader(GLuint shader, int stage, const std::string& text);
// Logs the info log of a shader or program (kind from GLSLObjectKind) with
// the source when one is given; false when the log is empty (nothing logged).
bool LogGLSLInfoLog(GLuint object, int kind, const char* source);

// Binds the program unless it is the one the device's state cache has bound.
void UseProgramCached(GLuint program);

// Binds the program, discovers its uniforms into params and tells the device
// the sizes of its constant buffers. Nothing for program 0.
void SetupProgramUniforms(GLuint program, GpuProgramParameters& params, UsedPropertyNames* usedPropertyNames);
// Uniform discovery: uniform blocks (OpenGL ES 3), values, matrices, array
// elements one by one, and (with assignSamplers) samplers on units 0, 1, 2 ...
// in the order GL lists them. The program must be bound.
void FillParamsFromGLProgram(GLuint program, GpuProgramParameters& params, UsedPropertyNames* usedPropertyNames,
                             bool assignSamplers);
