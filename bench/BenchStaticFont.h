#pragma once

#include "Runtime/Fonts/Font.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

// The benchmark font's sizes (16 pixels, lines of 20) and its printable
// characters, which advance 6 to 10 pixels.
inline void FillBenchStaticFont(Font& font)
{
    font.m_FontSize = 16;
    font.m_LineSpacing = 20.0f;
    font.m_Ascent = 16.0f;
    for (UInt32 c = 32; c < 127; ++c)
        font.AddCharacterEntry(Rectf(0, 0, 1, 1), Rectf(0, 0, 8, -16), float(6 + c % 5), c, false, 0, 0);
}

// The text benchmarks' world, made once: the object registry with the
// texture, font and mesh classes, a device that draws nothing, and a static
// font whose printable characters advance 6 to 10 pixels (16 high, lines of 20).
inline Font& BenchStaticFont()
{
    static TestGfxDevice device;
    static Font* font = [] {
        InitializeObjectRegistry();
        Texture::ClassRegistrationStub();
        Texture2D::ClassRegistrationStub();
        Font::ClassRegistrationStub();
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
        SetGfxDevice(&device);
        auto* made =
            static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        made->Reset();
        FillBenchStaticFont(*made);
        return made;
    }();
    return *font;
}
