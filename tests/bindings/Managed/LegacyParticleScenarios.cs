using System.Globalization;
using System.Runtime.InteropServices;
using NexilEngine;

namespace BindingsFixtures
{
    public static class LegacyParticleScenarios
    {
        static string Text(float value)
        {
            return value.ToString("0.###", CultureInfo.InvariantCulture);
        }

        static ParticleEmitter NewChain(string name)
        {
            GameObject gameObject = new GameObject(name);
            gameObject.AddComponent("EllipsoidParticleEmitter");
            gameObject.AddComponent("ParticleAnimator");
            gameObject.AddComponent("ParticleRenderer");
            return gameObject.particleEmitter;
        }

        // The ranges never go below 0 (the rest is stored as set); the
        // velocities and the world-space switch read back.
        public static string EmitterSettings()
        {
            ParticleEmitter emitter = NewChain("Settings");
            emitter.minSize = -1f;
            emitter.maxEnergy = -2f;
            emitter.maxEmission = -5f;
            emitter.rndAngularVelocity = -3f;
            emitter.emitterVelocityScale = -1f;
            emitter.angularVelocity = -30f;
            emitter.minEmission = 4f;
            emitter.worldVelocity = new Vector3(1, 2, 3);
            emitter.localVelocity = new Vector3(0, -1, 0);
            emitter.rndVelocity = new Vector3(0.5f, 0, 0);
            emitter.useWorldSpace = false;
            emitter.emit = false;
            return Probe.Join(Text(emitter.minSize), Text(emitter.maxEnergy), Text(emitter.maxEmission),
                              Text(emitter.rndAngularVelocity), Text(emitter.emitterVelocityScale),
                              Text(emitter.angularVelocity), Text(emitter.minEmission), emitter.worldVelocity,
                              emitter.localVelocity, emitter.rndVelocity, emitter.useWorldSpace, emitter.emit,
                              emitter.enabled);
        }

        // Emit adds what it is asked (nothing for 0 or less); particles cross
        // as 60-byte records with angles in degrees, and those without life
        // stay out.
        public static string EmittingAndCopying()
        {
            ParticleEmitter emitter = NewChain("Copies");
            emitter.emit = false;
            int empty = emitter.particles.Length;
            emitter.Emit(3);
            int three = emitter.particleCount;
            emitter.Emit(0);
            emitter.Emit(-1);
            int still = emitter.particleCount;

            Particle[] written = new Particle[3];
            for (int i = 0; i < written.Length; ++i)
            {
                written[i].position = new Vector3(i, 0, 0);
                written[i].energy = i == 1 ? 0f : 2f;
                written[i].angularVelocity = 90f;
                written[i].size = 0.5f;
            }
            emitter.particles = written;
            Particle[] back = emitter.particles;
            return Probe.Join(Marshal.SizeOf(typeof(Particle)), empty, three, still, back.Length, back[1].position,
                              Text(back[0].angularVelocity), Text(back[1].size), Text(back[1].energy));
        }

        // More than the emitter holds: the first 16,250 are kept.
        public static string AssigningTooMany()
        {
            ParticleEmitter emitter = NewChain("Crowded");
            emitter.emit = false;
            Particle[] many = new Particle[16251];
            for (int i = 0; i < many.Length; ++i)
            {
                many[i].energy = 1f;
                many[i].position = new Vector3(i, 0, 0);
            }
            emitter.particles = many;
            Particle[] back = emitter.particles;
            return Probe.Join(emitter.particleCount, back[back.Length - 1].position.x);
        }

        // The animator's forces and the renderer's stretch read back; a
        // destroyed emitter raises.
        public static string AnimatorRendererAndADestroyedEmitter()
        {
            ParticleEmitter emitter = NewChain("Others");
            ParticleAnimator animator = (ParticleAnimator)emitter.GetComponent(typeof(ParticleAnimator));
            ParticleRenderer renderer = (ParticleRenderer)emitter.GetComponent(typeof(ParticleRenderer));
            animator.force = new Vector3(0, 9, 0);
            animator.rndForce = new Vector3(1, 1, 1);
            animator.autodestruct = true;
            renderer.lengthScale = 3.5f;
            string values = Probe.Join(animator.force, animator.rndForce, Text(renderer.lengthScale),
                                       (Renderer)emitter.GetComponent(typeof(Renderer)) == renderer);
            Object.DestroyImmediate(emitter.gameObject);
            return Probe.Join(values, Probe.Catch(() => { int count = emitter.particleCount; }));
        }
    }
}
