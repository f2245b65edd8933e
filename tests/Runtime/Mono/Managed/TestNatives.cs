using System.Runtime.CompilerServices;

namespace BehaviourFixtures
{
    // Internal calls the native tests register, for scripts that act on the engine.
    public static class TestNatives
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyImmediate(NexilEngine.Object target);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetEnabled(NexilEngine.Object target, bool enabled);

        // Switches the game object of the component on or off.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetGameObjectActive(NexilEngine.Object component, bool active);
    }
}
