#pragma once

struct GraphicsCapabilities;

// Fill the record from the current OpenGL ES 2.0 or 3.0 context: its strings,
// limits and extensions, the per-format support (OpenGL ES 2.0 probes its
// render-texture formats with a scratch framebuffer) and the entry-point
// table the device will use. The record starts again from its defaults. Main
// thread, with the context current; once per device.
void InitGraphicsCapabilitiesGLES20(GraphicsCapabilities& caps);
void InitGraphicsCapabilitiesGLES30(GraphicsCapabilities& caps);

// The OpenGL ES 2.0 multisample detection: the APPLE resolve form, then the
// IMG or EXT render-to-texture form (which replaces the storage entry).
void DetectMultisampleSupport(GraphicsCapabilities& caps);

// A hook that may overwrite fields after the record is filled and before a
// device is built on it; tests use it to reach branches this driver never
// takes. Null (the default) changes nothing. Main thread.
using GraphicsCapabilitiesOverride = void (*)(GraphicsCapabilities& caps);
void SetGraphicsCapabilitiesOverride(GraphicsCapabilitiesOverride hook);
// Runs the hook, if any, on the record.
void ApplyGraphicsCapabilitiesOverride(GraphicsCapabilities& caps);
