#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/ParseShader.h"
#include "Runtime/ShaderLanguage/ParserShader.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/shaderruntime/ShaderBuilder.h"
#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

using namespace Prismal;

namespace
{
int KeywordIndex(const char* name)
{
    return std::strcmp(name, "GREEN_ON") == 0 ? 3 : kShaderKeywordNone;
}

ShaderKeywordSet gKeywords = 0;
ShaderKeywordSet EnabledKeywords()
{
    return gKeywords;
}

// A GLSL text for the context's API whose fragment colour is the given expression.
std::string Glsl(const std::string& color)
{
    return std::string(GLESTestContext::API() == 3 ? "!!GLES3" : "!!GLES") +
           "uniform vec4 _Color;\n"
           "#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n#endif\n"
           "#ifdef FRAGMENT\nvoid main() { gl_FragColor = " +
           color + "; }\n#endif\n";
}

// Shaders built from their text on the real device of the context, drawn
// over the whole of a small target.
class ShaderPassGLESTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        GLESContextTest::SetUp();
        if (IsSkipped())
            return;
        ShaderLanguageHooks languageHooks;
        languageHooks.getKeywordIndex = KeywordIndex;
        m_LanguageLink.emplace(languageHooks);
        ShaderRuntimeHooks runtimeHooks;
        runtimeHooks.getEnabledKeywords = EnabledKeywords;
        m_RuntimeLink.emplace(runtimeHooks);
        gKeywords = 0;
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        SetGfxDevice(m_Device.get());
        InitPrismal();

        glGenFramebuffers(1, &m_Framebuffer);
        glGenRenderbuffers(1, &m_Renderbuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GLESTestContext::API() == 3 ? GL_RGBA8 : GL_RGBA4, 4, 4);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        m_Device->SetViewport(0, 0, 4, 4);
    }

    void TearDown() override
    {
        if (IsSkipped())
            return;
        delete m_Shader;
        SetGfxDevice(nullptr);
        m_Device.reset();
        ForgetGLExtensionString();
        m_RuntimeLink.reset();
        m_LanguageLink.reset();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteRenderbuffers(1, &m_Renderbuffer);
    }

    void Build(const std::string& text)
    {
        std::unique_ptr<ParserShader> tree;
        ShaderErrors errors;
        const int platform = GLESTestContext::API() == 3 ? kPlatformGLES3 : kPlatformGLES;
        m_Shader = ParseShaderAndCreate(text.c_str(), text.size(), nullptr, false, &tree, &errors, platform);
        ASSERT_NE(m_Shader, nullptr) << (errors.empty() ? std::string() : errors.begin()->message);
        m_Shader->SelectSubShaderByLOD();
    }

    // Clears to the colour, applies the first pass with the sheet and draws.
    void Draw(PropertySheet& sheet, int stateKey, float clearGreen)
    {
        glClearColor(0, clearGreen, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        Pass& pass = *m_Shader->subShaders[0]->passes[0];
        ASSERT_NE(pass.ApplyPass(stateKey, &sheet, 0), nullptr);
        const GLfloat corners[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, corners);
        m_Device->BeforeDrawCall(false);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
    }

    std::array<int, 3> Pixel()
    {
        unsigned char pixel[4] = {};
        glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2]};
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    IntShader* m_Shader = nullptr;
    std::optional<ShaderLanguageLink> m_LanguageLink;
    std::optional<ShaderRuntimeLink> m_RuntimeLink;
    GLuint m_Framebuffer = 0;
    GLuint m_Renderbuffer = 0;
};
}

