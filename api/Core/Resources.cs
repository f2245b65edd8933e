using System;
using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // The project's resource assets by path, and every object of a type.
    public sealed class Resources
    {
        // Every live object of the type, hidden and persistent ones too, in
        // instance-ID order; null (with an error) for a type that is not an
        // engine object's.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] FindObjectsOfTypeAll(Type type);

        public static Object Load(string path)
        {
            return Load(path, typeof(Object));
        }

        // The first asset stored under the path (in any letter case) that is
        // of the type, or a prefab's first component of the type; null for none.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object Load(string path, Type systemTypeInstance);

        // The collection runs on the loading thread; the operation reports when it is done.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AsyncOperation UnloadUnusedAssets();
    }
}
