// The lighting step of the light pre-pass path: each light drawn into the
// light buffer as a volume (a sphere, a pyramid, or a screen quad) through
// the stencil marks of the base pass, with its shadows made just before.
#include "Runtime/Rendering/PrePassLighting.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/MeshDrawing.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/ActiveLights.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/DeviceMatricesState.h"
#include "Runtime/Rendering/InternalResources.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/Shadows/ScreenShadowBlur.h"
#include "Runtime/Rendering/Shadows/ShadowCullData.h"
#include "Runtime/Rendering/Shadows/ShadowKeywords.h"
#include "Runtime/Rendering/Shadows/ShadowMapRendering.h"
#include "Runtime/Rendering/Shadows/ShadowReceivers.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/RenderStateObjects.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>

namespace
{
// Side length of the light buffer handed out when no light was drawn. It holds a single colour, so
// a small one will do.
constexpr int kSubstituteSize = 16;
// Volumes taller than this share of the viewport use the finer sphere.
constexpr float kFineSphereHeight = 0.25f;

int PropertyID(const char* name)
{
    return Prismal::FastPropertyName(name).index;
}

struct LightingResources
{
    InternalMaterial lighting{"Hidden/Internal-PrePassLighting", "Internal-PrePassLighting.shader"};
    InternalMaterial collector{"Hidden/Internal-PrePassCollectShadows", "Internal-PrePassCollectShadows.shader"};
    InternalMesh icosphere{"icosphere.fbx"};
    InternalMesh icosahedron{"icosahedron.fbx"};
    InternalMesh pyramid{"pyramid.fbx"};
};

// Built at the first call rather than at program start, then kept and shared by later calls.
LightingResources& Resources()
{
    static LightingResources resources;
    return resources;
}

// Null for ID 0, for an object that is not loaded and for one that is not a texture.
Texture* TextureByID(SInt32 instanceID)
{
    return instanceID != 0 ? dynamic_cast<Texture*>(Object::FindLoadedObject(instanceID)) : nullptr;
}

// Takes a colour texture without depth from the pool, with point filtering so that texels are read
// unblended. The result can be null, and whoever takes it must see that it gets released.
RenderTexture* TakeTemporary(int width, int height, int colorFormat)
{
    RenderTextureTempPool* pool = GetRenderTextureTempPool();
    if (pool == nullptr)
        return nullptr;
    RenderTexture* texture = pool->GetTempBuffer(width, height, kDepthFormatNone, colorFormat, 0, kRTReadWriteLinear, 1);
    if (texture != nullptr)
    {
        texture->SetFilterMode(kFilterPoint);
        if (!texture->IsCreated())
            texture->Create();
    }
    return texture;
}

// Fills the active colour target with the value that stands for no light; depth and stencil are
// left alone.
void ClearLightBuffer(GfxDevice& device, bool hdr)
{
    // Light adds up from black in HDR; in LDR it multiplies white down.
    const float value = hdr ? 0.0f : 1.0f;
    const float color[4] = {value, value, value, value};
    device.Clear(kGfxClearColor, color, 1.0f, 0);
}

// Pairs a colour texture with the depth surface of another one. The light buffer is bound this way
// so that the volumes are tested against the camera's depth and stencil marks.
void BindWithDepth(RenderTexture* color, RenderTexture* depthOf, uint32_t flags)
{
    RenderSurfaceHandle surface = color->GetColorSurfaceHandle();
    RenderTexture::SetActiveTargets(1, &surface, depthOf->GetDepthSurfaceHandle(), color, 0, -1, flags);
}

// Front and back faces get the same settings, which the marking pass needs since it draws both at
// once. The masks are cut to eight bits.
const StencilStateObject* MakeStencil(GfxDevice& device, bool enable, int func, uint32_t readMask, uint32_t writeMask,
                                      int passOp, int failOp, int zFailOp)
{
    StencilStateDesc desc;
    desc.stencilEnable = enable;
    desc.readMask = uint8_t(readMask);
    desc.writeMask = uint8_t(writeMask);
    desc.stencilFuncFront = desc.stencilFuncBack = func;
    desc.stencilPassOpFront = desc.stencilPassOpBack = passOp;
    desc.stencilFailOpFront = desc.stencilFailOpBack = failOp;
    desc.stencilZFailOpFront = desc.stencilZFailOpBack = zFailOp;
    return device.CreateStencilState(desc);
}

// Depth writing is off in both uses: a light volume is tested against the scene's depth but must
// not leave its own shape there.
void SetCullAndDepth(GfxDevice& device, int cull, int depthFunc)
{
    RasterStateDesc raster;
    raster.cullMode = cull;
    device.SetRasterState(device.CreateRasterState(raster));
    DepthStateDesc depth;
    depth.depthWrite = false;
    depth.depthFunc = depthFunc;
    device.SetDepthState(device.CreateDepthState(depth));
}

// A mask of 0 lets a draw change the stencil without touching the light buffer. The mask stays in
// force, so the marking pass has to set it back.
void SetColorWrites(GfxDevice& device, int mask)
{
    BlendStateDesc blend;
    blend.renderTargetWriteMask = mask;
    device.SetBlendState(device.CreateBlendState(blend), 0.0f);
}

// The light's position and rotation without its scale.
Matrix4x4f LightFrame(const Light& light)
{
    Matrix4x4f frame;
    frame.SetIdentity();
    if (GameObject* gameObject = light.GetGameObject())
    {
        if (Transform* transform = gameObject->GetTransform())
            transform->GetLocalToWorldMatrixNoScale(frame);
    }
    return frame;
}

// Columns 0 to 2 are the frame's axes, column 3 is its position.
Vector3f Column(const Matrix4x4f& m, int column)
{
    return Vector3f(m.Get(0, column), m.Get(1, column), m.Get(2, column));
}

// Builds the matrix that takes a world position to the light's texture coordinates.
Matrix4x4f LightMatrix(const Light& light)
{
    const Matrix4x4f& worldToLight = light.GetWorldToLightMatrix();
    Matrix4x4f out;
    switch (light.GetType())
    {
    case Light::kDirectional:
    {
        // One cookie covers m_CookieSize units, centred on the light: with size 10, a point 5
        // units to the side lands at 5 / 10 + 0.5 = 1, the texture's edge. Depth is flattened to
        // 0, as it plays no part in the lookup.
        const float inverseSize = 1.0f / light.m_CookieSize;
        Matrix4x4f scale;
        scale.SetScale(Vector3f(inverseSize, inverseSize, 0.0f));
        out.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        out *= scale;
        out *= worldToLight;
        return out;
    }
    case Light::kSpot:
    {
        // Halving and adding 0.5 turns the cone's -1 to 1 into 0 to 1. The scale is negative
        // because the light shines along +z while the projection looks along -z, so the divide by
        // w would otherwise mirror the image.
        Matrix4x4f projection;
        projection.SetPerspectiveCotan(light.GetSpotCotangent(), 0.0f, light.m_Range);
        Matrix4x4f flip;
        flip.SetScale(Vector3f(-0.5f, -0.5f, 1.0f));
        out.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        out *= projection;
        out *= flip;
        out *= worldToLight;
        return out;
    }
    // Other types get the position in the light's own space, with no projection.
    default:
        return worldToLight;
    }
}

// Draws the shape the plan chose, with whatever material pass, stencil and culling are set.
// RenderLight calls it for marking and again for lighting, and both calls must give the same
// geometry for the marks to fit. If a mesh is missing, nothing is drawn.
void DrawLightVolume(const PrePassLightPlan& plan, const ActiveLight& active, const Matrix4x4f& frame, Camera& camera,
                     GfxDevice& device)
{
    const Light& light = *active.light;
    ChannelAssigns positionOnly;
    positionOnly.Bind(kShaderChannelVertex, kVertexCompVertex);
    if (plan.volume == kLightVolumeIcosphere || plan.volume == kLightVolumeIcosahedron)
    {
        Mesh* mesh = (plan.volume == kLightVolumeIcosphere ? Resources().icosphere : Resources().icosahedron).Get();
        if (mesh == nullptr)
            return;
        // A sphere needs no rotation, so the matrix holds just the range as scale and the light's
        // position.
        Matrix4x4f matrix;
        const float r = light.m_Range;
        matrix.SetScale(Vector3f(r, r, r));
        const Vector3f position = Column(frame, 3);
        matrix.Get(0, 3) = position.x;
        matrix.Get(1, 3) = position.y;
        matrix.Get(2, 3) = position.z;
        DrawMeshWithMatrixType1(positionOnly, *mesh, matrix, 0);
        return;
    }
    if (plan.volume == kLightVolumePyramid)
    {
        Mesh* mesh = Resources().pyramid.Get();
        if (mesh == nullptr)
            return;
        // The frame carries no scale, so its axes can be stretched to the cone's size directly. A
        // range of 10 with a cotangent of 2 gives a side scale of 5 and a length of 10.
        Matrix4x4f matrix = frame;
        const float side = light.m_Range / light.GetSpotCotangent();
        const float scales[3] = {side, side, light.m_Range};
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                matrix.Get(row, column) *= scales[column];
        DrawMeshWithMatrixType1(positionOnly, *mesh, matrix, 0);
        return;
    }

    // The quad covers the light's screen rectangle. Its normals carry the corner points in camera
    // space, from which a view ray can be had for each pixel; the factor 1.001 puts them just
    // beyond the near plane.
    const Rectf& r = active.screenRect;
    const float corners[4][2] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    const float depth = camera.GetProjectionNear() * 1.001f;
    Vector3f points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = camera.ViewportToCameraPoint(Vector3f(corners[i][0], corners[i][1], depth));
    // The quad needs its own orthographic matrices. The camera's are put back afterwards, because
    // later passes and lights draw their volumes with them.
    DeviceViewProjectionState saved;
    DeviceViewProjectionState::Save(saved, device);
    LoadFullScreenOrthoMatrix(0.0f, camera.GetProjectionFar(), true, device);
    device.ImmediateBegin(kPrimitiveQuads);
    for (int i = 0; i < 4; ++i)
    {
        device.ImmediateNormal(points[i].x, points[i].y, points[i].z);
        device.ImmediateVertex(corners[i][0], corners[i][1], 0.0f);
    }
    device.ImmediateEnd();
    DeviceViewProjectionState::Restore(saved);
}

// The main directional light's shadows collected into screen space: the
// shadow map read through the camera's depth into a camera-sized texture.
RenderTexture* CollectScreenShadows(RenderTexture* shadowMap, int shadowType, const Light& light, Camera& camera,
                                    float shadowDistance, GfxDevice& device)
{
    // If the material or the temporary texture is missing, the shadow map itself is returned.
    // Otherwise it is released below and the collected texture takes its place, so the caller has
    // one texture to release either way.
    Material* collector = Resources().collector.Get();
    if (collector == nullptr)
        return shadowMap;
    SetShadowKeywords(Light::kDirectional, shadowType, false, false);
    RenderTexture* screen = TakeTemporary(kTempBufferCameraSize, kTempBufferCameraSize, kRTFormatARGB32);
    if (screen == nullptr)
        return shadowMap;
    RenderTexture::SetActive(screen);
    const float clear[4] = {1.0f, 0.0f, 1.0f, 0.0f};
    device.Clear(kGfxClearColor, clear, 1.0f, 0);
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false, device);
    const int shadowMapName = PropertyID("_ShadowMapTexture");
    // The map is set before SetPass, so that the pass is applied with this light's map.
    collector->SetTexture(shadowMapName, shadowMap);
    collector->SetPass(0, 0);

