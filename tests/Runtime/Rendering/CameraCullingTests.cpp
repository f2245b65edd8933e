/*
 * Culls small scenes through a Camera and checks which renderers stay visible, which messages are
 * sent and which planes and distances the cull used. Each test places its renderers, calls
 * UpdateAllRenderers and then culls, since the cull works on the scene's nodes. Cull refuses a
 * disabled, inactive or already culling camera by leaving its results invalid, so the tests look
 * at isValid before trusting the nodes.
 */
#include "tests/Runtime/Rendering/CameraCullingFixture.h"

namespace
{
TEST_F(CameraCullingTests, OnlyTheReplacementEntryCullsADisabledOrInactiveCamera)
{
    // The enabled and active states matter to Cull alone: the replacement entry yields valid
    // results in all three states, while Cull does so only in the first.
    const struct
    {
        const char* name;
        bool enabled, active, replacement;
        bool valid;
    } cases[] = {
        {"enabled, Cull", true, true, false, true},
        {"enabled, replacement", true, true, true, true},
        {"disabled, Cull", false, true, false, false},
        {"disabled, replacement", false, true, true, true},
        {"inactive object, Cull", true, false, false, false},
        {"inactive object, replacement", true, false, true, true},
    };
    LoggingRenderer* inView = AddRendererAt("InView", Vector3f(0, 0, 10));
    AddRendererAt("Behind", Vector3f(0, 0, -10));
    UpdateAllRenderers();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera* camera = AddCamera();
        camera->SetEnabled(c.enabled);
        if (!c.active)
            camera->GetGameObject()->SetActive(false);
        // Fresh results for each case, so a refused cull can't pass by showing nodes from the case
        // before.
        CullResults results;
        if (c.replacement)
            camera->CullWithReplacement(nullptr, "", results);
        else
            camera->Cull(results);
        EXPECT_EQ(results.isValid, c.valid);
        if (c.valid)
        {
            EXPECT_EQ(VisibleRenderers(results), std::vector<BaseRenderer*>{inView});
            // One light offset more than nodes: node i's lights run to offset i+1.
            EXPECT_EQ(results.perObjectLightOffsets.size(), results.nodes.size() + 1);
            EXPECT_EQ(results.renderPath, int(Camera::kRenderPathForward));
            EXPECT_TRUE(results.needsPerObjectLights);
        }
        else
        {
            EXPECT_TRUE(results.nodes.empty());
        }
        EXPECT_FALSE(camera->IsCulling());
        // Every case adds a camera of its own, so this one is switched off before the next is
        // made.
        camera->GetGameObject()->SetActive(false);
    }
}

TEST_F(CameraCullingTests, RecursiveCullOfTheSameCameraIsRefusedWithAnError)
{
    LoggingRenderer* asking = AddRendererAt("Asking", Vector3f(0, 0, 10));
    UpdateAllRenderers();
    // The flag is set on the scene node itself, found through the renderer's scene handle. Without
    // it the node gets no OnWillRenderObject and the nested cull below would never run.
    GetRendererScene().GetNodes()[asking->GetSceneHandle()].needsWillRenderObject = true;
    Camera* camera = AddCamera();
    // A visible node's callback runs while the camera is culling.
    CullResults inner;
    // Runs inside the outer cull, at the point where the visible node is told it will be rendered.
    // The outer cull must finish unharmed while the inner one is refused.
    gOnWillRender = [&] { camera->Cull(inner); };
    LogCapture log;
    CullResults outer;
    camera->Cull(outer);
    EXPECT_TRUE(outer.isValid);
    EXPECT_FALSE(inner.isValid);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Recursive culling with the same camera is not possible.");
    EXPECT_EQ(log.Entries()[0].instanceID, camera->GetInstanceID());
    EXPECT_FALSE(camera->IsCulling());

    // Once the cull is over the same camera culls again.
    gOnWillRender = nullptr;
    CullResults again;
    camera->Cull(again);
    EXPECT_TRUE(again.isValid);
}

TEST_F(CameraCullingTests, OnWillRenderObjectReachesOnlyTheVisibleNodesThatAskForIt)
{
    LoggingRenderer* asking = AddRendererAt("Asking", Vector3f(-1, 0, 10));
    AddRendererAt("Silent", Vector3f(1, 0, 10));
    // This one asks for the message too but stands behind the camera, so visibility has to decide
    // before the flag does.
    LoggingRenderer* hidden = AddRendererAt("HiddenAsking", Vector3f(0, 0, -10));
    UpdateAllRenderers();
    SceneNode* nodes = GetRendererScene().GetNodes();
    nodes[asking->GetSceneHandle()].needsWillRenderObject = true;
    nodes[hidden->GetSceneHandle()].needsWillRenderObject = true;
    Camera* camera = AddCamera();
    CullResults results;
    camera->Cull(results);
    ASSERT_TRUE(results.isValid);
    EXPECT_EQ(gCullingLog, (std::vector<std::string>{"OnPreCull", "OnWillRenderObject Asking"}));
    ASSERT_EQ(results.nodes.size(), 2u);
    // The visible nodes carry their renderers' placements.
    for (const VisibleNode& node : results.nodes)
    {
        EXPECT_EQ(node.worldMatrix.MultiplyPoint3(Vector3f(0, 0, 0)),
                  node.renderer->GetTransformInfo().worldMatrix.MultiplyPoint3(Vector3f(0, 0, 0)));
        // Both visible renderers were placed at z = 10, so their box centres must be there in
        // world space and not relative to the camera.
        EXPECT_EQ(node.worldAABB.m_Center.z, 10.0f);
        EXPECT_EQ(node.lodFade, 0.0f);
    }
}

