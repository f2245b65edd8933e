/*
 * Points GL vertex attributes at mesh data, with separate paths for OpenGL ES 2.0 and 3.0. The 2.0
 * path maps source channels to attribute locations at each setup; the 3.0 path takes a filled
 * VertexAttribSetup and either applies it at once or records it in a vertex array object. Each
 * path keeps a mask of the arrays it has enabled and compares the next setup with it, so that
 * enable and disable calls are mostly made on a change. Code that toggles arrays elsewhere would
 * put the masks out of step until the matching disable-all function runs.
 */
#include "Runtime/graphics/gles/VertexAttribsGLES.h"

#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GLESStateCache.h"

#include <GLES2/gl2ext.h>

#include <cstring>

namespace
{
constexpr int kPositionAttrib = 0;
constexpr int kColorAttrib = 1;
constexpr int kNormalAttrib = 2;

// Main thread only.
uint32_t s_EnabledGLES2 = 0;
// GL keeps enabled arrays per vertex array object, so this mask describes just one of them: the
// object bound whenever ApplyVertexAttribSetupGLES3 runs. Arrays enabled inside
// CreateVertexArrayGLES3 are not counted here.
uint32_t s_EnabledGLES3 = 0;

// The standard input of each source channel.
constexpr int kStandardInput[kVertexChannelCount] = {
    kVertexCompVertex,    kVertexCompNormal,    kVertexCompColor,
    kVertexCompTexCoord0, kVertexCompTexCoord1, kVertexCompTexCoord2,
};

// GL takes a byte offset into the bound buffer through a pointer parameter, hence the cast.
const void* AsPointer(uintptr_t value)
{
    return reinterpret_cast<const void*>(value);
}

// Attributes fed by texture-coordinate generation instead of texture coordinates.
void BindTexGenAttribsGLES2(GfxDevice& device, const VertexChannelPointers& data, const ChannelAssigns& channels,
                            uint32_t& enabled)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    GLESCallTable& gl = GLES();
    const struct
    {
        bool needed;
        int channel;
        bool (GfxDevice::*unitNeeds)(int);
    } sources[2] = {
        {device.TexGenNeedsPositions(), kShaderChannelVertex, &GfxDevice::TexUnitNeedsPositions},
        {device.TexGenNeedsNormals(), kShaderChannelNormal, &GfxDevice::TexUnitNeedsNormals},
    };
    for (const auto& source : sources)
    {
        // A source is skipped when texture-coordinate generation does not use it or the source map
        // lacks its channel.
        if (!source.needed || (channels.sourceMap & (1u << source.channel)) == 0)
            continue;
        for (int unit = 0; unit < caps.maxTexUnits && kFirstTexCoordAttrib + unit < kVertexAttribCount; ++unit)
        {
            if (!(device.*source.unitNeeds)(unit))
                continue;
            const GLuint location = static_cast<GLuint>(kFirstTexCoordAttrib + unit);
            // Enabled without looking at the mask, because the caller's loop may have just
            // disabled this location. If a unit needs both sources, the normals come second and
            // replace the positions.
            gl.EnableVertexAttribArray(location);
            gl.VertexAttribPointer(location, data.components[source.channel], data.types[source.channel], GL_FALSE,
                                   data.strides[source.channel], AsPointer(data.pointers[source.channel]));
            enabled |= 1u << location;
        }
    }
}
} // namespace

void SetVertexColorFlag(bool hasVertexColors)
{
    if (GLESStateCache* cache = GetCurrentGLESStateCache())
        cache->vertexColorFlag = hasVertexColors;
}

void SetDrawTopology(int topology)
{
    if (GLESStateCache* cache = GetCurrentGLESStateCache())
        cache->topology = topology;
}

GLenum GetGLPrimitive(int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip:
        return GL_TRIANGLE_STRIP;
    case kPrimitiveLines:
        return GL_LINES;
    case kPrimitiveLineStrip:
        return GL_LINE_STRIP;
    case kPrimitivePoints:
        return GL_POINTS;
    default:
        return GL_TRIANGLES;
    }
}

// Incomplete primitives are dropped: 5 strip vertices give 3 triangles, 7 line vertices give 3
// lines, and 2 strip vertices give 0 rather than a negative count.
int GetPrimitiveCount(int topology, int count)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip:
        return count > 2 ? count - 2 : 0;
    case kPrimitiveLines:
        return count / 2;
    case kPrimitiveLineStrip:
        return count > 1 ? count - 1 : 0;
    case kPrimitivePoints:
        return count;
    default:
        return count / 3;
    }
}