    // The far plane's corners are turned into the camera's frame without its scale and sent as
    // normals. Interpolated over the quad, they give each pixel a ray to the far plane, along
    // which its depth yields a position.
    Matrix4x4f cameraFrame;
    cameraFrame.SetIdentity();
    if (GameObject* gameObject = camera.GetGameObject())
        if (Transform* transform = gameObject->GetTransform())
            transform->GetLocalToWorldMatrixNoScale(cameraFrame);
    Matrix4x4f worldToCameraFrame;
    Matrix4x4f::InvertAffine(cameraFrame, worldToCameraFrame);
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    device.ImmediateBegin(kPrimitiveQuads);
    for (const auto& corner : uv)
    {
        const Vector3f world = camera.ViewportToWorldPoint(Vector3f(corner[0], corner[1], camera.GetProjectionFar()));
        const Vector3f ray = worldToCameraFrame.MultiplyPoint3(world);
        device.ImmediateTexCoord(0, corner[0], corner[1], 0.0f);
        device.ImmediateNormal(ray.x, ray.y, ray.z);
        device.ImmediateVertex(corner[0], corner[1], 0.1f);
    }
    device.ImmediateEnd();
    // The shadow map may go back to the pool only now that the quad reading it has been drawn.
    ReleaseTempRenderTexture(shadowMap);

