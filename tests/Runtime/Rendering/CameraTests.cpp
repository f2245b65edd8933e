/*
 * Exercises Camera as registered with the object system, together with the RenderManager that
 * lists it and tells it about window changes. The fixture registers the real classes, fixes the
 * window at 1024 by 768 and routes the display count through a hook, so the expected rectangles
 * and points can be worked out by hand. Tests set camera state through setters, or write fields
 * directly where a setter could hide a bad value, and then read the derived rectangles, matrices
 * and rays. The last two tests cover the stored form: field names, types and order, and a binary
 * round trip.
 */
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{
// A global because the display-count hook is a plain function pointer and cannot reach the
// fixture. SetUp puts it back to 1, since one test raises it to 2.
int gDisplayCount = 1;
int DisplayCount()
{
    return gDisplayCount;
}

// Order matters in SetUp: classes are registered and initialised before a test creates an object,
// and the service hooks are installed last. TearDown undoes this in reverse, dropping the hooks
// before the base fixture goes.
class CameraTests : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        // The camera with the classes it stands on, not the stand-ins (one of
        // which takes the camera's class ID).
        InitializeObjectRegistry();
        Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                       nullptr, &GameObject::CleanupClass);
        RegisterBehaviourClassCallbacks();
        Camera::ClassRegistrationStub();
        GraphicsSettings::ClassRegistrationStub();
        RegisterTextureClassCallbacks();
        RenderTexture::ClassRegistrationStub();
        // The calls above hand in the callbacks of each class, so a class that a new test needs
        // has to be added above this pair.
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
        // The size behind most expected numbers below: the middle is (512, 384) and half the width
        // is 512.
        GetRenderManager().SetWindowRect(Rectf(0, 0, 1024, 768));
        gDisplayCount = 1;
        CameraServices services;
        services.getDisplayCount = &DisplayCount;
        m_Services.emplace(services);
    }
    void TearDown() override
    {
        m_Services.reset();
        ObjectModelFixture::TearDown();
    }

    Camera* NewCamera()
    {
        // Reset gives the new camera its default settings, so a test has to set just the values it
        // is about.
        Camera* camera = NewObject<Camera>();
        camera->Reset();
        return camera;
    }

    // Optional so that the link's lifetime runs from the end of SetUp to the start of TearDown
    // instead of following the fixture object.
    std::optional<CameraLink> m_Services;
};

TEST_F(CameraTests, CheckConsistency_RepairsPlanesAndRenderingPath)
{
    // Inputs first, expected values after. A perspective near plane of 0 is raised to 0.01, while
    // an orthographic one may stay 0. A far plane that is not beyond the near one becomes near
    // plus 0.01, so 5 and 1 give 5 and 5.01. The rendering path is clamped to -1 to 2: 7 becomes 2
    // and -5 becomes -1.
    const struct
    {
        const char* name;
        bool orthographic;
        float nearIn, farIn;
        int pathIn;
        float nearOut, farOut;
        int pathOut;
    } cases[] = {
        {"perspective near 0", false, 0.0f, 1000.0f, 1, 0.01f, 1000.0f, 1},
        {"orthographic keeps near 0", true, 0.0f, 0.0f, 7, 0.0f, 0.01f, 2},
        {"far below near", false, 5.0f, 1.0f, -5, 5.0f, 5.01f, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera* camera = NewCamera();
        // The fields are written directly, so the bad values are still in place when
        // CheckConsistency runs.
        camera->m_Orthographic = c.orthographic;
        camera->m_NearClip = c.nearIn;
        camera->m_FarClip = c.farIn;
        camera->m_RenderingPath = c.pathIn;
        camera->CheckConsistency();
        EXPECT_FLOAT_EQ(camera->GetNear(), c.nearOut);
        EXPECT_FLOAT_EQ(camera->GetFar(), c.farOut);
        EXPECT_EQ(camera->GetRenderingPath(), c.pathOut);
    }
}

TEST_F(CameraTests, TargetTexture_SizesThePixelRectWhileItLives)
{
    Camera* camera = NewCamera();
    // The viewport runs from 0.5 to 1.25 of the width, past the right edge. On the 256 wide target
    // that is 128 to 320, cut at 256, which leaves 128 pixels; on the 1024 wide window it leaves
    // 512.
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0, 0.75f, 1));
    RenderTexture* target = NewObject<RenderTexture>();
    target->SetWidth(256);
    target->SetHeight(128);
    camera->SetTargetTexture(target);
    EXPECT_EQ(camera->GetTargetTexture(), target);
    EXPECT_EQ(camera->GetPixelRect(true), Rectf(128, 0, 128, 128));

    // A destroyed target leaves the camera drawing to the window.
    DestroyObjectByInstanceID(target->GetInstanceID());
    EXPECT_EQ(camera->GetTargetTexture(), nullptr);
    EXPECT_EQ(camera->GetPixelRect(true), Rectf(512, 0, 512, 768));
}

