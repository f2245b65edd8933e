/*
 * Owns the process-wide Box2D world, its ground body and the manager, and enters the 2D classes in
 * the class registry. InitializePhysics2D builds all three and hands the manager to the core;
 * CleanupPhysics2D takes them down, and the accessors read the same shared state in between. The
 * contact listener and filter are static objects instead, so they exist before the world and after
 * it.
 */
#include "Runtime/Physics2D/Physics2DModule.h"

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/foundation/startup/ModuleRegistry.h"

#include <box2d/box2d.h>

namespace
{
// The module's state for the process, from class set-up to tear-down.
struct Physics2DState
{
    Physics2DManager* manager = nullptr;
    b2World* world = nullptr;
    // Belongs to the world and goes with it; never deleted on its own.
    b2Body* ground = nullptr;
};

Physics2DState s_State;
// Static objects, as Box2D holds them by pointer for the world's life.
CollisionListener2D s_ContactListener;
ContactFilter2D s_ContactFilter;

// T must supply static InitializeClass and CleanupClass, which run at class set-up and tear-down.
template <class T> void RegisterWithSetUp()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, &T::InitializeClass, nullptr, &T::CleanupClass);
}

// For classes that need no work at set-up or tear-down; just RegisterClass is passed on.
template <class T> void RegisterAlone()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

// The module's second callback: the world starts with its settings' class.
void InitializePhysics2DModule() {}
} // namespace

void InitializePhysics2D()
{
    s_State.manager = new Physics2DManager();
    SetIPhysics2D(s_State.manager);
    s_State.world = new b2World(b2Vec2(0.0f, -9.81f));
    s_State.world->SetContactListener(&s_ContactListener);
    s_State.world->SetContactFilter(&s_ContactFilter);

    // A default definition places the body at the origin without rotation, so ground coordinates
    // equal world coordinates.
    b2BodyDef ground;
    ground.type = b2_staticBody;
    s_State.ground = s_State.world->CreateBody(&ground);
}

void CleanupPhysics2D()
{
    // The recorded contacts are dropped while the world they came from still exists.
    s_ContactListener.Clear();
    // Frees every body, fixture and joint still in the world, the ground body included, so
    // pointers to them are dead from here on.
    delete s_State.world;
    s_State.world = nullptr;
    s_State.ground = nullptr;
    // The core lets go of the manager before it is deleted and so never holds a dangling pointer.
    SetIPhysics2D(nullptr);
    delete s_State.manager;
    s_State.manager = nullptr;
}

Physics2DManager* GetPhysics2DManager()
{
    return s_State.manager;
}

b2World* GetPhysics2DWorld()
{
    return s_State.world;
}

b2Body* GetGroundBody2D()
{
    return s_State.ground;
}

CollisionListener2D& GetCollisionListener2D()
{
    return s_ContactListener;
}

void RegisterPhysics2DClasses()
{
    RegisterWithSetUp<Collider2D>();
    RegisterAlone<Joint2D>();
    RegisterAlone<PhysicsMaterial2D>();
    RegisterWithSetUp<Physics2DSettings>();
    RegisterWithSetUp<Rigidbody2D>();
}

void RegisterPhysics2DModuleClasses()
{
    // The classes with set-up callbacks come first, the settings ahead of the bodies and
    // colliders.
    RegisterWithSetUp<Physics2DSettings>();
    RegisterWithSetUp<Rigidbody2D>();
    RegisterWithSetUp<Collider2D>();
    RegisterAlone<CircleCollider2D>();
    RegisterAlone<PolygonCollider2D>();
    RegisterAlone<PolygonColliderBase2D>();
    RegisterAlone<BoxCollider2D>();
    RegisterAlone<EdgeCollider2D>();
    RegisterAlone<Joint2D>();
    RegisterAlone<AnchoredJoint2D>();
    RegisterAlone<SpringJoint2D>();
    RegisterAlone<DistanceJoint2D>();
    RegisterAlone<HingeJoint2D>();
    RegisterAlone<SliderJoint2D>();
    RegisterAlone<WheelJoint2D>();
    RegisterAlone<PhysicsMaterial2D>();
}

void RegisterPhysics2DModule()
{
    RegisterModule(ModuleRecord{&RegisterPhysics2DModuleClasses, &InitializePhysics2DModule});
}