    // The first keyword set was for reading the shadow map; this one is for the lighting pass,
    // which reads the collected texture.
    SetShadowKeywords(Light::kDirectional, shadowType, true, true);
    // The blur gives the collected texture back and returns its blurred copy.
    if (shadowType == 2 && AreSoftShadowsEnabled())
        screen = BlurScreenShadowMap(screen, shadowDistance, light.m_Shadows.m_Softness, light.m_Shadows.m_SoftnessFade);
    return screen;
}

// State shared by the lights of one lighting run: the quality and lightmap modes, the receivers'
// box and the light buffer that the lights are gathered in. It keeps references to the inputs, the
// camera and the material, so these must outlive it.
class LightingStep
{
public:
    LightingStep(const PrePassLightingInputs& inputs, GfxDevice& device, Material& material)
        : m_Inputs(inputs), m_Device(device), m_Camera(*inputs.context->camera), m_Material(material)
    {
        // Without quality settings shadows are off, and without lightmap settings dual lightmaps
        // are assumed.
        const QualitySettings* quality = GetQualitySettingsPtr();
        m_QualityShadows = quality != nullptr ? quality->GetCurrent().shadows : 0;
        const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
        m_LightmapsMode = lightmaps != nullptr ? lightmaps->GetLightmapsMode() : LightmapSettings::kDualLightmapsMode;
        m_Receivers = inputs.receivers;
        // A flat receiver such as a level floor would have a box of no height; 0.01 on both sides
        // gives it a thickness of 0.02.
        m_Receivers.m_Min -= Vector3f(0.01f, 0.01f, 0.01f);
        m_Receivers.m_Max += Vector3f(0.01f, 0.01f, 0.01f);
        m_StencilOff = MakeStencil(device, false, kFuncAlways, 0xFF, 0xFF, kStencilOpKeep, kStencilOpKeep,
                                   kStencilOpKeep);
    }

