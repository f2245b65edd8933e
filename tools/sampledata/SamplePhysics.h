#pragma once

#include <vector>

class GameObject;
class Mesh;
class Object;
class Transform;

// The physics of the sample view, none of it drawn: the centre cube's mesh
// collider, a floor below the view made of a mesh collider, a character
// controller standing on it, and a crate held in the air by a constant force
// that cancels its weight. The values are the scene's, so that tests can
// tell where things must be.
namespace SamplePhysics
{
constexpr float kFloorY = -3.0f;
constexpr float kFloorHalfSize = 10.0f;
constexpr float kFloorZ = 5.0f;
// The walker's capsule: radius, height end to end, and where its centre stands.
constexpr float kWalkerRadius = 0.3f;
constexpr float kWalkerHeight = 2.0f;
constexpr float kWalkerX = 0.0f;
constexpr float kWalkerZ = 4.0f;
// The crate's mass and where it floats.
constexpr float kCrateMass = 2.0f;
constexpr float kCrateX = 3.0f;
constexpr float kCrateY = 0.0f;
constexpr float kCrateZ = 8.0f;
// The gravity the crate's push cancels (the physics manager's default).
constexpr float kGravity = 9.81f;

// Gives the centre cube a mesh collider of its mesh.
void AddCubeCollider(GameObject& cube, Mesh& cubeMesh);
// Appends the floor, the walker and the crate as children of `parent`.
void Add(std::vector<Object*>& objects, Transform* parent);
} // namespace SamplePhysics
