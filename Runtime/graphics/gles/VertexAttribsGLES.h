#pragma once

#include "Runtime/Geometry/VertexData.h"

#include <GLES3/gl3.h>

#include <cstdint>

struct ChannelAssigns;
class GfxDevice;

// Eleven attribute locations, the same in every program: 0 position, 1
// colour, 2 normal, 3 to 10 texture coordinates 0 to 7.
constexpr int kVertexAttribCount = 11;
constexpr int kFirstTexCoordAttrib = 3;

// The shader input (ChannelAssigns target) an attribute location reads.
int GetVertexAttribInput(int location);
// The GL component type of a channel format; 0 for a format outside 0 to 3.
GLenum GetVertexFormatTypeGLES2(int format);
GLenum GetVertexFormatTypeGLES3(int format);
// 4 for the colour format, else the channel's dimension.
int GetVertexFormatComponents(int format, int dimension);

// The draw state the vertex buffers hand the device before each draw, in
// the current device's state cache: whether the colour input is fed by the
// vertex colours, and the topology of the coming draw.
void SetVertexColorFlag(bool hasVertexColors);
void SetDrawTopology(int topology);
// The GL primitive of a topology (quads are drawn as triangles once
// converted) and the primitives a draw of count indices or vertices makes.
GLenum GetGLPrimitive(int topology);
int GetPrimitiveCount(int topology, int count);

// The attribute locations each device module has enabled, so that a draw
// enables and disables only what changes. Main thread.
uint32_t GetEnabledVertexAttribsGLES2();
uint32_t GetEnabledVertexAttribsGLES3();

// Disables 0, 2 and 1, then one location per texture unit from 3 while below
// the context's attribute count, and forgets the enabled mask.
void DisableAllVertexAttribsGLES2();
// Disables every location below the context's attribute count.
void DisableAllVertexAttribsGLES3();

// The OpenGL ES 2.0 binding. pointers are CPU addresses for client memory,
// byte offsets into the bound GL array buffer otherwise; missingChannels are
// the source channels the vertex data lacks (their standard inputs are dropped).
struct VertexChannelPointers
{
    uintptr_t pointers[kVertexChannelCount];
    int strides[kVertexChannelCount];
    int components[kVertexChannelCount];
    GLenum types[kVertexChannelCount];
};
void SetupVertexAttribsGLES2(GfxDevice& device, const VertexChannelPointers& channelData,
                             const ChannelAssigns& channels, uint32_t missingChannels);

// What the OpenGL ES 3.0 code binds: per enabled location its buffer, format,
// component count, stride and offset. Kept byte-comparable (no padding).
struct VertexAttribSetup
{
    struct Attribute
    {
        uintptr_t offset;
        uint8_t format;
        uint8_t components;
        uint16_t stride;
    };

    VertexAttribSetup();
    void SetAttribute(int location, GLuint buffer, int format, int components, uintptr_t offset, int stride);

    uint32_t enabledMask;
    GLuint buffers[kVertexAttribCount];
    Attribute attributes[kVertexAttribCount];
};

// Sends the setup without a vertex array object: enables and disables
// against the module's enabled mask, binds each buffer when it changes, and
// stores the new mask. GL_ARRAY_BUFFER is left bound to 0 first.
void ApplyVertexAttribSetupGLES3(const VertexAttribSetup& setup);

// A vertex array object holding one setup.
struct VertexArrayGLES3
{
    VertexAttribSetup setup;
    GLuint name = 0;
};
VertexArrayGLES3* CreateVertexArrayGLES3(const VertexAttribSetup& setup);
void DestroyVertexArrayGLES3(VertexArrayGLES3* array);
