// The second half of the crowd step: sensing, corners, link triggers,
// steering, velocity planning, integration, collisions, link animation and
// settling. Per-member stages run as job batches over slices of the active
// members; each job writes only its own slice and reads other members only
// through values no job of the same batch writes (positions before steering
// come from a snapshot; planning and integration are separate batches), so
// the result does not depend on the number of workers.
#include "Runtime/Navigation/PathFinding/CrowdStages.h"

#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"
#include "Runtime/foundation/jobs/JobScheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Slices get no smaller than this on average: run() divides the active count by it, so 49 members
// stay in one slice and 155 make at most three.
constexpr int kMinMembersPerSlice = 50;
constexpr int kSenseMaxIds = 64;
constexpr int kCollisionIterations = 4;

// The share of a correction a member takes against a neighbour of the given priority value.
float PriorityFactor(int mine, int other, float equal, float higher)
{
    // A neighbour of lower value yields 0, so the member gives no way to it. Callers pass 1 and 2
    // for separation, and 0.5 and 1 for avoidance and collisions, so two equals each take half and
    // against a higher value the member takes the whole correction.
    return other == mine ? equal : (other > mine ? higher : 0.0f);
}
} // namespace

// Adds up the 3D legs from the position through each corner in order; a count of 0 gives 0. From
// (0,0,0) through (3,0,0) to (3,0,4) the result is 3 + 4 = 7.
float dtCrowdStages::pathLength(const float* position, const float* corners, int count)
{
    float length = 0.0f;
    const float* from = position;
    for (int i = 0; i < count; ++i)
    {
        length += std::sqrt(distanceSquared(from, &corners[i * 3]));
        from = &corners[i * 3];
    }
    return length;
}

// Maps an id of the step's id space to one view of a member or an obstacle. Ids below the active
// member count index m_ActiveMembers, the rest index m_ActiveObstacles after subtracting that
// count. The view points into live data, so it shows positions and velocities as they are at the
// moment of reading.
dtCrowdStages::Other dtCrowdStages::other(const dtAgentCrowd& crowd, int id)
{
    const int m = crowd.m_ActiveMemberCount;
    if (id < m)
    {
        const int slot = crowd.m_ActiveMembers[id];
        const dtCrowdMember& member = crowd.m_Members[slot];
        return {member.position,
                member.velocity,
                member.desiredVelocity,
                member.params.radius,
                member.position[1],
                member.position[1] + member.params.height,
                member.params.priority,
                true,
                slot};
    }
    const dtCrowdObstacle& obstacle = crowd.m_Obstacles[crowd.m_ActiveObstacles[id - m]];
    // An obstacle has no desired velocity of its own, so its velocity fills both places. Its key
    // is the active member count, which can equal a real slot number, so isMember has to be tested
    // before the key is compared with a slot.
    return {obstacle.position,
            obstacle.velocity,
            obstacle.velocity,
            obstacle.radius,
            obstacle.position[1],
            obstacle.position[1] + obstacle.height,
            kObstaclePriority,
            false,
            m};
}

