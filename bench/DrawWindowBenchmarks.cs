using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class DrawWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.DrawBenchmarks
{
    // The managed halves of the draw scene benchmarks. Each method does its
    // work `count` times and returns how many came out right.
    public static class DrawWindowBenchmarks
    {
        public const int HeroId = 50001;
        public const string ModelPath = "Models/Bench/DrawModel";
        public const int Cards = 11;
        public const int PooledCopies = 4;
        // The reveal effect's object name (a pooled copy's or a plain one's).
        private static readonly string RevealEffectName = EffectNameOf(HeroDrawStage.EffectNames[1]);

        private static string EffectNameOf(string name)
        {
            string path = HeroDrawStage.EffectPath(name);
            return path.Substring(path.LastIndexOf('/') + 1);
        }

        private static GameObject s_Window;
        private static GameObject s_Card;
        private static HeroDrawStage s_Stage;
        private static HeroPrototype s_Hero;
        private static GameObject s_Model;

        private static void Add(string path, GameObject prefab)
        {
            DrawWindowResources.AddPrefab(path.ToLowerInvariant(), prefab);
        }

        // The draw window's, the card's, the stage's, the effects' and a hero
        // model's prefabs under their paths; the draw manager with one drawn
        // hero of grade 3; the stage made, its hero at the single slot.
        public static float SetUp(int unused)
        {
            new HeroManager().Start();
            HeroDrawManager draws = new HeroDrawManager();
            draws.Start();
            s_Hero = new HeroPrototype();
            s_Hero.Id = HeroId;
            s_Hero.Name = "Hero";
            s_Hero.Grade = 3;
            s_Hero.ModelName = ModelPath;
            PrototypeManager.Instance.RecordsById[HeroId] = s_Hero;
            draws.drawnHeroes = new List<BasePrototype> { s_Hero };
            draws.SetBuyHeroType(2);

            PrefabBuilder build = new PrefabBuilder();
            s_Window = WindowPrefabCatalog.BuildWindow(build, BuyHeroWindow.WindowType);
            s_Card = WindowPrefabCatalog.BuildPart(build, BuyHeroWindow.CardPrefabPath);
            Add(UIManager.Instance.GetWindowPath(BuyHeroWindow.WindowType), s_Window);
            Add(BuyHeroWindow.CardPrefabPath, s_Card);
            foreach (string name in HeroDrawStage.EffectNames)
                Add(HeroDrawStage.EffectPath(name), WindowPrefabCatalog.BuildPart(build, HeroDrawStage.EffectPath(name)));
            s_Model = build.Root("DrawModel");
            build.Child(s_Model, "Body", 0f, 0f);
            Add(ModelPath, s_Model);
            GameObject stage = (GameObject)NexilEngine.Object.Instantiate(
                WindowPrefabCatalog.BuildPart(build, HeroDrawStage.PrefabPath));
            s_Stage = stage.GetComponent<HeroDrawStage>();
            s_Stage.currentHero = s_Hero;
            s_Stage.currentSlot = s_Stage.singleSlot;
            // Only its reveal runs: it opens no window of its own.
            s_Stage.enabled = false;
            return s_Window != null && s_Card != null && s_Stage != null ? 1f : 0f;
        }

        // Per step: the draw window opened through the window manager (its
        // eleven cards built and hidden) and closed.
        public static float OpenWindow(int count)
        {
            EnumUIType[] closed = { BuyHeroWindow.WindowType };
            float built = 0f;
            for (int i = 0; i < count; i++)
            {
                UIManager.Instance.OpenWindow(false, BuyHeroWindow.WindowType, new object[0]);
                BuyHeroWindow window = UIManager.Instance.GetWindow<BuyHeroWindow>(BuyHeroWindow.WindowType);
                if (window != null && window.tenCards.Count + 1 == Cards && !window.singleCard.activeSelf)
                    built += 1f;
                UIManager.Instance.CloseWindows(closed);
            }
            return built;
        }

        // Baseline, per step: the window's prefab and eleven bare card copies
        // instantiated by the engine, and destroyed.
        public static float InstantiateCards(int count)
        {
            float made = 0f;
            for (int i = 0; i < count; i++)
            {
                GameObject copy = (GameObject)NexilEngine.Object.Instantiate(s_Window);
                BuyHeroWindow window = copy.GetComponent<BuyHeroWindow>();
                for (int k = 0; k < Cards; k++)
                    UITools.AddChild(window.cardParent.gameObject, s_Card);
                made += 1f;
                NexilEngine.Object.Destroy(copy);
            }
            return made;
        }

        // The draw's pool readied as a draw result readies it (1), or none (0).
        public static float UsePool(int pooled)
        {
            // An earlier run's pool goes at once, as a new draw's presentation replaces it.
            PoolGroup earlier;
            GameObject earlierHolder = PoolRegistry.Groups.TryGet(HeroDrawStage.PoolName, out earlier)
                                           ? earlier.gameObject : null;
            ObjectPoolHelper.Instance.DestroyPool(HeroDrawStage.PoolName);
            if (earlierHolder != null)
                NexilEngine.Object.DestroyImmediate(earlierHolder);
            if (pooled == 0)
                return PoolRegistry.Groups.Contains(HeroDrawStage.PoolName) ? 0f : 1f;
            GameObject holder = new GameObject(HeroDrawManager.PresentationName);
            PoolGroup pool = ObjectPoolHelper.Instance.CreatePool(HeroDrawStage.PoolName, holder);
            if (pool == null)
                return 0f;
            ObjectPoolHelper.Instance.RegisterPrefab(pool, ModelPath, PooledCopies);
            ObjectPoolHelper.Instance.RegisterPrefab(pool, HeroDrawStage.EffectPath(HeroDrawStage.EffectNames[1]),
                                                     PooledCopies);
            ObjectPoolHelper.Instance.RegisterPrefab(pool, HeroDrawStage.EffectPath(HeroDrawStage.EffectNames[3]),
                                                     PooledCopies);
            return 1f;
        }

        // Per step: one hero's reveal (its model, the reveal and grade
        // effects) at the single slot, its pending step cancelled and what it
        // made handed back (to the pool, or destroyed): the model and the
        // grade effect as the stage hands them back, the reveal effect as its
        // lifetime does (it was played just before the grade effect). Left
        // alive, every reveal effect would stay on the pool's list of handed
        // out copies, and each step would pay for all the earlier ones.
        public static float Reveal(int count)
        {
            float shown = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Stage.spawned.Clear();
                s_Stage.PlayHeroReveal();
                s_Stage.CancelInvoke();
                EffectAI reveal = null;
                foreach (GameObject made in s_Stage.spawned)
                {
                    if (made.name.StartsWith("DrawModel", System.StringComparison.Ordinal))
                        shown += 1f;
                    EffectAI graded = made.GetComponent<EffectAI>();
                    if (graded != null && graded.effectParams != null)
                        reveal = EffectSpawner.Instance.GetRunner(graded.effectParams.id - 1);
                    ObjectPoolHelper.Instance.Despawn(made);
                }
                if (reveal != null && reveal.gameObject.name.StartsWith(RevealEffectName, System.StringComparison.Ordinal))
                    ObjectPoolHelper.Instance.Despawn(reveal.gameObject);
                else
                    shown -= 1f;
                s_Stage.spawned.Clear();
            }
            return shown;
        }

        public static float LiveWindows(int unused)
        {
            return NexilEngine.Object.FindObjectsOfType(typeof(BuyHeroWindow)).Length +
                   UIManager.Instance.loadedWindows.Count;
        }
    }
}
