/*
 * Resolves GL functions by name and keeps them in two records of function pointers, one for each
 * API level. The loaders clear a record, fill the rows common to both, then add their own, with
 * names going through LookupGLEntryPoint so that a replacement lookup covers them all. Loading a
 * record does not make it active: that is a separate pointer, changed by SetActiveGLESEntryPoints.
 * A replacement lookup has to be set before loading, since filled records keep their addresses.
 */
#include "Runtime/graphics/gles/GLESEntryPoints.h"

#include <EGL/egl.h>

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace
{
// The suffixes an OpenGL ES 2.0 function may carry, tried in this order after the bare name.
constexpr const char* kEntryPointSuffixes[] = {"KHR", "OES", "EXT", "NV"};

void* LookupInProcessImage(const char* name)
{
    // Opened once, on the first lookup from any thread, and kept for the process.
    static std::once_flag s_Opened;
    static void* s_Image = nullptr;
    // A null file name gives a handle to the program itself and the libraries loaded with it. The
    // open is tried once: if it fails, the handle stays null and later lookups return null without
    // asking EGL.
    std::call_once(s_Opened, [] { s_Image = dlopen(nullptr, RTLD_LOCAL | RTLD_LAZY); });
    if (s_Image == nullptr)
        return nullptr;
    void* address = dlsym(s_Image, name);
    if (address != nullptr)
        return address;
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// Main thread only (set by tests before a device is made).
GLEntryPointLookup s_Lookup = nullptr;

GLESExtensionEntryPoints s_GLES20EntryPoints;
GLESExtensionEntryPoints s_GLES30EntryPoints;
// Never null, so readers can follow it without a check, but the rows themselves stay null until a
// loader has filled the record.
const GLESExtensionEntryPoints* s_ActiveEntryPoints = &s_GLES30EntryPoints;

template <typename Function> void Lookup(Function& slot, const char* name)
{
    slot = reinterpret_cast<Function>(LookupGLEntryPoint(name));
}

// For "glMapBufferRange" this tries that name, then "glMapBufferRangeKHR", "glMapBufferRangeOES",
// "glMapBufferRangeEXT" and "glMapBufferRangeNV", and stops at the first address found. If none is
// found the slot ends up null.
template <typename Function> void LookupWithSuffixes(Function& slot, const char* name)
{
    Lookup(slot, name);
    for (const char* suffix : kEntryPointSuffixes)
    {
        if (slot != nullptr)
            return;
        // The joined string is a temporary that lives until the call returns, so the lookup must
        // not keep the pointer.
        Lookup(slot, (std::string(name) + suffix).c_str());
    }
}
} // namespace

void* LookupGLEntryPoint(const char* name)
{
    return s_Lookup != nullptr ? s_Lookup(name) : LookupInProcessImage(name);
}

void SetGLEntryPointLookup(GLEntryPointLookup lookup)
{
    s_Lookup = lookup;
}

void LoadCommonGLESEntryPoints(GLESExtensionEntryPoints& entryPoints)
{
    Lookup(entryPoints.pushGroupMarker, "glPushGroupMarkerEXT");
    Lookup(entryPoints.popGroupMarker, "glPopGroupMarkerEXT");
    Lookup(entryPoints.alphaFuncQCOM, "glAlphaFuncQCOM");

    Lookup(entryPoints.queryCounter, "glQueryCounterEXT");
    // Each timer function falls back to its NV name on its own, unlike the debug pair below, which
    // is decided together.
    if (entryPoints.queryCounter == nullptr)
        Lookup(entryPoints.queryCounter, "glQueryCounterNV");
    Lookup(entryPoints.getQueryObjectui64v, "glGetQueryObjectui64vEXT");
    if (entryPoints.getQueryObjectui64v == nullptr)
        Lookup(entryPoints.getQueryObjectui64v, "glGetQueryObjectui64vNV");

    Lookup(entryPoints.debugMessageControl, "glDebugMessageControlKHR");
    Lookup(entryPoints.debugMessageCallback, "glDebugMessageCallbackKHR");
    // If just one KHR name is found, the other row stays null and is not filled from the plain
    // name.
    if (entryPoints.debugMessageControl == nullptr && entryPoints.debugMessageCallback == nullptr)
    {
        Lookup(entryPoints.debugMessageControl, "glDebugMessageControl");
        Lookup(entryPoints.debugMessageCallback, "glDebugMessageCallback");
    }
}

void LoadGLES20ExtensionFunctions(GLESExtensionEntryPoints& entryPoints)
{
    // Clearing first makes a repeated load start afresh: rows this function does not fill become
    // null, even if an earlier load or other code had set them.
    entryPoints = GLESExtensionEntryPoints();
    LoadCommonGLESEntryPoints(entryPoints);
    LookupWithSuffixes(entryPoints.genQueries, "glGenQueries");
    LookupWithSuffixes(entryPoints.deleteQueries, "glDeleteQueries");
    LookupWithSuffixes(entryPoints.beginQuery, "glBeginQuery");
    LookupWithSuffixes(entryPoints.endQuery, "glEndQuery");
    LookupWithSuffixes(entryPoints.getQueryObjectuiv, "glGetQueryObjectuiv");
    LookupWithSuffixes(entryPoints.mapBufferRange, "glMapBufferRange");
    LookupWithSuffixes(entryPoints.flushMappedBufferRange, "glFlushMappedBufferRange");
    LookupWithSuffixes(entryPoints.unmapBuffer, "glUnmapBuffer");
    LookupWithSuffixes(entryPoints.discardFramebuffer, "glDiscardFramebufferEXT");
    LookupWithSuffixes(entryPoints.mapBuffer, "glMapBufferOES");
    LookupWithSuffixes(entryPoints.drawBuffers, "glDrawBuffersNV");
    Lookup(entryPoints.getProgramBinary, "glGetProgramBinaryOES");
    Lookup(entryPoints.programBinary, "glProgramBinaryOES");
}

void LoadGLES30EntryPoints(GLESExtensionEntryPoints& entryPoints)
{
    entryPoints = GLESExtensionEntryPoints();
    LoadCommonGLESEntryPoints(entryPoints);
    // These are the linked core functions, taken by address, so they are not null and a
    // replacement lookup does not affect them. The rows for mapBuffer, discardFramebuffer and
    // drawBuffers are not filled here and stay null.
    entryPoints.genQueries = &glGenQueries;
    entryPoints.deleteQueries = &glDeleteQueries;
    entryPoints.beginQuery = &glBeginQuery;
    entryPoints.endQuery = &glEndQuery;
    entryPoints.getQueryObjectuiv = &glGetQueryObjectuiv;
    entryPoints.getProgramBinary = &glGetProgramBinary;
    entryPoints.programBinary = &glProgramBinary;
    entryPoints.getActiveUniformBlockiv = &glGetActiveUniformBlockiv;
    entryPoints.getActiveUniformBlockName = &glGetActiveUniformBlockName;
    entryPoints.uniformBlockBinding = &glUniformBlockBinding;
    entryPoints.getActiveUniformsiv = &glGetActiveUniformsiv;
    entryPoints.bindBufferBase = &glBindBufferBase;
    entryPoints.mapBufferRange = &glMapBufferRange;
    entryPoints.unmapBuffer = &glUnmapBuffer;
    entryPoints.flushMappedBufferRange = &glFlushMappedBufferRange;
    entryPoints.renderbufferStorageMultisample = &glRenderbufferStorageMultisample;
}

GLESExtensionEntryPoints& GetGLES20EntryPoints()
{
    return s_GLES20EntryPoints;
}

GLESExtensionEntryPoints& GetGLES30EntryPoints()
{
    return s_GLES30EntryPoints;
}

const GLESExtensionEntryPoints& GetActiveGLESEntryPoints()
{
    return *s_ActiveEntryPoints;
}

void SetActiveGLESEntryPoints(const GLESExtensionEntryPoints* entryPoints)
{
    // The pointer is kept, not the record's contents, so the record must outlive its use; later
    // changes to it are seen at once.
    s_ActiveEntryPoints = entryPoints != nullptr ? entryPoints : &s_GLES30EntryPoints;
}
