using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // Position, rotation and scale of a game object, and its place in the hierarchy.
    public partial class Transform : Component
    {
        // Where the native transform keeps its local position and its parent
        // link, as offsets from the native object's address; the engine hands
        // them over once, before the first position is read.
        private static readonly int s_LocalPositionOffset;
        private static readonly int s_ParentOffset;

        static Transform()
        {
            INTERNAL_GetPositionLayout(out s_LocalPositionOffset, out s_ParentOffset);
        }

        // A bound root transform's world position is its local position, read
        // from the native transform without entering the engine. A child, and
        // a wrapper that is not bound (destroyed, or let go), ask the engine,
        // which walks the parents or raises. A parent link the engine has not
        // resolved yet counts as a parent.
        public Vector3 position
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get
            {
                unsafe
                {
                    byte* native = NativeAddress;
                    if (native != null && *(void**)(native + s_ParentOffset) == null)
                        return *(Vector3*)(native + s_LocalPositionOffset);
                }
                return GetPositionThroughEngine();
            }
            // Every write enters the engine at once, which tells the
            // transform's observers; a bound wrapper passes its native
            // address and skips the engine's lookup of the wrapper.
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            set
            {
                unsafe
                {
                    byte* native = NativeAddress;
                    if (native != null)
                    {
                        INTERNAL_SetBoundPosition(native, ref value);
                        return;
                    }
                }
                INTERNAL_set_position(ref value);
            }
        }

        // Kept out of the inlined getter, whose callers then need no room for it.
        [MethodImpl(MethodImplOptions.NoInlining)]
        private Vector3 GetPositionThroughEngine()
        {
            Vector3 value;
            INTERNAL_get_position(out value);
            return value;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_GetPositionLayout(out int localPositionOffset, out int parentOffset);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern unsafe void INTERNAL_SetBoundPosition(byte* native, ref Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_position(out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_position(ref Vector3 value);

        public Vector3 localPosition
        {
            get
            {
                Vector3 value;
                INTERNAL_get_localPosition(out value);
                return value;
            }
            set { INTERNAL_set_localPosition(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localPosition(out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_localPosition(ref Vector3 value);

        public Vector3 localEulerAngles
        {
            get
            {
                Vector3 value;
                INTERNAL_get_localEulerAngles(out value);
                return value;
            }
            set { INTERNAL_set_localEulerAngles(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localEulerAngles(out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_localEulerAngles(ref Vector3 value);

        public Quaternion rotation
        {
            get
            {
                Quaternion value;
                INTERNAL_get_rotation(out value);
                return value;
            }
            set { INTERNAL_set_rotation(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_rotation(out Quaternion value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_rotation(ref Quaternion value);

        public Quaternion localRotation
        {
            get
            {
                Quaternion value;
                INTERNAL_get_localRotation(out value);
                return value;
            }
            set { INTERNAL_set_localRotation(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localRotation(out Quaternion value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_localRotation(ref Quaternion value);

        public Vector3 localScale
        {
            get
            {
                Vector3 value;
                INTERNAL_get_localScale(out value);
                return value;
            }
            set { INTERNAL_set_localScale(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localScale(out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_localScale(ref Vector3 value);

        public Matrix4x4 worldToLocalMatrix
        {
            get
            {
                Matrix4x4 value;
                INTERNAL_get_worldToLocalMatrix(out value);
                return value;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_worldToLocalMatrix(out Matrix4x4 value);

        public Matrix4x4 localToWorldMatrix
        {
            get
            {
                Matrix4x4 value;
                INTERNAL_get_localToWorldMatrix(out value);
                return value;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localToWorldMatrix(out Matrix4x4 value);

        public Vector3 lossyScale
        {
            get
            {
                Vector3 value;
                INTERNAL_get_lossyScale(out value);
                return value;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_lossyScale(out Vector3 value);

        public extern Transform parent
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern Transform root { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int childCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern bool hasChanged
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern int GetChildCount();

        // Angles in radians.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_CALL_RotateAroundInternal(ref Vector3 axis, float angle);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_CALL_RotateAround(ref Vector3 axis, float angle);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_CALL_RotateAroundLocal(ref Vector3 axis, float angle);

        internal void RotateAroundInternal(Vector3 axis, float angle)
        {
            INTERNAL_CALL_RotateAroundInternal(ref axis, angle);
        }

        internal void RotateAroundLocal(Vector3 axis, float angle)
        {
            INTERNAL_CALL_RotateAroundLocal(ref axis, angle);
        }

        public void RotateAround(Vector3 axis, float angle)
        {
            INTERNAL_CALL_RotateAround(ref axis, angle);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_CALL_LookAt(ref Vector3 worldPosition, ref Vector3 worldUp);

        public void LookAt(Vector3 worldPosition, Vector3 worldUp)
        {
            INTERNAL_CALL_LookAt(ref worldPosition, ref worldUp);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_CALL_TransformDirection(ref Vector3 direction, out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_CALL_InverseTransformDirection(ref Vector3 direction, out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_CALL_TransformPoint(ref Vector3 position, out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_CALL_InverseTransformPoint(ref Vector3 position, out Vector3 value);

        // TransformPoint of the rectangle's corners in the plane z = 0, in one
        // call: (x0, y0), (x0, y1), (x1, y1), (x1, y0). The toolkit measures
        // every widget by its corners, and the crossings were most of that.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_TransformRectCorners(float x0, float y0, float x1, float y1, out Vector3 c0,
                                                                out Vector3 c1, out Vector3 c2, out Vector3 c3);

        public Vector3 TransformDirection(Vector3 direction)
        {
            Vector3 value;
            INTERNAL_CALL_TransformDirection(ref direction, out value);
            return value;
        }

        public Vector3 InverseTransformDirection(Vector3 direction)
        {
            Vector3 value;
            INTERNAL_CALL_InverseTransformDirection(ref direction, out value);
            return value;
        }

        public Vector3 TransformPoint(Vector3 position)
        {
            Vector3 value;
            INTERNAL_CALL_TransformPoint(ref position, out value);
            return value;
        }

        public Vector3 InverseTransformPoint(Vector3 position)
        {
            Vector3 value;
            INTERNAL_CALL_InverseTransformPoint(ref position, out value);
            return value;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void DetachChildren();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetAsFirstSibling();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetAsLastSibling();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetSiblingIndex(int index);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetSiblingIndex();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Transform Find(string name);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool IsChildOf(Transform parent);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Transform GetChild(int index);
    }
}
