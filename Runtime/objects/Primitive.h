#pragma once

class GameObject;

// The shapes a script can create; the numbers are those of the managed enum.
enum PrimitiveType
{
    kPrimitiveSphere = 0,
    kPrimitiveCapsule = 1,
    kPrimitiveCylinder = 2,
    kPrimitiveCube = 3,
    kPrimitivePlane = 4,
    kPrimitiveQuad = 5,
};

// An active game object named after the shape with a Transform, a mesh filter
// holding the built-in mesh of the shape, a collider and a mesh renderer with
// the default material. Null, and nothing created, for any other type. A
// component whose class is not registered is reported and left out; the steps
// that need it then find nothing to change. Main thread only.
GameObject* CreatePrimitive(int type);
