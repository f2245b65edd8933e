#pragma once

class GameObject;
class Object;

// The 2D physics world of the game's tests (tests/game/support/TestPhysics2D.cs):
// the module's classes, its settings in their manager slot, as in the player,
// and 2D box colliders added to a script's game object (scripts have no 2D
// collider class to add one with). Apart from the scripting bridge, whose
// names the object model's component rules do not share.
void RegisterGameTestPhysics2DClasses();
// The settings: a loose object of their class, made by the engine host.
void StartGameTestPhysics2D(Object* looseSettings);
int GameTestPhysics2DSettingsClassID();
void StopGameTestPhysics2D();
// A box of the size around the object's position, on the world's static
// ground body; false when the object refuses the component.
bool AddGameTestBox2D(GameObject& gameObject, float width, float height);