    RenderTexture* RenderLight(const ActiveLight& active, bool isMainLight);
    int LightmapsMode() const { return m_LightmapsMode; }
    const StencilStateObject* StencilOff() const { return m_StencilOff; }
    // Null until RenderLight has taken a buffer, which tells the caller whether a substitute is
    // needed.
    RenderTexture*& LightBuffer() { return m_LightBuffer; }

private:
    RenderTexture* RenderShadows(const ActiveLight& active, const Light& light);

    const PrePassLightingInputs& m_Inputs;
    GfxDevice& m_Device;
    Camera& m_Camera;
    Material& m_Material;
    int m_QualityShadows = 0;
    int m_LightmapsMode = 0;
    MinMaxAABB m_Receivers;
    const StencilStateObject* m_StencilOff = nullptr;
    RenderTexture* m_LightBuffer = nullptr;
};

// Makes the light's shadow texture and leaves it on the lighting material. Drawing it changes the
// render target and the matrices, so the light buffer and the camera's matrices are set again
// before the texture is returned.
RenderTexture* LightingStep::RenderShadows(const ActiveLight& active, const Light& light)
{
    // Shadows need a light that casts them, receivers, a quality level that allows them and the
    // culling data.
    const bool shadowed = active.shadowedLight != nullptr && !m_Receivers.IsEmpty() && m_QualityShadows != 0 &&
                          m_Inputs.context->shadowCullData != nullptr;
    if (!shadowed)
    {
        SetNoShadowKeywords();
        return nullptr;
    }
    // At quality 1 a shadowed light is brought down to type 1, which CollectScreenShadows does not
    // blur.
    int shadowType = light.m_Shadows.m_Type;
    if (m_QualityShadows == 1 && shadowType != 0)
        shadowType = 1;
    SetShadowKeywords(light.GetType(), shadowType, false, true);
    // The stencil test of the previous light may still be in force and would reject parts of the
    // shadow map, so it is switched off first.
    m_Device.SetViewMatrix(m_Inputs.context->viewMatrix);
    m_Device.SetStencilState(m_StencilOff, 0);
    Matrix4x4f worldToShadow[4];
    ShadowCullData& data = *m_Inputs.context->shadowCullData;
    RenderTexture* texture = RenderShadowMaps(data, active, m_Receivers, worldToShadow);
    if (texture == nullptr)
        return nullptr;

    BuiltinShaderParamValues& values = m_Device.GetBuiltinParamValues();
    static const int lightShadowData = FindBuiltinVectorParam("_LightShadowData");
    static const int world2Shadow = FindBuiltinMatrixParam("_World2Shadow");
    // The first component is the light that remains in full shadow: a strength of 0.8 leaves 0.2.
    // The collecting step runs with these values; RenderLight writes the fade parts later, for
    // each pass.
    values.vectors[lightShadowData] = Vector4f(1.0f - light.m_Shadows.m_Strength, 0, 0, 0);
    if (light.GetType() != Light::kPoint)
        values.matrices[world2Shadow] = worldToShadow[0];
    // A directional light has several cascades. They are resolved into one screen-sized texture
    // here, so the lighting pass has a single lookup.
    if (light.GetType() == Light::kDirectional)
    {
        SetCascadeShadowParams(m_Device, worldToShadow, data.splitDistances, data.splitSpheres);
        texture = CollectScreenShadows(texture, shadowType, light, m_Camera, data.shadowDistance, m_Device);
    }

    static const int offsets = FindBuiltinVectorParam("_ShadowOffsets0");
    // Half a texel to each side, giving four sample points around a position; a width of 1024
    // gives about 0.00049. The sizes come from the final texture, which for a directional light
    // can be the collected one rather than the map.
    const float d = 0.5f / float(texture->GetWidth());
    const float e = 0.5f / float(texture->GetHeight());
    values.vectors[offsets + 0] = Vector4f(-d, -e, 0, 0);
    values.vectors[offsets + 1] = Vector4f(d, -e, 0, 0);
    values.vectors[offsets + 2] = Vector4f(-d, e, 0, 0);
    values.vectors[offsets + 3] = Vector4f(d, e, 0, 0);
    const int shadowMapName = PropertyID("_ShadowMapTexture");
    m_Material.SetTexture(shadowMapName, texture);
    // Back to the light buffer without clearing it, as it holds the light gathered so far.
    BindWithDepth(m_LightBuffer, m_Inputs.cameraTarget, 0);

    m_Device.SetViewMatrix(m_Inputs.context->viewMatrix);
    m_Device.SetProjectionMatrix(m_Camera.GetProjectionMatrix());
    SetCameraWorldClipPlanes(m_Device);
    m_Device.SetNormalizationBackface(0, false);
    return texture;
}