// Rebuilds the neighbour list from the grid, nearest contact in time first, then refreshes the
// wall boundary if the member has moved far enough. In senseAndCorners it runs before listCorners,
// so the corners it reads are those left from earlier, not the ones about to be listed.
void dtCrowdStages::sense(dtAgentCrowd& crowd, int slot, const dtNavMeshQuery& query)
{
    dtCrowdMember& member = crowd.m_Members[slot];
    const float* p = member.position;
    const float* v = member.velocity;
    const float r = member.params.radius;
    uint16_t ids[kSenseMaxIds];
    const uint8_t direction =
        uint8_t((v[0] < 0.0f ? kGridWalkXDescending : 0) | (v[2] < 0.0f ? kGridWalkZDescending : 0));
    // The box spans the present position and the one two seconds ahead, widened by the radius. At
    // x = 10 with velocity 3 and radius 0.5 it runs from 9.5 to 16.5. Neighbours that move fast
    // from outside the box are not considered.
    const int found = crowd.m_Grid->collect(
        std::min(p[0], p[0] + 2.0f * v[0]) - r, std::min(p[2], p[2] + 2.0f * v[2]) - r,
        std::max(p[0], p[0] + 2.0f * v[0]) + r, std::max(p[2], p[2] + 2.0f * v[2]) + r, ids, kSenseMaxIds, direction);
    member.neighbourCount = 0;
    const float top = p[1] + member.params.height;
    for (int i = 0; i < found; ++i)
    {
        const int id = ids[i];
        const Other o = other(crowd, id);
        // Members of equal or higher value stay in the list, and obstacles pass whatever their
        // value. Later stages work from this list alone, so a member is not steered or pushed by
        // the members dropped here.
        if (o.isMember && (o.key == slot || o.priority < member.params.priority))
            continue;
        // Height spans must overlap or touch: a member from 0 to 2 ignores something whose bottom
        // is at 2.1, such as a member on the floor above.
        if (top < o.bottom || o.top < p[1])
            continue;
        const float dx = o.position[0] - p[0], dz = o.position[2] - p[2];
        const float distance = length2D(dx, dz);
        const float gap = distance - o.radius - r;
        // Circles that already touch or overlap keep key 0 and so sort ahead of every future
        // contact.
        float key = 0.0f;
        if (gap > 0.00001f)
        {
            // Time to contact is the gap divided by the closing speed, and the closing speed is
            // the dot product over the distance. With distance 5, gap 4 and a closing speed of 4,
            // the dot product is 20 and the key is 5 * 4 / 20 = 1 second.
            key = distance * gap / (dx * (v[0] - o.velocity[0]) + dz * (v[2] - o.velocity[2]));
            // Pairs moving apart give a negative key and pairs with no closing speed an infinite
            // one; both are dropped, as is contact more than two seconds away. The negated test
            // rejects NaN as well.
            if (!(key >= 0.0f && key <= 2.0f))
                continue;
        }
        // Ascending keys; equal keys keep the order they were found in.
        int at = member.neighbourCount;
        while (at > 0 && member.neighbours[at - 1].time > key)
            --at;
        // The list is full and nothing in it is later than this contact, so the new one is
        // dropped.
        if (at >= kCrowdMaxNeighbours)
            continue;
        // When the list is full the last entry is overwritten by the shift, so the latest contact
        // falls out. The shift runs from the back so that no entry is copied over before it has
        // moved.
        const int last = std::min(member.neighbourCount, kCrowdMaxNeighbours - 1);
        for (int k = last; k > at; --k)
            member.neighbours[k] = member.neighbours[k - 1];
        member.neighbours[at] = {id, key};
        member.neighbourCount = std::min(member.neighbourCount + 1, kCrowdMaxNeighbours);
    }

    const dtCorridor& corridor = member.corridor;
    // Walls are dropped when the path is empty or stays in one polygon, or when the next corner is
    // the path's end or a link entry. Planning then has no wall segments that could hold the
    // member off that point.
    if (corridor.pathCount() == 0 || corridor.firstPolygon() == corridor.lastPolygon() ||
        (member.cornerCount > 0 && (member.cornerFlags[0] & (straightPathEnd | straightPathOffMesh)) != 0))
    {
        member.boundary.clear();
        return;
    }
    const float range = 2.0f * length3(v) + r;
    const float* centre = member.boundary.centre();
    // A cleared boundary's centre is at FLT_MAX, whose distance is infinite.
    const double cx = double(centre[0]) - p[0], cz = double(centre[2]) - p[2];
    // The walls are collected again only after the member has moved a quarter of the range from
    // where they were last centred. At speed 3.5 and radius 0.5 the range is 7.5, so a refresh
    // comes after 1.875 units. A faster member has a larger range and a larger allowance.
    if (std::sqrt(cx * cx + cz * cz) >= double(range) / 4.0)
        member.boundary.refresh(corridor.firstPolygon(), p, range, query, crowd.m_Filters[slot]);
}

