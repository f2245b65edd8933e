/*
 * Drives the two animation bindings of a renderer against a real renderer that holds two materials
 * on a fake shader device. One binding turns a material slot name into a slot number and swaps the
 * material there. The other packs a material property name into a 32-bit attribute and reads or
 * writes single floats. In both, control runs from GenerateBinding, which sees only the name,
 * through BindValue, which adapts the result to a renderer, to the get and set calls, which work
 * from the resulting CurveTarget alone. Property writes land in the renderer's own property block,
 * so the tests also check that shared materials stay as they were.
 */
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Rendering/RendererAnimationBinding.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "tests/Runtime/Rendering/AnimationBindingRecorder.h"
#include "tests/Runtime/Rendering/RendererTestFixture.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using Registration = AnimationBindingRegistration;

// Read through a function pointer each time the colour space is asked for, so a test can switch
// space halfway by assigning it. It outlives a fixture, and one test ends with it true, hence the
// reset in SetUp.
bool s_Linear = false;
int TestColorSpace()
{
    return s_Linear ? kLinearColorSpace : kGammaColorSpace;
}
bool LinearSupported()
{
    return true;
}

// Gives the name ID that BindValue is expected to put in the low 28 bits of an attribute.
int PropertyID(const char* name)
{
    return Prismal::FastPropertyName(name).index;
}

class RendererAnimationBindingTests : public ::testing::Test
{
protected:
    // The order matters. The recorder goes in before any class is set up, so that the
    // registrations the Renderer class makes are caught. Every class is registered before
    // InitializeAllClasses runs, and the message handler is created before that call but
    // initialized after it.
    void SetUp() override
    {
        InstallAnimationBindingRecorder(&registrations);

        InitializeObjectRegistry();
        RegisterSceneBaseClassCallbacks();
        Object::RegisterClassCallbacks(TagManager::kClassID, &TagManager::RegisterClass, nullptr, nullptr, nullptr);
        Renderer::ClassRegistrationStub();
        SceneSettings::ClassRegistrationStub();
        Object::RegisterClassCallbacks(LoggingRenderer::kClassID, &LoggingRenderer::RegisterClass, nullptr, nullptr,
                                       nullptr);
        world.Start(device);
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        CreateRendererScene();

        ColorSpaceSource source;
        source.playerSettingsColorSpace = &TestColorSpace;
        source.linearRenderingSupported = &LinearSupported;
        SetColorSpaceSource(source);
        s_Linear = false;
        // The colour space is known once player settings exist; any object stands in for them.
        SetManagerInSlot(ManagerContext::kPlayerSettings, world.New<ScriptMapper>());

        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject("Animated", components);
        std::string error;
        renderer = static_cast<LoggingRenderer*>(AddComponent(*gameObject, LoggingRenderer::kClassID, nullptr, &error));
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(renderer, nullptr) << error;

        // The two shaders share _Color, while _Cutoff exists only in slot 0 and _Glossiness only
        // in slot 1. The read test depends on this split to tell which material answered.
        Shader* plain = world.NewShader("Shader \"Plain\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) "
                                        "_Cutoff (\"Cutoff\", Float) = 0.5 } SubShader { Pass { } } }");
        Shader* glossy = world.NewShader("Shader \"Glossy\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) "
                                         "_Glossiness (\"Gloss\", Float) = 0.7 } SubShader { Pass { } } }");
        first = world.New<Material>();
        first->SetShader(plain);
        second = world.New<Material>();
        second->SetShader(glossy);
        // The count is raised first, because slot 1 must exist before a material can be put in it.
        renderer->SetMaterialCount(2);
        renderer->SetMaterial(PPtr<Material>(first), 0);
        renderer->SetMaterial(PPtr<Material>(second), 1);
    }
    void TearDown() override
    {
        // The slots and the colour space source are global and would otherwise carry this test's
        // object and functions into the next test.
        SetManagerInSlot(ManagerContext::kPlayerSettings, nullptr);
        SetColorSpaceSource(ColorSpaceSource());
        SetManagerInSlot(ManagerContext::kTagManager, nullptr);
        SetManagerInSlot(ManagerContext::kSceneSettings, nullptr);
        world.Stop();
        DestroyRendererScene();
        DestroyMessageHandler();
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
        // Removed last, so the recorder is still in place while CleanupAllClasses runs; the vector
        // it writes to is a member and lives past TearDown.
        RemoveAnimationBindingRecorder();
    }

