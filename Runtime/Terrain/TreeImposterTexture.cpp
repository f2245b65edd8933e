/*
 * Keeps a picture of each tree prototype for use at a distance and decides when the pictures are
 * out of date. The constructor lays out the cells once and sets up a disabled camera that targets
 * the shared texture. UpdateImposters turns that camera to the viewer's pitch and yaw, clears the
 * whole texture and has RenderPrototype fill the cells. The angles saved at a redraw decide
 * whether the next call may skip its work; the saved pitch also gives the billboard factors, which
 * thus belong to the pictures and not to the current view.
 */
#include "Runtime/Terrain/TreeImposterTexture.h"

#include "Runtime/Terrain/TreeRendering.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/MeshDrawing.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>
#include <cmath>

namespace
{
using tree_rendering::kPi;
using tree_rendering::RendersLinear;
// A tenth of a degree in radians: smaller turns keep the pictures.
constexpr float kRedrawAngle = 0.0017453292f;
// Clear colour, depth and stencil; clear nothing.
constexpr int kClearAll = 2;
constexpr int kClearNothing = 4;
// Into the camera's target, the render state left as the render set it.
constexpr int kStandaloneFlags = 10;

// Brings a difference in radians into the range above -pi up to pi, so a turn through zero counts
// as small. From 359.95 to 0.02 degrees the raw difference is -359.93; the floor step makes it
// 0.07, below the redraw limit.
float WrapAngle(float delta)
{
    delta -= std::floor(delta / (2.0f * kPi)) * 2.0f * kPi;
    return delta > kPi ? delta - 2.0f * kPi : delta;
}
} // namespace

// The store is kept by pointer and must outlive this object. Cells are laid out only here, so
// prototypes added later get no cell and the loop in UpdateImposters stops before them.
TreeImposterTexture::TreeImposterTexture(const TreeStore& trees) : m_Trees(&trees)
{
    m_CameraToWorld.SetIdentity();
    if (!RenderTexture::IsEnabled())
        return;
    m_Enabled = true;
    std::vector<float> aspects;
    for (const TreeStore::Prototype& prototype : trees.GetPrototypes())
        aspects.push_back(prototype.treeAspectRatio);
    const int width = LayoutCells(aspects, m_Cells);
    m_Texture = CreateRenderTexture(width, kCellHeight);

    static const char* const kComponents[] = {"Camera", nullptr};
    GameObject* holder =
        CreateGameObjectWithHideFlags("Imposter Camera", true, tree_rendering::kHiddenHideFlags, kComponents);
    m_Camera = holder != nullptr ? static_cast<Camera*>(holder->QueryComponentDerived(Camera::kClassID)) : nullptr;
    if (m_Camera == nullptr)
        return;
    m_Camera->SetTargetTexture(m_Texture);
    m_Camera->SetClearFlags(kClearAll);
    m_Camera->SetBackgroundColor(ColorRGBAf(0.2f, 0.2f, 0.2f, 0.0f));
    m_Camera->SetOrthographic(true);
    m_Camera->SetCullingMask(0);
    // Only this texture's redraws render it.
    m_Camera->SetEnabled(false);
}

TreeImposterTexture::~TreeImposterTexture()
{
    // The camera goes first because it still has the texture as its target.
    if (m_Camera != nullptr)
        DestroyObjectWithChecks(m_Camera->GetGameObject());
    if (m_Texture != nullptr)
        DeleteObjectImmediate(m_Texture);
}

