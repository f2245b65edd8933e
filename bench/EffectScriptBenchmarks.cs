using NexilEngine;

namespace GameEffects.Benchmarks
{
    // An effect component whose speed change is one field write: the cost
    // measured is reaching it.
    public class RatedEffect : KxEffectBase
    {
        public float rate = 1f;

        public override void ApplySpeedRate(float value, bool includeSpawned)
        {
            rate = value;
        }
    }

    // The effect scripts' hierarchy operations and the shared pool against
    // the plain way of doing the same work: a speed rate over an effect of 50
    // components against 50 direct calls, and a burst through the pool's one
    // instance against a new copy of the prefab per burst.
    public static class EffectScriptBenchmarks
    {
        public const int Components = 50;
        public const int ObjectsPerEffect = 10;
        public const int BurstCount = 8;

        private static GameObject s_Effect;
        private static RatedEffect[] s_Rated;
        private static GameObject s_Prefab;
        private static readonly Particle[] s_NoParticles = new Particle[0];

        public static float SetUp(int unused)
        {
            s_Effect = new GameObject("Effect");
            for (int i = 0; i < ObjectsPerEffect; i++)
            {
                GameObject part = new GameObject("Part" + i);
                part.transform.parent = s_Effect.transform;
                for (int c = 0; c < Components / ObjectsPerEffect; c++)
                    part.AddComponent<RatedEffect>();
            }
            s_Rated = s_Effect.GetComponentsInChildren<RatedEffect>(true);

            s_Prefab = new GameObject("Sparks");
            s_Prefab.AddComponent("EllipsoidParticleEmitter");
            s_Prefab.AddComponent("ParticleAnimator");
            ParticleEmitter emitter = s_Prefab.particleEmitter;
            emitter.emit = false;
            emitter.useWorldSpace = true;
            emitter.minEnergy = emitter.maxEnergy = 1f;
            return s_Rated.Length == Components && emitter != null ? 1f : 0f;
        }

        public static float SpeedRateToChildren(int steps)
        {
            for (int i = 0; i < steps; i++)
                KxEffectBase.ApplySpeedRateToChildren(s_Effect, 1f + (i & 1));
            return steps;
        }

        // Baseline: the same components, already found, called directly.
        public static float DirectSpeedRates(int steps)
        {
            for (int i = 0; i < steps; i++)
            {
                float rate = 1f + (i & 1);
                for (int c = 0; c < s_Rated.Length; c++)
                    s_Rated[c].ApplySpeedRate(rate, true);
            }
            return steps;
        }

        public static float CheckRates(int unused)
        {
            for (int c = 0; c < s_Rated.Length; c++)
                if (s_Rated[c].rate != 2f && s_Rated[c].rate != 1f)
                    return 0f;
            return 1f;
        }

        public static float PooledBursts(int steps)
        {
            KxEffectPool pool = KxEffectPool.GetInstance();
            for (int i = 0; i < steps; i++)
                pool.EmitAt(s_Prefab, BurstCount, new Vector3(i & 15, 0f, 0f));
            // The bursts' particles go, as they would die, inside the time.
            pool.GetPooledInstance(s_Prefab).particleEmitter.particles = s_NoParticles;
            return steps;
        }

        // Baseline: a new copy per burst, destroyed at once, as an effect
        // without the pool would make and drop one.
        public static float CopiedBursts(int steps)
        {
            for (int i = 0; i < steps; i++)
            {
                GameObject copy = (GameObject)Object.Instantiate(s_Prefab, new Vector3(i & 15, 0f, 0f),
                                                                 Quaternion.identity);
                copy.particleEmitter.Emit(BurstCount);
                Object.DestroyImmediate(copy);
            }
            return steps;
        }

        public static float CheckPool(int unused)
        {
            KxEffectPool pool = KxEffectPool.GetInstance();
            return KxEffectBase.GetRootObject().transform.childCount == 1 && pool != null ? 1f : 0f;
        }
    }
}