TEST_F(CameraTests, PixelRect_IsTheViewportClippedToTheScreen)
{
    Camera* camera = NewCamera();
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0, 0.75f, 1));
    EXPECT_EQ(camera->GetPixelRect(true), Rectf(512, 0, 512, 768));
    EXPECT_FLOAT_EQ(camera->GetAspect(), 512.0f / 768.0f);

    // A viewport without height would make width over height a division by zero; the aspect falls
    // back to 1.
    camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 0));
    EXPECT_EQ(camera->GetAspect(), 1.0f);

    // An aspect set from outside stays through viewport and window changes.
    camera->SetAspect(2.5f);
    camera->SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 1));
    EXPECT_EQ(camera->GetAspect(), 2.5f);
    // Window changes are passed on to cameras in the manager, so the camera has to be added for
    // the next check to mean something.
    camera->AddToManager();
    GetRenderManager().SetWindowRect(Rectf(0, 0, 100, 100));
    EXPECT_EQ(camera->GetAspect(), 2.5f);
    camera->RemoveFromManager();
}

TEST_F(CameraTests, WindowChange_UpdatesAnImplicitAspectOfManagedCameras)
{
    Camera* camera = NewCamera();
    camera->AddToManager();
    EXPECT_TRUE(GetRenderManager().HasCamera(camera));
    // No aspect was set by hand, so it follows the window: 300 / 100 = 3.
    GetRenderManager().SetWindowRect(Rectf(0, 0, 300, 100));
    EXPECT_FLOAT_EQ(camera->GetAspect(), 3.0f);
    // Element 0 is the horizontal scale and element 5 the vertical one. Their ratio is the aspect,
    // which shows that the projection matrix was updated along with the stored number.
    EXPECT_FLOAT_EQ(camera->GetProjectionMatrix()[5] / camera->GetProjectionMatrix()[0], 3.0f);
    camera->RemoveFromManager();
    EXPECT_FALSE(GetRenderManager().HasCamera(camera));
}

TEST_F(CameraTests, RenderManager_OrdersCamerasByDepth)
{
    Camera* a = NewCamera();
    Camera* b = NewCamera();
    Camera* c = NewCamera();
    a->m_Depth = 2;
    b->m_Depth = -1;
    c->m_Depth = 2;
    a->AddToManager();
    b->AddToManager();
    c->AddToManager();
    // The lowest depth comes first. a and c share depth 2 and keep the order in which they were
    // added.
    EXPECT_EQ(GetRenderManager().GetCameras(), (std::vector<Camera*>{b, a, c}));
    for (Camera* camera : {a, b, c})
        camera->RemoveFromManager();
}

TEST_F(CameraTests, ProjectionMatrix_OnlyPlainOnesBecomeTheCustomProjection)
{
    Camera* camera = NewCamera();
    Matrix4x4f plain;
    // A symmetric frustum has zeros in its off-axis elements. Its element 0 is 2 * 0.3 / 2 = 0.3.
    plain.SetFrustum(-1, 1, -1, 1, 0.3f, 1000.0f);
    camera->SetProjectionMatrix(plain);
    EXPECT_FALSE(camera->IsImplicitCustomProjection());
    EXPECT_EQ(camera->GetCustomProjection()[0], plain[0]);

    Matrix4x4f oblique = plain;
    // Element 2 is row 2, column 0 of the column-major matrix. A plain frustum has 0 there, so
    // this one value stops the matrix from being plain.
    oblique[2] = 0.25f;
    camera->SetProjectionMatrix(oblique);
    // The oblique matrix is used for projecting, but the custom projection still holds the plain
    // one set before it.
    EXPECT_EQ(camera->GetProjectionMatrix()[2], 0.25f);
    EXPECT_EQ(camera->GetCustomProjection()[2], 0.0f);

    // The kept frustum rebuilt with near 0.6 has the same field of view.
    Matrix4x4f rebuilt;
    camera->CalculateCustomProjectionWithNear(0.6f, rebuilt);
    // Moving near from 0.3 to 0.6 also doubles the edges from 1 to 2, so element 0 stays 2 * 0.6 /
    // 4 = 0.3.
    EXPECT_FLOAT_EQ(rebuilt[0], plain[0]);
    EXPECT_FLOAT_EQ(rebuilt[5], plain[5]);
    // Solves the depth row for the near plane. Element 10 is -(f + n) / (f - n) and element 14 is
    // -2fn / (f - n), so the quotient reduces to n.
    EXPECT_NEAR(-rebuilt[14] / (1.0f - rebuilt[10]), 0.6f, 1e-4f);
}

