#pragma once

class b2Body;
class b2World;
class Physics2DManager;
class CollisionListener2D;

// The 2D physics module: one Box2D world for the process with its static
// ground body and its manager, made at the class set-up of
// Physics2DSettings (before any scene loads) and released at its tear-down.
// Main thread only; the accessors answer null outside that span.

// Creates the manager (and hands it to the core as IPhysics2D), the world
// with gravity (0, -9.81), its contact listener and filter and the ground
// body at the origin; the player loop steps the manager while it exists.
void InitializePhysics2D();
// Destroys the world and the manager; clears the interface.
void CleanupPhysics2D();

Physics2DManager* GetPhysics2DManager();
b2World* GetPhysics2DWorld();
b2Body* GetGroundBody2D();
// The one listener that turns the world's contacts into script messages.
CollisionListener2D& GetCollisionListener2D();

// Enters the 2D classes of the game's start-up list (Collider2D, Joint2D,
// PhysicsMaterial2D, Physics2DSettings, Rigidbody2D) with their callbacks.
// Before Object::RegisterAllClasses.
void RegisterPhysics2DClasses();
// The module's own list: every 2D class (the concrete colliders and joints
// too), in the module's order. Instead of RegisterPhysics2DClasses, never
// with it.
void RegisterPhysics2DModuleClasses();
// Records the 2D physics module in the core's module table with its class list.
void RegisterPhysics2DModule();
