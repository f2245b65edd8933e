// The natives of the text generator and the screen-space GUI components, and
// the managed generator, its buffer lists and the font's rebuild handlers,
// driven by scenarios in the engine's own host: a static font made by the
// script lays its texts out through the engine's text generator.
#include "Runtime/GUIElements/GUIElementRegistry.h"
#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/GUIElements/GUIText.h"
#include "Runtime/GUIElements/GUITexture.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "bindings/ScriptingObjectConversion.h"
#include "bindings/ScriptingUTF16String.h"
#include "tests/bindings/RenderingFixture.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

namespace
{
class TextBindings : public RenderingFixture
{
protected:
    TextBindings()
    {
        const std::function<void()> rendering = Options().registerExtraClasses;
        Options().registerExtraClasses = [rendering]
        {
            rendering();
            GUILayer::ClassRegistrationStub();
            GUITexture::ClassRegistrationStub();
            GUIText::ClassRegistrationStub();
        };
    }

    template <class T> T* AddTo(GameObject& gameObject)
    {
        auto* component = static_cast<T*>(EngineHost::NewLooseObject(T::kClassID));
        component->Reset();
        gameObject.AttachComponent(*component);
        return component;
    }
};

TEST_F(TextBindings, TheGeneratorsCounts_AreZeroUntilALayout_AndCopiesNeverGrowTheArrays)
{
    // Ten letters and the text's end: 44 vertices, 11 characters, one line;
    // ten slots get the first ten vertices, one slot the first character,
    // none no line.
    EXPECT_EQ(Call("TextScenarios", "Counts"),
              "0 | 0 | 0; 44 | 11 | 1; 10 | 1 | 0 | (28, 0, 0) | 10; no font 0 | 0 | 0; "
              "extents (0, 0, 1000, 100) (1000, 100)");
    EXPECT_EQ(Call("TextScenarios", "Disposed"), "NullReferenceException GetRef") << "disposing twice is safe";
}

TEST_F(TextBindings, AnEqualRequest_IsSkipped_AndEachListIsFetchedOnceAfterALayout)
{
    EXPECT_EQ(Call("TextScenarios", "Repeats"),
              "read twice vcl, near colour vcl, other colour ---, other text ---, invalidated ---");
    EXPECT_EQ(Call("TextScenarios", "NewText"), "12 | 20 | 5 | 1");
    EXPECT_EQ(Call("TextScenarios", "SettingsEquality"), "True | False | False | False | False | True");
}

TEST_F(TextBindings, AStaticFont_KeepsTheRequestedSizeInTheLastSettings_ButLaysOutWithoutIt)
{
    EXPECT_EQ(Call("TextScenarios", "StaticFontSettings"), "12 | BestFit | True | vcl | 0 | 0 | Wrap");
    // Once for the first populate, once for the direct check; the skipped repeat logs nothing.
    EXPECT_EQ(Log().CountContaining("has no sizes or styles"), 2);
    EXPECT_EQ(Log().CountContaining("cannot be fitted"), 2);
}

TEST_F(TextBindings, ABufferList_GrowsByDoubling_CountsItsElements_AndEnumeratesToItsCurrentCount)
{
    // 4 resized to 4 keeps its array, to 5 it doubles (keeping its first
    // element); 20 grown to 21 is 40; 10 in 16 cut to 3 leaves the array as it
    // was; an empty list grows from one; a smaller buffer cuts the count.
    EXPECT_EQ(Call("BufferListScenarios", "Growth"), "True | 8 | 5 | 5 | 40 | True | 3 | 4 | 3 | 4 | 4");
    EXPECT_EQ(Call("BufferListScenarios", "Bounds"),
              "1 | -1 | False | 42 | IndexOutOfRangeException | IndexOutOfRangeException | IndexOutOfRangeException | "
              "NotSupportedException | NotSupportedException | NotSupportedException | NotSupportedException | "
              "NotSupportedException | True | 9,42,11,0");
    EXPECT_EQ(Call("BufferListScenarios", "Enumeration"), "0 10 20; disposed False; reset NotSupportedException");
}

TEST_F(TextBindings, AGUITexture_KeepsItsColourAndTexture_AndALayerHitsOnlyTheElementsUnderThePoint)
{
    GameObject* eye = EngineHost::NewGameObject("Eye", false);
    auto* camera = AddTo<Camera>(*eye);
    auto* layer = AddTo<GUILayer>(*eye);
    eye->Activate();
    // The lower left quarter of the 640 x 480 window.
    GameObject* picture = EngineHost::NewGameObject("Picture", false);
    picture->GetTransform()->SetLocalPosition(Vector3f(0.25f, 0.25f, 0.0f));
    picture->GetTransform()->SetLocalScale(Vector3f(0.5f, 0.5f, 1.0f));
    auto* element = AddTo<GUITexture>(*picture);
    picture->Activate();
    GetGUIElementRegistry()->ApplyPendingChanges();
    ASSERT_NE(camera, nullptr);

    EXPECT_EQ(Call("GUIElementScenarios", "Colour", {Wrapper(element)}), "0.1 | 0.2 | 0.3 | 0.4");
    EXPECT_EQ(element->GetColor().g, 0.2f);
    auto* texture = static_cast<Texture2D*>(EngineHost::NewLooseObject(Texture2D::kClassID));
    Call("GUIElementScenarios", "SetTexture", {Wrapper(element), Wrapper(texture)});
    EXPECT_EQ(element->GetTexture(), texture);
    Call("GUIElementScenarios", "SetTexture", {Wrapper(element), nullptr});
    EXPECT_EQ(element->GetTexture(), nullptr);

    float inside[] = {100.0f, 100.0f};
    float outside[] = {500.0f, 400.0f};
    EXPECT_EQ(Call("GUIElementScenarios", "HitTest", {Wrapper(layer), &inside[0], &inside[1]}), "Picture");
    EXPECT_EQ(Call("GUIElementScenarios", "HitTest", {Wrapper(layer), &outside[0], &outside[1]}), "<none>");
}

TEST_F(TextBindings, AGUITextsMaterial_IsOneCopyItOwns_OrNoneWithoutTheBuiltinFontMaterial)
{
    GameObject* label = EngineHost::NewGameObject("Label");
    auto* text = AddTo<GUIText>(*label);
    EXPECT_EQ(Call("GUIElementScenarios", "Material", {Wrapper(text)}), "<none>")
        << "the built-in resources hold no font material";

    Material* shared = NewMaterial("Shared");
    text->SetMaterial(shared);
    EXPECT_EQ(Call("GUIElementScenarios", "Material", {Wrapper(text)}), "Shared (Instance) | True");
    Material* own = text->GetOwnMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared) << "the text keeps its own copy";
    EXPECT_EQ(Call("GUIElementScenarios", "Material", {Wrapper(text)}), "Shared (Instance) | True");
    EXPECT_EQ(text->GetOwnMaterial(), own) << "and answers it again";
}

TEST_F(TextBindings, ManagedStrings_AreBorrowedInPlace_AndUnitsConvertBackWhole)
{
    const mono_unichar2 units[] = {'a', 0, 'b'};
    MonoString* managed = mono_string_new_utf16(mono_domain_get(), units, 3);
    {
        UTF16String borrowed;
        BorrowManagedString(borrowed, managed);
        EXPECT_EQ(borrowed.length, 3);
        EXPECT_FALSE(borrowed.owns);
        EXPECT_EQ(static_cast<const void*>(borrowed.text), static_cast<const void*>(mono_string_chars(managed)));
        MonoString* back = ToManagedString(borrowed);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(mono_string_length(back), 3) << "U+0000 does not end the text";
        EXPECT_EQ(mono_string_chars(back)[2], 'b');
    }
    EXPECT_EQ(mono_string_chars(managed)[0], 'a') << "the borrowed characters outlive the borrow";
    UTF16String empty;
    BorrowManagedString(empty, nullptr);
    EXPECT_EQ(empty.text, nullptr);
    EXPECT_EQ(ToManagedString(UTF16String("")), nullptr);
}
} // namespace
