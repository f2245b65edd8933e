#pragma once

#include <vector>

class GameObject;
class Material;
class Mesh;
class Object;
class Transform;

// The physics of the sample view, none of it drawn but the cloths: the
// centre cube's mesh collider, a floor below the view made of a mesh
// collider, a character controller standing on it, a crate held in the air
// by a constant force that cancels its weight, a pendulum bob hinged to the
// world beside its hinge, free to swing down about z, in 2D a box on a body
// dropped onto a static edge below it and a ball hinged to a point of the 2D
// world beside it, free to swing down, a cloth hanging from a rail holding a
// weight on its far row and a skinned copy of the sheet partly cloth. The
// values are the scene's, so that tests can tell where things must be.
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
// The pendulum's hinge in the world, and the bob's distance from it (level, on -x).
constexpr float kHingeX = -3.0f;
constexpr float kHingeY = 0.0f;
constexpr float kHingeZ = 8.0f;
constexpr float kPendulumLength = 1.5f;
// The gravity the crate's push cancels (the physics manager's default).
constexpr float kGravity = 9.81f;
// The 2D ground's edge (level, kGround2DHalfWidth either way of its centre)
// and the 2D box dropped onto it from kBox2DDrop above.
constexpr float kGround2DX = 6.0f;
constexpr float kGround2DY = -2.0f;
constexpr float kGround2DZ = 8.0f;
constexpr float kGround2DHalfWidth = 2.0f;
constexpr float kBox2DSize = 0.5f;
constexpr float kBox2DDrop = 1.0f;
constexpr float kBox2DMass = 2.0f;
// The 2D pendulum: its hinge, a world point of the 2D world above the ground's
// right end, and the ball's distance from it (level, on -x), and its radius.
constexpr float kHinge2DX = 9.0f;
constexpr float kHinge2DY = 0.0f;
constexpr float kPendulum2DLength = 1.0f;
constexpr float kBall2DRadius = 0.2f;
// The cloth: its rows, their spacing, the corner of its first row (on the
// rail), and the mass of the weight its last row holds.
constexpr int kClothRows = 5;
constexpr float kClothSpacing = 0.25f;
constexpr float kClothX = -7.0f;
constexpr float kClothY = 1.0f;
constexpr float kClothZ = 8.0f;
constexpr float kClothWeightMass = 0.5f;
// The skinned copy of the sheet beside it, and how far its free rows may sag.
constexpr float kSkinnedClothOffsetZ = 2.0f;
constexpr float kSkinnedClothSag = 0.3f;

// Gives the centre cube a mesh collider of its mesh.
void AddCubeCollider(GameObject& cube, Mesh& cubeMesh);
// Appends the floor, the walker, the crate, the pendulum, the 2D ground, box
// and pendulum, the cloth with its rail and weight, and the skinned cloth as children
// of `parent`; the cloths are drawn with the material.
void Add(std::vector<Object*>& objects, Transform* parent, Material& clothMaterial);
} // namespace SamplePhysics
