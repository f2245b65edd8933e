/*
 * Gathers the GL functions the devices call into one macro list and turns that list into a struct
 * of function pointers. The list is expanded with a different macro for each purpose: here a row
 * becomes a field, and in GLESCallTable.cpp it becomes the assignment of the driver's function to
 * that field, so a new row reaches both without further edits. Callers go through GLES(), which
 * hands out the active table, while SetGLESCalls and ResetGLESCalls replace its contents. The rows
 * of the included lists and those written here share one struct, so a name may appear only once.
 */
#pragma once

#include "Runtime/graphics/gles/GLESBufferCalls.h"
#include "Runtime/graphics/gles/GLESFeedbackCalls.h"
#include "Runtime/graphics/gles/GLESProgramCalls.h"
#include "Runtime/graphics/gles/GLESSurfaceCalls.h"
#include "Runtime/graphics/gles/GLESTextureCalls.h"

#include <GLES3/gl3.h>

// Every GL function the devices call, as (result, name, parameters,
// arguments). The devices call GL only through the active table, so a test
// can put a table of its own in front of the driver (to count or fake calls).
#define NEXIL_GLES_CALLS(X)                                                                                          \
    NEXIL_GLES_BUFFER_CALLS(X)                                                                                     \
    X(void, ActiveTexture, (GLenum texture), (texture))                                                            \
    X(void, BindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))                           \
    X(void, BindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))                        \
    X(void, BindTexture, (GLenum target, GLuint texture), (target, texture))                                       \
    X(GLenum, CheckFramebufferStatus, (GLenum target), (target))                                                   \
    X(void, Clear, (GLbitfield mask), (mask))                                                                      \
    X(void, ClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))      \
    X(void, ClearDepthf, (GLfloat depth), (depth))                                                                 \
    X(void, ClearStencil, (GLint stencil), (stencil))                                                              \
    X(void, DeleteFramebuffers, (GLsizei count, const GLuint* framebuffers), (count, framebuffers))                \
    X(void, DeleteRenderbuffers, (GLsizei count, const GLuint* renderbuffers), (count, renderbuffers))             \
    X(void, DeleteTextures, (GLsizei count, const GLuint* textures), (count, textures))                            \
    X(void, DepthFunc, (GLenum func), (func))                                                                      \
    X(void, DepthMask, (GLboolean flag), (flag))                                                                   \
    X(void, Disable, (GLenum capability), (capability))                                                            \
    X(void, DisableVertexAttribArray, (GLuint index), (index))                                                     \
    X(void, Enable, (GLenum capability), (capability))                                                             \
    X(void, Finish, (), ())                                                                                        \
    X(void, Flush, (), ())                                                                                         \
    X(void, FramebufferRenderbuffer,                                                                               \
      (GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer),                          \
      (target, attachment, renderbufferTarget, renderbuffer))                                                      \
    X(void, FramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level), \
      (target, attachment, textarget, texture, level))                                                             \
    X(void, FrontFace, (GLenum mode), (mode))                                                                      \
    X(void, GenFramebuffers, (GLsizei count, GLuint* framebuffers), (count, framebuffers))                         \
    X(void, GenRenderbuffers, (GLsizei count, GLuint* renderbuffers), (count, renderbuffers))                      \
    X(void, GenTextures, (GLsizei count, GLuint* textures), (count, textures))                                     \
    X(void, GetIntegerv, (GLenum name, GLint* data), (name, data))                                                 \
    X(const GLubyte*, GetString, (GLenum name), (name))                                                            \
    X(void, RenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),            \
      (target, internalformat, width, height))                                                                     \
    X(void, TexImage2D,                                                                                            \
      (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,              \
       GLenum format, GLenum type, const void* pixels),                                                            \
      (target, level, internalformat, width, height, border, format, type, pixels))                                \
    X(void, TexParameteri, (GLenum target, GLenum name, GLint value), (target, name, value))                       \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))                   \
    NEXIL_GLES_PROGRAM_CALLS(X)                                                                                    \
    NEXIL_GLES_SURFACE_CALLS(X)                                                                                    \
    NEXIL_GLES_FEEDBACK_CALLS(X)                                                                                   \
    NEXIL_GLES_TEXTURE_CALLS(X)

// Has no default values, so a table declared without an initialiser holds indeterminate pointers
// until its fields are assigned. A table that replaces only a few calls can start as a copy of
// GetDriverGLESCalls() and overwrite those fields; the rest then still reach the driver.
struct GLESCallTable
{
// Turns a row into a field declaration: X(void, DepthFunc, (GLenum func), (func)) gives a field
// DepthFunc that points to a function taking a GLenum and returning void. GL_APIENTRY gives the
// pointer the calling convention of the driver's functions, so their addresses can be assigned to
// it. The arguments column is not used here; it suits an expansion that forwards a call.
#define NEXIL_GLES_CALL_FIELD(result, name, parameters, arguments) result(GL_APIENTRY* name) parameters;
    NEXIL_GLES_CALLS(NEXIL_GLES_CALL_FIELD)
#undef NEXIL_GLES_CALL_FIELD
};

// The active table; the driver's own until a test installs another.
// Process-wide, main thread only (GL runs there).
extern GLESCallTable gActiveGLESCalls;
// Returns a reference and not a copy, so one held across SetGLESCalls or ResetGLESCalls sees the
// new functions at its next call, while a single pointer copied out of it does not. The reference
// is writable, so a caller can also replace one field in place.
inline GLESCallTable& GLES()
{
    return gActiveGLESCalls;
}

// The driver's functions.
const GLESCallTable& GetDriverGLESCalls();
// Makes a copy of the table the active one; ResetGLESCalls restores the driver's.
void SetGLESCalls(const GLESCallTable& table);
// Overwrites the whole active table, including fields changed in place through GLES(). Calling it
// while the driver's functions are already active changes nothing.
void ResetGLESCalls();