// Adds up the cell widths in texels plus one per cell, then gives each cell its part of that
// total. Aspects 0.5 and 1 give 129 + 257 = 386 and a width of 512; the first cell starts at 1 /
// 512 and is 128 / 386 - 2 / 512 = 0.328 wide.
int TreeImposterTexture::LayoutCells(const std::vector<float>& aspectRatios, std::vector<Rectf>& cells)
{
    cells.assign(aspectRatios.size(), Rectf(0.0f, 0.0f, 0.0f, 1.0f));
    float total = 0.0f;
    for (float aspect : aspectRatios)
        total += float(kCellHeight) * std::min(aspect, 1.0f) + 1.0f;
    const unsigned e = unsigned(total + 0.5f);
    unsigned p = 1;
    while (p < e)
        p <<= 1;
    // Takes the nearer power of two, and the larger on a tie: 386 is 130 above 256 but 126 below
    // 512, so 512 wins, while 300 gives 256.
    unsigned width = (e - p / 2 < p - e) ? p / 2 : p;
    width = std::min(width, unsigned(kLargestWidth));
    const float texel = 1.0f / float(width);
    float offset = 0.0f;
    for (size_t i = 0; i < aspectRatios.size(); ++i)
    {
        // A fraction of the total, not of the width, so the cells shrink together when the width
        // is rounded down or capped.
        const float share = float(kCellHeight) * std::min(aspectRatios[i], 1.0f) / total;
        cells[i] = Rectf(offset + texel, 0.0f, share - 2.0f * texel, 1.0f);
        offset += share;
    }
    return int(width);
}

void TreeImposterTexture::ComputeBillboardAngleFactors(float angleX, float& a, float& b)
{
    float degrees = angleX * 0.5f / kPi * 360.0f;
    // Makes the pitch signed: 350 degrees becomes -10 and gives the same factors as 10.
    if (degrees > 90.0f)
        degrees -= 360.0f;
    a = 1.0f - std::cos(degrees * kPi / 180.0f);
    if (std::fabs(degrees) < 40.0f)
    {
        b = 0.1f;
        return;
    }
    // Smooth step over 40 to 90 degrees: 65 gives t = 0.5 and b = 0.5. At 45 it gives only 0.028,
    // so the lower limit holds b at 0.1 and there is no jump at 40.
    const float t = std::clamp((std::fabs(degrees) - 40.0f) / 50.0f, 0.0f, 1.0f);
    b = std::max(3.0f * t * t - 2.0f * t * t * t, 0.1f);
}

RenderTexture* TreeImposterTexture::CreateRenderTexture(int width, int height)
{
    auto* texture = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->Reset();
    texture->SetHideFlags(tree_rendering::kRuntimeHideFlags);
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(0);
    texture->SetDepthFormat(1);
    texture->SetSRGBReadWrite(RendersLinear());
    texture->SetName("Tree Imposter Texture");
    texture->SetMipMap(true);
    texture->SetMipBias(-1.0f);
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return texture;
}

bool TreeImposterTexture::UpdateImposters(const Camera& viewingCamera)
{
    if (!m_Enabled || m_Camera == nullptr || m_Texture == nullptr)
        return false;
    bool replaced = false;
    if (m_Texture->GetSRGBReadWrite() != RendersLinear())
    {
        RenderTexture* fresh = CreateRenderTexture(m_Texture->GetWidth(), m_Texture->GetHeight());
        // The camera gets the new texture before the old one is deleted, so its target does not
        // point at a deleted object. The caller must rebind its own users when this method returns
        // true.
        m_Camera->SetTargetTexture(fresh);
        DeleteObjectImmediate(m_Texture);
        m_Texture = fresh;
        replaced = true;
    }
    const Transform* viewer =
        viewingCamera.GetGameObject() != nullptr ? viewingCamera.GetGameObject()->GetTransform() : nullptr;
    const Vector3f angles = viewer != nullptr ? QuaternionToEuler(viewer->GetRotation()) : Vector3f(0.0f, 0.0f, 0.0f);
    // The saved angles start as infinity, so the first call gets past this test and draws.
    if (m_Texture->IsCreated() && std::isfinite(m_LastAngleX) && std::isfinite(m_LastAngleY))
    {
        const float dx = WrapAngle(angles.x - m_LastAngleX);
        const float dy = WrapAngle(angles.y - m_LastAngleY);
        if (std::fabs(dx) < kRedrawAngle && std::fabs(dy) < kRedrawAngle)
            return replaced;
    }
    m_LastAngleX = angles.x;
    m_LastAngleY = angles.y;
    Transform& transform = *m_Camera->GetGameObject()->GetTransform();
    transform.SetLocalEulerAngles(Vector3f(angles.x * 57.29578f, angles.y * 57.29578f, 0.0f));
    m_CameraToWorld = m_Camera->GetCameraToWorldMatrix();

    RenderManager* manager = GetRenderManagerPtr();
    Camera* current = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    // RenderPrototype leaves the viewport on the last cell and clearing switched off, so both are
    // set again before the whole texture is cleared.
    m_Camera->SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    m_Camera->SetClearFlags(kClearAll);
    m_Camera->StandaloneRender(kStandaloneFlags, nullptr, std::string());
    const std::vector<TreeStore::Prototype>& prototypes = m_Trees->GetPrototypes();
    for (size_t i = 0; i < prototypes.size() && i < m_Cells.size(); ++i)
        RenderPrototype(m_Cells[i], prototypes[i]);
    if (manager != nullptr)
        manager->SetCurrentCamera(current);
    if (current != nullptr)
        current->SetupRender(0);
    return replaced;
}