// Lists up to three corners and then tries to straighten the corridor towards the first or second
// one. The corner arrays keep what was listed before the shortcut, and steer() aims at the first
// of them.
void dtCrowdStages::listCorners(dtAgentCrowd& crowd, int slot, const dtNavMeshQuery& query)
{
    dtCrowdMember& member = crowd.m_Members[slot];
    int count = 0;
    const dtResult status =
        member.corridor.listCorners(member.cornerVerts, member.cornerFlags, member.cornerPolys, &count, 3, query);
    member.cornerCount = count;
    if (count == 0)
        return;
    const dtQueryFilter& filter = crowd.m_Filters[slot];
    const float* p = member.position;
    if (count == 1)
    {
        // A lone corner on a partial path marks the corridor invalid instead of shortening it.
        // Otherwise the shortcut is skipped within 0.01 units (0.0001 squared) of the corner.
        if ((status & dtDetailPartialPath) != 0)
            member.corridor.setValid(false);
        else if (distanceSquared2D(member.cornerVerts, p) >= 0.0001f)
            member.corridor.shortcutTo(member.cornerVerts, query, filter);
        return;
    }
    const float* second = &member.cornerVerts[3];
    if (distanceSquared2D(second, p) < 0.0001f)
        return;
    float t = 0.0f, normal[3], direct = 0.0f, height = 0.0f;
    uint32_t flags = 0;
    query.castRayWithCost(member.corridor.firstPolygon(), p, second, filter, &t, normal, &flags, &direct, &height);
    // The ray has to reach the second corner unblocked, or skipping the first corner would lead
    // through a wall.
    if (t != 1.0f)
        return;
    float first = 0.0f, rest = 0.0f;
    query.castRayWithCost(member.corridor.firstPolygon(), p, member.cornerVerts, filter, &t, normal, &flags, &first,
                          &height);
    query.castRayWithCost(member.cornerPolys[0], member.cornerVerts, second, filter, &t, normal, &flags, &rest,
                          &height);
    // A clear line is not enough, since it may cross costlier areas than the way round. Costs of
    // 12 direct against 5 + 6 keep the first corner; 10 direct takes the shortcut.
    if (direct < first + rest)
        member.corridor.shortcutTo(second, query, filter);
}

// Checks the path from its start up to the polygon of the next corner against the filter, plus the
// step into that polygon. A change further along the path goes unnoticed until the corner gets
// closer. It can only turn a valid corridor invalid, never the reverse.
void dtCrowdStages::checkCorridor(dtAgentCrowd& crowd, int slot, const dtNavMeshQuery& query)
{
    dtCrowdMember& member = crowd.m_Members[slot];
    dtCorridor& corridor = member.corridor;
    if (!corridor.isValid() || corridor.pathCount() == 0)
        return;
    dtPolyRef goal;
    if (member.cornerCount > 0 && member.cornerPolys[0] != 0)
        goal = member.cornerPolys[0];
    else
        goal = corridor.path()[corridor.pathCount() > 1 ? 1 : 0];
    if (goal == 0)
        return;
    const dtQueryFilter& filter = crowd.m_Filters[slot];
    const dtNavMesh& mesh = *query.mesh();
    bool valid = true;
    for (int i = 0; i < corridor.pathCount() && valid; ++i)
    {
        const dtPolyRef ref = corridor.path()[i];
        valid = query.passesFilter(ref, filter);
        if (ref != goal)
            continue;
        // The first polygon has no predecessor in the path, so no step into it can be tested.
        if (i > 0 && valid)
            valid = mesh.runtimeStepAllowed(corridor.path()[i - 1], ref);
        break;
    }
    corridor.setValid(valid);
}

void dtCrowdStages::senseAndCorners(dtAgentCrowd& crowd, const dtCrowdSlice& slice)
{
    // Each slice index has its own query object, so two jobs of one batch do not share one. The
    // index therefore has to stay below kCrowdJobSlices.
    const dtNavMeshQuery& query = *crowd.m_JobQueries[slice.index];
    for (int p = slice.first; p < slice.first + slice.count; ++p)
    {
        const int slot = crowd.m_ActiveMembers[p];
        dtCrowdMember& member = crowd.m_Members[slot];
        if (member.state != kMemberOnLink && (member.params.updateFlags & kCrowdAvoidance) != 0)
            sense(crowd, slot, query);
        else
            member.neighbourCount = 0;
        if (member.state == kMemberWalking)
            listCorners(crowd, slot, query);
        // Runs after listCorners because it takes its goal from the corners, and because a
        // corridor just marked invalid there is then left alone.
        checkCorridor(crowd, slot, query);
    }
}