    // The bound curve of a material-property attribute on the renderer.
    CurveTarget BindProperty(const char* name)
    {
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        GenericBinding generic;
        EXPECT_TRUE(properties.GenerateBinding(name, false, generic)) << name;
        CurveTarget bound;
        // The get and set calls receive no renderer argument, so the target must carry it.
        bound.targetObject = renderer;
        EXPECT_EQ(properties.BindValue(*renderer, generic, bound), kAnimationFloatValueType);
        return bound;
    }

    FakeShaderDevice device;
    MaterialWorld world;
    LoggingRenderer* renderer = nullptr;
    Material* first = nullptr;
    Material* second = nullptr;
    RendererAnimationBinding slots;
    RendererMaterialAnimationBinding properties;
    std::vector<Registration> registrations;
};

TEST_F(RendererAnimationBindingTests, TheRendererClassRegistersBothBindingsAndDropsThemAtCleanUp)
{
    const std::vector<Registration> made = {{Renderer::kClassID, 21, true}, {Renderer::kClassID, 22, true}};
    EXPECT_EQ(registrations, made);
    // Emptied so that the second comparison sees only what CleanupClass adds. The removals are
    // expected in the same order as the registrations.
    registrations.clear();
    Renderer::CleanupClass();
    const std::vector<Registration> dropped = {{Renderer::kClassID, 21, false}, {Renderer::kClassID, 22, false}};
    EXPECT_EQ(registrations, dropped);
}

TEST_F(RendererAnimationBindingTests, MaterialSlotNamesBindTheirSlotOnReferenceCurvesOnly)
{
    const struct
    {
        const char* name;
        bool reference, generated;
        // Zero for a refused name, because a refusal leaves the attribute of a fresh binding
        // untouched.
        uint32_t slot;
    } cases[] = {
        {"m_Materials.Array.data[2]", true, true, 2}, {"m_Materials.Array.data[2]", false, false, 0},
        {"m_Materials.Array.data2", true, false, 0},  {"m_Materials.Array.data[-1]", true, false, 0},
        {"m_Material.Array.data[1]", true, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " reference " << c.reference);
        GenericBinding generic;
        EXPECT_EQ(slots.GenerateBinding(c.name, c.reference, generic), c.generated);
        EXPECT_EQ(generic.attribute, c.slot);
    }
    // Binding a slot passes its number through unchanged and reports the Material class ID as the
    // kind of value the curve carries.
    GenericBinding generic;
    generic.attribute = 1;
    CurveTarget bound;
    bound.targetObject = renderer;
    EXPECT_EQ(slots.BindValue(*renderer, generic, bound), Material::kClassID);
    EXPECT_EQ(bound.attribute, 1u);
}

TEST_F(RendererAnimationBindingTests, ReferenceCurvesSwapTheMaterialOfASlotWithinTheCount)
{
    Material* swapped = world.New<Material>();
    CurveTarget bound;
    bound.targetObject = renderer;
    const struct
    {
        uint32_t slot;
        // Slot 5 lies past the count of 2: the write is dropped, the read gives 0 and the renderer
        // does not grow. Slot 1 reads back the new material.
        int32_t read;
    } cases[] = {{1, swapped->GetInstanceID()}, {5, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slot);
        bound.attribute = c.slot;
        slots.SetPPtrValue(bound, swapped->GetInstanceID());
        EXPECT_EQ(slots.GetPPtrValue(bound), c.read);
    }
    EXPECT_EQ(renderer->GetMaterialCount(), 2);
    EXPECT_EQ(renderer->GetMaterial(0).GetInstanceID(), first->GetInstanceID());
    // A reference curve has no float value, so this read gives 0.
    EXPECT_EQ(slots.GetFloatValue(bound), 0.0f);
}

