using NexilEngine;

namespace BindingsFixtures
{
    public static class PrimitiveScenarios
    {
        // "null", or the game object's name, its own active flag and its instance ID.
        public static string Create(int type)
        {
            GameObject gameObject = GameObject.CreatePrimitive((PrimitiveType)type);
            if (gameObject == null)
                return "null";
            return Probe.Join(gameObject.name, gameObject.activeSelf, gameObject.GetInstanceID());
        }

        public static string EnumValues()
        {
            return Probe.Join((int)PrimitiveType.Sphere, (int)PrimitiveType.Capsule, (int)PrimitiveType.Cylinder,
                              (int)PrimitiveType.Cube, (int)PrimitiveType.Plane, (int)PrimitiveType.Quad);
        }
    }
}
