using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // The base class of script objects that live as assets rather than on game objects.
    public class ScriptableObject : Object
    {
        public ScriptableObject()
        {
            Internal_CreateScriptableObject(this);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CreateScriptableObject(ScriptableObject self);
    }
}
