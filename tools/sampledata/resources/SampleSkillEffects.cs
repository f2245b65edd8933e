using NexilEngine;

// The battle's world effects, pooled by resource path and played for the
// time their action gives them: particles of the soft dot in each effect's
// colour (the older emitter, its animator and its renderer), and the
// arrow's and the bolt's bodies in the model look. What a blow shows
// (sparks), what flies (an arrow, a bolt of fire trailing sparks), what
// bursts (fire), what rises (a heal's light), what flares (a holy light),
// where a unit dies (its last sparks) and about a unit whose energy is
// full (motes).
public static class SampleSkillEffects
{
    public const float DeathEffectLifetime = 1000f;

    public static readonly Color SparkColour = new Color(1f, 0.92f, 0.55f, 1f);
    public static readonly Color FireColour = new Color(1f, 0.5f, 0.15f, 1f);
    public static readonly Color HealColour = new Color(0.45f, 1f, 0.5f, 1f);
    public static readonly Color HolyColour = new Color(1f, 0.9f, 0.45f, 1f);
    public static readonly Color DeathColour = new Color(0.85f, 0.85f, 0.9f, 1f);
    public static readonly Color EnergyColour = new Color(0.45f, 0.75f, 1f, 1f);
    public static readonly Color ArrowWood = new Color(0.6f, 0.4f, 0.22f, 1f);

    // One emitter's settings.
    private struct Emission
    {
        public float rate;
        public float life;
        public float minSize;
        public float maxSize;
        public Vector3 velocity;
        public Vector3 spread;
        public bool inWorld;
    }

    public static void AddAll(SampleResources.Built built, PrefabBuilder build, SampleUnitModel.Looks looks)
    {
        built.Add(SampleGameContent.HitEffect, Burst(build, looks, "HitSparks", SparkColour,
                                                     new Emission { rate = 90f, life = 0.3f, minSize = 0.1f, maxSize = 0.22f,
                                                                    spread = new Vector3(4f, 4f, 4f) }));
        built.Add(SampleGameContent.FireBurstEffect,
                  Burst(build, looks, "FireBurst", FireColour,
                        new Emission { rate = 160f, life = 0.45f, minSize = 0.25f, maxSize = 0.55f,
                                       velocity = new Vector3(0f, 1.5f, 0f), spread = new Vector3(3f, 2.5f, 3f) }));
        built.Add(SampleGameContent.HealEffect,
                  Burst(build, looks, "Heal", HealColour,
                        new Emission { rate = 45f, life = 0.9f, minSize = 0.12f, maxSize = 0.28f,
                                       velocity = new Vector3(0f, 1.6f, 0f), spread = new Vector3(0.7f, 0.4f, 0.7f) }));
        built.Add(SampleGameContent.HolyEffect,
                  Burst(build, looks, "HolyFlare", HolyColour,
                        new Emission { rate = 110f, life = 0.5f, minSize = 0.18f, maxSize = 0.4f,
                                       spread = new Vector3(2.5f, 2.5f, 2.5f) }));
        built.Add(SampleGameContent.ArrowEffect, Arrow(build, looks));
        built.Add(SampleGameContent.FireBoltEffect, FireBolt(build, looks));
        GameObject death = Burst(build, looks, FightSprite.DeathEffect, DeathColour,
                                 new Emission { rate = 30f, life = 0.6f, minSize = 0.1f, maxSize = 0.2f,
                                                spread = new Vector3(2f, 2f, 2f) });
        death.GetComponent<EffectAI>().lifetime = DeathEffectLifetime;
        built.Add(FightSprite.DeathEffect, death);
        built.Add(FightSprite.EnergyEffect,
                  Burst(build, looks, FightSprite.EnergyEffect, EnergyColour,
                        new Emission { rate = 8f, life = 1f, minSize = 0.08f, maxSize = 0.16f,
                                       velocity = new Vector3(0f, 0.6f, 0f), spread = new Vector3(0.5f, 0.2f, 0.5f) }));
    }