// Puts members that are close to a link entry onto the link, or makes them wait while it is taken.
// It is one plain loop, not a batch, because the busy list is shared by all members: when two want
// the same link in one step, the earlier one in the active list gets it.
void dtCrowdStages::triggerLinks(dtAgentCrowd& crowd)
{
    const dtNavMesh& mesh = *crowd.m_Query->mesh();
    for (int p = 0; p < crowd.m_ActiveMemberCount; ++p)
    {
        const int slot = crowd.m_ActiveMembers[p];
        dtCrowdMember& member = crowd.m_Members[slot];
        if (member.state == kMemberOnLink)
            continue;
        const int last = member.cornerCount - 1;
        // The trigger distance grows with the member: a radius of 0.5 gives 1.125 units. Both
        // sides are squared to spare the root.
        const float trigger = 2.25f * member.params.radius;
        if (last >= 0 && (member.cornerFlags[last] & straightPathOffMesh) != 0 &&
            distanceSquared2D(&member.cornerVerts[last * 3], member.position) < trigger * trigger)
        {
            // Set before the busy test, so a member that finds the link taken stays waiting.
            // steer() then gives it a desired speed of 0, and it tries again in the next step.
            member.state = kMemberWaitingAtLink;
            const dtPolyRef link = member.cornerPolys[last];
            if (crowd.isLinkBusy(link))
                continue;
            dtLinkTraversal& traversal = crowd.m_Links[slot];
            if (member.corridor.crossLink(link, traversal.linkStart, traversal.linkEnd, mesh))
            {
                crowd.markLinkBusy(link);
                copyPoint(traversal.initialPosition, member.position);
                traversal.linkPolygon = link;
                traversal.elapsed = 0.0f;
                // Has to follow crossLink, which fills in linkStart and linkEnd.
                traversal.length = std::sqrt(distanceSquared2D(traversal.linkStart, traversal.linkEnd));
                member.state = kMemberOnLink;
                // The old corners and neighbours no longer apply on the link. Emptying both lists
                // keeps later stages from using them.
                member.cornerCount = 0;
                member.neighbourCount = 0;
            }
            else
            {
                member.corridor.setValid(false);
            }
        }
        else if (member.state == kMemberWaitingAtLink)
        {
            // The member is no longer within reach of a link entry, for instance after being
            // pushed away or given another path, so it walks on.
            member.state = kMemberWalking;
        }
    }
}

