/*
 * Checks canvases through their data, without reading back pixels: the element list, the batches
 * and mesh built from it, the manager's sorted roots and the queued camera renderers. Most tests
 * build a small hierarchy with the fixture, call PrepareBatches or one of the manager's update
 * steps, then change one thing and look at what was rebuilt. Elements follow hierarchy order, so
 * the order in which a test creates siblings matters to the indices it expects.
 */
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Canvas/UIRenderer.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/Canvas/CanvasTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class CanvasTests : public CanvasFixture
{
protected:
    static int Property(const char* name) { return Prismal::FastPropertyName(name).index; }
    // Reduces the element list to one number per element so that a whole draw order compares in
    // one expectation. A nested canvas's placeholder has no material kind of interest and shows as
    // -1.
    static std::vector<int> Kinds(Canvas& canvas)
    {
        std::vector<int> kinds;
        for (const CanvasElement& element : canvas.GetElementList().elements)
            kinds.push_back(element.nested != 0 ? -1 : element.materialKind);
        return kinds;
    }
};

TEST_F(CanvasTests, TheClassStart_MakesTheManager)
{
    // No canvas has been created at this point, so the manager must come from the fixture's setup
    // alone.
    ASSERT_NE(GetCanvasManagerPtr(), nullptr);
}

TEST_F(CanvasTests, Renderers_BecomeElementsInHierarchyOrder_AndBatchIntoTheMesh)
{
    Material* material = NewMaterial();
    Canvas* canvas = NewCanvas("Canvas", nullptr, Canvas::kScreenOverlay);
    UIRenderer* first = NewQuad("First", canvas->GetGameObject(), Rectf(0, 0, 10, 10), material);
    // The second quad is a child of the first, so it comes after it in hierarchy order and can
    // later be destroyed without touching the first.
    NewQuad("Second", first->GetGameObject(), Rectf(20, 0, 10, 10), material);

    ASSERT_TRUE(canvas->PrepareBatches());
    ASSERT_EQ(canvas->GetElementList().elements.size(), 2u);
    EXPECT_EQ(first->GetSlot(0).canvas, canvas);
    EXPECT_EQ(first->GetSlot(0).index, 0);
    // Both quads share one material and nothing stands between them, so they merge: one batch,
    // with 2 x 4 = 8 vertices in the mesh.
    EXPECT_EQ(canvas->GetBatchData().GetBatchCount(), 1);
    EXPECT_EQ(canvas->GetBatchData().GetMesh()->GetVertexCount(), 8);

    // A colour change rewrites the element and the mesh only.
    first->SetColor(ColorRGBA32(255, 0, 0, 255));
    // The flags are read before the next PrepareBatches, which is what consumes them.
    EXPECT_FALSE(canvas->GetElementList().listDirty);
    EXPECT_TRUE(canvas->GetElementList().meshDirty);
    ASSERT_TRUE(canvas->PrepareBatches());
    EXPECT_EQ(canvas->GetBatchData().GetMeshData().colors[0], ColorRGBA32(255, 0, 0, 255));

    // A renderer going marks the list; the rebuild leaves one element.
    DestroyGameObjectHierarchy(*first->GetGameObject()->GetTransform()->GetChild(0)->GetGameObject());
    EXPECT_TRUE(canvas->GetElementList().listDirty);
    ASSERT_TRUE(canvas->PrepareBatches());
    EXPECT_EQ(canvas->GetElementList().elements.size(), 1u);
}

TEST_F(CanvasTests, ARendererOnAnInactiveObject_LeavesTheElementsUntilItIsActiveAgain)
{
    Material* material = NewMaterial();
    Canvas* canvas = NewCanvas("Canvas", nullptr, Canvas::kCameraMode);
    NewQuad("Stays", canvas->GetGameObject(), Rectf(0, 0, 10, 10), material);
    UIRenderer* hidden = NewQuad("Hidden", canvas->GetGameObject(), Rectf(20, 0, 10, 10), material);
    ASSERT_TRUE(canvas->PrepareBatches());
    ASSERT_EQ(canvas->GetElementList().elements.size(), 2u);

    hidden->GetGameObject()->SetActive(false);
    ASSERT_TRUE(canvas->PrepareBatches());
    EXPECT_EQ(canvas->GetElementList().elements.size(), 1u);
    // The slot must drop its canvas as well as the element going from the list, or the renderer
    // would still point at an index that now belongs to something else.
    EXPECT_EQ(hidden->GetSlot(0).canvas, nullptr);

    hidden->GetGameObject()->SetActive(true);
    ASSERT_TRUE(canvas->PrepareBatches());
    EXPECT_EQ(canvas->GetElementList().elements.size(), 2u);
    // Eight vertices again show that the mesh was rebuilt with both quads, not only the list.
    EXPECT_EQ(canvas->GetBatchData().GetMesh()->GetVertexCount(), 8);
}

