// Float curves of material properties and blend shapes, written by a playing
// component into the real renderer's own material and the real skinned
// mesh's weights.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "tests/Runtime/Animation/LegacyAnimationFixture.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"

#include <cstring>

namespace
{
// Three kinds of property for the curves to reach: a colour, a float and a texture. A value no
// curve writes stays at the default given here, such as the colour's red of 1.
const char* const kTintedProperties =
    R"(_Color ("Tint", Color) = (1, 0.5, 0.25, 1) _Cutoff ("Cutoff", Float) = 0.5 _MainTex ("Base", 2D) = "white" {})";

// The material getters below take a property as this integer index, not as its text.
int Name(const char* name)
{
    return Prismal::FastPropertyName(name).index;
}

class BindingWriteTest : public LegacyAnimationFixture
{
protected:
    // The base fixture is set up before the material world starts, and TearDown undoes the two in
    // reverse, so the world runs only while the base set-up stands.
    void SetUp() override
    {
        LegacyAnimationFixture::SetUp();
        world.Start(device);
    }
    void TearDown() override
    {
        world.Stop();
        LegacyAnimationFixture::TearDown();
    }

    // Plays the clip at full weight and samples it at the time.
    void SampleAt(GameObject& gameObject, AnimationClip& clip, float time)
    {
        // No default clip is passed, so the state is enabled, weighted and timed by hand. Sample
        // then writes the curves at exactly that time, without moving the game clock.
        Animation* animation = AddAnimation(gameObject, {&clip});
        AnimationState* state = animation->GetState(clip.GetName());
        state->SetEnabled(true);
        state->SetWeightImmediate(1.0f, false);
        state->SetTime(time);
        animation->Sample();
    }

    // Declared before the world that is started with it, so it is destroyed after that world.
    FakeShaderDevice device;
    MaterialWorld world;
};

TEST_F(BindingWriteTest, MaterialCurves_WriteFloatsColourComponentsAndTextureOffsets_OfTheRenderersOwnMaterial)
{
    GameObject* hero = NewGameObject("Hero");
    MeshRenderer* renderer = AddRenderer(*hero);
    Material* shared = Material::CreateMaterial(world.NewShader(FakeProgramShader("Tinted", kTintedProperties, "")), 0);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(shared), 0);
    AnimationClip* clip = NewClip("glow");
    SetCurve(*clip, "", kMaterialClassID, "_Cutoff", Linear({{0, 0}, {1, 1}}));
    SetCurve(*clip, "", kMaterialClassID, "_Color.g", Linear({{0, 0}, {1, 0.5f}}));
    SetCurve(*clip, "", kMaterialClassID, "_MainTex.offset.x", Linear({{0, 0}, {1, 2}}));
    // The prefix picks material slot 1, while the renderer has only slot 0, so this curve has
    // nothing to write to.
    SetCurve(*clip, "", kMaterialClassID, "[1]._Cutoff", Linear({{0, 0}, {1, 1}}));
    SampleAt(*hero, *clip, 0.5f);

    // Read after the sample, because slot 0 held the shared material until then.
    Material* own = renderer->GetMaterial(0);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared) << "the renderer animates a copy of its own";
    EXPECT_FLOAT_EQ(own->GetFloat(Name("_Cutoff")), 0.5f);
    // Halfway through the clip, green is halfway from 0 to 0.5, and the offset below is halfway
    // from 0 to 2. Red has no curve and keeps its default.
    EXPECT_FLOAT_EQ(own->GetColor(Name("_Color")).g, 0.25f);
    EXPECT_FLOAT_EQ(own->GetColor(Name("_Color")).r, 1.0f);
    EXPECT_FLOAT_EQ(own->GetTextureOffset(Name("_MainTex")).x, 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat(Name("_Cutoff")), 0.5f) << "the shared material is untouched";
    EXPECT_EQ(renderer->GetMaterialCount(), 1) << "a slot the renderer lacks is not made";
}

TEST_F(BindingWriteTest, BlendShapeCurves_SetTheSkinnedMeshsWeightOfTheNamedShape)
{
    GameObject* face = NewGameObject("Face");
    auto* renderer = static_cast<SkinnedMeshRenderer*>(
        Object::Produce(SkinnedMeshRenderer::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    face->AttachComponent(*renderer);
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->SetVertices(positions, 3);
    BlendShapeData& shapes = mesh->GetBlendShapeDataForChange();
    // Each channel gets only a name and its hash, as the test reads weights and never a deformed
    // shape.
    shapes.channels.resize(2);
    const char* names[] = {"smile", "blink"};
    for (size_t i = 0; i < 2; ++i)
    {
        shapes.channels[i].name.assign(names[i], kMemDefault);
        shapes.channels[i].nameHash = BlendShapeNameHash(names[i], std::strlen(names[i]));
    }
    // The mesh is handed over with both channels already in place.
    renderer->SetMesh(PPtr<Mesh>(mesh));
    AnimationClip* clip = NewClip("wink");
    SetCurve(*clip, "", SkinnedMeshRenderer::kClassID, "blendShape.blink", Linear({{0, 0}, {1, 100}}));
    // No channel has this name, so the curve must leave both weights alone.
    SetCurve(*clip, "", SkinnedMeshRenderer::kClassID, "blendShape.frown", Linear({{0, 0}, {1, 100}}));
    SampleAt(*face, *clip, 0.25f);
    // Blink is channel 1: a quarter of the way from 0 to 100 gives 25. Smile, channel 0, has no
    // curve and stays at 0.
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(1), 25.0f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(0), 0.0f);
}
} // namespace
