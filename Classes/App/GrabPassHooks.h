#pragma once

namespace Prismal
{
struct ShaderRuntimeHooks;
}

// The shader runtime's grab-pass entries, served by the render-texture pool:
// a grab pass borrows a camera-sized temporary texture, copies the camera's
// rectangle into it and binds it as a global texture. The texture library
// cannot reach the shader runtime's table, so the application fills them in
// the table it links the runtime with.
void AddGrabPassHooks(Prismal::ShaderRuntimeHooks& runtime);
