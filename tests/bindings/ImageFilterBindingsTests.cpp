// Scripts with OnRenderImage on a camera's game object become its image
// filters: the method's attributes choose the list and the LDR flag, the
// filter calls the script with the two textures, and a disabled script is no
// filter any more.

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/ImageFilters.h"
#include "Runtime/Rendering/RenderLoop.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "tests/bindings/RenderingFixture.h"
#include "tests/support/enginehost/EngineHost.h"

#include <vector>

namespace
{
// The tests attach managed scripts to a real camera, then look at the filter lists of its render
// loop and call the filters' callbacks directly, without rendering a frame.
class ImageFilterBindings : public RenderingFixture
{
protected:
    void SetUp() override
    {
        RenderingFixture::SetUp();
        // Taking the journal empties it, so entries left in the script class by an earlier test
        // cannot show up in this one.
        Call("FilterScenarios", "TakeJournal");
    }

    // Returns null when the class is not found in the scripts' assembly. The failure is recorded
    // with EXPECT because the fatal ASSERT macros need a function returning void; callers must
    // therefore assert the result themselves before using it.
    MonoBehaviour* AddFilter(Camera& camera, const char* className)
    {
        MonoScript* script = EngineHost::NewScript(className, "RenderingScenarios", "RenderingScenarios.dll");
        EXPECT_NE(script, nullptr) << className;
        return script != nullptr ? EngineHost::AttachScript(*camera.GetGameObject(), *script) : nullptr;
    }

    // The scripts write the textures' names to the journal, so the name is what tells source and
    // destination apart there.
    static RenderTexture* NamedTexture(const char* name)
    {
        auto* texture = static_cast<RenderTexture*>(EngineHost::NewLooseObject(RenderTexture::kClassID));
        texture->SetName(name);
        return texture;
    }
};

TEST_F(ImageFilterBindings, TheMethodsAttributesPlaceEachScriptAndItsFilterCallsIt)
{
    Camera* camera = NewCamera("Eye", 0, 64, 64);
    // The opaque script is added between the other two, so the checks below show both that it
    // leaves the final list and that the remaining scripts keep their order.
    MonoBehaviour* plain = AddFilter(*camera, "PlainFilter");
    MonoBehaviour* opaque = AddFilter(*camera, "OpaqueFilter");
    MonoBehaviour* toLDR = AddFilter(*camera, "ToLDRFilter");
    ASSERT_TRUE(plain != nullptr && opaque != nullptr && toLDR != nullptr);

    const ImageFilters& filters = camera->GetRenderLoop().imageFilters;
    ASSERT_EQ(filters.GetOpaqueFilters().size(), 1u);
    EXPECT_EQ(filters.GetOpaqueFilters()[0].behaviour, opaque);
    EXPECT_TRUE(filters.GetOpaqueFilters()[0].opaque);
    EXPECT_FALSE(filters.GetOpaqueFilters()[0].transformsToLDR);
    // The final list in component order, the LDR flag where the attribute is.
    ASSERT_EQ(filters.GetFinalFilters().size(), 2u);
    EXPECT_EQ(filters.GetFinalFilters()[0].behaviour, plain);
    EXPECT_FALSE(filters.GetFinalFilters()[0].transformsToLDR);
    EXPECT_EQ(filters.GetFinalFilters()[1].behaviour, toLDR);
    EXPECT_TRUE(filters.GetFinalFilters()[1].transformsToLDR);
    EXPECT_FALSE(filters.GetFinalFilters()[1].opaque);

    RenderTexture* source = NamedTexture("Scene");
    RenderTexture* destination = NamedTexture("Result");
    // The opaque filter is called first and then the final ones, which is the order the journal
    // must show. The pointers lead into the filter lists, so no script may be added, enabled or
    // disabled while the loop runs.
    for (const ImageFilter* filter : {&filters.GetOpaqueFilters()[0], &filters.GetFinalFilters()[0],
                                      &filters.GetFinalFilters()[1]})
        filter->callback(*filter->behaviour, source, destination);
    // A null destination stands for the screen, and the script's journal writes it as "<screen>".
    filters.GetFinalFilters()[0].callback(*plain, source, nullptr);
    EXPECT_EQ(Call("FilterScenarios", "TakeJournal"),
              "opaque Scene -> Result | plain Scene -> Result | to-ldr Scene -> Result | plain Scene -> <screen>");
}

TEST_F(ImageFilterBindings, ADisabledScriptIsNoFilterUntilEnabledAgain)
{
    Camera* camera = NewCamera("Eye", 0, 64, 64);
    MonoBehaviour* first = AddFilter(*camera, "PlainFilter");
    MonoBehaviour* second = AddFilter(*camera, "ToLDRFilter");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // The reference is taken once and read again after each change: the lists are updated in place
    // within the same object.
    const ImageFilters& filters = camera->GetRenderLoop().imageFilters;

    // The change shows in the list as soon as SetEnabled returns, with no frame or rebuild in
    // between.
    first->SetEnabled(false);
    ASSERT_EQ(filters.GetFinalFilters().size(), 1u);
    EXPECT_EQ(filters.GetFinalFilters()[0].behaviour, second);

    // Enabled again it takes its place by component order, before the other.
    first->SetEnabled(true);
    ASSERT_EQ(filters.GetFinalFilters().size(), 2u);
    EXPECT_EQ(filters.GetFinalFilters()[0].behaviour, first);
    EXPECT_EQ(filters.GetFinalFilters()[1].behaviour, second);
}
} // namespace