TEST_F(CanvasTests, AMask_DrawsWithTheStencilCopies_AndClosesAfterItsDescendants)
{
    // The shader's own _Stencil default is 2, which lets the test tell a value derived from the
    // material apart from a fixed one: the mask copy is expected at 2 + 1 = 3.
    Material* material =
        NewMaterial("Shader \"Canvas/Stencil\" { Properties { _Stencil (\"Stencil\", Float) = 2 } "
                    "SubShader { Pass { Color (1,1,1,1) } } }");
    Canvas* canvas = NewCanvas("Canvas", nullptr, Canvas::kScreenOverlay);
    UIRenderer* mask = NewQuad("Mask", canvas->GetGameObject(), Rectf(0, 0, 10, 10), material);
    mask->SetMask(true);
    NewQuad("Inside", mask->GetGameObject(), Rectf(0, 0, 5, 5), material);
    NewQuad("After", canvas->GetGameObject(), Rectf(0, 0, 5, 5), material);

    ASSERT_NE(mask->GetMaskMaterial(), nullptr);
    EXPECT_EQ(mask->GetMaskMaterial()->GetFloat(Property("_StencilOp")), 3.0f);
    EXPECT_EQ(mask->GetUnmaskMaterial()->GetFloat(Property("_StencilOp")), 4.0f);
    // A colour mask of 0 keeps the closing draw from painting over the descendants it follows.
    EXPECT_EQ(mask->GetUnmaskMaterial()->GetFloat(Property("_ColorMask")), 0.0f);
    EXPECT_EQ(mask->GetMaskMaterial()->GetFloat(Property("_Stencil")), 3.0f);
    EXPECT_EQ(mask->GetMaskMaterial()->GetHideFlags(), 13);

    canvas->PrepareBatches();
    // The mask yields two elements around its child: mask, Inside, unmask, then After. The sibling
    // comes last because the mask closes once its own subtree ends.
    EXPECT_EQ(Kinds(*canvas), (std::vector<int>{kMaterialKindMask, kMaterialKindBase, kMaterialKindUnmask,
                                                kMaterialKindBase}));
    const CanvasElementList& list = canvas->GetElementList();
    EXPECT_EQ(list.elements[0].material, mask->GetMaskMaterial()->GetInstanceID());
    EXPECT_EQ(list.elements[2].material, mask->GetUnmaskMaterial()->GetInstanceID());
    // A renderer keeps a slot for each element it can own; slot 2 belongs to the closing element,
    // which stands at index 2 here, after the mask and its one child.
    EXPECT_EQ(mask->GetSlot(2).index, 2);
}

TEST_F(CanvasTests, AlphaZeroAnywhereUpTheChain_DrawsNothing)
{
    Material* material = NewMaterial();
    Canvas* root = NewCanvas("Root", nullptr, Canvas::kScreenOverlay);
    Canvas* nested = NewCanvas("Nested", root->GetGameObject(), Canvas::kScreenOverlay);
    NewQuad("Quad", nested->GetGameObject(), Rectf(0, 0, 10, 10), material);
    ASSERT_EQ(nested->GetParentCanvas(), root);
    // With both alphas still at their starting values the quad draws, so the later false results
    // come from the alpha and not from an empty canvas.
    ASSERT_TRUE(nested->PrepareBatches());

    root->SetAlpha(0.5f);
    nested->SetAlpha(0.5f);
    // Alphas multiply up the parent chain: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(nested->GetEffectiveAlpha(), 0.25f);
    ASSERT_TRUE(nested->PrepareBatches());
    EXPECT_EQ(nested->GetBatchData().GetAlphaUsed(), 0.25f) << "a new alpha rebuilds the mesh";

    root->SetAlpha(0.0f);
    EXPECT_FALSE(root->PrepareBatches());
    // The nested canvas still has its own 0.5, but 0 x 0.5 = 0, so it has nothing to draw either.
    EXPECT_FALSE(nested->PrepareBatches());
}