// Sets the desired velocity in three steps: direction to the first corner, speed with braking near
// the path's end, then separation from other members. It may move a member onto its target, which
// is why separation reads other members from the position snapshot.
void dtCrowdStages::steer(dtAgentCrowd& crowd, const dtCrowdSlice& slice)
{
    const float dt = slice.deltaTime;
    const int m = crowd.m_ActiveMemberCount;
    for (int p = slice.first; p < slice.first + slice.count; ++p)
    {
        const int slot = crowd.m_ActiveMembers[p];
        dtCrowdMember& member = crowd.m_Members[slot];
        member.braking = 0;
        float* desired = member.desiredVelocity;
        if (member.state == kMemberIdle || member.state == kMemberOnLink)
        {
            member.desiredSpeed = 0.0f;
            desired[0] = desired[1] = desired[2] = 0.0f;
            continue;
        }
        dtCorridor& corridor = member.corridor;
        float dx = 0.0f, dz = 0.0f;
        if (member.state == kMemberWalking)
        {
            // Without corners the corridor's target gives the direction. With no path either, the
            // direction stays zero.
            const float* toward = member.cornerCount > 0     ? member.cornerVerts
                                  : corridor.pathCount() > 0 ? corridor.target()
                                                             : nullptr;
            if (toward != nullptr)
            {
                dx = toward[0] - member.position[0];
                dz = toward[2] - member.position[2];
                const float length = length2D(dx, dz);
                if (length > 0.0f)
                {
                    dx /= length;
                    dz /= length;
                }
            }
        }
        const float r = member.params.radius;
        member.desiredSpeed =
            member.stopped != 0 || member.state == kMemberWaitingAtLink ? 0.0f : member.params.maxSpeed;

        if ((member.params.updateFlags & kCrowdBraking) != 0)
        {
            const float* end = nullptr;
            // The end is known only when no corner is listed or when the last listed corner is the
            // path's end. Otherwise toEnd is kCrowdUnknownDistance and the member does not brake.
            if (member.cornerCount == 0)
                end = corridor.target();
            else if ((member.cornerFlags[member.cornerCount - 1] & straightPathEnd) != 0)
                end = &member.cornerVerts[(member.cornerCount - 1) * 3];
            const float toEnd =
                end != nullptr ? std::sqrt(distanceSquared2D(end, member.position)) : kCrowdUnknownDistance;
            // Capping at 2r makes "below 2r" the test for being in the braking zone; farther away
            // the value is exactly 2r.
            const float endDistance = std::min(2.0f * r, toEnd);
            const float s = length3(member.velocity);
            const float stepLength = s * dt;
            // True when this step would reach or pass the end. The second half covers steps longer
            // than the braking zone: with r = 0.25, speed 10 and dt = 0.1 a step is 1 unit, so an
            // end 0.8 away would be jumped over without ever being inside the 0.5 zone.
            if ((endDistance < stepLength + 0.0001f && endDistance < 2.0f * r) ||
                (2.0f * r < stepLength && toEnd < stepLength))
            {
                member.desiredSpeed = 0.0f;
                corridor.collapseToTarget();
                copyPoint(member.position, corridor.position());
                member.velocity[0] = member.velocity[1] = member.velocity[2] = 0.0f;
                member.boundary.clear();
                member.braking = 1;
            }
            else if (endDistance < 2.0f * r && endDistance * member.params.maxSpeed < 2.0f * r * s)
            {
                // Constant deceleration that ends exactly at the target is s² / (2 * distance),
                // applied here for one step. At speed 3, distance 0.6 and dt = 0.02 it is 7.5, so
                // the speed falls by 0.15 to 2.85.
                member.desiredSpeed = s - s * s * dt / (2.0f * endDistance);
                member.boundary.clear();
                member.braking = 1;
            }
        }
        desired[0] = dx * member.desiredSpeed;
        desired[1] = 0.0f;
        desired[2] = dz * member.desiredSpeed;

        const float separation = 2.5f * r;
        float sumX = 0.0f, sumZ = 0.0f, counted = 0.0f;
        for (int n = 0; n < member.neighbourCount; ++n)
        {
            const int id = member.neighbours[n].index;
            // Obstacles come after the members in the id space and take no part in separation;
            // planning and collisions deal with them.
            if (id >= m)
                continue;
            const float* other = &crowd.m_PositionSnapshot[id * 3];
            const float ox = member.position[0] - other[0], oz = member.position[2] - other[2];
            const float d2 = ox * ox + oz * oz;
            if (d2 < 0.00001f || d2 > separation * separation)
                continue;
            const float d = std::sqrt(d2);
            const int otherPriority = crowd.m_Members[crowd.m_ActiveMembers[id]].params.priority;
            // The weight falls from 0.7 at contact of centres to 0 at the separation distance.
            // With r = 0.5 that distance is 1.25, and at half of it the weight is 0.7 * 0.75 =
            // 0.525, doubled against a neighbour of higher value.
            const float weight = 0.7f * (1.0f - (d / separation) * (d / separation)) *
                                 PriorityFactor(member.params.priority, otherPriority, 1.0f, 2.0f);
            sumX += ox * weight / d;
            sumZ += oz * weight / d;
            counted += 1.0f;
        }
        if (counted > 0.0001f)
        {
            // The average is used, not the sum, so a dense group does not push harder than a
            // single neighbour.
            desired[0] += sumX / counted;
            desired[2] += sumZ / counted;
            const float length2 = desired[0] * desired[0] + desired[2] * desired[2];
            const float speed2 = member.desiredSpeed * member.desiredSpeed;
            // Separation must not make the member faster than desired: length 5 at speed 4 is
            // multiplied by 16 / 25 and becomes 3.2. With a desired speed of 0 the factor is 0, so
            // stopped, waiting and arrived members are not set drifting by separation.
            if (length2 > speed2)
            {
                desired[0] *= speed2 / length2;
                desired[2] *= speed2 / length2;
            }
        }
    }
}

// Turns the desired velocity into a planned one that avoids neighbours and walls. It reads other
// members' velocity and desired velocity, so it has to run after every steer job has finished and
// before integration changes them. Only plannedVelocity is written.
void dtCrowdStages::plan(dtAgentCrowd& crowd, const dtCrowdSlice& slice)
{
    const int m = crowd.m_ActiveMemberCount;
    dtAvoidanceQuery avoidance;
    for (int p = slice.first; p < slice.first + slice.count; ++p)
    {
        const int slot = crowd.m_ActiveMembers[p];
        dtCrowdMember& member = crowd.m_Members[slot];
        if (member.state == kMemberOnLink)
            continue;
        if ((member.params.updateFlags & kCrowdAvoidance) == 0)
        {
            // Without avoidance the desired velocity is taken as it is, so integrate() can read
            // plannedVelocity in either case.
            copyPoint(member.plannedVelocity, member.desiredVelocity);
            continue;
        }
        avoidance.clear();
        for (int n = 0; n < member.neighbourCount; ++n)
        {
            const int id = member.neighbours[n].index;
            const Other o = other(crowd, id);
            if (id < m)
                avoidance.addCircle(o.position, o.radius,
                                    PriorityFactor(member.params.priority, o.priority, 0.5f, 1.0f), o.velocity,
                                    o.desiredVelocity);
            else
                avoidance.addCircle(o.position, o.radius, 1.0f, o.velocity, o.velocity);
        }
        const float* x = member.position;
        for (int s = 0; s < member.boundary.segmentCount(); ++s)
        {
            const dtWallSegment& wall = member.boundary.segment(s);
            const float* a = wall.start;
            const float* b = wall.end;
            // Only walls whose start and end run in one sense as seen from the member count. From
            // the origin, a wall from (-1, 1) to (1, 1) in x and z gives 1 + 1 = 2 and is added;
            // with its ends swapped it gives -2 and is left out.
            if ((a[2] - x[2]) * (b[0] - x[0]) - (a[0] - x[0]) * (b[2] - x[2]) >= 0.0f)
                avoidance.addSegment(a, b);
        }
        avoidance.sampleVelocity(x, member.params.radius, member.desiredSpeed, member.velocity, member.desiredVelocity,
                                 nullptr, member.plannedVelocity, crowd.getAvoidanceType(member.params.avoidanceType));
    }
}

