#pragma once

#include "Runtime/Particles/TrailStripBuilder.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/IntrusiveList.h"

#include <cstdint>
#include <deque>

struct ChannelAssigns;

// The five colours of a trail from its head (the object) to its tail, stored
// as a "Gradient" of five packed colours.
struct TrailColors
{
    static constexpr int kCount = 5;
    static const char* GetTypeString() { return "Gradient"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[kCount] = {"m_Color[0]", "m_Color[1]", "m_Color[2]", "m_Color[3]",
                                                   "m_Color[4]"};
        for (int i = 0; i < kCount; ++i)
            transfer.Transfer(keys[i], kNames[i]);
    }
    ColorRGBA32 keys[kCount];
};

// A ribbon behind a moving object: the object's world position recorded
// whenever it has moved far enough, each point living m_Time seconds, drawn
// every frame as a camera-facing strip whose width runs from m_StartWidth at
// the object to m_EndWidth at the tail, through five colours. With
// m_Autodestruct the object goes once its trail has shrunk back to one point.
// Main thread only.
class TrailRenderer : public Renderer
{
    NEXIL_DECLARE_OBJECT_CLASS(TrailRenderer, Renderer, 96, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr std::uint8_t kRendererType = 6;
    // Temporary copies of up to this many points (12 bytes each) stay on the stack.
    static constexpr int kStackPoints = 164;

    TrailRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~TrailRenderer() override;

    static void InitializeClass();
    static void ClassRegistrationStub();

    void Reset() override;
    // Ages and adds points, grows the bounds and schedules the autodestruct.
    void UpdateRenderer() override;
    // Every trail on an active object into the next renderer update: a trail
    // ages its points every frame, moved or not. Run once a frame, before the
    // renderers update (a trail that queued itself from its own update would
    // be updated again in the same pass, without end).
    static void QueueTrailsForUpdate();
    // The stored world bounds as they are; the local bounds in the transform's frame.
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    void OnTransformChanged();

    int GetPointCount() const { return int(m_Points.size()); }
    // Most recent first.
    const Vector3f& GetPoint(int i) const { return m_Points[std::size_t(i)]; }
    float GetPointTime(int i) const { return m_PointTimes[std::size_t(i)]; }
    const Vector3f& GetBoundsMin() const { return m_BoundsMin; }
    const Vector3f& GetBoundsMax() const { return m_BoundsMax; }

    float m_Time = 0.0f;
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    float m_MinVertexDistance = 0.0f;
    bool m_Autodestruct = false;
    TrailColors m_Colors{};

private:
    // In the list of every trail.
    IntrusiveListNode<TrailRenderer> m_TrailNode;
    bool m_TransformMoved = false;
    bool m_HadSeveralPoints = false;
    std::deque<Vector3f> m_Points;
    std::deque<float> m_PointTimes;
    Vector3f m_BoundsMin = Vector3f(0, 0, 0);
    Vector3f m_BoundsMax = Vector3f(0, 0, 0);
};

template <class TransferFunction> void TrailRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Time, "m_Time", 2048);
    transfer.Transfer(m_StartWidth, "m_StartWidth", 2048);
    transfer.Transfer(m_EndWidth, "m_EndWidth", 2048);
    transfer.Transfer(m_Colors, "m_Colors", 2048);
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    transfer.Transfer(m_Autodestruct, "m_Autodestruct");
    if constexpr (TransferFunction::IsReading())
        m_HadSeveralPoints = m_Autodestruct && m_HadSeveralPoints;
}