TEST_F(CameraTests, WorldToScreen_OfAPointOnTheCameraPlaneFails)
{
    Camera* camera = NewCamera();
    // Starts as true so that the failing call has to write the flag itself.
    bool ok = true;
    // The point lies beside the camera at depth 0, where the perspective divide has no result. The
    // call reports failure and returns a zero vector.
    EXPECT_EQ(camera->WorldToScreenPoint(Vector3f(5, 0, 0), &ok), Vector3f(0, 0, 0));
    EXPECT_FALSE(ok);

    // A point straight ahead lands in the middle, at its distance.
    const Vector3f centre = camera->WorldToScreenPoint(Vector3f(0, 0, 10), &ok);
    EXPECT_TRUE(ok);
    EXPECT_FLOAT_EQ(centre.x, 512.0f);
    EXPECT_FLOAT_EQ(centre.y, 384.0f);
    EXPECT_FLOAT_EQ(centre.z, 10.0f);
    // The way back uses the same convention: x and y in pixels, z as the distance from the camera.
    const Vector3f back = camera->ScreenToWorldPoint(Vector3f(512, 384, 10), &ok);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(back.x, 0.0f, 1e-4f);
    EXPECT_NEAR(back.z, 10.0f, 1e-3f);
    // Viewport coordinates run from 0 to 1 whatever the window size, and the success flag may be
    // left out.
    const Vector3f viewport = camera->WorldToViewportPoint(Vector3f(0, 0, 10));
    EXPECT_FLOAT_EQ(viewport.x, 0.5f);
    EXPECT_FLOAT_EQ(viewport.y, 0.5f);
}

TEST_F(CameraTests, ScreenPointToRay_IsParallelForOrthographicCameras)
{
    Camera* camera = NewCamera();
    camera->SetOrthographic(true);
    Vector3f originA, directionA, originB, directionB;
    camera->ScreenPointToRay(Vector3f(10, 20, 0), originA, directionA);
    camera->ScreenPointToRay(Vector3f(900, 700, 0), originB, directionB);
    for (const Vector3f& d : {directionA, directionB})
    {
        EXPECT_NEAR(d.x, 0.0f, 1e-5f);
        EXPECT_NEAR(d.y, 0.0f, 1e-5f);
        EXPECT_NEAR(d.z, 1.0f, 1e-5f);
    }
    // The directions agree, so the difference between two screen points has to show up in the ray
    // origins.
    EXPECT_GT(originB.x - originA.x, 1.0f);

    camera->SetOrthographic(false);
    camera->ScreenPointToRay(Vector3f(10, 20, 0), originA, directionA);
    camera->ScreenPointToRay(Vector3f(900, 700, 0), originB, directionB);
    // In perspective the rays fan out from the camera, so the cosine between two distant screen
    // points falls clearly below 1.
    EXPECT_LT(Dot(directionA, directionB), 0.99f);
}