TEST_F(CanvasTests, ANestedCanvas_HasAPlaceholderInItsParent_AndTheRootsVertexChannels)
{
    Material* material = NewMaterial();
    Canvas* root = NewCanvas("Root", nullptr, Canvas::kScreenOverlay);
    // Normals are asked for on the root only; the nested canvas never sets them, so finding them
    // in its mesh below proves they were taken from the root.
    root->SetNormals(true);
    NewQuad("Before", root->GetGameObject(), Rectf(0, 0, 10, 10), material);
    Canvas* nested = NewCanvas("Nested", root->GetGameObject(), Canvas::kCameraMode);
    NewQuad("Inside", nested->GetGameObject(), Rectf(0, 0, 10, 10), material);
    NewQuad("After", root->GetGameObject(), Rectf(0, 0, 10, 10), material);

    ASSERT_TRUE(root->PrepareBatches());
    EXPECT_EQ(Kinds(*root), (std::vector<int>{kMaterialKindBase, -1, kMaterialKindBase}));
    // The nested canvas was created in another render mode than its root, yet its order value
    // stays 0 as its place comes from the parent's element list.
    EXPECT_EQ(nested->GetOrderValue(), 0.0f);
    const CanvasBatchData& batches = root->GetBatchData();
    // Before and After share a material and would otherwise merge into one batch. Joining them
    // across the placeholder would draw After too early, beneath the nested canvas's content.
    ASSERT_EQ(batches.GetBatchCount(), 3) << "the nested canvas keeps the quads around it apart";
    EXPECT_TRUE(batches.IsPlaceholder(1));
    EXPECT_EQ(batches.GetNestedCanvas(1), nested);

    ASSERT_TRUE(nested->PrepareBatches());
    EXPECT_TRUE(nested->GetEffectiveNormals());
    EXPECT_TRUE(nested->GetBatchData().GetMesh()->HasChannel(kMeshChannelNormal));
}

// A parent canvas going leaves no pointer behind: what nested in it stands as
// a root again.
TEST_F(CanvasTests, DisablingAParentCanvas_MakesItsNestedCanvasARoot)
{
    Canvas* root = NewCanvas("Root", nullptr, Canvas::kScreenOverlay);
    Canvas* nested = NewCanvas("Nested", root->GetGameObject(), Canvas::kScreenOverlay);
    ASSERT_EQ(nested->GetParentCanvas(), root);
    root->SetEnabled(false);
    EXPECT_EQ(nested->GetParentCanvas(), nullptr);
    const std::vector<Canvas*>& roots = GetCanvasManagerPtr()->GetRoots();
    // The disabled root leaves the list as the nested canvas enters it, so the list holds exactly
    // one canvas; enabling the root swaps them back.
    EXPECT_EQ(roots, std::vector<Canvas*>{nested});
    root->SetEnabled(true);
    EXPECT_EQ(nested->GetParentCanvas(), root);
    EXPECT_EQ(GetCanvasManagerPtr()->GetRoots(), std::vector<Canvas*>{root});
}

TEST_F(CanvasTests, Roots_StandFarthestZFirst_AndReSortOnlyForMovesAboveTheEpsilon)
{
    // The two depths differ by only 0.00004, yet the first sort still tells them apart: the
    // epsilon limits when a stored order value is refreshed, not how stored values compare.
    Canvas* near = NewCanvas("Near", nullptr, Canvas::kScreenOverlay, 4.99996f);
    Canvas* far = NewCanvas("Far", nullptr, Canvas::kScreenOverlay, 5.0f);
    CanvasManager& manager = *GetCanvasManagerPtr();
    EXPECT_EQ(manager.GetRoots(), (std::vector<Canvas*>{far, near}));

    Transform* transform = near->GetGameObject()->GetTransform();
    // Only z changes; x and y are read back because the fit to the screen has already placed the
    // overlay canvas.
    const auto moveTo = [transform](float z)
    { transform->SetPosition(Vector3f(transform->GetPosition().x, transform->GetPosition().y, z)); };
    moveTo(5.00001f);
    EXPECT_EQ(near->GetOrderValue(), 4.99996f) << "a move of 0.00005 keeps the order value";
    // Near now really stands at 5.00001, beyond Far's 5.0, but sorting uses its stored 4.99996, so
    // the order holds.
    EXPECT_EQ(manager.GetRoots(), (std::vector<Canvas*>{far, near}));
    // The move is measured against the stored value: 5.001 - 4.99996 = 0.00104, enough to take the
    // new depth and re-sort.
    moveTo(5.001f);
    EXPECT_EQ(near->GetOrderValue(), 5.001f);
    EXPECT_EQ(manager.GetRoots(), (std::vector<Canvas*>{near, far}));
}