TEST_F(ShaderPassGLESTest, MaterialValuesReachTheProgramAndTheBlendState)
{
    Build(R"(Shader "Test/Blended" {
        Properties {
            _Color ("Colour", Color) = (1, 0, 0, 1)
            _SrcBlend ("Source", Float) = 1
            _DstBlend ("Destination", Float) = 0
        }
        SubShader { Pass { ZTest Always Cull Off Blend [_SrcBlend] [_DstBlend]
            Program "vp" { SubProgram { ")" +
          Glsl("_Color") + R"(" } } } } })");

    // The first states were made from the global sheet, where both blend
    // factors are unset (Zero): the quad comes out black.
    PropertySheet* opaque = m_Shader->CreatePropertySheet();
    Draw(*opaque, 0, 1.0f);
    EXPECT_EQ(Pixel(), (std::array<int, 3>{0, 0, 0}));

    // Declared properties do not hash at draw time: a material makes its
    // states ahead under its own key. The defaults: red replaces the green.
    m_Shader->CreateDeviceStates(3, opaque);
    Draw(*opaque, 3, 1.0f);
    EXPECT_EQ(Pixel(), (std::array<int, 3>{255, 0, 0}));

    // Additive blending adds the blue to the green.
    PropertySheet* additive = m_Shader->CreatePropertySheet();
    additive->SetFloat(FastPropertyName("_DstBlend").index, 1.0f);
    additive->SetVector(FastPropertyName("_Color").index, Vector4f(0.0f, 0.0f, 1.0f, 1.0f));
    m_Shader->CreateDeviceStates(7, additive);
    Draw(*additive, 7, 1.0f);
    EXPECT_EQ(Pixel(), (std::array<int, 3>{0, 255, 255}));

    // The opaque material's key still finds its states.
    Draw(*opaque, 3, 1.0f);
    EXPECT_EQ(Pixel(), (std::array<int, 3>{255, 0, 0}));
    opaque->Release();
    additive->Release();
}

TEST_F(ShaderPassGLESTest, TheEnabledKeywordsChooseTheVariant)
{
    Build(R"(Shader "Test/Keywords" { SubShader { Pass { ZTest Always Cull Off
        Program "vp" {
            SubProgram { ")" +
          Glsl("vec4(1.0, 0.0, 0.0, 1.0)") + R"(" }
            SubProgram { Keywords { "GREEN_ON" } ")" +
          Glsl("vec4(0.0, 1.0, 0.0, 1.0)") + R"(" }
        } } } })");
    PropertySheet* sheet = m_Shader->CreatePropertySheet();
    Draw(*sheet, 0, 0.0f);
    EXPECT_EQ(Pixel(), (std::array<int, 3>{255, 0, 0}));
    gKeywords = ShaderKeywordSet(1) << 3;
    Draw(*sheet, 0, 0.0f);
    EXPECT_EQ(Pixel(), (std::array<int, 3>{0, 255, 0}));
    gKeywords = 0;
    Draw(*sheet, 0, 0.0f);
    EXPECT_EQ(Pixel(), (std::array<int, 3>{255, 0, 0}));
    sheet->Release();
}

// A GLSL pass under linear fog: the first draw under the fog mode builds the
// program's fog variant, which mixes the fog colour in by depth. The quad
// lies at depth 0: a range ending beyond it leaves the colour as it is, a
// range ending before it gives the fog colour.
TEST_F(ShaderPassGLESTest, LinearFog_DrawsThroughTheProgramsFogVariant)
{
    Build(R"(Shader "Test/Fogged" {
        Properties {
            _Color ("Colour", Color) = (1, 0, 0, 1)
            _FogStart ("Fog start", Float) = 5
            _FogEnd ("Fog end", Float) = 6
        }
        SubShader { Pass { ZTest Always Cull Off Fog { Mode Linear Color (0, 0, 1, 1) Range [_FogStart], [_FogEnd] }
            Program "vp" { SubProgram { ")" +
          Glsl("_Color") + R"(" } } } } })");
    PropertySheet* clear = m_Shader->CreatePropertySheet();
    Draw(*clear, 0, 0.0f);
    EXPECT_EQ(Pixel(), (std::array<int, 3>{255, 0, 0}));

    PropertySheet* fogged = m_Shader->CreatePropertySheet();
    fogged->SetFloat(FastPropertyName("_FogStart").index, -2.0f);
    fogged->SetFloat(FastPropertyName("_FogEnd").index, -1.0f);
    Draw(*fogged, 0, 0.0f);
    EXPECT_EQ(Pixel(), (std::array<int, 3>{0, 0, 255}));

    Draw(*clear, 0, 0.0f);
    EXPECT_EQ(Pixel(), (std::array<int, 3>{255, 0, 0}));
    clear->Release();
    fogged->Release();
}
