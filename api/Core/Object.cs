using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // The managed twin of an engine object. The engine reads and writes the two
    // fields by name: the instance ID, then the native object's address (zero
    // once the native object is destroyed or while it is not loaded).
    //
    // Every comparison goes through CompareBaseObjects, so a wrapper whose engine
    // object was destroyed equals null while the reference itself is not null.
    [StructLayout(LayoutKind.Sequential)]
    public partial class Object
    {
        private const string kInstantiateAtNullMessage = "The Object you want to instantiate is null.";
        private const string kCloneNullMessage = "The Object you want to clone is null.";

        private int m_InstanceID;
        private IntPtr m_CachedPtr;

        public int GetInstanceID()
        {
            return m_InstanceID;
        }

        // The native object's address, null while the wrapper is not bound to a
        // live engine object: the engine clears the address when the object is
        // destroyed or the wrapper is let go, and never points a cleared
        // wrapper at another object. It asks to be inlined into the per-frame
        // paths of scripts, and reads the address as a pointer, because the
        // runtime's JIT calls IntPtr's comparison operators out of line. The
        // field is converted by value: ToPointer would work on its address,
        // which the JIT guards with a null test of its own on every read.
        internal unsafe byte* NativeAddress
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return (byte*)(void*)m_CachedPtr; }
        }

        // True when both are null or destroyed, or both name the same engine object.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool CompareBaseObjectsInternal(Object lhs, Object rhs);

        // The engine's rule answered here where the wrappers alone decide it, so
        // the per-frame null checks of scripts need no internal call: a wrapper
        // with a native address is live, two live ones are equal when their
        // instance IDs are, and a live one differs from a null reference. Only a
        // wrapper without an address has its instance ID resolved by the engine.
        // A test against null, most of the calls, is answered first.
        private static unsafe bool CompareBaseObjects(Object lhs, Object rhs)
        {
            if ((object)rhs == null)
                return (object)lhs == null || (lhs.NativeAddress == null && CompareBaseObjectsInternal(lhs, null));
            if ((object)lhs == null)
                return rhs.NativeAddress == null && CompareBaseObjectsInternal(null, rhs);
            if ((object)lhs == (object)rhs)
                return true;
            if (lhs.NativeAddress != null && rhs.NativeAddress != null)
                return lhs.m_InstanceID == rhs.m_InstanceID;
            return CompareBaseObjectsInternal(lhs, rhs);
        }

        // Anything that is not an engine object counts as null, so it equals a destroyed object.
        public override bool Equals(object other)
        {
            return CompareBaseObjects(this, other as Object);
        }

        public override int GetHashCode()
        {
            return m_InstanceID;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool operator ==(Object x, Object y)
        {
            return CompareBaseObjects(x, y);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool operator !=(Object x, Object y)
        {
            return !CompareBaseObjects(x, y);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static implicit operator bool(Object exists)
        {
            return !CompareBaseObjects(exists, null);
        }

        public static Object Instantiate(Object original, Vector3 position, Quaternion rotation)
        {
            CheckNullArgument(original, kInstantiateAtNullMessage);
            return Internal_InstantiateSingle(original, position, rotation);
        }

        public static Object Instantiate(Object original)
        {
            CheckNullArgument(original, kCloneNullMessage);
            return Internal_CloneSingle(original);
        }

        private static Object Internal_InstantiateSingle(Object data, Vector3 pos, Quaternion rot)
        {
            return INTERNAL_CALL_Internal_InstantiateSingle(data, ref pos, ref rot);
        }

        // A plain reference test: a destroyed object passes and the native decides.
        private static void CheckNullArgument(object arg, string message)
        {
            if (arg == null)
                throw new ArgumentException(message);
        }

        public static void Destroy(Object obj)
        {
            Destroy(obj, 0.0f);
        }

        public static void DestroyImmediate(Object obj)
        {
            DestroyImmediate(obj, false);
        }

        public static void DestroyObject(Object obj)
        {
            DestroyObject(obj, 0.0f);
        }

        // The first object the engine's search answers, or null.
        public static Object FindObjectOfType(Type type)
        {
            Object[] objects = FindObjectsOfType(type);
            if (objects != null && objects.Length > 0)
                return objects[0];
            return null;
        }
    }
}
