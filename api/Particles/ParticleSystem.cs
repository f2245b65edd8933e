using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // A particle system on a game object: its main start values, emission, its
    // live particles, and playback of it together with the particle systems of
    // its children.
    public sealed class ParticleSystem : Component
    {
        // One live particle as the engine stores it: 84 bytes, copied byte for
        // byte by GetParticles and SetParticles.
        [StructLayout(LayoutKind.Sequential)]
        public struct Particle
        {
            private Vector3 m_Position;
            private Vector3 m_Velocity;
            private Vector3 m_FrameVelocity;
            private Vector3 m_RotationAxis;
            private float m_Rotation;
            private float m_RotationSpeed;
            private float m_Size;
            private Color32 m_Color;
            private uint m_RandomSeed;
            private float m_Lifetime;
            private float m_StartLifetime;
            private float m_Accumulator0;
            private float m_Accumulator1;

            public Vector3 position
            {
                get { return m_Position; }
                set { m_Position = value; }
            }

            public float size
            {
                get { return m_Size; }
                set { m_Size = value; }
            }

            // Seconds left to live.
            public float lifetime
            {
                get { return m_Lifetime; }
                set { m_Lifetime = value; }
            }
        }

        public extern float startDelay { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int particleCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern bool enableEmission { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public extern float emissionRate
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float startSpeed
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float startSize
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float startLifetime
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // Replaces the live particles by the first size records (all of them
        // when size is outside 0 to the array's length).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetParticles(Particle[] particles, int size);

        // Copies as many live particles as the array holds; how many.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetParticles(Particle[] particles);

        public void Stop()
        {
            Stop(true);
        }

        // Stops emitting; the particles live on.
        public void Stop(bool withChildren)
        {
            if (!withChildren)
            {
                Internal_Stop(this);
                return;
            }
            foreach (ParticleSystem system in GetParticleSystems(this))
                Internal_Stop(system);
        }

        public void Pause(bool withChildren)
        {
            if (!withChildren)
            {
                Internal_Pause(this);
                return;
            }
            foreach (ParticleSystem system in GetParticleSystems(this))
                Internal_Pause(system);
        }

        public void Clear()
        {
            Clear(true);
        }

        public void Clear(bool withChildren)
        {
            if (!withChildren)
            {
                Internal_Clear(this);
                return;
            }
            foreach (ParticleSystem system in GetParticleSystems(this))
                Internal_Clear(system);
        }

        // Playing, paused or with particles left; with the children, as soon
        // as one of them is.
        public bool IsAlive(bool withChildren)
        {
            if (!withChildren)
                return Internal_IsAlive(this);
            foreach (ParticleSystem system in GetParticleSystems(this))
            {
                if (Internal_IsAlive(system))
                    return true;
            }
            return false;
        }

        // Emits count particles now.
        public void Emit(int count)
        {
            INTERNAL_CALL_Emit(this, count);
        }

        // The system and the systems of its children, depth first; a child
        // without a particle system is not searched further. Null for a
        // destroyed system.
        internal static ParticleSystem[] GetParticleSystems(ParticleSystem root)
        {
            if (!root)
                return null;
            List<ParticleSystem> list = new List<ParticleSystem>();
            list.Add(root);
            GetDirectParticleSystemChildrenRecursive(root.transform, list);
            return list.ToArray();
        }

        private static void GetDirectParticleSystemChildrenRecursive(Transform transform, List<ParticleSystem> list)
        {
            IEnumerator children = transform.GetEnumerator();
            try
            {
                while (children.MoveNext())
                {
                    Transform child = (Transform)children.Current;
                    ParticleSystem system = child.gameObject.GetComponent<ParticleSystem>();
                    if (system != null)
                    {
                        list.Add(system);
                        GetDirectParticleSystemChildrenRecursive(child, list);
                    }
                }
            }
            finally
            {
                System.IDisposable disposable = children as System.IDisposable;
                if (disposable != null)
                    disposable.Dispose();
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Stop(ParticleSystem self);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Pause(ParticleSystem self);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Clear(ParticleSystem self);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool Internal_IsAlive(ParticleSystem self);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Emit(ParticleSystem self, int count);
    }
}
