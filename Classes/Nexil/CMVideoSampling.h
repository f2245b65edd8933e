#pragma once

#include <GLES3/gl3.h>

struct SampleBuffer;

// GL textures for decoded video frames: through the video texture cache when
// the platform offers one, else two plain textures filled in turn, so that a
// new frame never goes into the texture the GPU may still be drawing from.
// Main thread, with the main display's context current.
struct CMVideoSampling
{
    void* cvTextureCache = nullptr;
    void* cvTextureCacheTexture = nullptr;
    // Both 0 when unused; glTex[0] names the texture filled last.
    GLuint glTex[2] = {0, 0};
};

void InitVideoSampling(CMVideoSampling* sampling);
void ReleaseVideoSampling(CMVideoSampling* sampling);
// The texture holding the frame, linear filtering and clamped edges; 0 when it could not be made.
GLuint SampleVideoFrame(CMVideoSampling* sampling, const SampleBuffer& buffer, int width, int height);
GLuint LastSampledVideoTexture(const CMVideoSampling* sampling);