// Draws one light into the light buffer: constants and textures, then shadows, then an optional
// stencil mark, then one or two lighting passes. Shadows are returned for the main light alone,
// and the caller takes over the texture.
RenderTexture* LightingStep::RenderLight(const ActiveLight& active, bool isMainLight)
{
    if (active.light == nullptr)
        return nullptr;
    const Light& light = *active.light;
    const int lightmapping = active.lightmappingForRender;
    const Matrix4x4f frame = LightFrame(light);

    // The buffer is taken and cleared by the first light that gets here; later lights add to the
    // same one. Without such a light no camera-sized texture is spent.
    if (m_LightBuffer == nullptr)
    {
        const int format = m_Inputs.hdr ? int(m_Device.GetDefaultHDRRTFormat()) : int(kRTFormatARGB32);
        m_LightBuffer = TakeTemporary(kTempBufferCameraSize, kTempBufferCameraSize, format);
        if (m_LightBuffer == nullptr)
            return nullptr;
        BindWithDepth(m_LightBuffer, m_Inputs.cameraTarget, 4);
        ClearLightBuffer(m_Device, m_Inputs.hdr);
    }

    light.SetLightKeyword();
    ColorRGBAf color = LightColorForRendering(light.m_Color);
    // Intensity counts double, so 0.5 leaves the colour as it is.
    const float scale = light.m_Intensity * 2.0f;
    color = ColorRGBAf(color.r * scale, color.g * scale, color.b * scale, color.a * scale);

    static const int lightMatrix = FindBuiltinMatrixParam("_LightMatrix0");
    m_Device.GetBuiltinParamValues().matrices[lightMatrix] = LightMatrix(light);

    const int lightTexture = PropertyID("_LightTexture0");
    SInt32 cookie = light.m_Cookie.m_InstanceID;
    // A spot without a cookie of its own takes the render settings' (Precalc).
    if (cookie == 0 && light.GetType() == Light::kSpot)
        cookie = light.GetLightTextureID();
    if (Texture* texture = TextureByID(cookie))
        m_Material.SetTexture(lightTexture, texture);

    // The layers this light leaves out are turned into stencil bits, so culling by layer happens
    // per pixel in the stencil test.
    const uint32_t excludedLayerBits = m_Inputs.layers->GetExcludedLayerBits(light.m_CullingMask.m_Bits);
    const PrePassLightPlan plan = PlanPrePassLight(active, lightmapping, m_LightmapsMode, excludedLayerBits);

    const int lightAsQuad = PropertyID("_LightAsQuad");
    const int lightPos = PropertyID("_LightPos");
    const int lightDir = PropertyID("_LightDir");
    const int lightColor = PropertyID("_LightColor");
    const int attenuation = PropertyID("_LightTextureB0");
    const Vector3f position = Column(frame, 3);
    const Vector3f direction = Column(frame, 2);
    if (Prismal::PropertySheet* globals = Prismal::GetGlobalProperties())
    {
        // The position's w holds the inverse squared range: range 10 gives 0.01, so the squared
        // distance times w reaches 1 where the light ends.
        globals->SetFloat(lightAsQuad, plan.asQuad ? 1.0f : 0.0f);
        globals->SetVector(lightPos, Vector4f(position.x, position.y, position.z,
                                              1.0f / (light.m_Range * light.m_Range)));
        globals->SetVector(lightDir, Vector4f(direction.x, direction.y, direction.z, 0.0f));
        globals->SetVector(lightColor, Vector4f(color.r, color.g, color.b, color.a));
    }
    m_Material.SetTexture(attenuation, GetLightAttenuationTexture());

    // This has to come before the marking and lighting below, because making shadows changes the
    // target, the stencil state and the matrices they draw with.
    RenderTexture* shadows = RenderShadows(active, light);

    // Marks the pixels whose surface lies inside the volume. Each face hidden behind the scene
    // inverts the volume bit: a surface inside hides just the back face, so the bit is set. One in
    // front of the volume hides both faces and the bit flips back, and one behind it hides
    // neither.
    if (plan.marksVolume)
    {
        if (Material* plain = Material::GetDefault())
            plain->SetPass(0, 0);
        SetColorWrites(m_Device, 0);
        // Culling is off because the marking counts front and back faces in one draw.
        SetCullAndDepth(m_Device, kCullOff, kFuncLEqual);
        // If layers are left out, pixels whose stencil equals the reference exactly are not
        // marked. The write mask confines the inversion to the volume bit, so the base pass's
        // marks survive.
        const StencilStateObject* mark =
            MakeStencil(m_Device, true, plan.layerBits != 0 ? kFuncNotEqual : kFuncAlways, 0xFF,
                        kPrePassStencilVolume, kStencilOpKeep, kStencilOpKeep, kStencilOpInvert);
        m_Device.SetStencilState(mark, int(plan.layerBits | kPrePassStencilObject | kPrePassStencilRealtimeLit));
        DrawLightVolume(plan, active, frame, m_Camera, m_Device);
        SetColorWrites(m_Device, kColorWriteAll);
    }

    const Vector4f& f = m_Inputs.fade;
    static const int lightmapFade = FindBuiltinVectorParam("nexil_LightmapFade");
    static const int lightShadowData = FindBuiltinVectorParam("_LightShadowData");
    const float shadowStrength = 1.0f - light.m_Shadows.m_Strength;
    // The constants are written again for each pass, since both the shadow step and the previous
    // pass leave other values in them.
    for (int p = 0; p < plan.passCount; ++p)
    {
        BuiltinShaderParamValues& values = m_Device.GetBuiltinParamValues();
        // The first pass, and the single pass of a realtime-only light, takes the shadow fade from
        // z and w and gets no lightmap fade there. In the second pass it is the other way round.
        if (p == 0 || lightmapping == Light::kLightmappingRealtimeOnly)
        {
            values.vectors[lightmapFade] = Vector4f(f.x, f.y, 0.0f, 0.0f);
            values.vectors[lightShadowData] = Vector4f(shadowStrength, f.y, f.z, f.w);
        }
        else
        {
            values.vectors[lightmapFade] = f;
            values.vectors[lightShadowData] = Vector4f(shadowStrength, f.y, 0.0f, 0.0f);
        }
        // The cookie's texture settings can be looked up only once the material's properties are
        // built.
        if (m_Material.GetPropertiesIfBuilt() == nullptr)
            m_Material.BuildProperties();
        // Coordinates worked out from depth jump at object edges, which would pick a coarse mip
        // there and show as a seam. The strong negative bias keeps the lookup on the detailed
        // mips.
        if (Prismal::TexEnv* cookieEnv = m_Material.GetProperties().GetTexEnv(lightTexture))
            cookieEnv->SetMipBias(-8.0f);
        // Pass 1 is used for HDR if the material has one. The two modes gather light differently,
        // adding in HDR and multiplying in LDR, as the clear values show.
        m_Material.SetPass(m_Material.GetPassCount() >= 2 && m_Inputs.hdr ? 1 : 0, 0);

        const PrePassLightStencil& s = plan.stencil[p];
        // The same operation is set for pass, stencil fail and depth fail, so the mark is wiped
        // wherever the volume is drawn again. A mark left behind would let the next light shine on
        // this one's pixels.
        const int op = s.clearsVolumeMark ? kStencilOpZero : kStencilOpKeep;
        m_Device.SetStencilState(MakeStencil(m_Device, true, kFuncEqual, s.readMask, s.writeMask, op, op, op),
                                 s.reference);
        // With the camera's near plane inside the volume, its front faces may be cut away, so the
        // back faces are drawn, where they lie behind the scene. Otherwise the front faces are
        // drawn where they lie in front of it.
        if (plan.cullsFront)
            SetCullAndDepth(m_Device, kCullFront, kFuncGreater);
        else
            SetCullAndDepth(m_Device, kCullBack, kFuncLEqual);
        DrawLightVolume(plan, active, frame, m_Camera, m_Device);
    }

    // The main light's shadows are still needed by the caller. The others go back to the pool
    // here, so that the next light can use the texture.
    if (isMainLight)
        return shadows;
    ReleaseTempRenderTexture(shadows);
    return nullptr;
}
} // namespace