TEST_F(RendererAnimationBindingTests, PropertyNamesEncodeTheHashComponentAndKind)
{
    using Binding = RendererMaterialAnimationBinding;
    const struct
    {
        const char* name;
        bool reference, generated;
        const char* property;
        // The component is the index of the letter in rgba or xyzw, so g gives 1, z gives 2 and a
        // gives 3. The letters also choose the kind: rgba makes a colour, xyzw a vector, and no
        // suffix a float.
        uint32_t component, kind;
    } cases[] = {
        {"material._Color.a", false, true, "_Color", 3, Binding::kColor},
        {"material._Color.g", false, true, "_Color", 1, Binding::kColor},
        {"material._MainTex_ST.z", false, true, "_MainTex_ST", 2, Binding::kVector},
        {"material._MainTex_ST.x", false, true, "_MainTex_ST", 0, Binding::kVector},
        {"material._Cutoff", false, true, "_Cutoff", 0, Binding::kFloat},
        {"material._Color.alpha", false, false, "", 0, 0},
        {"material._Color.q", false, false, "", 0, 0},
        {"material._Color.r", true, false, "", 0, 0},
        {"_Color.r", false, false, "", 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " reference " << c.reference);
        GenericBinding generic;
        ASSERT_EQ(properties.GenerateBinding(c.name, c.reference, generic), c.generated);
        if (!c.generated)
        {
            EXPECT_EQ(generic.attribute, 0u);
            continue;
        }
        // The attribute holds the name hash in bits 0 to 27, the component in bits 28 and 29 and
        // the kind in bits 30 and 31. For _Color.g the component adds 0x10000000 to the hash.
        EXPECT_EQ(generic.attribute & 0x0FFFFFFFu, Prismal::ComputePropertyNameHash(c.property));
        EXPECT_EQ((generic.attribute >> 28) & 3u, c.component);
        EXPECT_EQ(generic.attribute >> 30, c.kind);

        // Binding swaps the hash for the name ID of the registered property and keeps the rest.
        const int id = PropertyID(c.property);
        CurveTarget bound;
        EXPECT_EQ(properties.BindValue(*renderer, generic, bound), kAnimationFloatValueType);
        EXPECT_EQ(bound.attribute & 0x0FFFFFFFu, uint32_t(id));
        EXPECT_EQ(bound.attribute & 0xF0000000u, generic.attribute & 0xF0000000u);
    }
    // A name no property has binds to an ID that matches nothing.
    GenericBinding unknown;
    // Generating succeeds because it checks only the form of the name. The lookup fails later, in
    // BindValue, which fills all 28 ID bits with ones and still leaves the component and kind bits
    // out of the comparison.
    ASSERT_TRUE(properties.GenerateBinding("material._NoPropertyIsNamedSo", false, unknown));
    CurveTarget bound;
    properties.BindValue(*renderer, unknown, bound);
    EXPECT_EQ(bound.attribute & 0x0FFFFFFFu, 0x0FFFFFFFu);
}

