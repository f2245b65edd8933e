using System;
using System.Runtime.CompilerServices;

namespace NexilEngine
{
    public partial class Component
    {
        // The transform, kept after the first lookup: scripts read it every
        // frame. A game object's transform stays its transform for as long as
        // both live (taking a transform off destroys it at once), and a
        // component stays on its game object, so while this wrapper and the
        // kept one are both bound, the engine would answer with the kept one.
        // Otherwise the engine is asked, with its errors for a destroyed or
        // detached component.
        private Transform m_KeptTransform;

        public Transform transform
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get
            {
                Transform kept = m_KeptTransform;
                unsafe
                {
                    if ((object)kept != null && kept.NativeAddress != null && NativeAddress != null)
                        return kept;
                }
                return KeepTransform();
            }
        }

        // Out of the inlined getter: the lookup, and the store of a reference
        // field, would make every script that reads its transform longer.
        [MethodImpl(MethodImplOptions.NoInlining)]
        private Transform KeepTransform()
        {
            Transform kept = InternalGetTransform();
            m_KeptTransform = kept;
            return kept;
        }

        public GameObject gameObject
        {
            get { return InternalGetGameObject(); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern Transform InternalGetTransform();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern GameObject InternalGetGameObject();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Component GetComponent(Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Component[] GetComponents(Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern Component[] GetComponentsWithCorrectReturnType(Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SendMessage(string methodName, object value, SendMessageOptions options);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void BroadcastMessage(string methodName, object parameter, SendMessageOptions options);

        // The sibling-component shortcuts; typed as Component where the feature class does not exist yet.
        public extern Component rigidbody { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern Camera camera { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern Component light { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern Animation animation { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern Renderer renderer { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern Component audio { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern Component guiText { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern Component guiTexture { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern Component collider { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern ParticleEmitter particleEmitter { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern ParticleSystem particleSystem { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
