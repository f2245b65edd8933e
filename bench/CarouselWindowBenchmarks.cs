using System.Collections.Generic;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Xml;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class CarouselWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.CarouselBenchmarks
{
    // The managed halves of the carousel benchmarks. Each method does its
    // work `count` times and returns how many came out right; Check says
    // whether what the last one left is right.
    public static class CarouselWindowBenchmarks
    {
        public const int DragEvents = 1000;
        private const int kHeroRecord = 11520001;
        private const int kFirstPiece = 11520101;
        private const string kModelPath = "Models/BenchCarouselHero";
        private static readonly int[] s_Slots = { 1000101, 1000102, 1000103, 1000104 };

        private static SquadDetailPanel s_Panel;
        private static CarouselSwipe s_Swipe;
        private static Transform s_BareRow;
        private static readonly List<KeyValuePair<UITextWidget, string>> s_Texts = new List<KeyValuePair<UITextWidget, string>>();
        private static readonly List<KeyValuePair<UISpriteWidget, string>> s_Sprites = new List<KeyValuePair<UISpriteWidget, string>>();
        private static string s_Last = string.Empty;

        // A squad of one hero wearing four pieces and two treasures, with
        // three bonds, and the squad window open over it.
        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                CarouselWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            GameObject model = build.Root("BenchCarouselHero");
            build.Sprite(model, "Body", 0f, 0f);
            CarouselWindowResources.AddPrefab(kModelPath.ToLowerInvariant(), model);

            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, 50);
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Coins, "100000");
            FeatureManager518 lineup = new FeatureManager518();
            lineup.Start();
            HeroManager heroes = new HeroManager();
            heroes.Start();
            EquipManager equipment = new EquipManager();
            equipment.Start();
            BagManager bag = new BagManager();
            bag.Start();
            HeroRecord(kHeroRecord);
            HeroItemData hero = new HeroItemData(1, 20, 2, 0, kHeroRecord, null);
            heroes.PutHero(1, hero);
            for (int i = 0; i < s_Slots.Length; i++)
            {
                EquipPrototype record = new EquipPrototype();
                record.Id = kFirstPiece + i;
                record.Name = "Piece" + i;
                record.Icon = "icon" + i;
                record.Grade = 1 + i;
                record.ParamC = s_Slots[i];
                PrototypeManager.Instance.RecordsById[record.Id] = record;
                equipment.equips[10 + i] = new EquipItemData(10 + i, 5 + i, true, record.Id, null, null, null, 1, 0);
                hero.idTable[s_Slots[i]] = 10 + i;
            }
            for (int i = 0; i < 3; i++)
            {
                FriendshipPrototype bond = new FriendshipPrototype();
                bond.Id = 11520201 + i;
                bond.Name = "Bond" + i;
                hero.bondEntries.Add(new FriendshipFlag { bond = bond, active = i % 2 == 0 });
            }
            lineup.ParseList(new Dictionary<string, object> { { FeatureManager517.LineupKey, new List<object> { 1L } } });
            lineup.ParseRoster(new Dictionary<string, object> { { FeatureManager517.RosterKey, new List<object> { 1L } } });

            UIManager.Instance.OpenWindow(false, SquadWindow.WindowType, null);
            SquadWindow window = UIManager.Instance.GetWindow<SquadWindow>(SquadWindow.WindowType);
            s_Panel = window != null ? window.GetComponentInChildren<SquadDetailPanel>() : null;
            s_Swipe = new CarouselSwipe(CarouselAccess.Formation);
            s_BareRow = new GameObject("BareRow").transform;
            return s_Panel != null ? 1f : 0f;
        }

        private static void HeroRecord(int id)
        {
            XmlDocument document = new XmlDocument();
            XmlElement element = document.CreateElement("HeroPrototype");
            element.SetAttribute(ConfigAttributes.Id, id.ToString(CultureInfo.InvariantCulture));
            element.SetAttribute(ConfigAttributes.Name, "Hero" + id.ToString(CultureInfo.InvariantCulture));
            element.SetAttribute(ConfigAttributes.Grade, "4");
            element.SetAttribute(ConfigAttributes.ModelNames, kModelPath);
            HeroPrototype record = new HeroPrototype();
            record.Load(element);
            PrototypeManager.Instance.RecordsById[id] = record;
        }

        // 1 once the panel has started (its managers and models are there).
        public static float Started(int unused)
        {
            return s_Panel != null && s_Panel.heroManager != null ? 1f : 0f;
        }

        // Per step: the hero's detail filled again (cleared, then labels,
        // slots, bonds, values, stars).
        public static float ShowHero(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Panel.ShowUnit(0);
                if (s_Panel.slotNames[3].text.Length > 0)
                    done += 1f;
            }
            if (s_Texts.Count == 0)
                Record();
            s_Last = "show";
            return done;
        }

        // What the fill writes, kept for the baseline.
        private static void Record()
        {
            foreach (UITextWidget label in s_Panel.GetComponentsInChildren<UITextWidget>(true))
                s_Texts.Add(new KeyValuePair<UITextWidget, string>(label, label.text));
            foreach (UISpriteWidget sprite in s_Panel.GetComponentsInChildren<UISpriteWidget>(true))
                s_Sprites.Add(new KeyValuePair<UISpriteWidget, string>(sprite, sprite.spriteName));
        }

        // Baseline, per step: the same texts and sprite names written to the
        // same widgets directly.
        public static float DirectWrites(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                foreach (KeyValuePair<UITextWidget, string> entry in s_Texts)
                {
                    entry.Key.text = string.Empty;
                    entry.Key.text = entry.Value;
                }
                foreach (KeyValuePair<UISpriteWidget, string> entry in s_Sprites)
                    entry.Key.spriteName = entry.Value;
                if (s_Texts.Count > 0)
                    done += 1f;
            }
            s_Last = "writes";
            return done;
        }

        // Per step: 1000 drag events of the finger on the carousel.
        public static float SwipeDrags(int count)
        {
            float done = 0f;
            Vector2 step = new Vector2(4f, 0f);
            for (int i = 0; i < count; i++)
            {
                Transform row = FormationCarouselState.modelRow.transform;
                float before = row.localPosition.x;
                for (int n = 0; n < DragEvents; n++)
                    s_Swipe.Drag(n % 2 == 0 ? step : -step);
                s_Swipe.Press(true, null);
                if (row.localPosition.x == before)
                    done += 1f;
            }
            s_Last = "swipe";
            return done;
        }

        // Baseline, per step: 1000 bare local position writes of a transform.
        public static float BareWrites(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                float before = s_BareRow.localPosition.x;
                for (int n = 0; n < DragEvents; n++)
                {
                    Vector3 at = s_BareRow.localPosition;
                    s_BareRow.localPosition = new Vector3(at.x + (n % 2 == 0 ? 2f : -2f), at.y, at.z);
                }
                if (s_BareRow.localPosition.x == before)
                    done += 1f;
            }
            s_Last = "writes";
            return done;
        }

        public static float Check(int unused)
        {
            switch (s_Last)
            {
                case "show": return s_Panel.nameLabel.text.Length > 0 && s_Panel.bondLabels[2].text.Length > 0 ? 1f : 0f;
                case "swipe": return !s_Swipe.draggedLeft && s_Swipe.dragHappened ? 1f : 0f;
                default: return 1f;
            }
        }
    }
}
