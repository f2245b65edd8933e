#pragma once

#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/graphics/device/GpuProgram.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The real device of the context's API, installed as the global device, with
// a program of the test's own made current through it and an 8x8 colour
// target to draw into.
class GLESDeviceProgramTest : public GLESContextTest
{
protected:
    explicit GLESDeviceProgramTest(std::string shaderName) : m_ShaderName(std::move(shaderName)) {}

    void SetUp() override
    {
        GLESContextTest::SetUp();
        if (IsSkipped())
            return;
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        SetGfxDevice(m_Device.get());
        Prismal::GetCurrentShaderName() = m_ShaderName;
    }

    void TearDown() override
    {
        m_Program.reset();
        SetGfxDevice(nullptr);
        m_Device.reset();
        ForgetGLExtensionString();
        Prismal::GetCurrentShaderName().clear();
        if (m_Framebuffer != 0)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &m_Framebuffer);
            glDeleteRenderbuffers(1, &m_Renderbuffer);
        }
    }

    GfxDeviceGLES& device() { return *m_Device; }

    // Makes the program of the text current the way the shader runtime does,
    // its values prepared from the sheet (all zero without one).
    void UseProgramWithSheet(const std::string& text, const Prismal::PropertySheet* sheet)
    {
        const std::string prefix = GLESTestContext::API() == 3 ? "!!GLES3" : "!!GLES";
        m_Program.reset(device().CreateGpuProgram(prefix + text, m_Output));
        ASSERT_NE(m_Program, nullptr);
        ASSERT_TRUE(m_Program->IsSupported());
        GpuProgramParameters& params = *m_Output.params;
        m_Values.assign(static_cast<size_t>(params.GetValuesSize()), 0);
        if (sheet != nullptr)
            params.PrepareValues(sheet, m_Values.data(), m_Values.data());
        SetShaders(m_Program.get());
    }

    // The vertex program (or none) with the prepared values.
    void SetShaders(GpuProgram* vertex)
    {
        GpuProgram* programs[kShaderTypeCount] = {};
        GpuProgramParameters* params[kShaderTypeCount] = {};
        const uint8_t* values[kShaderTypeCount] = {};
        size_t sizes[kShaderTypeCount] = {};
        programs[kShaderVertex] = vertex;
        params[kShaderVertex] = m_Output.params;
        values[kShaderVertex] = m_Values.data();
        sizes[kShaderVertex] = m_Values.size();
        device().SetShadersThreadable(programs, params, values, sizes);
    }

    // An 8x8 colour target cleared to opaque black, with the viewport on it.
    void MakeTarget()
    {
        glGenFramebuffers(1, &m_Framebuffer);
        glGenRenderbuffers(1, &m_Renderbuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GLESTestContext::API() == 3 ? GL_RGBA8 : GL_RGBA4, 8, 8);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        device().SetViewport(0, 0, 8, 8);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    std::vector<int> PixelAt(int x, int y)
    {
        unsigned char pixel[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    CreateGpuProgramOutput m_Output;
    std::unique_ptr<GpuProgram> m_Program;
    std::vector<uint8_t> m_Values;

private:
    std::string m_ShaderName;
    GLuint m_Framebuffer = 0;
    GLuint m_Renderbuffer = 0;
};