TEST_F(CameraTests, Validity_RefusesDegenerateSettings)
{
    // Each refused case spoils one setting. Size counts for orthographic cameras and field of view
    // for perspective ones, and near 0 is refused in perspective only. A viewport starting at x =
    // 1 has a width of its own but nothing left after clipping to the screen.
    const struct
    {
        const char* name;
        Rectf viewport;
        bool orthographic;
        float size, fov, nearPlane, farPlane;
        bool valid;
    } cases[] = {
        {"default", {0, 0, 1, 1}, false, 5, 60, 0.3f, 1000, true},
        {"zero width", {0, 0, 0, 1}, false, 5, 60, 0.3f, 1000, false},
        {"right of the screen", {1, 0, 1, 1}, false, 5, 60, 0.3f, 1000, false},
        {"near at far", {0, 0, 1, 1}, false, 5, 60, 10, 10, false},
        {"perspective near 0", {0, 0, 1, 1}, false, 5, 60, 0, 10, false},
        {"zero field of view", {0, 0, 1, 1}, false, 5, 0, 0.3f, 10, false},
        {"orthographic near 0", {0, 0, 1, 1}, true, 5, 60, 0, 10, true},
        {"zero orthographic size", {0, 0, 1, 1}, true, 0, 60, 0, 10, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera* camera = NewCamera();
        // Direct writes again: CheckConsistency would repair some of these values before
        // IsValidToRender saw them.
        camera->m_NormalizedViewPortRect = c.viewport;
        camera->m_Orthographic = c.orthographic;
        camera->m_OrthographicSize = c.size;
        camera->m_FieldOfView = c.fov;
        camera->m_NearClip = c.nearPlane;
        camera->m_FarClip = c.farPlane;
        EXPECT_EQ(camera->IsValidToRender(), c.valid);
    }
}

TEST_F(CameraTests, MissingTargetDisplay_DisablesTheCamera)
{
    Camera* camera = NewCamera();
    // Display indices start at 0, so index 1 needs a count of at least 2. With the count at 1 the
    // camera ends up disabled once it has been added.
    camera->SetTargetDisplay(1);
    camera->AddToManager();
    EXPECT_FALSE(camera->GetEnabled());
    camera->RemoveFromManager();

    gDisplayCount = 2;
    Camera* second = NewCamera();
    second->SetTargetDisplay(1);
    second->AddToManager();
    EXPECT_TRUE(second->GetEnabled());
    second->RemoveFromManager();
}

TEST_F(CameraTests, TypeTree_ListsTheStoredFieldsInOrder)
{
    Camera* camera = NewCamera();
    TypeTree tree;
    GenerateTypeTree(*camera, tree, 0);
    EXPECT_EQ(tree.version, 2);
    std::vector<std::string> names, types;
    bool afterBehaviour = false;
    for (const TypeTree& child : tree.children)
    {
        // The fields inherited from the behaviour come first in the tree. Collecting starts at the
        // camera's first own field, so changes in the base classes do not disturb the lists.
        if (child.name == "m_ClearFlags")
            afterBehaviour = true;
        if (afterBehaviour)
        {
            names.push_back(child.name);
            types.push_back(child.type);
        }
    }
    // These are the stored names, which can differ from the members: m_NearClip is stored as "near
    // clip plane". The types below are matched to them by position, so a new field needs an entry
    // at the same place in both lists.
    EXPECT_EQ(names, (std::vector<std::string>{"m_ClearFlags", "m_BackGroundColor", "m_NormalizedViewPortRect",
                                               "near clip plane", "far clip plane", "field of view", "orthographic",
                                               "orthographic size", "m_Depth", "m_CullingMask", "m_RenderingPath",
                                               "m_TargetTexture", "m_TargetDisplay", "m_HDR", "m_OcclusionCulling",
                                               "m_StereoConvergence", "m_StereoSeparation"}));
    EXPECT_EQ(types, (std::vector<std::string>{"unsigned int", "ColorRGBA", "Rectf", "float", "float", "float",
                                               "bool", "float", "float", "BitField", "int", "PPtr<RenderTexture>",
                                               "unsigned int", "bool", "bool", "float", "float"}));
    const TypeTree* viewport = tree.FindChildByPath("m_NormalizedViewPortRect");
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(viewport->version, 2);
    std::vector<std::string> corners;
    for (const TypeTree& child : viewport->children)
        corners.push_back(child.name + ":" + child.type);
    EXPECT_EQ(corners, (std::vector<std::string>{"x:float", "y:float", "width:float", "height:float"}));
}

TEST_F(CameraTests, BinaryForm_RoundTripsTheSettings)
{
    Camera* camera = NewCamera();
    camera->m_FieldOfView = 45.0f;
    camera->m_Orthographic = true;
    camera->m_CullingMask.m_Bits = 0x5;
    camera->m_StereoSeparation = 0.5f;
    camera->m_NormalizedViewPortRect = Rectf(0.25f, 0.5f, 0.5f, 0.25f);
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*camera, bytes, 0);
    // The bytes are read into a second, freshly reset camera, so the values checked come from the
    // stream and not from the object that was written.
    Camera* copy = NewCamera();
    ReadObjectFromArray(*copy, bytes, 0);
    EXPECT_EQ(copy->m_FieldOfView, 45.0f);
    EXPECT_TRUE(copy->m_Orthographic);
    EXPECT_EQ(copy->GetCullingMask(), 0x5u);
    EXPECT_EQ(copy->m_StereoSeparation, 0.5f);
    EXPECT_EQ(copy->GetNormalizedViewportRect(), Rectf(0.25f, 0.5f, 0.5f, 0.25f));
}
} // namespace
