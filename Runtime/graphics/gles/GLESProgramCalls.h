#pragma once

#include <GLES3/gl3.h>

// The GL functions of render state, programs and uniforms, in the same form
// as the rest of the call table (GLESCallTable.h), which includes them.
#define NEXIL_GLES_PROGRAM_CALLS(X)                                                                                 \
    X(void, AttachShader, (GLuint program, GLuint shader), (program, shader))                                      \
    X(void, BindAttribLocation, (GLuint program, GLuint index, const GLchar* name), (program, index, name))        \
    X(void, BlendEquationSeparate, (GLenum modeRGB, GLenum modeAlpha), (modeRGB, modeAlpha))                       \
    X(void, BlendFuncSeparate, (GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha),                   \
      (srcRGB, dstRGB, srcAlpha, dstAlpha))                                                                        \
    X(void, ColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha), (red, green, blue, alpha)) \
    X(void, CompileShader, (GLuint shader), (shader))                                                              \
    X(GLuint, CreateProgram, (), ())                                                                               \
    X(GLuint, CreateShader, (GLenum type), (type))                                                                 \
    X(void, CullFace, (GLenum mode), (mode))                                                                       \
    X(void, DeleteProgram, (GLuint program), (program))                                                            \
    X(void, DeleteShader, (GLuint shader), (shader))                                                               \
    X(void, GetActiveAttrib,                                                                                       \
      (GLuint program, GLuint index, GLsizei bufSize, GLsizei* length, GLint* size, GLenum* type, GLchar* name),   \
      (program, index, bufSize, length, size, type, name))                                                         \
    X(void, GetActiveUniform,                                                                                      \
      (GLuint program, GLuint index, GLsizei bufSize, GLsizei* length, GLint* size, GLenum* type, GLchar* name),   \
      (program, index, bufSize, length, size, type, name))                                                         \
    X(void, GetActiveUniformBlockiv, (GLuint program, GLuint blockIndex, GLenum name, GLint* params),              \
      (program, blockIndex, name, params))                                                                         \
    X(void, GetActiveUniformBlockName,                                                                             \
      (GLuint program, GLuint blockIndex, GLsizei bufSize, GLsizei* length, GLchar* blockName),                    \
      (program, blockIndex, bufSize, length, blockName))                                                           \
    X(void, GetActiveUniformsiv,                                                                                   \
      (GLuint program, GLsizei count, const GLuint* indices, GLenum name, GLint* params),                           \
      (program, count, indices, name, params))                                                                     \
    X(GLint, GetAttribLocation, (GLuint program, const GLchar* name), (program, name))                             \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei* length, GLchar* log),                    \
      (program, bufSize, length, log))                                                                             \
    X(void, GetProgramiv, (GLuint program, GLenum name, GLint* params), (program, name, params))                   \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* log),                      \
      (shader, bufSize, length, log))                                                                              \
    X(void, GetShaderiv, (GLuint shader, GLenum name, GLint* params), (shader, name, params))                      \
    X(GLint, GetUniformLocation, (GLuint program, const GLchar* name), (program, name))                            \
    X(GLboolean, IsProgram, (GLuint program), (program))                                                           \
    X(GLboolean, IsShader, (GLuint shader), (shader))                                                              \
    X(void, LinkProgram, (GLuint program), (program))                                                              \
    X(void, PolygonOffset, (GLfloat factor, GLfloat units), (factor, units))                                       \
    X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))                     \
    X(void, ShaderSource, (GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths),       \
      (shader, count, strings, lengths))                                                                           \
    X(void, StencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))                                 \
    X(void, StencilFuncSeparate, (GLenum face, GLenum func, GLint ref, GLuint mask), (face, func, ref, mask))      \
    X(void, StencilMask, (GLuint mask), (mask))                                                                    \
    X(void, StencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))                            \
    X(void, StencilOpSeparate, (GLenum face, GLenum fail, GLenum zfail, GLenum zpass), (face, fail, zfail, zpass)) \
    X(void, Uniform1fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))           \
    X(void, Uniform2fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))           \
    X(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))           \
    X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))           \
    X(void, Uniform1i, (GLint location, GLint value), (location, value))                                           \
    X(void, Uniform1iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))             \
    X(void, Uniform2iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))             \
    X(void, Uniform3iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))             \
    X(void, Uniform4iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))             \
    X(void, UniformBlockBinding, (GLuint program, GLuint blockIndex, GLuint binding), (program, blockIndex, binding)) \
    X(void, UniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),          \
      (location, count, transpose, value))                                                                         \
    X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),          \
      (location, count, transpose, value))                                                                         \
    X(void, UseProgram, (GLuint program), (program))
