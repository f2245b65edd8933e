/*
 * Puts a real GL ES device under the material world before each test and takes it down again in an
 * order that keeps the device alive until the objects using it are gone.
 */
#include "tests/Runtime/graphics/materials/MaterialGLESFixture.h"

#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"

MaterialGLESFixture::MaterialGLESFixture(int targetWidth, int targetHeight, bool targetDepth)
    : m_TargetWidth(targetWidth), m_TargetHeight(targetHeight), m_TargetDepth(targetDepth)
{
}

void MaterialGLESFixture::SetUp()
{
    GLESContextTest::SetUp();
    if (IsSkipped())
        return;
    // The real texture classes (world.Start registers them), not their
    // stand-ins, which would hold stand-ins under their IDs.
    InitializeObjectRegistry();
    RegisterStandInClassCallbacksExcept({Texture::kClassID, Texture2D::kClassID});
    Object::RegisterAllClasses();
    // The unique_ptr takes over the raw pointer; the world started next keeps using the device, so
    // it must outlive world.Stop.
    m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
    world.Start(*m_Device);
    m_Target = std::make_unique<GLESTestTarget>(m_TargetWidth, m_TargetHeight, m_TargetDepth);
    ASSERT_TRUE(m_Target->IsComplete());
    m_Device->SetViewport(0, 0, m_TargetWidth, m_TargetHeight);
}

void MaterialGLESFixture::TearDown()
{
    // A skipped SetUp returned before the registry and device existed, so there is nothing to
    // undo.
    if (IsSkipped())
        return;
    world.Stop();
    DeleteAllLiveObjects();
    Object::CleanupAllClasses();
    CleanupObjectRegistry();
    m_Device.reset();
    ForgetGLExtensionString();
    m_Target.reset();
}