TEST_F(CameraCullingTests, ImplicitViewCullsAcrossTheViewAxisAndAnExplicitOneWithTheClipMatrixPlanes)
{
    Camera* camera = AddCamera(Vector3f(1, 2, 3));
    camera->SetNear(0.5f);
    camera->SetFar(100.0f);
    CameraCullingParameters implicitParameters;
    camera->CalculateCullingParameters(implicitParameters);
    ASSERT_EQ(implicitParameters.planeCount, 6);
    const Plane& nearPlane = implicitParameters.planes[4];
    const Plane& farPlane = implicitParameters.planes[5];
    // The view axis is the transform's +z: inside lies 0.5 to 100 units along it.
    EXPECT_EQ(nearPlane.normal, Vector3f(0, 0, 1));
    // A point p lies on a plane when normal·p + distance is 0. The camera is at z = 3, so the near
    // plane is at z = 3.5 with distance -3.5, and the far plane at z = 103, facing back, with
    // distance 103.
    EXPECT_FLOAT_EQ(nearPlane.distance, -3.0f - 0.5f);
    EXPECT_EQ(farPlane.normal, Vector3f(0, 0, -1));
    EXPECT_FLOAT_EQ(farPlane.distance, 3.0f + 100.0f);
    EXPECT_EQ(implicitParameters.cameraPosition, Vector3f(1, 2, 3));

    // An explicit view with an oblique projection: every plane is the clip
    // matrix's own.
    Matrix4x4f view = camera->GetWorldToCameraMatrix();
    // Sets the very matrix the camera already had. The view doesn't change, but it now counts as
    // explicit, which switches the source of the planes.
    camera->SetWorldToCameraMatrix(view);
    Matrix4x4f projection = camera->GetProjectionMatrix();
    // Makes clip-space depth depend on the view's y, which tilts the near and far planes away from
    // the view axis.
    projection.Get(2, 1) = 0.25f;
    camera->SetProjectionMatrix(projection);
    CameraCullingParameters explicitParameters;
    camera->CalculateCullingParameters(explicitParameters);
    Plane expected[6];
    ExtractProjectionPlanes(camera->GetWorldToClipMatrix(), expected);
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(explicitParameters.planes[i].normal.x, expected[i].normal.x, 1e-6f);
        EXPECT_NEAR(explicitParameters.planes[i].normal.y, expected[i].normal.y, 1e-6f);
        EXPECT_NEAR(explicitParameters.planes[i].normal.z, expected[i].normal.z, 1e-6f);
        EXPECT_NEAR(explicitParameters.planes[i].distance, expected[i].distance, 1e-4f);
    }
    // Guards the comparison above: with an untilted near plane it could pass even if the view axis
    // were still in use.
    EXPECT_NE(explicitParameters.planes[4].normal, Vector3f(0, 0, 1));
    // A zero layer distance still ends at the far plane.
    EXPECT_NEAR(explicitParameters.layerCullDistances[0], expected[5].distance, 1e-4f);
}

TEST_F(CameraCullingTests, LayerCullDistancesCutPlanarlyOrSphericallyAndZeroMeansTheFarPlane)
{
    // Layer 3 ends at 50 units; layer 0 keeps the far plane.
    LoggingRenderer* nearOnAxis = AddRendererAt("NearOnAxis", Vector3f(0, 0, 50), 3);
    LoggingRenderer* offAxis = AddRendererAt("OffAxis", Vector3f(30, 0, 50), 3);
    AddRendererAt("Far", Vector3f(0, 0, 65), 3);
    LoggingRenderer* farDefault = AddRendererAt("FarDefault", Vector3f(0, 0, 905), 0);
    UpdateAllRenderers();
    // With the camera at z = 5, OffAxis is 45 units away along the axis but sqrt(30² + 45²), about
    // 54, in a straight line. The limit of 50 therefore keeps it in planar mode and drops it in
    // spherical mode. Far is 60 units away and fails both ways.
    Camera* camera = AddCamera(Vector3f(0, 0, 5));
    // Zero-filled, so every layer but 3 falls back to the far plane.
    float distances[32] = {};
    distances[3] = 50.0f;
    camera->SetLayerCullDistances(distances);

    const struct
    {
        const char* name;
        bool spherical;
        std::vector<BaseRenderer*> visible;
    } cases[] = {
        // 45 units along the axis (plus the camera's 5), boxes reaching 1 unit back.
        {"planar", false, {nearOnAxis, offAxis, farDefault}},
        // The off-axis box centre lies about 58 units away.
        {"spherical", true, {nearOnAxis, farDefault}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        camera->SetLayerCullSpherical(c.spherical);
        CullResults results;
        camera->Cull(results);
        ASSERT_TRUE(results.isValid);
        EXPECT_EQ(VisibleRenderers(results), c.visible);
        EXPECT_EQ(results.parameters.layerCullMode, c.spherical ? int(kLayerCullSpherical) : int(kLayerCullPlanar));
        if (!c.spherical)
        {
            // The camera sits at z = 5 looking down +z: distances along the axis start there.
            EXPECT_FLOAT_EQ(results.parameters.layerCullDistances[3], 5.0f + 50.0f);
            EXPECT_FLOAT_EQ(results.parameters.layerCullDistances[0], 5.0f + camera->GetFar());
        }
    }
}

} // namespace
