#pragma once

// The render-texture side of the shader language's grab passes, in the form
// the shader runtime's hooks take (textures as opaque pointers): whoever
// installs those hooks hands these on.
bool GrabPassHasCurrentCamera();
// A temporary colour texture of the current camera's size from the pool;
// null without a camera or a pool.
void* TakeGrabPassTexture();
void GiveBackGrabPassTexture(void* texture);
// The camera's pixel rectangle of the current frame into the texture.
void GrabPassPixels(void* texture);
// The texture as the global texture of the property, bilinear.
void BindGrabPassTexture(void* texture, int nameID);