void TreeImposterTexture::RenderPrototype(const Rectf& cell, const TreeStore::Prototype& prototype)
{
    Mesh* mesh = prototype.mesh;
    if (prototype.billboardMaterials.empty() || mesh == nullptr)
        return;
    const float h = prototype.treeHeight;
    const float w = prototype.treeWidth;
    Transform& transform = *m_Camera->GetGameObject()->GetTransform();
    // Aims at the tree's middle, half its height below the visible top, then steps back along the
    // view: a tree 10 high and 6 wide is drawn from 32 units away.
    transform.SetPosition(Vector3f(0.0f, prototype.treeVisibleHeight - 0.5f * h, 0.0f));
    transform.SetPosition(transform.GetPosition() +
                          transform.TransformDirection(Vector3f(0.0f, 0.0f, -2.0f * (h + w))));
    // UpdateImposters has already cleared the texture, and this render must keep the pictures
    // drawn so far.
    m_Camera->SetClearFlags(kClearNothing);
    m_Camera->SetNormalizedViewportRect(cell);
    m_Camera->SetAspect(std::min(prototype.treeAspectRatio, 1.0f));
    // Half the larger side, so a tree wider than it is high fits too: the aspect stops at 1 and
    // the square view is as wide as the tree.
    m_Camera->SetOrthographicSize(std::max(h, w) * 0.5f);
    m_Camera->StandaloneRender(kStandaloneFlags, nullptr, std::string());
    // The render's last steps may leave other matrices behind: the cell's
    // viewport and the camera's matrices again for the direct draws.
    m_Camera->SetupRender(Camera::kRenderFlagSetRenderTarget);

    static const int colorID = Prismal::FastPropertyName("_Color").index;
    static const int halfOverCutoffID = Prismal::FastPropertyName("_HalfOverCutoff").index;
    static const int bendID = Prismal::FastPropertyName("_TerrainEngineBendTree").index;
    Matrix4x4f identity;
    identity.SetIdentity();
    for (size_t j = 0; j < prototype.billboardMaterials.size(); ++j)
    {
        Material* material = prototype.billboardMaterials[j];
        if (material == nullptr || int(j) >= mesh->GetSubMeshCount())
            continue;
        material->SetColor(colorID, prototype.originalMaterialColors[j]);
        material->SetFloat(halfOverCutoffID, prototype.inverseAlphaCutoff[j]);
        // An identity bend shows the tree upright, without wind.
        material->SetMatrix(bendID, identity.m_Data);
        Shader* shader = material->GetShader();
        const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
        for (int pass = 0; pass < material->GetPassCount(); ++pass)
        {
            if (const ChannelAssigns* channels = material->SetPass(pass, subShader))
                DrawMeshWithPositionRotation(*channels, *mesh, Vector3f(0.0f, 0.0f, 0.0f),
                                             Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), int(j));
        }
    }
}
