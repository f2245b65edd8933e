#pragma once

#include <GLES3/gl3.h>
// The extension header after the core one: it reuses the core types.
#include <GLES2/gl2ext.h>

// GL functions that are optional on OpenGL ES 2.0 (extensions) or that the
// engine reaches through one table on both APIs. Null means not available.
// One record per device kind; the active one belongs to the device in use.
struct GLESExtensionEntryPoints
{
    PFNGLPUSHGROUPMARKEREXTPROC pushGroupMarker = nullptr;
    PFNGLPOPGROUPMARKEREXTPROC popGroupMarker = nullptr;
    PFNGLGENQUERIESPROC genQueries = nullptr;
    PFNGLDELETEQUERIESPROC deleteQueries = nullptr;
    PFNGLBEGINQUERYPROC beginQuery = nullptr;
    PFNGLENDQUERYPROC endQuery = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC getQueryObjectuiv = nullptr;
    PFNGLGETPROGRAMBINARYPROC getProgramBinary = nullptr;
    PFNGLPROGRAMBINARYPROC programBinary = nullptr;
    PFNGLGETACTIVEUNIFORMBLOCKIVPROC getActiveUniformBlockiv = nullptr;
    PFNGLGETACTIVEUNIFORMBLOCKNAMEPROC getActiveUniformBlockName = nullptr;
    PFNGLUNIFORMBLOCKBINDINGPROC uniformBlockBinding = nullptr;
    PFNGLGETACTIVEUNIFORMSIVPROC getActiveUniformsiv = nullptr;
    PFNGLBINDBUFFERBASEPROC bindBufferBase = nullptr;
    PFNGLMAPBUFFERRANGEPROC mapBufferRange = nullptr;
    PFNGLUNMAPBUFFERPROC unmapBuffer = nullptr;
    PFNGLFLUSHMAPPEDBUFFERRANGEPROC flushMappedBufferRange = nullptr;
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample = nullptr;
    PFNGLALPHAFUNCQCOMPROC alphaFuncQCOM = nullptr;
    PFNGLDEBUGMESSAGECONTROLKHRPROC debugMessageControl = nullptr;
    PFNGLDEBUGMESSAGECALLBACKKHRPROC debugMessageCallback = nullptr;
    PFNGLQUERYCOUNTEREXTPROC queryCounter = nullptr;
    PFNGLGETQUERYOBJECTUI64VEXTPROC getQueryObjectui64v = nullptr;

    // OpenGL ES 2.0 extension functions behind single capability flags.
    PFNGLMAPBUFFEROESPROC mapBuffer = nullptr;
    PFNGLDISCARDFRAMEBUFFEREXTPROC discardFramebuffer = nullptr;
    PFNGLDRAWBUFFERSNVPROC drawBuffers = nullptr;
    PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC resolveMultisampleFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEIMGPROC framebufferTexture2DMultisample = nullptr;
};

// A GL function's address by name, or null. The process image is asked first
// (the core functions it links); names it lacks go to EGL, which on this
// platform answers any name with a dispatch stub, so the capability that
// needs a function is decided by its extension being listed.
void* LookupGLEntryPoint(const char* name);

// Tests ask with a lookup of their own; null restores the one above.
using GLEntryPointLookup = void* (*)(const char* name);
void SetGLEntryPointLookup(GLEntryPointLookup lookup);

// The rows both devices fill the same way: the group markers, the Qualcomm
// alpha test, the timer queries and the debug output (the KHR names first; the
// plain names only when neither KHR name is found).
void LoadCommonGLESEntryPoints(GLESExtensionEntryPoints& entryPoints);
// The OpenGL ES 2.0 record: the common rows, then each optional function by
// its name or that name with "KHR", "OES", "EXT" or "NV" added; the program
// binary functions by their OES names. Multisample and uniform-block rows
// stay null here (multisample detection fills its own).
void LoadGLES20ExtensionFunctions(GLESExtensionEntryPoints& entryPoints);
// The OpenGL ES 3.0 record: the common rows and the core functions.
void LoadGLES30EntryPoints(GLESExtensionEntryPoints& entryPoints);

// The record of each device kind, and the active one (the OpenGL ES 3.0 record
// until a capability set-up chooses). Main thread only.
GLESExtensionEntryPoints& GetGLES20EntryPoints();
GLESExtensionEntryPoints& GetGLES30EntryPoints();
const GLESExtensionEntryPoints& GetActiveGLESEntryPoints();
void SetActiveGLESEntryPoints(const GLESExtensionEntryPoints* entryPoints);
