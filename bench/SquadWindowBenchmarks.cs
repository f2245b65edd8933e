using System.Collections.Generic;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Xml;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class SquadWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.SquadBenchmarks
{
    // The managed halves of the squad window benchmarks. Each method does its
    // work `count` times and returns how many came out right; Check says
    // whether what the last one left is right.
    public static class SquadWindowBenchmarks
    {
        public const int DragFrames = 1000;
        public const int Positions = 6;
        private const int kHeroRecord = 10093001;
        private const string kModelPath = "Models/BenchFormationHero";

        private static FormationArrangeWindow s_Window;
        private static GameObject s_Slot;
        private static object s_SlotArgument;
        private static object s_Delta;
        private static Transform s_BareSlot;
        private static GameObject s_ModelPrefab;
        private static GameObject s_BareParent;
        private static readonly List<GameObject> s_Bare = new List<GameObject>();
        private static string s_Last = string.Empty;

        // Six heroes in the formation and the arrangement window over them,
        // its first slot pressed, as a drag finds it.
        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                SquadWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            GameObject model = build.Root("BenchFormationHero");
            build.Sprite(model, "Body", 0f, 0f);
            SquadWindowResources.AddPrefab(kModelPath.ToLowerInvariant(), model);
            s_ModelPrefab = ResourceLoader.Instance.Load(kModelPath) as GameObject;

            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, 50);
            FeatureManager518 formation = new FeatureManager518();
            formation.Start();
            HeroManager heroes = new HeroManager();
            heroes.Start();
            HeroRecord(kHeroRecord);
            List<object> ids = new List<object>();
            for (int i = 1; i <= Positions; i++)
            {
                heroes.PutHero(i, new HeroItemData(i, 10 + i, 1, 0, kHeroRecord, null));
                ids.Add((long)i);
            }
            formation.ParseList(new Dictionary<string, object> { { FeatureManager517.LineupKey, ids } });

            UIManager.Instance.OpenWindow(false, FormationArrangeWindow.WindowType, new object[0]);
            s_Window = UIManager.Instance.GetWindow<FormationArrangeWindow>(FormationArrangeWindow.WindowType);
            if (s_Window == null)
                return 0f;
            s_Window.BuildModels();
            s_Slot = s_Window.slots[0].gameObject;
            s_SlotArgument = 0;
            s_Delta = new Vector2(0.001f, -0.001f);
            s_Window.OnSlotPress(null, true, s_SlotArgument, null);
            s_BareSlot = new GameObject("BareSlot").transform;
            s_BareParent = new GameObject("BareModels");
            bool ready = s_Window.dragging && s_ModelPrefab != null && ModelCount() == Positions;
            return ready ? 1f : 0f;
        }

        private static void HeroRecord(int id)
        {
            XmlDocument document = new XmlDocument();
            XmlElement element = document.CreateElement("HeroPrototype");
            element.SetAttribute(ConfigAttributes.Id, id.ToString(CultureInfo.InvariantCulture));
            element.SetAttribute(ConfigAttributes.Name, "Hero" + id.ToString(CultureInfo.InvariantCulture));
            element.SetAttribute(ConfigAttributes.Grade, "4");
            element.SetAttribute(ConfigAttributes.ModelNames, kModelPath);
            element.SetAttribute(ConfigAttributes.DisplayScale, "2,2,1");
            HeroPrototype record = new HeroPrototype();
            record.Load(element);
            PrototypeManager.Instance.RecordsById[id] = record;
        }

        // Per step: 1000 drag events of the pressed slot, each moving it by
        // the touch's movement times the drag factor.
        public static float Drag(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                // Each run starts from the slot's rest, as its baseline does:
                // a float far from zero stops changing by the drag's step.
                s_Slot.transform.localPosition = Vector3.zero;
                Vector3 before = s_Slot.transform.localPosition;
                for (int n = 0; n < DragFrames; n++)
                    s_Window.OnSlotDrag(null, s_Delta, s_SlotArgument, null);
                if (s_Slot.transform.localPosition != before)
                    done += 1f;
            }
            s_Last = "drag";
            return done;
        }

        // Baseline, per step: 1000 bare local position writes of a transform.
        public static float BareWrites(int count)
        {
            float done = 0f;
            Vector3 step = new Vector3(0.0005f, -0.0005f, 0f);
            for (int i = 0; i < count; i++)
            {
                // From zero each run: past 16,384 a float no longer changes by
                // 0.0005, and the write would be no work.
                s_BareSlot.localPosition = Vector3.zero;
                Vector3 before = s_BareSlot.localPosition;
                for (int n = 0; n < DragFrames; n++)
                    s_BareSlot.localPosition += step;
                if (s_BareSlot.localPosition != before)
                    done += 1f;
            }
            s_Last = "writes";
            return done;
        }

        // Per step: the six models of the formation built again (those of
        // the previous build destroyed first), labelled and set turning.
        public static float BuildModels(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                foreach (GameObject old in s_Window.slotModels.Values)
                {
                    if (old != null)
                        NexilEngine.Object.DestroyImmediate(old);
                }
                Tweener.runningTweens.Clear();
                s_Window.BuildModels();
                if (ModelCount() == Positions)
                    done += 1f;
            }
            s_Last = "models";
            return done;
        }

        // Baseline, per step: six copies of the same model prefab made under
        // one parent (the previous six destroyed first).
        public static float SixCopies(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                foreach (GameObject old in s_Bare)
                    NexilEngine.Object.DestroyImmediate(old);
                s_Bare.Clear();
                for (int n = 0; n < Positions; n++)
                {
                    GameObject copy = (GameObject)NexilEngine.Object.Instantiate(s_ModelPrefab);
                    copy.transform.parent = s_BareParent.transform;
                    s_Bare.Add(copy);
                }
                if (s_Bare.Count == Positions)
                    done += 1f;
            }
            s_Last = "copies";
            return done;
        }

        private static int ModelCount()
        {
            int made = 0;
            foreach (GameObject model in s_Window.slotModels.Values)
            {
                if (model != null)
                    made++;
            }
            return made;
        }

        public static float Check(int unused)
        {
            switch (s_Last)
            {
                case "drag": return s_Window.dragging ? 1f : 0f;
                case "models": return ModelCount() == Positions && s_Window.infoGroups[5].gameObject.activeSelf ? 1f : 0f;
                case "copies": return s_BareParent.transform.childCount == Positions ? 1f : 0f;
                default: return 1f;
            }
        }
    }
}
