/*
 * Sums the pulsing wind that the linked sources exert on a bounding box, as a force in xyz and
 * turbulence in w. ComputeTotalWindForce reads the registered clock once, then ComputeWindForce
 * evaluates each source in the list it is given. The list is intrusive and circular around a head
 * node, so linking and unlinking allocate nothing. The clock pointer is atomic, but the list has
 * no lock, so changes and traversal must not overlap.
 */
#include "Runtime/foundation/noise/WindForce.h"

#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/math/MathConstants.h"

#include <atomic>
#include <cmath>

namespace
{
std::atomic<WindTimeSource> s_WindTimeSource{nullptr};

// The pulse is three cosines of the phase at these relative rates.
constexpr float kPulseRate1 = 0.375f;
constexpr float kPulseRate2 = 0.05f;
// Just under a third, so three cosines at their peak average 0.999.
constexpr float kPulseAverage = 0.333f;
// The phase shifts by this much per unit along world x and z, so that the
// gusts travel across the scene.
constexpr float kPhasePerUnit = 0.1f;

Vector4f ToForce(const Vector3f& force, float turbulence)
{
    return Vector4f(force.x, force.y, force.z, turbulence);
}
} // namespace

WindSourceList::~WindSourceList()
{
    while (!empty())
        erase(*m_Head.next);
}

void WindSourceList::push_back(Node& node)
{
    // A linked node is taken out first, otherwise its old neighbours would keep pointing at it;
    // pushing it again therefore moves it to the end.
    if (node.IsLinked())
        erase(node);
    node.previous = m_Head.previous;
    node.next = &m_Head;
    m_Head.previous->next = &node;
    m_Head.previous = &node;
}

void WindSourceList::erase(Node& node)
{
    if (!node.IsLinked())
        return;
    node.previous->next = node.next;
    node.next->previous = node.previous;
    node.previous = node.next = nullptr;
}

WindSourceList& GetActiveWindSources()
{
    static WindSourceList list;
    return list;
}

void SetWindTimeSource(WindTimeSource source)
{
    s_WindTimeSource.store(source, std::memory_order_release);
}

double GetWindTime()
{
    const WindTimeSource timeSource = s_WindTimeSource.load(std::memory_order_acquire);
    // Without a clock time stays at 0, and the pulse varies only with position.
    return timeSource != nullptr ? timeSource() : 0.0;
}

Vector4f ComputeWindForce(const WindSource& source, const AABB& bounds, float time)
{
    const Vector3f& center = bounds.m_Center;
    // At frequency 1 the phase advances by pi per unit of time, so the fastest cosine repeats
    // every 2 units.
    const float phase = kPhasePerUnit * center.z + (kPhasePerUnit * center.x + time * kPI * source.m_PulseFrequency);
    // Swings around 1: magnitude 0.5 at phase 0 gives 1 + 0.5 * 0.999 = 1.4995.
    const float pulse =
        1.0f + source.m_PulseMagnitude *
                   ((std::cos(phase) + std::cos(kPulseRate1 * phase) + std::cos(kPulseRate2 * phase)) * kPulseAverage);

    if (source.m_Mode == WindSource::kDirectional)
        return ToForce(Normalize(source.GetForward()) * source.m_MainStrength * pulse, source.m_Turbulence * pulse);

    const Vector3f position = source.GetPosition();
    // Falls off with the squared distance: half the radius away still leaves 1 - 0.25 = 0.75, and
    // the full radius leaves 0.
    const float attenuation = 1.0f - CalculateSqrDistance(position, bounds) / (source.m_Radius * source.m_Radius);
    if (attenuation <= 0.0f)
        return Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    // Aimed at the upper half of the box, where the wind takes hold.
    const Vector3f target(center.x, center.y + 0.5f * bounds.m_Extent.y, center.z);
    return ToForce(Normalize(target - position) * source.m_MainStrength * pulse * attenuation,
                   source.m_Turbulence * pulse * attenuation);
}

Vector4f ComputeTotalWindForce(const WindSourceList& sources, const AABB& bounds)
{
    const float time = static_cast<float>(GetWindTime());
    Vector4f total(0.0f, 0.0f, 0.0f, 0.0f);
    sources.ForEach(
        [&](const WindSource& source)
        {
            // Opposite winds cancel in xyz, while their turbulence still adds up in w.
            const Vector4f force = ComputeWindForce(source, bounds, time);
            total = Vector4f(total.x + force.x, total.y + force.y, total.z + force.z, total.w + force.w);
        });
    return total;
}
