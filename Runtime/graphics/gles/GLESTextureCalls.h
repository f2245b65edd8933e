#pragma once

#include <GLES3/gl3.h>

// The GL functions of texture upload, as rows of the device's call table
// (GLESCallTable). TexImage3D is core OpenGL ES 3.0: the OpenGL ES 2.0 device
// never calls it.
#define NEXIL_GLES_TEXTURE_CALLS(X)                                                                                    \
    X(void, CompressedTexImage2D,                                                                                      \
      (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border,                 \
       GLsizei imageSize, const void* data),                                                                           \
      (target, level, internalformat, width, height, border, imageSize, data))                                         \
    X(void, CompressedTexSubImage2D,                                                                                   \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,         \
       GLsizei imageSize, const void* data),                                                                           \
      (target, level, xoffset, yoffset, width, height, format, imageSize, data))                                       \
    X(void, TexImage3D,                                                                                                \
      (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLsizei depth, GLint border,   \
       GLenum format, GLenum type, const void* pixels),                                                                \
      (target, level, internalformat, width, height, depth, border, format, type, pixels))                             \
    X(void, TexSubImage2D,                                                                                             \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,         \
       GLenum type, const void* pixels),                                                                               \
      (target, level, xoffset, yoffset, width, height, format, type, pixels))
