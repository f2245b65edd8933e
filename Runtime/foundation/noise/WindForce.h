#pragma once

#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/math/Vector4f.h"

#include <cstdint>

// A source of wind as the force computation reads it. The component that owns
// the values derives from it and answers its placement from its transform.
class WindSource
{
public:
    enum Mode : std::int32_t
    {
        kDirectional = 0,
        // Any other value is spherical.
        kSpherical = 1,
    };

    virtual ~WindSource() = default;

    // World position of the source.
    virtual Vector3f GetPosition() const = 0;
    // The local direction (0, 0, 1) turned into world space; need not be unit length.
    virtual Vector3f GetForward() const = 0;

    std::int32_t m_Mode = kDirectional;
    float m_Radius = 0.0f;
    float m_MainStrength = 0.0f;
    float m_Turbulence = 0.0f;
    float m_PulseMagnitude = 0.0f;
    float m_PulseFrequency = 0.0f;
};

// The process-wide list of active wind sources: circular and doubly linked
// through a head node. Used on the main thread only. A source is linked at
// most once and must be unlinked before it goes away.
class WindSourceList
{
public:
    struct Node
    {
        Node* previous = nullptr;
        Node* next = nullptr;
        WindSource* source = nullptr;

        bool IsLinked() const { return next != nullptr; }
    };

    WindSourceList() { m_Head.previous = m_Head.next = &m_Head; }
    ~WindSourceList();
    WindSourceList(const WindSourceList&) = delete;
    WindSourceList& operator=(const WindSourceList&) = delete;

    bool empty() const { return m_Head.next == &m_Head; }
    // Appends the node at the end; a node already in a list is moved.
    void push_back(Node& node);
    static void erase(Node& node);

    template <typename Visit> void ForEach(Visit visit) const
    {
        for (const Node* node = m_Head.next; node != &m_Head; node = node->next)
            visit(*node->source);
    }

private:
    Node m_Head;
};

// The list the wind-receiving code (the total force, the particles' external
// forces) reads. No component of this game's classes adds to it, so it stays
// empty in the player.
WindSourceList& GetActiveWindSources();

// The seconds the wind's pulse follows: the time manager's two time values
// added. The time manager registers it; until then the time is 0.
using WindTimeSource = double (*)();
void SetWindTimeSource(WindTimeSource source);
// The registered source's seconds; 0 without one. Any thread.
double GetWindTime();

// Force (x, y, z) and turbulence (w) of one source on a box at a time.
Vector4f ComputeWindForce(const WindSource& source, const AABB& bounds, float time);

// The sum over the list, in list order, at the current time; (0, 0, 0, 0)
// for an empty list.
Vector4f ComputeTotalWindForce(const WindSourceList& sources, const AABB& bounds);
