#pragma once

#include <GLES3/gl3.h>

// The GL functions of vertex and index buffers and of draws, as rows of the
// device's call table (GLESCallTable). The vertex-array and map-range rows
// are core OpenGL ES 3.0; the OpenGL ES 2.0 paths call them only where the
// capabilities say the context has them.
#define NEXIL_GLES_BUFFER_CALLS(X)                                                                                   \
    X(void, BindBuffer, (GLenum target, GLuint buffer), (target, buffer))                                          \
    X(void, BindVertexArray, (GLuint array), (array))                                                              \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),                          \
      (target, size, data, usage))                                                                                 \
    X(void, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),                    \
      (target, offset, size, data))                                                                                \
    X(void, DeleteBuffers, (GLsizei count, const GLuint* buffers), (count, buffers))                               \
    X(void, DeleteVertexArrays, (GLsizei count, const GLuint* arrays), (count, arrays))                            \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))                           \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),                           \
      (mode, count, type, indices))                                                                                \
    X(void, EnableVertexAttribArray, (GLuint index), (index))                                                      \
    X(void, FlushMappedBufferRange, (GLenum target, GLintptr offset, GLsizeiptr length), (target, offset, length)) \
    X(void, GenBuffers, (GLsizei count, GLuint* buffers), (count, buffers))                                        \
    X(void, GenVertexArrays, (GLsizei count, GLuint* arrays), (count, arrays))                                     \
    X(void*, MapBufferRange, (GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access),               \
      (target, offset, length, access))                                                                            \
    X(GLboolean, UnmapBuffer, (GLenum target), (target))                                                           \
    X(void, VertexAttribPointer,                                                                                   \
      (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer),           \
      (index, size, type, normalized, stride, pointer))
