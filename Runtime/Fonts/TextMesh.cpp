#include "Runtime/Fonts/TextMesh.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/TextMeshGeneration.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Utilities/UTF16String.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// Not saved and not shown (bits 0, 2 and 3).
constexpr int kOwnMeshHideFlags = 13;

// The built-in font, asked for while it is not known and kept once found (by
// instance ID: the object may go away, and is then asked for again).
PPtr<Font> g_BuiltinFont;

Font* BuiltinFont()
{
    if (Font* font = g_BuiltinFont)
        return font;
    Object* object = GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf");
    Font* font = object != nullptr && object->GetClassID() == Font::kClassID ? static_cast<Font*>(object) : nullptr;
    g_BuiltinFont = font;
    return font;
}

} // namespace

TextMesh::TextMesh(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

TextMesh::~TextMesh() = default;

void TextMesh::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &TextMesh::RegisterClass, nullptr, nullptr, nullptr);
}

void TextMesh::SetFont(Font* font)
{
    m_Font = font;
}

Mesh* TextMesh::GetMesh()
{
    if (m_Mesh != nullptr)
        return m_Mesh;
    Object* object = Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    if (object == nullptr)
        return nullptr;
    object->Reset();
    object->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    object->SetHideFlags(kOwnMeshHideFlags);
    m_Mesh = static_cast<Mesh*>(object);
    return m_Mesh;
}

Font* TextMesh::GetFont() const
{
    if (Font* font = m_Font)
        return font;
    return BuiltinFont();
}

void TextMesh::RegenerateFromText()
{
    Mesh* mesh = GetMesh();
    const TextMeshGeneration& generation = GetTextMeshGeneration();
    Font* font = GetFont();
    if (mesh == nullptr || generation.get == nullptr || font == nullptr)
        return;

    GeneratedTextMesh* text = nullptr;
    {
        const UTF16String units(m_Text);
        text = generation.get(units, font, m_Anchor, m_Alignment, 0.0f, m_TabSize, m_LineSpacing, m_RichText, false,
                              m_Color, m_FontSize, m_FontStyle);
    }
    if (text == nullptr || text->mesh == nullptr)
        return;

    // The anchor's corner of the text box goes to the origin: the generator
    // places a box of (-W, 2H) at x 0, -W/2 or -W and y 0, H/2 or H.
    const float w = text->width;
    const float h = text->height;
    GeneratedTextMesh unrounded = *text;
    unrounded.pixelCorrect = false;
    Vector2f offset = GetTextOffset(unrounded, Rectf(0.0f, 0.0f, -w, 2.0f * h));
    if (m_Alignment == 1)
        offset.x += w / 2.0f;
    else if (m_Alignment == 2)
        offset.x += w;

    // The generator's y grows downward: (vx, vy, vz) lands on
    // (s (vx + x), s (y - vy), s vz + z offset).
    const float s = font->m_PixelScale * m_CharacterSize;
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(s * offset.x, s * offset.y, m_OffsetZ));
    matrix.Scale(Vector3f(s, -s, s));

    mesh->CopyTransformed(*text->mesh, matrix);
    AABB bounds;
    TransformAABB(text->mesh->GetBounds(), matrix, bounds);
    mesh->SetBounds(bounds);

    if (GameObject* gameObject = GetGameObject())
    {
        if (Component* renderer = gameObject->QueryComponentExact(MeshRenderer::kClassID))
            static_cast<MeshRenderer*>(renderer)->SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    }
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(TextMesh)
