// The scene's contact and trigger reports: the library keeps manifolds of
// touching pairs, and a report is the difference between this step's pairs
// and the last step's.
#include "Runtime/Physics/Kit/BulletKit.h"

#include <algorithm>
#include <vector>

namespace
{
using PairKey = std::pair<const void*, const void*>;

// The kit shape of one side of a manifold point: a trigger object's own shape,
// else the compound child the point came through, else the body's lone shape.
BulletShape* ShapeAtPoint(const btCollisionObject* object, int childIndex)
{
    if (BulletShape* trigger = TriggerShapeOf(object))
        return trigger;
    const auto* actor = static_cast<const BulletActor*>(object->getUserPointer());
    if (actor == nullptr || actor->solids.size() == 0)
        return nullptr;
    if (childIndex >= 0 && childIndex < actor->solids.size() && object->getCollisionShape() == &actor->compound)
        return actor->solids[childIndex];
    return actor->solids[0];
}

// The points of a pair lie together in the step's one array of points, in
// the order of their manifolds: a list of its own for every touching pair
// was several allocations a pair every step.
struct TouchingActors
{
    BulletActor* actors[2];
    size_t firstPoint = 0;
    size_t pointCount = 0;
    btVector3 normalImpulse = btVector3(0, 0, 0);
    btVector3 frictionImpulse = btVector3(0, 0, 0);
};
} // namespace

