// A skinned quad whose bone an Animator moves: the animator plays its
// two-state controller through the manager's passes, the renderer skins the
// quad with the bone where the clip put it, and the pixels show it, on the
// OpenGL ES 3 context and forced to OpenGL ES 2.
#include "Runtime/Animation/Animator/MotiveAnimation.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "tests/Runtime/Animation/AnimatorSkinningFigure.h"
#include "tests/Runtime/MeshRenderer/SkinnedMeshGLESFixture.h"

#include <optional>

namespace
{
constexpr float kClipSeconds = 2.0f;
constexpr float kLift = 1.0f;

class AnimatorSkinningGLESTest : public SkinnedMeshGLESTest
{
protected:
    void RegisterMoreClasses() override { RegisterSwayingFigureClasses(); }
    void SetUp() override
    {
        SkinnedMeshGLESTest::SetUp();
        if (IsSkipped())
            return;
        StartSwayingFigureServices();
        animatorLink.emplace(MotiveSkinnedMeshAnimatorHooks());
    }
    void TearDown() override
    {
        animatorLink.reset();
        if (!IsSkipped())
            StopSwayingFigureServices();
        SkinnedMeshGLESTest::TearDown();
    }
    std::optional<SkinnedMeshAnimatorLink> animatorLink;
};

// The lower left quarter of clip space, every vertex on bone 0, its bind
// pose taking the clip's lift along z back out.
Mesh* NewQuad()
{
    Mesh* mesh = CreateMeshFromCode();
    const Vector3f corners[] = {{-0.9f, -0.9f, 0}, {-0.1f, -0.9f, 0}, {-0.1f, -0.1f, 0}, {-0.9f, -0.1f, 0}};
    mesh->SetVertices(corners, 4);
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetIndices(triangles, 6, 0, 0);
    std::vector<BoneInfluence> influences(4, BoneInfluence{{1.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0}});
    mesh->SetBoneWeights(influences.data(), 4);
    Matrix4x4f pose;
    pose.SetTranslate(Vector3f(0, 0, -kLift));
    mesh->SetBindposes(&pose, 1);
    return mesh;
}
} // namespace

TEST_F(AnimatorSkinningGLESTest, TheAnimatorCarriesTheSkinnedQuad_ByTheBoneItsClipMoves)
{
    Transform* hips = MakeSwayingFigure(kClipSeconds, kLift);
    ASSERT_NE(hips, nullptr) << "the animator binds its controller";
    SkinnedMeshRenderer* renderer = VisibleRenderer(NewQuad(), {});
    renderer->BecameInvisible();
    renderer->SetBones({PPtr<Transform>(hips)});
    renderer->SetQuality(1);
    renderer->BecameVisible();
    SkinAndDraw(*renderer);
    EXPECT_TRUE(IsLit(4, 4)) << "at rest the quad stays in the lower left";
    EXPECT_FALSE(IsLit(12, 4));

    // Half the clip in frames of 0.1 s through both passes: the hips stand at (1, 0, 1).
    StepAnimators(10, 0.1f);
    EXPECT_NEAR(hips->GetLocalPosition().x, kLift, 1e-4f);
    EXPECT_NEAR(hips->GetLocalPosition().y, 0.0f, 1e-4f);
    SkinAndDraw(*renderer);
    EXPECT_TRUE(IsLit(12, 4)) << "carried one to the right";
    EXPECT_FALSE(IsLit(4, 4));
    EXPECT_FALSE(IsLit(12, 12));
    DeleteObjectImmediate(renderer);
}

TEST_F(AnimatorSkinningGLESTest, AnAnimatorWithoutBoneTransforms_SkinsTheQuadFromItsSkeletonPose)
{
    unsigned hipsID = 0;
    Transform* figure = MakeOptimizedSwayingFigure(kClipSeconds, kLift, hipsID);
    ASSERT_NE(figure, nullptr) << "the animator binds its controller";
    Mesh* mesh = NewQuad();
    mesh->GetBoneNameHashes() = {hipsID};
    SkinnedMeshRenderer* renderer = VisibleRenderer(mesh, {});
    // Found on the parent: the renderer's one bone is the skeleton's hips.
    renderer->GetGameObject()->GetTransform()->SetParent(figure, kSetParentDefault);
    renderer->BecameInvisible();
    renderer->SetQuality(1);
    renderer->BecameVisible();

    StepAnimators(10, 0.1f);
    SkinAndDraw(*renderer);
    EXPECT_EQ(renderer->GetBoneIndexMap(), std::vector<int>{1}) << "bound through the animation interface";
    EXPECT_TRUE(IsLit(12, 4)) << "the evaluated pose carries it one to the right";
    EXPECT_FALSE(IsLit(4, 4));
    DeleteObjectImmediate(renderer);
}