    // An effect's root: its emitter, drawn in the colour.
    private static GameObject Burst(PrefabBuilder build, SampleUnitModel.Looks looks, string name, Color colour,
                                    Emission emission)
    {
        GameObject root = build.Root(name);
        AddEmitter(root, looks, name, colour, emission);
        root.AddComponent<EffectAI>();
        return root;
    }

    private static void AddEmitter(GameObject target, SampleUnitModel.Looks looks, string name, Color colour,
                                   Emission emission)
    {
        target.AddComponent("EllipsoidParticleEmitter");
        ParticleEmitter emitter = target.particleEmitter;
        emitter.minEmission = emitter.maxEmission = emission.rate;
        emitter.minEnergy = emission.life * 0.7f;
        emitter.maxEnergy = emission.life;
        emitter.minSize = emission.minSize;
        emitter.maxSize = emission.maxSize;
        emitter.localVelocity = emission.velocity;
        emitter.rndVelocity = emission.spread;
        emitter.useWorldSpace = emission.inWorld;
        target.AddComponent("ParticleAnimator");
        target.AddComponent("ParticleRenderer");
        Renderer renderer = target.GetComponent<Renderer>();
        if (renderer != null && looks.particle != null)
        {
            Material tinted = new Material(looks.particle);
            tinted.name = name;
            tinted.color = colour;
            renderer.sharedMaterial = tinted;
        }
    }

    // An arrow along +z (it flies as its archer faces), with a faint trail.
    private static GameObject Arrow(PrefabBuilder build, SampleUnitModel.Looks looks)
    {
        GameObject root = build.Root("Arrow");
        SampleModelMesh shape = new SampleModelMesh()
            .Box(Vector3.zero, new Vector3(0.04f, 0.04f, 0.7f), ArrowWood)
            .Box(new Vector3(0f, 0f, 0.38f), new Vector3(0.08f, 0.08f, 0.08f), SampleModelLooks.Steel)
            .Box(new Vector3(0f, 0f, -0.32f), new Vector3(0.12f, 0.02f, 0.12f), Color.white);
        AddShape(build, root, looks, "ArrowShape", shape);
        GameObject trail = new GameObject("Trail");
        trail.transform.parent = root.transform;
        trail.transform.localPosition = new Vector3(0f, 0f, -0.3f);
        AddEmitter(trail, looks, "ArrowTrail", Color.white,
                   new Emission { rate = 40f, life = 0.2f, minSize = 0.04f, maxSize = 0.08f, inWorld = true });
        root.AddComponent<EffectAI>();
        return root;
    }

    // A glowing ball of fire trailing flames.
    private static GameObject FireBolt(PrefabBuilder build, SampleUnitModel.Looks looks)
    {
        GameObject root = build.Root("FireBolt");
        SampleModelMesh core = new SampleModelMesh().Box(Vector3.zero, new Vector3(0.26f, 0.26f, 0.26f),
                                                         new Color(1f, 0.85f, 0.4f, 1f));
        AddShape(build, root, looks, "FireBoltCore", core);
        GameObject flames = new GameObject("Flames");
        flames.transform.parent = root.transform;
        flames.transform.localPosition = Vector3.zero;
        AddEmitter(flames, looks, "FireBoltFlames", FireColour,
                   new Emission { rate = 120f, life = 0.3f, minSize = 0.2f, maxSize = 0.4f,
                                  spread = new Vector3(0.6f, 0.6f, 0.6f), inWorld = true });
        root.AddComponent<EffectAI>();
        return root;
    }

    private static void AddShape(PrefabBuilder build, GameObject root, SampleUnitModel.Looks looks, string name,
                                 SampleModelMesh shape)
    {
        GameObject body = new GameObject(name);
        body.transform.parent = root.transform;
        body.transform.localPosition = Vector3.zero;
        body.AddComponent<MeshFilter>().sharedMesh =
            shape.Make(name, SampleUnitModel.Colour(build.atlas, SampleResources.MarkSprite));
        body.AddComponent<MeshRenderer>().sharedMaterial = looks.model;
    }
}
