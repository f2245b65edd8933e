#pragma once

// The crowd step's per-member stages; private to the crowd's sources.
#include "Runtime/Navigation/PathFinding/Crowd.h"

#include <limits>

// A remaining distance for members whose end is out of sight or who are on a link.
constexpr float kCrowdUnknownDistance = std::numeric_limits<float>::infinity();

struct dtCrowdSlice
{
    dtAgentCrowd* crowd;
    // Positions in the active member list.
    int first;
    int count;
    // Selects the job query.
    int index;
    float deltaTime;
};

struct dtCrowdStages
{
    using Stage = void (*)(dtAgentCrowd&, const dtCrowdSlice&);

    static void run(dtAgentCrowd& crowd, float deltaTime);
    static float pathLength(const float* position, const float* corners, int count);

    static void runBatch(dtAgentCrowd& crowd, dtCrowdSlice* slices, int count, Stage stage);
    static void senseAndCorners(dtAgentCrowd& crowd, const dtCrowdSlice& slice);
    static void steer(dtAgentCrowd& crowd, const dtCrowdSlice& slice);
    static void plan(dtAgentCrowd& crowd, const dtCrowdSlice& slice);
    static void integrate(dtAgentCrowd& crowd, const dtCrowdSlice& slice);
    static void settle(dtAgentCrowd& crowd, const dtCrowdSlice& slice);
    static void triggerLinks(dtAgentCrowd& crowd);
    static void resolveCollisions(dtAgentCrowd& crowd);
    static void animateLinks(dtAgentCrowd& crowd, float deltaTime);

    static void sense(dtAgentCrowd& crowd, int slot, const dtNavMeshQuery& query);
    static void listCorners(dtAgentCrowd& crowd, int slot, const dtNavMeshQuery& query);
    static void checkCorridor(dtAgentCrowd& crowd, int slot, const dtNavMeshQuery& query);

    // A neighbour id of the step's id space as position, velocity, radius, priority value and key.
    struct Other
    {
        const float* position;
        const float* velocity;
        const float* desiredVelocity;
        float radius;
        float bottom;
        float top;
        int priority;
        bool isMember;
        int key;
    };
    static Other other(const dtAgentCrowd& crowd, int id);
};