// Decides how a light is drawn: the number of passes, the shape, the faces and the stencil test.
// It works from its arguments alone and touches no device state.
PrePassLightPlan PlanPrePassLight(const ActiveLight& light, int lightmapping, int lightmapsMode,
                                  uint32_t excludedLayerBits)
{
    PrePassLightPlan plan;
    const bool dual = lightmapsMode == LightmapSettings::kDualLightmapsMode;
    // A realtime-only light reaches all marked objects in one pass. An auto light without dual
    // lightmaps lights just the pixels marked as lit in realtime. The remaining case takes two
    // passes, first over those pixels and then over the ones without that mark.
    if (lightmapping == Light::kLightmappingRealtimeOnly)
    {
        plan.passCount = 1;
        plan.values[0] = 0;
    }
    else if (lightmapping == Light::kLightmappingAuto && !dual)
    {
        plan.passCount = 1;
        plan.values[0] = kPrePassStencilRealtimeLit;
    }
    else
    {
        plan.passCount = 2;
        plan.values[0] = kPrePassStencilRealtimeLit;
        plan.values[1] = 0;
    }
    plan.layerBits = excludedLayerBits;

    const bool volumeLight = light.lightType == Light::kSpot || light.lightType == Light::kPoint;
    // If the volume crosses both the near and the far plane, neither its front nor its back faces
    // can be relied on to cover it, so the light's screen rectangle is drawn instead.
    plan.asQuad = light.lightType == Light::kDirectional || (light.intersectsNear && light.intersectsFar);
    if (plan.asQuad || !volumeLight)
        plan.volume = kLightVolumeQuad;
    else if (light.lightType == Light::kSpot)
        plan.volume = kLightVolumePyramid;
    else
        plan.volume = light.screenRect.height > kFineSphereHeight ? kLightVolumeIcosphere : kLightVolumeIcosahedron;
    // Counting faces works only if none are cut off by the near or far plane. The lighting pass
    // also wipes the mark, which fits the realtime-only plan with its single pass.
    plan.marksVolume = volumeLight && lightmapping == Light::kLightmappingRealtimeOnly && !light.intersectsNear &&
                       !light.intersectsFar;
    plan.cullsFront = volumeLight && light.intersectsNear && !light.intersectsFar;

    for (int p = 0; p < plan.passCount; ++p)
    {
        PrePassLightStencil& s = plan.stencil[p];
        s.reference = int(plan.values[p] + kPrePassStencilObject);
        // A realtime-only light asks just whether there is an object. Other lights also compare
        // the realtime-lit bit, which separates their two passes.
        s.readMask = lightmapping == Light::kLightmappingRealtimeOnly ? kPrePassStencilObject
                                                                      : kPrePassStencilObject | kPrePassStencilRealtimeLit;
        // The second pass also reads the beyond-shadows bit. The reference does not ask for it, so
        // pixels that carry it are left out.
        if (p > 0 && lightmapping != Light::kLightmappingRealtimeOnly)
            s.readMask |= kPrePassStencilBeyondShadows;
        // The layer bits are read but not put in the reference, so a pixel with one of the light's
        // excluded layers set fails the comparison.
        s.readMask |= plan.layerBits;
        s.writeMask = 0xFF;
        // The lighting pass now also requires the volume mark, and may write that bit alone, so
        // that wiping it leaves the object and layer marks as they were.
        if (plan.marksVolume)
        {
            s.reference |= kPrePassStencilVolume;
            s.readMask |= kPrePassStencilVolume;
            s.writeMask = kPrePassStencilVolume;
            s.clearsVolumeMark = true;
        }
    }
    return plan;
}