// Moves each member by the velocity it had before this step and only then turns that velocity
// towards its goal, so a newly planned velocity first shows in the position one step later.
void dtCrowdStages::integrate(dtAgentCrowd& crowd, const dtCrowdSlice& slice)
{
    const float dt = slice.deltaTime;
    for (int p = slice.first; p < slice.first + slice.count; ++p)
    {
        dtCrowdMember& member = crowd.m_Members[crowd.m_ActiveMembers[p]];
        // Saved before the link test because settle() subtracts it for members on links too.
        copyPoint(member.frameVelocity, member.position);
        if (member.state == kMemberOnLink)
            continue;
        for (int k = 0; k < 3; ++k)
            member.position[k] += member.velocity[k] * dt;
        const float maxChange = member.params.maxAcceleration * dt;
        const float* goal = member.braking != 0 ? member.desiredVelocity : member.plannedVelocity;
        float change[3];
        for (int k = 0; k < 3; ++k)
            change[k] = goal[k] - member.velocity[k];
        const float length = length3(change);
        // A braking member may always slow down at once.
        const bool reach =
            length <= maxChange || (member.braking != 0 && length3(member.desiredVelocity) <= length3(member.velocity));
        if (reach)
            copyPoint(member.velocity, goal);
        else
            for (int k = 0; k < 3; ++k)
                member.velocity[k] += change[k] / length * maxChange;
        if (member.braking != 0)
        {
            // Keeps the three velocities of a braking member equal, so collision handling and
            // whoever reads them later see the speed it really has.
            copyPoint(member.desiredVelocity, member.velocity);
            copyPoint(member.plannedVelocity, member.velocity);
        }
    }
}

// Pushes overlapping members apart in four rounds. Each round first works out every push from
// unchanged positions and then applies them all, so the order of members within a round does not
// matter. Neighbour lists are not rebuilt between rounds.
void dtCrowdStages::resolveCollisions(dtAgentCrowd& crowd)
{
    for (int iteration = 0; iteration < kCollisionIterations; ++iteration)
    {
        for (int p = 0; p < crowd.m_ActiveMemberCount; ++p)
        {
            const int slot = crowd.m_ActiveMembers[p];
            dtCrowdMember& member = crowd.m_Members[slot];
            // A member on a link is not pushed, but others that list it as a neighbour are still
            // pushed away from it.
            if (member.state == kMemberOnLink)
                continue;
            float* push = member.displacement;
            push[0] = push[1] = push[2] = 0.0f;
            float counted = 0.0f;
            for (int n = 0; n < member.neighbourCount; ++n)
            {
                const Other o = other(crowd, member.neighbours[n].index);
                const float dx = member.position[0] - o.position[0], dz = member.position[2] - o.position[2];
                const float reach = member.params.radius + o.radius;
                const float d2 = dx * dx + dz * dz;
                if (d2 > reach * reach)
                    continue;
                const float d = std::sqrt(d2);
                const float* desired = member.desiredVelocity;
                if (d < 0.0001f)
                {
                    // On top of each other: apart sideways, each its own way.
                    const float side = slot > o.key ? 1.0f : -1.0f;
                    push[0] += 0.01f * side * -desired[2];
                    push[2] += 0.01f * side * desired[0];
                }
                else
                {
                    const float factor = PriorityFactor(member.params.priority, o.priority, 0.5f, 1.0f);
                    // Corrects 70 percent of the overlap, split by value. With reach 1 and
                    // distance 0.8 two equals each move 0.07; against a higher value the lower one
                    // moves 0.14 and the other stays. Dividing by d makes dx and dz a unit
                    // direction.
                    const float scale = (reach - d) * factor * 0.7f / d;
                    push[0] += dx * scale;
                    push[2] += dz * scale;
                }
                counted += 1.0f;
            }
            if (counted > 0.0001f)
            {
                push[0] /= counted;
                push[2] /= counted;
            }
        }
        for (int p = 0; p < crowd.m_ActiveMemberCount; ++p)
        {
            dtCrowdMember& member = crowd.m_Members[crowd.m_ActiveMembers[p]];
            if (member.state == kMemberOnLink)
                continue;
            for (int k = 0; k < 3; ++k)
                member.position[k] += member.displacement[k];
        }
    }
}

