#pragma once

#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/Canvas/CanvasBatching.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/objects/PPtr.h"

#include <vector>

class Camera;
class GameObject;
struct UIRendererSlot;

// What UI renderers write into: the canvas's world-to-local matrix first,
// then one owner slot per element, the elements and the two marks.
struct CanvasElementList
{
    Matrix4x4f worldToLocal;
    dynamic_array<UIRendererSlot*> owners{kMemRenderer};
    dynamic_array<CanvasElement> elements{kMemRenderer};
    bool meshDirty = true;
    bool listDirty = true;
};

// The root of a tree of UI renderers: it keeps the elements below it, builds
// their batches into one mesh and draws them over the screen (overlay mode)
// or through the cameras (camera mode). A canvas below another draws at its
// place in the parent's batches with the render mode and vertex channels of
// the root of its chain; alphas multiply down the chain.
class Canvas : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(Canvas, Behaviour, 223, false)
    // After a load, canvases wake after the bodies and before the other components.
    static constexpr int kAwakeBucket = AwakeAfterLoadQueue::kSecondComponentQueue;
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    enum RenderMode : int
    {
        kScreenOverlay = 0,
        kCameraMode = 1,
    };
    // A root's order follows its z only when z moved by more than this.
    static constexpr float kOrderEpsilon = 0.0001f;

    Canvas(MemoryLabel label, ObjectCreationMode mode);
    ~Canvas() override;

    static void ClassRegistrationStub();
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void AwakeAfterLoad(int awakeMode) override;
    // Clamps alpha to 0..1 and the scale factor to at least 0.001, then tells
    // the hierarchy its dimensions changed.
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The nearest canvas on the object or above it that is in the manager.
    static Canvas* FindCanvasAbove(GameObject& gameObject);

    float GetEffectiveAlpha() const;
    // Rebuilds what is marked; true when there is a batch to draw.
    bool PrepareBatches();
    void DrawOverlay();
    void QueueForCameras();
    // For a root overlay canvas with a rect transform: covers the screen at
    // the scale factor; then the same for the nested canvases.
    void FitOverlayToScreen();
    void UpdateParentCanvas();
    void RebuildElementList();
    // The projection an overlay canvas draws with: the screen in pixels times
    // the canvas's local-to-world matrix.
    Matrix4x4f GetScreenProjection() const;

    void OnTransformChanged(int changeFlags);

    CanvasElementList& GetElementList() { return m_List; }
    void MarkListDirty() { m_List.listDirty = true; }
    void MarkMeshDirty() { m_List.meshDirty = true; }
    void MarkDirty()
    {
        m_List.listDirty = true;
        m_List.meshDirty = true;
    }

    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    float GetScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float scale) { m_ScaleFactor = scale; }
    bool GetNormals() const { return m_Normals; }
    void SetNormals(bool on) { m_Normals = on; }
    bool GetPositionUVs() const { return m_PositionUVs; }
    void SetPositionUVs(bool on) { m_PositionUVs = on; }
    bool GetPixelPerfect() const { return m_PixelPerfect; }
    void SetPixelPerfect(bool on) { m_PixelPerfect = on; }
    Camera* GetCamera() const;
    void SetCamera(Camera* camera);
    // The flags the last build used: the root's.
    bool GetEffectiveNormals() const { return m_EffectiveNormals != 0; }
    bool GetEffectivePositionUVs() const { return m_EffectivePositionUVs != 0; }

    Canvas* GetParentCanvas() const { return m_ParentCanvas; }
    const std::vector<Canvas*>& GetNestedCanvases() const { return m_NestedCanvases; }
    float GetOrderValue() const { return m_OrderValue; }
    const CanvasBatchData& GetBatchData() const { return m_Batches; }
    bool IsInManager() const { return m_InManager; }

private:
    friend class CanvasManager;
    void RefreshWorldToLocal();
    void LeaveParent();
    // Out of the root list or the parent's, the elements let go and what
    // nested here given a new parent.
    void LeaveManager();
    void AppendNestedCanvasElement(Canvas& nested);
    // The canvases in the manager whose parent may now be another.
    void ReparentCanvasesBelow();
    void ReleaseElements();

    SInt32 m_RenderMode = kCameraMode;
    PPtr<Camera> m_Camera;
    float m_Alpha = 1.0f;
    bool m_Normals = false;
    bool m_PositionUVs = false;
    uint8_t m_EffectiveNormals = 0;
    uint8_t m_EffectivePositionUVs = 0;
    CanvasElementList m_List;
    CanvasBatchData m_Batches;
    Canvas* m_ParentCanvas = nullptr;
    float m_OrderValue = 0.0f;
    float m_ScaleFactor = 1.0f;
    bool m_PixelPerfect = true;
    bool m_InManager = false;
    std::vector<Canvas*> m_NestedCanvases;
};

// The root canvases in descending order value (the one farthest along z
// first) and the three frame steps over them. Made by the canvas class's
// start and destroyed by its clean-up.
class CanvasManager
{
public:
    // Before the first canvas whose order value is smaller.
    void InsertRoot(Canvas& canvas);
    void RemoveRoot(Canvas& canvas);
    void SortRoots();
    const std::vector<Canvas*>& GetRoots() const { return m_Roots; }

    // The player loop's three steps: fit overlay roots to the screen, queue
    // camera roots, draw overlay roots in root order; nothing without a manager.
    static void LayoutUpdate();
    static void CameraUpdate();
    static void OverlayRender();

private:
    std::vector<Canvas*> m_Roots;
};

CanvasManager* GetCanvasManagerPtr();

// The global shader value the UI shaders read as their depth test.
constexpr float kCanvasZTestLessEqual = 4.0f;
constexpr float kCanvasZTestAlways = 8.0f;

template <class TransferFunction> void Canvas::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Alpha, "m_Alpha");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_Camera, "m_Camera");
    transfer.Transfer(m_Normals, "m_Normals");
    transfer.Transfer(m_PositionUVs, "m_PositionUVs");
    transfer.Transfer(m_PixelPerfect, "m_PixelPerfect");
    transfer.Align();
}