// Draws the lights with a screen rectangle first and the main light last, then puts the shared
// state back. Returns null without a device or if no texture could be had. The returned light
// buffer is not released here.
RenderTexture* RenderPrePassLighting(const PrePassLightingInputs& inputs, const ActiveLights& activeLights,
                                     RenderTexture*& mainShadows)
{
    mainShadows = nullptr;
    if (!IsGfxDevice())
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    Material* material = Resources().lighting.Get();

    if (Prismal::PropertySheet* globals = Prismal::GetGlobalProperties())
    {
        const int depthName = PropertyID("_CameraDepthTexture");
        const int normalsName = PropertyID("_CameraNormalsTexture");
        const int w = inputs.normals->GetWidth();
        const int h = inputs.normals->GetHeight();
        if (GetGraphicsCaps().hasNativeDepthTexture)
            globals->SetTextureWithExplicitSize(depthName, inputs.depthTextureID, w, h, 1.0f / float(w),
                                                1.0f / float(h), 1.0f, 1.0f);
        globals->SetTextureWithScaleOffset(normalsName, inputs.normals, 1.0f, 1.0f, 0.0f, 0.0f);
    }

    // The matrices are saved before any light is drawn and restored at the very end, as shadows,
    // quads and volumes all change them.
    device.SetNormalizationBackface(0, false);
    DeviceMatricesState saved;
    DeviceMatricesState::Save(saved, device);
    Matrix4x4f identity;
    device.SetWorldMatrix(identity.SetIdentity());

    // These defaults hold if the lighting material is missing; the code below then still sets the
    // state and hands out a substitute buffer.
    RenderTexture* lightBuffer = nullptr;
    const StencilStateObject* stencilOff = nullptr;
    int lightmapsMode = LightmapSettings::kDualLightmapsMode;
    if (material != nullptr)
    {
        LightingStep step(inputs, device, *material);
        stencilOff = step.StencilOff();
        lightmapsMode = step.LightmapsMode();
        const std::vector<ActiveLight>& lights = activeLights.lights;
        // The main light is entry 0, so the loop starts behind it and it is not drawn twice.
        const size_t first = activeLights.hasMainLight ? 1 : 0;
        for (size_t i = first; i < lights.size(); ++i)
        {
            if (lights[i].hasScreenRect)
                step.RenderLight(lights[i], false);
        }
        if (activeLights.hasMainLight && !lights.empty())
        {
            // The context takes the shadow texture as a temporary, while mainShadows merely points
            // to it and must not be used to release it.
            if (RenderTexture* shadows = step.RenderLight(lights.front(), true))
            {
                inputs.context->AddTempTexture(shadows);
                mainShadows = shadows;
            }
        }
        lightBuffer = step.LightBuffer();
    }

    // Later drawing must not inherit the last light's keywords or the lightmap fade of its last
    // pass, so both are set to values that hold for the whole frame's mode.
    SetNoShadowKeywords();
    static const int lightmapFade = FindBuiltinVectorParam("nexil_LightmapFade");
    const Vector4f& f = inputs.fade;
    device.GetBuiltinParamValues().vectors[lightmapFade] =
        lightmapsMode == LightmapSettings::kDualLightmapsMode ? f : Vector4f(f.x, f.y, 1.0f, 1.0f);
    // Reached when there was no lighting step to supply the state.
    if (stencilOff == nullptr)
        stencilOff = MakeStencil(device, false, kFuncAlways, 0xFF, 0xFF, kStencilOpKeep, kStencilOpKeep, kStencilOpKeep);
    device.SetStencilState(stencilOff, 0);

    // No light was drawn, so a small texture in the clear colour stands for darkness. Callers can
    // then read a light buffer in the same way as usual.
    if (lightBuffer == nullptr)
    {
        lightBuffer = TakeTemporary(kSubstituteSize, kSubstituteSize, kRTFormatARGB32);
        if (lightBuffer != nullptr)
        {
            RenderTexture::SetActive(lightBuffer);
            ClearLightBuffer(device, inputs.hdr);
        }
    }
    DeviceMatricesState::Restore(saved);
    return lightBuffer;
}