// The colour and normal locations are not in channel order, so they are mapped by name; later
// locations count up from the first texture coordinate.
int GetVertexAttribInput(int location)
{
    switch (location)
    {
    case kPositionAttrib:
        return kVertexCompVertex;
    case kColorAttrib:
        return kVertexCompColor;
    case kNormalAttrib:
        return kVertexCompNormal;
    default:
        return kVertexCompTexCoord0 + (location - kFirstTexCoordAttrib);
    }
}

GLenum GetVertexFormatTypeGLES2(int format)
{
    switch (format)
    {
    case 0:
        return GL_FLOAT;
    case 1:
        // Half floats are an extension in OpenGL ES 2.0 with a different enum value from the 3.0
        // core one, so the type comes from the capabilities.
        return static_cast<GLenum>(GetGraphicsCaps().halfFloatType);
    case 2:
        return GL_UNSIGNED_BYTE;
    case 3:
        return GL_BYTE;
    default:
        return 0;
    }
}

GLenum GetVertexFormatTypeGLES3(int format)
{
    switch (format)
    {
    case 0:
        return GL_FLOAT;
    case 1:
        return GL_HALF_FLOAT;
    case 2:
        return GL_UNSIGNED_BYTE;
    case 3:
        return GL_BYTE;
    default:
        return 0;
    }
}

int GetVertexFormatComponents(int format, int dimension)
{
    // Format 2, unsigned bytes, is read as four components whatever the dimension: dimension 1
    // gives 4, while format 0 with dimension 3 stays 3.
    return format == 2 ? 4 : dimension;
}

uint32_t GetEnabledVertexAttribsGLES2()
{
    return s_EnabledGLES2;
}

uint32_t GetEnabledVertexAttribsGLES3()
{
    return s_EnabledGLES3;
}

void DisableAllVertexAttribsGLES2()
{
    // The mask is not consulted, so GL and the mask agree afterwards even if they had drifted
    // apart.
    GLESCallTable& gl = GLES();
    gl.DisableVertexAttribArray(kPositionAttrib);
    gl.DisableVertexAttribArray(kNormalAttrib);
    gl.DisableVertexAttribArray(kColorAttrib);
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    for (int unit = 0; unit < caps.maxTexUnits; ++unit)
    {
        // There can be more texture units than attributes left for them, and GL rejects a location
        // at or past the maximum.
        const int location = kFirstTexCoordAttrib + unit;
        if (location >= caps.maxVertexAttribs)
            break;
        gl.DisableVertexAttribArray(static_cast<GLuint>(location));
    }
    s_EnabledGLES2 = 0;
}

void DisableAllVertexAttribsGLES3()
{
    GLESCallTable& gl = GLES();
    const int count = GetGraphicsCaps().maxVertexAttribs;
    for (int location = 0; location < count; ++location)
        gl.DisableVertexAttribArray(static_cast<GLuint>(location));
    s_EnabledGLES3 = 0;
}

void SetupVertexAttribsGLES2(GfxDevice& device, const VertexChannelPointers& data, const ChannelAssigns& channels,
                             uint32_t missingChannels)
{
    uint32_t inputs = channels.targetMap;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        // A channel the mesh lacks takes its standard input out of the set, so the loop below
        // turns that location off instead of leaving it on old data. Bit 2, for example, removes
        // the colour input.
        if ((missingChannels & (1u << channel)) != 0)
            inputs &= ~(1u << kStandardInput[channel]);
    }

    GLESCallTable& gl = GLES();
    const int locationCount = GetGraphicsCaps().maxVertexAttribs < kVertexAttribCount
                                  ? GetGraphicsCaps().maxVertexAttribs
                                  : kVertexAttribCount;
    uint32_t enabled = 0;
    for (int location = 0; location < locationCount; ++location)
    {
        const int input = GetVertexAttribInput(location);
        const uint32_t bit = 1u << location;
        const int channel = (inputs & (1u << input)) != 0 ? channels.channels[input] : -1;
        if (channel < 0 || channel >= kVertexChannelCount)
        {
            if ((s_EnabledGLES2 & bit) != 0)
                gl.DisableVertexAttribArray(static_cast<GLuint>(location));
            continue;
        }
        const GLenum type = data.types[channel];
        // Colours are normalized and positions are not; elsewhere signed bytes are, so a normal's
        // 127 reaches the shader as 1.0. GL ignores the flag for float types.
        const bool normalize = location == kColorAttrib || (location != kPositionAttrib && type == GL_BYTE);
        // GL ties the attribute to the buffer bound at this moment. None is bound here, so the
        // caller must have bound the one the pointers refer to.
        gl.VertexAttribPointer(static_cast<GLuint>(location), data.components[channel], type,
                               normalize ? GL_TRUE : GL_FALSE, data.strides[channel],
                               AsPointer(data.pointers[channel]));
        if ((s_EnabledGLES2 & bit) == 0)
            gl.EnableVertexAttribArray(static_cast<GLuint>(location));
        enabled |= bit;
    }
    // This must follow the loop, which would otherwise disable or repoint the generated locations.
    // The mask is replaced last because the loop compares against the old one.
    BindTexGenAttribsGLES2(device, data, channels, enabled);
    s_EnabledGLES2 = enabled;
}

