using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // The time manager's clocks, in seconds, read through the engine.
    public static class Time
    {
        // Game time of the current frame.
        public static extern float time
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Duration of the last frame.
        public static extern float deltaTime
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern float fixedDeltaTime
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Real time since the time manager started, unaffected by the time scale.
        public static extern float realtimeSinceStartup
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // deltaTime, and through realtime then realtimeSinceStartup, in one
        // call into the engine: for work that reads both every frame.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern float INTERNAL_GetDeltaTimeAndRealtime(out float realtime);

        // The engine keeps values from 0 to 100 and refuses others.
        public static extern float timeScale
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