// Carries members over their links in two parts: from where they stood to the link's start, then
// from start to end. Members without kCrowdTraverseLinks keep their position here and stay on the
// link until something else ends the traversal.
void dtCrowdStages::animateLinks(dtAgentCrowd& crowd, float deltaTime)
{
    for (int p = 0; p < crowd.m_ActiveMemberCount; ++p)
    {
        const int slot = crowd.m_ActiveMembers[p];
        dtCrowdMember& member = crowd.m_Members[slot];
        dtLinkTraversal& link = crowd.m_Links[slot];
        if (member.stopped != 0 || link.linkPolygon == 0 || (member.params.updateFlags & kCrowdTraverseLinks) == 0)
            continue;
        // This counts distance, not seconds, and grows at twice the top speed: 3.5 at dt = 0.02
        // adds 0.14 per step. That is why it is compared with the link's length.
        link.elapsed += 2.0f * member.params.maxSpeed * deltaTime;
        if (link.elapsed > link.length)
            crowd.endLinkTraversal(slot);
        // The approach takes at most 15 percent of the length. Radius 0.5 and length 4 give
        // min(1.125, 0.6) = 0.6; at elapsed 2.3 the member is then (2.3 - 0.6) / 3.4 = halfway
        // along the link.
        const float approach = std::min(2.25f * member.params.radius, 0.15f * link.length);
        float heading[3];
        if (link.elapsed < approach)
        {
            const float t = link.elapsed / approach;
            for (int k = 0; k < 3; ++k)
            {
                member.position[k] = link.initialPosition[k] + (link.linkStart[k] - link.initialPosition[k]) * t;
                heading[k] = link.linkStart[k] - link.initialPosition[k];
            }
        }
        else
        {
            const float t = (link.elapsed - approach) / (link.length - approach);
            for (int k = 0; k < 3; ++k)
            {
                member.position[k] = link.linkStart[k] + (link.linkEnd[k] - link.linkStart[k]) * t;
                heading[k] = link.linkEnd[k] - link.linkStart[k];
            }
        }
        const float length = length2D(heading[0], heading[2]);
        // The reported velocity is top speed along the heading in xz, not the rate at which the
        // position changes. A purely vertical heading has no xz length and gives zero.
        const float speed = length > 0.0f ? member.params.maxSpeed / length : 0.0f;
        member.velocity[0] = heading[0] * speed;
        member.velocity[1] = 0.0f;
        member.velocity[2] = heading[2] * speed;
    }
}

// Puts members back on the mesh after integration and collisions moved them freely, then lists the
// corners and the remaining distance that callers and the next step read.
void dtCrowdStages::settle(dtAgentCrowd& crowd, const dtCrowdSlice& slice)
{
    const dtNavMeshQuery& query = *crowd.m_JobQueries[slice.index];
    for (int p = slice.first; p < slice.first + slice.count; ++p)
    {
        const int slot = crowd.m_ActiveMembers[p];
        dtCrowdMember& member = crowd.m_Members[slot];
        // frameVelocity still holds the position saved by integrate(), and this turns it into
        // movement per second. It happens before the slide below, so it measures movement up to
        // that point. deltaTime must not be zero.
        for (int k = 0; k < 3; ++k)
            member.frameVelocity[k] = (member.position[k] - member.frameVelocity[k]) / slice.deltaTime;
        if (member.state == kMemberOnLink)
        {
            member.remainingDistance = kCrowdUnknownDistance;
            continue;
        }
        // The corridor follows the new position and then gives back its own, so member and
        // corridor start from the same point on the mesh.
        member.corridor.slideStart(member.position, query, crowd.m_Filters[slot]);
        copyPoint(member.position, member.corridor.position());
        int count = 0;
        member.corridor.listCorners(member.cornerVerts, member.cornerFlags, member.cornerPolys, &count,
                                    kCrowdMaxCorners, query);
        member.cornerCount = count;
        // A real distance needs the end among the listed corners. With more corners than
        // kCrowdMaxCorners the end is not in the list and the distance is unknown.
        if (count > 0)
            member.remainingDistance = (member.cornerFlags[count - 1] & straightPathEnd) != 0
                                           ? pathLength(member.position, member.cornerVerts, count)
                                           : kCrowdUnknownDistance;
        else
            member.remainingDistance = member.corridor.pathCount() == 1
                                           ? std::sqrt(distanceSquared(member.position, member.corridor.target()))
                                           : kCrowdUnknownDistance;
    }
}