void BulletScene::ReportContactsAndTriggers(float dt)
{
    std::unordered_map<PairKey, int, PointerPairHash> actorsNow;
    std::unordered_map<PairKey, int, PointerPairHash> triggersNow;
    std::vector<TouchingActors> touching;
    std::vector<std::pair<BulletShape*, BulletShape*>> overlapping;

    // Sized for as many pairs as touched in the last step (most go on
    // touching), so that neither grows while the step's pairs are found.
    actorsNow.reserve(touchingActors.size());
    touching.reserve(touchingActors.size());
    const int manifoldCount = dispatcher.getNumManifolds();
    // The touching pair of each manifold between two actors, else -1.
    std::vector<int> manifoldPairs(size_t(manifoldCount), -1);
    for (int i = 0; i < manifoldCount; ++i)
    {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0)
            continue;
        const btCollisionObject* object0 = manifold.getBody0();
        const btCollisionObject* object1 = manifold.getBody1();
        BulletShape* trigger0 = TriggerShapeOf(object0);
        BulletShape* trigger1 = TriggerShapeOf(object1);
        if (trigger0 != nullptr || trigger1 != nullptr)
        {
            // Two triggers report nothing to each other.
            if (trigger0 != nullptr && trigger1 != nullptr)
                continue;
            const bool triggerFirst = trigger0 != nullptr;
            BulletShape* trigger = triggerFirst ? trigger0 : trigger1;
            for (int p = 0; p < manifold.getNumContacts(); ++p)
            {
                const btManifoldPoint& point = manifold.getContactPoint(p);
                BulletShape* other = triggerFirst ? ShapeAtPoint(object1, point.m_index1)
                                                  : ShapeAtPoint(object0, point.m_index0);
                if (other == nullptr)
                    continue;
                const PairKey key(trigger, other);
                if (triggersNow.emplace(key, 0).second)
                    overlapping.emplace_back(trigger, other);
            }
            continue;
        }
        auto* actor0 = static_cast<BulletActor*>(object0->getUserPointer());
        auto* actor1 = static_cast<BulletActor*>(object1->getUserPointer());
        if (actor0 == nullptr || actor1 == nullptr)
            continue;
        // One record per pair of actors, the lower address first.
        const bool swap = actor1 < actor0;
        const PairKey key(swap ? actor1 : actor0, swap ? actor0 : actor1);
        auto found = actorsNow.emplace(key, int(touching.size()));
        if (found.second)
        {
            TouchingActors entry;
            entry.actors[0] = swap ? actor1 : actor0;
            entry.actors[1] = swap ? actor0 : actor1;
            touching.push_back(entry);
        }
        manifoldPairs[size_t(i)] = found.first->second;
        touching[size_t(found.first->second)].pointCount += size_t(manifold.getNumContacts());
    }

    // Each pair's points after the pairs before it, then filled manifold by
    // manifold, so that a pair's points and sums come in the manifolds'
    // order.
    size_t pointTotal = 0;
    for (TouchingActors& entry : touching)
    {
        entry.firstPoint = pointTotal;
        pointTotal += entry.pointCount;
        entry.pointCount = 0;
    }
    std::vector<KitContactPoint> points(pointTotal);
    for (int i = 0; i < manifoldCount; ++i)
    {
        if (manifoldPairs[size_t(i)] < 0)
            continue;
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* object0 = manifold.getBody0();
        const btCollisionObject* object1 = manifold.getBody1();
        TouchingActors& entry = touching[size_t(manifoldPairs[size_t(i)])];
        // As the pair was keyed above.
        const bool swap =
            static_cast<BulletActor*>(object1->getUserPointer()) < static_cast<BulletActor*>(object0->getUserPointer());
        for (int p = 0; p < manifold.getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            BulletShape* shape0 = ShapeAtPoint(object0, point.m_index0);
            BulletShape* shape1 = ShapeAtPoint(object1, point.m_index1);
            // The library's normal points from its second object toward its first.
            const btVector3 normal = swap ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            KitContactPoint contact;
            contact.shape0 = swap ? shape1 : shape0;
            contact.shape1 = swap ? shape0 : shape1;
            contact.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contact.normal = FromBt(normal);
            points[entry.firstPoint + entry.pointCount++] = contact;
            entry.normalImpulse += normal * point.getAppliedImpulse();
            entry.frictionImpulse += point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                                     point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2;
        }
    }

    if (contactReport != nullptr)
    {
        const float toForce = dt > 0.0f ? 1.0f / dt : 0.0f;
        for (const TouchingActors& entry : touching)
        {
            const uint32_t pairFlags = actorGroupPairFlags[entry.actors[0]->actorGroup][entry.actors[1]->actorGroup];
            const bool touchedBefore = touchingActors.count(PairKey(entry.actors[0], entry.actors[1])) != 0;
            const uint32_t events =
                pairFlags & ((touchedBefore ? 0u : kKitNotifyOnStartTouch) | kKitNotifyOnTouch);
            if (events == 0)
                continue;
            KitContactPair pair;
            pair.actors[0] = entry.actors[0];
            pair.actors[1] = entry.actors[1];
            pair.normalForce = FromBt(entry.normalImpulse * toForce);
            pair.frictionForce = FromBt(entry.frictionImpulse * toForce);
            pair.points = points.data() + entry.firstPoint;
            pair.pointCount = int(entry.pointCount);
            contactReport->OnContactNotify(pair, events);
        }
        for (const auto& before : touchingActors)
        {
            if (actorsNow.count(before.first) != 0)
                continue;
            auto* actor0 = static_cast<BulletActor*>(const_cast<void*>(before.first.first));
            auto* actor1 = static_cast<BulletActor*>(const_cast<void*>(before.first.second));
            if ((actorGroupPairFlags[actor0->actorGroup][actor1->actorGroup] & kKitNotifyOnEndTouch) == 0)
                continue;
            KitContactPair pair;
            pair.actors[0] = actor0;
            pair.actors[1] = actor1;
            contactReport->OnContactNotify(pair, kKitNotifyOnEndTouch);
        }
    }
    if (triggerReport != nullptr)
    {
        for (const auto& pair : overlapping)
        {
            const bool before = touchingTriggers.count(PairKey(pair.first, pair.second)) != 0;
            triggerReport->OnTrigger(*pair.first, *pair.second, before ? kKitTriggerStay : kKitTriggerEnter);
        }
        for (const auto& before : touchingTriggers)
        {
            if (triggersNow.count(before.first) != 0)
                continue;
            auto* trigger = static_cast<BulletShape*>(const_cast<void*>(before.first.first));
            auto* other = static_cast<BulletShape*>(const_cast<void*>(before.first.second));
            triggerReport->OnTrigger(*trigger, *other, kKitTriggerLeave);
        }
    }
    touchingActors.swap(actorsNow);
    touchingTriggers.swap(triggersNow);
}

void BulletScene::ForgetPairsOf(const BulletActor* actor)
{
    for (int i = 0; i < cloths.size(); ++i)
        cloths[i]->ForgetBody(actor->body);
    for (auto it = touchingActors.begin(); it != touchingActors.end();)
        it = it->first.first == actor || it->first.second == actor ? touchingActors.erase(it) : std::next(it);
    for (int i = 0; i < actor->shapes.size(); ++i)
        ForgetPairsOf(actor->shapes[i]);
}

void BulletScene::ForgetPairsOf(const BulletShape* shape)
{
    for (int i = 0; i < cloths.size(); ++i)
        cloths[i]->ForgetShape(shape);
    for (auto it = touchingTriggers.begin(); it != touchingTriggers.end();)
        it = it->first.first == shape || it->first.second == shape ? touchingTriggers.erase(it) : std::next(it);
}
