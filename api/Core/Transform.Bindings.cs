using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // Position, rotation and scale of a game object, and its place in the hierarchy.
    public partial class Transform : Component
    {
        // Where the native transform keeps what a position read or write
        // touches, as offsets from the native object's address (the engine's
        // Transform::PositionLayout, in its order); the engine hands them over
        // once, before the first position is read.
        [StructLayout(LayoutKind.Sequential)]
        private struct NativeLayout
        {
            public int localPosition;
            public int parent;
            public int cacheValid;
            public int hasChanged;
            public int listenerFlag;
            public int childCount;
        }

        private static readonly int s_LocalPositionOffset;
        private static readonly int s_ParentOffset;
        private static readonly int s_CacheValidOffset;
        private static readonly int s_HasChangedOffset;
        private static readonly int s_ListenerFlagOffset;
        private static readonly int s_ChildCountOffset;

        static Transform()
        {
            NativeLayout layout;
            INTERNAL_GetPositionLayout(out layout);
            s_LocalPositionOffset = layout.localPosition;
            s_ParentOffset = layout.parent;
            s_CacheValidOffset = layout.cacheValid;
            s_HasChangedOffset = layout.hasChanged;
            s_ListenerFlagOffset = layout.listenerFlag;
            s_ChildCountOffset = layout.childCount;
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
            // A bound root that nobody listens to and that has no children
            // takes its new position here, marked as the engine's
            // SendTransformChanged marks it; every other case is made out of
            // line, so that the inlined part stays one test and the stores.
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            set
            {
                unsafe
                {
                    byte* native = NativeAddress;
                    if (native != null && *(void**)(native + s_ParentOffset) == null &&
                        native[s_ListenerFlagOffset] == 0 && *(uint*)(native + s_ChildCountOffset) == 0)
                    {
                        // Field by field: a whole-vector store goes through one more copy.
                        *(float*)(native + s_LocalPositionOffset) = value.x;
                        *(float*)(native + s_LocalPositionOffset + 4) = value.y;
                        *(float*)(native + s_LocalPositionOffset + 8) = value.z;
                        native[s_CacheValidOffset] = 0;
                        native[s_HasChangedOffset] = 1;
                        return;
                    }
                }
                SetPositionOutOfLine(ref value);
            }
        }

        // A bound root with listeners or children stores its local position
        // and has the engine tell them at once; a bound child passes its
        // native address and skips the engine's lookup of the wrapper; an
        // unbound wrapper asks the engine, which raises.
        [MethodImpl(MethodImplOptions.NoInlining)]
        private void SetPositionOutOfLine(ref Vector3 value)
        {
            unsafe
            {
                byte* native = NativeAddress;
                if (native != null)
                {
                    if (*(void**)(native + s_ParentOffset) == null)
                        SetBoundLocalPosition(native, ref value);
                    else
                        INTERNAL_SetBoundPosition(native, ref value);
                    return;
                }
            }
            INTERNAL_set_position(ref value);
        }

        // Stores a bound transform's local position, then marks the change as
        // the engine's SendTransformChanged does: here when nobody listens to
        // the transform and it has no children, otherwise through the engine,
        // which tells them at once.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static unsafe void SetBoundLocalPosition(byte* native, ref Vector3 value)
        {
            *(float*)(native + s_LocalPositionOffset) = value.x;
            *(float*)(native + s_LocalPositionOffset + 4) = value.y;
            *(float*)(native + s_LocalPositionOffset + 8) = value.z;
            if (native[s_ListenerFlagOffset] == 0 && *(uint*)(native + s_ChildCountOffset) == 0)
            {
                native[s_CacheValidOffset] = 0;
                native[s_HasChangedOffset] = 1;
            }
            else
                INTERNAL_BoundPositionChanged(native);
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
        private static extern void INTERNAL_GetPositionLayout(out NativeLayout layout);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern unsafe void INTERNAL_SetBoundPosition(byte* native, ref Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern unsafe void INTERNAL_BoundPositionChanged(byte* native);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_position(out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_position(ref Vector3 value);

        // Read and written in the bound native transform as the position of
        // a root is; an unbound wrapper asks the engine, which raises.
        public Vector3 localPosition
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get
            {
                unsafe
                {
                    byte* native = NativeAddress;
                    if (native != null)
                        return *(Vector3*)(native + s_LocalPositionOffset);
                }
                return GetLocalPositionThroughEngine();
            }
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            set
            {
                unsafe
                {
                    byte* native = NativeAddress;
                    if (native != null)
                    {
                        SetBoundLocalPosition(native, ref value);
                        return;
                    }
                }
                INTERNAL_set_localPosition(ref value);
            }
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private Vector3 GetLocalPositionThroughEngine()
        {
            Vector3 value;
            INTERNAL_get_localPosition(out value);
            return value;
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

        // Internal for the toolkit, which measures every layout cell through the
        // matrix: the property's return copies it twice more.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_worldToLocalMatrix(out Matrix4x4 value);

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

        // TransformPoint of the rectangle's corners in the plane z = 0, (x0, y0),
        // (x0, y1), (x1, y1), (x1, y0), each then (when throughMatrix) taken
        // through toSpace.MultiplyPoint3x4 and grown into min and max in turn
        // as Vector3.Min and Vector3.Max would, in one call. The toolkit
        // measures every widget by its corners, and the crossings and the
        // managed arithmetic per corner were most of that.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_GrowByRectCorners(float x0, float y0, float x1, float y1,
                                                             bool throughMatrix, ref Matrix4x4 toSpace,
                                                             ref Vector3 min, ref Vector3 max);

        // The box in the plane of the rectangle (centre cx, cy, extents ex,
        // ey) with both corners scaled by the local scale, as
        // Bounds.SetMinMax(Scale(min), Scale(max)) sets a Bounds' x and y, then
        // grown into a and b each as Bounds.Encapsulate(Bounds) grows one.
        // Each box holds the centre in x and y and the extents in z and w. The
        // toolkit's table grows every column and row by every cell, and the
        // managed float code was a fifth of its arrange.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_ScalePlaneBoxAndGrow(float cx, float cy, float ex, float ey,
                                                                out Vector4 box, ref Vector4 a, ref Vector4 b);

        // The table's first measuring pass over cellCount cells in one call:
        // for cell k (cells[k]), the next widgetCounts[k] widget transforms
        // and their rectangles (x0, y0, x1, y1, as GrowByRectCorners takes
        // them) are grown through the cell's worldToLocalMatrix into its
        // extremes, from which a box is made as Bounds.Encapsulate makes one
        // (a zero box without widgets); that box then goes through
        // ScalePlaneBoxAndGrow on the cell into boxes[firstCell + k] and the
        // column and row at places[2k] and places[2k + 1]. Each step is the
        // single call's own float operations, so the boxes are theirs bit for
        // bit; one call saves the crossings and works a father's part of the
        // matrix out once for all its children. The callers must run no code
        // that could move a transform between gathering the rectangles and
        // this call.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_MeasureCellsAndGrow(int firstCell, int cellCount, Transform[] cells,
                                                                      int[] widgetCounts, int[] places,
                                                                      Transform[] widgets, Vector4[] rects,
                                                                      Vector4[] boxes, Vector4[] columns,
                                                                      Vector4[] rows);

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