namespace
{
void* RunSliceJob(void* data)
{
    auto* job = static_cast<std::pair<dtCrowdSlice*, dtCrowdStages::Stage>*>(data);
    job->second(*job->first->crowd, *job->first);
    return nullptr;
}
} // namespace

// Runs one stage over all slices and returns only when every slice is done, which is what lets the
// next stage read the results of this one. Without a scheduler, with one slice or when no group is
// available, the slices run in order on the calling thread.
void dtCrowdStages::runBatch(dtAgentCrowd& crowd, dtCrowdSlice* slices, int count, Stage stage)
{
    JobScheduler* scheduler = crowd.m_UseEngineScheduler ? GetJobScheduler() : crowd.m_Scheduler;
    const int group = count > 1 && scheduler != nullptr ? scheduler->BeginGroup(count) : -1;
    if (group < 0)
    {
        for (int k = 0; k < count; ++k)
            stage(crowd, slices[k]);
        return;
    }
    // The jobs hold pointers into this array and into slices, so both must outlive them; the wait
    // at the end guarantees that. The count must not exceed kCrowdJobSlices.
    std::pair<dtCrowdSlice*, Stage> jobs[kCrowdJobSlices];
    for (int k = 0; k < count; ++k)
    {
        jobs[k] = {&slices[k], stage};
        // A slice whose job is not accepted runs here at once, so no member misses a stage.
        if (!scheduler->SubmitJob(group, &RunSliceJob, &jobs[k], nullptr))
            stage(crowd, slices[k]);
    }
    scheduler->WaitForGroup(group);
}

// Splits the active members into slices and runs the stages in their fixed order. All batches use
// the same slices, so a member keeps its slice and its query for the whole step.
void dtCrowdStages::run(dtAgentCrowd& crowd, float deltaTime)
{
    const int active = crowd.m_ActiveMemberCount;
    JobScheduler* scheduler = crowd.m_UseEngineScheduler ? GetJobScheduler() : crowd.m_Scheduler;
    const int workers = scheduler != nullptr ? scheduler->GetWorkerCount() : 0;
    int sliceCount = 1;
    // The lower bound on active keeps the last term at 1 or more. One worker and 155 members give
    // min(8, 16, 3) = 3 slices.
    if (workers > 0 && active >= kMinMembersPerSlice)
        sliceCount = std::min({4 + 4 * workers, kCrowdJobSlices, active / kMinMembersPerSlice});
    dtCrowdSlice slices[kCrowdJobSlices];
    int next = 0;
    for (int k = 0; k < sliceCount; ++k)
    {
        // Dividing what is left by the slices left spreads the remainder with no gap: 155 members
        // in three slices become 51, 52 and 52.
        const int count = (active - next) / (sliceCount - k);
        slices[k] = {&crowd, next, count, k, deltaTime};
        next += count;
    }
    crowd.m_LastSliceCount = sliceCount;

    runBatch(crowd, slices, sliceCount, &senseAndCorners);
    triggerLinks(crowd);
    // Indexed by place in the active list, not by slot, which matches the neighbour ids that
    // steer() looks up.
    for (int p = 0; p < active; ++p)
        copyPoint(&crowd.m_PositionSnapshot[p * 3], crowd.m_Members[crowd.m_ActiveMembers[p]].position);
    runBatch(crowd, slices, sliceCount, &steer);
    runBatch(crowd, slices, sliceCount, &plan);
    runBatch(crowd, slices, sliceCount, &integrate);
    resolveCollisions(crowd);
    // Comes after integration and collisions, which both leave members on links alone, and before
    // settle(), which measures how far the link moved them.
    animateLinks(crowd, deltaTime);
    runBatch(crowd, slices, sliceCount, &settle);
}
