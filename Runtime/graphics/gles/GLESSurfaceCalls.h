#pragma once

#include <GLES3/gl3.h>

// The GL functions of render surfaces, framebuffers and readback, as rows of
// the device's call table (GLESCallTable). The blit, draw/read-buffer,
// invalidate and multisample-storage rows are core OpenGL ES 3.0: the
// OpenGL ES 2.0 device never calls them.
#define NEXIL_GLES_SURFACE_CALLS(X)                                                                                    \
    X(void, BlitFramebuffer,                                                                                           \
      (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1,         \
       GLbitfield mask, GLenum filter),                                                                                \
      (srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter))                                          \
    X(void, CopyTexSubImage2D,                                                                                         \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height),     \
      (target, level, xoffset, yoffset, x, y, width, height))                                                          \
    X(void, DrawBuffers, (GLsizei count, const GLenum* buffers), (count, buffers))                                     \
    X(void, GenerateMipmap, (GLenum target), (target))                                                                 \
    X(void, InvalidateFramebuffer, (GLenum target, GLsizei count, const GLenum* attachments),                          \
      (target, count, attachments))                                                                                    \
    X(void, PixelStorei, (GLenum name, GLint value), (name, value))                                                    \
    X(void, ReadBuffer, (GLenum source), (source))                                                                     \
    X(void, ReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),   \
      (x, y, width, height, format, type, pixels))                                                                     \
    X(void, RenderbufferStorageMultisample,                                                                            \
      (GLenum target, GLsizei samples, GLenum internalformat, GLsizei width, GLsizei height),                          \
      (target, samples, internalformat, width, height))