VertexAttribSetup::VertexAttribSetup()
{
    // Clears padding along with the members, which is valid just as long as the type stays
    // trivially copyable.
    std::memset(this, 0, sizeof(*this));
}

void VertexAttribSetup::SetAttribute(int location, GLuint buffer, int format, int components, uintptr_t offset,
                                     int stride)
{
    // The location must be below kVertexAttribCount, and the stride has to fit in 16 bits.
    enabledMask |= 1u << location;
    buffers[location] = buffer;
    Attribute& attribute = attributes[location];
    attribute.offset = offset;
    attribute.format = static_cast<uint8_t>(format);
    attribute.components = static_cast<uint8_t>(components);
    attribute.stride = static_cast<uint16_t>(stride);
}

namespace
{
void SendAttribute(const VertexAttribSetup& setup, int location)
{
    const VertexAttribSetup::Attribute& attribute = setup.attributes[location];
    // Both byte formats are normalized outside the position. The offset is relative to the bound
    // buffer, so the caller binds that first.
    const bool normalize = location != kPositionAttrib && (attribute.format == 2 || attribute.format == 3);
    GLES().VertexAttribPointer(static_cast<GLuint>(location), attribute.components,
                               GetVertexFormatTypeGLES3(attribute.format), normalize ? GL_TRUE : GL_FALSE,
                               attribute.stride, AsPointer(attribute.offset));
}
} // namespace

void ApplyVertexAttribSetupGLES3(const VertexAttribSetup& setup)
{
    GLESCallTable& gl = GLES();
    // Puts GL in a known state, so that the local copy of the bound name can be trusted to skip
    // repeated binds. Buffers 7, 7, 9 then cost two further binds.
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    GLuint bound = 0;
    for (int location = 0; location < kVertexAttribCount; ++location)
    {
        const uint32_t bit = 1u << location;
        if ((setup.enabledMask & bit) == 0)
        {
            if ((s_EnabledGLES3 & bit) != 0)
                gl.DisableVertexAttribArray(static_cast<GLuint>(location));
            continue;
        }
        if ((s_EnabledGLES3 & bit) == 0)
            gl.EnableVertexAttribArray(static_cast<GLuint>(location));
        if (setup.buffers[location] != bound)
        {
            bound = setup.buffers[location];
            gl.BindBuffer(GL_ARRAY_BUFFER, bound);
        }
        SendAttribute(setup, location);
    }
    s_EnabledGLES3 = setup.enabledMask;
}

VertexArrayGLES3* CreateVertexArrayGLES3(const VertexAttribSetup& setup)
{
    GLESCallTable& gl = GLES();
    VertexArrayGLES3* array = new VertexArrayGLES3();
    array->setup = setup;
    gl.GenVertexArrays(1, &array->name);
    gl.BindVertexArray(array->name);
    GLuint bound = 0;
    bool anyBound = false;
    for (int location = 0; location < kVertexAttribCount; ++location)
    {
        if ((setup.enabledMask & (1u << location)) == 0)
            continue;
        // The buffer bound on entry is unknown, so the first enabled attribute binds its own even
        // when that is 0.
        if (!anyBound || setup.buffers[location] != bound)
        {
            bound = setup.buffers[location];
            anyBound = true;
            gl.BindBuffer(GL_ARRAY_BUFFER, bound);
        }
        gl.EnableVertexAttribArray(static_cast<GLuint>(location));
        SendAttribute(setup, location);
    }
    // The array is unbound first so that later attribute calls cannot alter it. The
    // GL_ARRAY_BUFFER binding is not part of its state and is reset separately.
    gl.BindVertexArray(0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    return array;
}

void DestroyVertexArrayGLES3(VertexArrayGLES3* array)
{
    if (array == nullptr)
        return;
    // The GL object goes before the record that holds its name, and needs the context current.
    if (array->name != 0)
        GLES().DeleteVertexArrays(1, &array->name);
    delete array;
}
