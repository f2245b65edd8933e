#pragma once

#include <GLES3/gl3.h>

// The GL functions of transform-feedback skinning, as rows of the device's
// call table (GLESCallTable). Core OpenGL ES 3.0: the OpenGL ES 2.0 device
// never calls them.
#define NEXIL_GLES_FEEDBACK_CALLS(X)                                                                                   \
    X(void, BeginTransformFeedback, (GLenum primitiveMode), (primitiveMode))                                           \
    X(void, BindTransformFeedback, (GLenum target, GLuint id), (target, id))                                           \
    X(void, DeleteTransformFeedbacks, (GLsizei count, const GLuint* ids), (count, ids))                                \
    X(void, EndTransformFeedback, (), ())                                                                              \
    X(void, GenTransformFeedbacks, (GLsizei count, GLuint* ids), (count, ids))                                         \
    X(GLuint, GetUniformBlockIndex, (GLuint program, const GLchar* name), (program, name))                             \
    X(void, TransformFeedbackVaryings,                                                                                 \
      (GLuint program, GLsizei count, const GLchar* const* varyings, GLenum bufferMode),                               \
      (program, count, varyings, bufferMode))                                                                          \
    X(void, VertexAttribIPointer, (GLuint index, GLint size, GLenum type, GLsizei stride, const void* pointer),        \
      (index, size, type, stride, pointer))
