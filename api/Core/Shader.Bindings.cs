using System.Runtime.CompilerServices;

namespace NexilEngine
{
    public sealed partial class Shader
    {
        // Null when no shader has the name; old names of built-in shaders find their current shader.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Shader Find(string name);

        // Every shader passes over its subshaders of a higher level of detail.
        public static extern int globalMaximumLOD { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetGlobalColor(int nameID, ref Color color);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetGlobalFloat(int nameID, float value);

        // The same ID for the same name, for the whole run.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int PropertyToID(string name);
    }
}