TEST_F(RendererAnimationBindingTests, WritingAColourComponentMakesTheOwnBlockAndLeavesTheSharedMaterial)
{
    const struct
    {
        bool linear;
        // The stored value for a written 0.5. Gamma keeps it as it is; linear applies the sRGB
        // curve, (0.555 / 1.055) to the power 2.4, about 0.214.
        float stored;
    } cases[] = {{false, 0.5f}, {true, std::pow((0.5f + 0.055f) / 1.055f, 2.4f)}};
    // No block until the first write.
    EXPECT_EQ(renderer->GetCustomProperties(), nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.linear ? "linear" : "gamma");
        s_Linear = c.linear;
        // The second case must start from an empty block, or it would find the values of the
        // first. The check comes first because GetOrCreateCustomProperties would make the block
        // that the write is meant to make.
        if (renderer->GetCustomProperties() != nullptr)
            renderer->GetOrCreateCustomProperties().Clear();
        const CurveTarget red = BindProperty("material._Color.r");
        const CurveTarget alpha = BindProperty("material._Color.a");
        properties.SetFloatValue(red, 0.5f);
        properties.SetFloatValue(alpha, 0.25f);

        const MaterialPropertyBlock* own = renderer->GetCustomProperties();
        ASSERT_NE(own, nullptr);
        const float* values = own->Find(PropertyID("_Color"), 1, 4);
        ASSERT_NE(values, nullptr);
        EXPECT_NEAR(values[0], c.stored, 1e-6f);
        // Green was never written and is 0, not the 1 of the shared material: the first write of
        // one component starts the others at zero.
        EXPECT_EQ(values[1], 0.0f);
        // Alpha is never converted.
        EXPECT_EQ(values[3], 0.25f);
        // Reading converts back, so the curve sees 0.5 in either colour space; the tolerance is
        // wider for the round trip.
        EXPECT_NEAR(properties.GetFloatValue(red), 0.5f, 1e-5f);
        EXPECT_EQ(properties.GetFloatValue(alpha), 0.25f);
        const ColorRGBAf shared = first->GetColor(PropertyID("_Color"));
        EXPECT_NEAR(shared.r, 1.0f, 1e-6f);
        EXPECT_NEAR(shared.g, 1.0f, 1e-6f);
        EXPECT_EQ(shared.a, 1.0f);
        EXPECT_NE(renderer->GetCustomPropertiesHash(), 0u);
    }
}

TEST_F(RendererAnimationBindingTests, ReadingFallsThroughToTheFirstMaterialWithTheProperty)
{
    const CurveTarget gloss = BindProperty("material._Glossiness");
    const CurveTarget cutoff = BindProperty("material._Cutoff");
    const CurveTarget missing = BindProperty("material._NoPropertyIsNamedSo");
    // Binding alone must not create a block, so the reads below can only be answered by the
    // materials.
    EXPECT_EQ(renderer->GetCustomProperties(), nullptr);
    // The first material lacks _Glossiness, so the search has to go on to slot 1.
    EXPECT_FLOAT_EQ(properties.GetFloatValue(gloss), 0.7f);
    EXPECT_FLOAT_EQ(properties.GetFloatValue(cutoff), 0.5f);
    EXPECT_EQ(properties.GetFloatValue(missing), 0.0f);
    EXPECT_FLOAT_EQ(properties.GetFloatValue(BindProperty("material._Color.g")), 1.0f);

    // The renderer's own value wins once written.
    properties.SetFloatValue(gloss, 0.2f);
    EXPECT_FLOAT_EQ(properties.GetFloatValue(gloss), 0.2f);
    EXPECT_FLOAT_EQ(second->GetFloat(PropertyID("_Glossiness")), 0.7f);
}

TEST_F(RendererAnimationBindingTests, AComponentOfAPropertyStoredAsAnotherKindChangesNothing)
{
    const CurveTarget cutoff = BindProperty("material._Cutoff");
    // Same property name but vector kind. Binding accepts it, and the clash with the stored float
    // shows only when a value is written.
    const CurveTarget cutoffX = BindProperty("material._Cutoff.x");
    properties.SetFloatValue(cutoff, 0.3f);
    // Taken after the float is stored, so an equal hash later proves that the refused write left
    // the block alone.
    const uint32_t hash = renderer->GetCustomPropertiesHash();
    LogCapture log;
    properties.SetFloatValue(cutoffX, 0.9f);
    EXPECT_EQ(log.CountOf("The material property is different from already stored property."), 1);
    EXPECT_FLOAT_EQ(properties.GetFloatValue(cutoff), 0.3f);
    EXPECT_EQ(renderer->GetCustomPropertiesHash(), hash);
    // Still one entry: the refused component was not added beside the float under the same name.
    EXPECT_EQ(renderer->GetCustomProperties()->GetProperties().size(), 1u);
}
} // namespace