TEST_F(CanvasTests, AnOverlayRoot_CoversTheScreenAtItsScaleFactor)
{
    Canvas* canvas = NewCanvas("Canvas", nullptr, Canvas::kScreenOverlay);
    canvas->SetScaleFactor(2.0f);
    CanvasManager::LayoutUpdate();
    auto* rect = static_cast<RectTransform*>(canvas->GetGameObject()->QueryComponentDerived(RectTransform::kClassID));
    // The screen is 1024 x 768, so at scale 2 the size is 1024 / 2 by 768 / 2. The anchored
    // position equals the screen's centre, which happens to be the same pair of numbers at this
    // scale.
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(512, 384));
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2f(512, 384));
    EXPECT_EQ(rect->GetAnchorMin(), Vector2f(0, 0));
    EXPECT_EQ(canvas->GetGameObject()->GetTransform()->GetLocalScale(), Vector3f(2, 2, 2));

    // A camera canvas is left where it is.
    Canvas* camera = NewCanvas("Camera", nullptr, Canvas::kCameraMode);
    CanvasManager::LayoutUpdate();
    auto* cameraRect =
        static_cast<RectTransform*>(camera->GetGameObject()->QueryComponentDerived(RectTransform::kClassID));
    EXPECT_EQ(cameraRect->GetSizeDelta(), Vector2f(100, 100));
}

TEST_F(CanvasTests, TheConsistencyCheck_ClampsAlphaAndScale_AndTellsTheHierarchy)
{
    Canvas* canvas = NewCanvas("Canvas", nullptr, Canvas::kCameraMode);
    DimensionsProbe* probe = AddTo<DimensionsProbe>(*NewUIObject("Child", canvas->GetGameObject()));
    canvas->SetAlpha(1.5f);
    // A scale factor of 0 would make the fit divide the screen size by zero, so the check raises
    // it to 0.001.
    canvas->SetScaleFactor(0.0f);
    canvas->CheckConsistency();
    EXPECT_EQ(canvas->GetAlpha(), 1.0f);
    EXPECT_EQ(canvas->GetScaleFactor(), 0.001f);
    // The probe has counted since it was added, so the setters and the check together have sent it
    // one message.
    EXPECT_EQ(probe->dimensionChanges, 1);
    canvas->SetAlpha(-2.0f);
    canvas->CheckConsistency();
    EXPECT_EQ(canvas->GetAlpha(), 0.0f);
}

TEST_F(CanvasTests, ACameraCanvas_QueuesOneRendererPerBatch)
{
    Material* first = NewMaterial();
    Material* second = NewMaterial();
    Canvas* canvas = NewCanvas("Canvas", nullptr, Canvas::kCameraMode);
    NewQuad("A", canvas->GetGameObject(), Rectf(0, 0, 10, 10), first);
    // Both quads cover the same rectangle, so the different materials are what splits them into
    // two batches.
    NewQuad("B", canvas->GetGameObject(), Rectf(0, 0, 10, 10), second);
    // The renderer queue is global: it is emptied first so that the count covers this canvas
    // alone, and again at the end so that no queued renderer outlasts the test.
    GetGlobalIntermediateRenderers().Clear(0);
    CanvasManager::CameraUpdate();
    const auto& nodes = GetGlobalIntermediateRenderers().GetNodes();
    ASSERT_EQ(nodes.size(), 2u);
    auto* secondRenderer = static_cast<MeshIntermediateRenderer*>(nodes[1].renderer);
    // The batches share one mesh and each renderer picks its part by submesh index, so the second
    // batch is submesh 1 with the second material.
    EXPECT_EQ(secondRenderer->GetSubMeshIndex(), 1);
    EXPECT_EQ(secondRenderer->GetMesh(), canvas->GetBatchData().GetMesh());
    EXPECT_EQ(secondRenderer->GetMaterial(0).GetInstanceID(), second->GetInstanceID());
    GetGlobalIntermediateRenderers().Clear(0);
}

TEST_F(CanvasTests, MovingARenderer_RewritesItsPlacement)
{
    Material* material = NewMaterial();
    Canvas* canvas = NewCanvas("Canvas", nullptr, Canvas::kCameraMode);
    UIRenderer* quad = NewQuad("Quad", canvas->GetGameObject(), Rectf(0, 0, 10, 10), material);
    canvas->PrepareBatches();
    quad->GetGameObject()->GetTransform()->SetLocalPosition(Vector3f(30, 0, 0));
    // The element's rectangle follows the move at once, before any PrepareBatches: x goes from 0
    // to 30 and the size stays 10 x 10.
    EXPECT_EQ(canvas->GetElementList().elements[0].canvasRect, Rectf(30, 0, 10, 10));
    canvas->PrepareBatches();
    // The mesh catches up at the next PrepareBatches; its first vertex is the quad's lower left
    // corner, (0, 0) moved by 30.
    EXPECT_EQ(canvas->GetBatchData().GetMeshData().positions[0], Vector3f(30, 0, 0));
}
} // namespace
