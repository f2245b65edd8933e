using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class GreatSoldierWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.GreatSoldierBenchmarks
{
    // The managed halves of the great-soldier detail benchmarks: the window
    // open on one soldier, and its fifty bonus rows built a row a frame (as
    // the window builds them) or all in one call.
    public static class GreatSoldierWindowBenchmarks
    {
        private const int Hero = 10300901;
        private const int BonusRecord = 12030901;
        private static GreatSoldierDetailWindow s_Window;

        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                GreatSoldierWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            HeroPrototype hero = new HeroPrototype();
            hero.Id = Hero;
            hero.Name = "Soldier";
            hero.Grade = 4;
            hero.ParamU = 1;
            hero.ParamP = BonusRecord;
            PrototypeManager.Instance.RecordsById[Hero] = hero;
            LevelBonusPrototype bonus = new LevelBonusPrototype();
            bonus.Id = BonusRecord;
            bonus.FloatAttributes = new List<int> { 100011, 100012, 100013, 100014 };
            PrototypeManager.Instance.RecordsById[BonusRecord] = bonus;
            GreatSoldierManager soldiers = new GreatSoldierManager();
            soldiers.Start();
            new BagManager().Start();
            GreatSoldierItemData record = new GreatSoldierItemData(Hero, 20, 0, 1, 0.2f);
            soldiers.AddOrUpdate(Hero, record);
            UIManager.Instance.OpenWindow(false, GreatSoldierDetailWindow.WindowType,
                                          new object[] { new List<GreatSoldierItemData> { record }, 0 });
            s_Window = UIManager.Instance.GetWindow<GreatSoldierDetailWindow>(GreatSoldierDetailWindow.WindowType);
            return s_Window != null && s_Window.levelRowPrefab != null ? 1f : 0f;
        }

        // The window's own build: cleared now, a row a frame from here on.
        public static float StartRows(int unused)
        {
            s_Window.StopAllCoroutines();
            s_Window.StartCoroutine(s_Window.BuildLevelRows());
            return 1f;
        }

        // 1 once every row stands.
        public static float RowsDone(int unused)
        {
            return s_Window.levelRowObjects.Count == GreatSoldierDetailWindow.maxLevel ? 1f : 0f;
        }

        // Baseline: the same fifty rows made and drawn in one call.
        public static float BuildAtOnce(int count)
        {
            s_Window.ClearLevelRows();
            for (int i = 0; i < GreatSoldierDetailWindow.maxLevel; i++)
            {
                GameObject row = UITools.AddChild(s_Window.levelRowRoot, s_Window.levelRowPrefab);
                row.transform.localPosition = new Vector3(0f, GreatSoldierDetailWindow.RowTop - GreatSoldierDetailWindow.RowStep * i, 0f);
                s_Window.levelRowObjects.Add(row);
                row.GetComponent<LikeabilityLevelRow>().SetData(4, i + 1, 100011 + i % 4, 20);
            }
            return RowsDone(0);
        }

        public static float Check(int unused)
        {
            return RowsDone(0);
        }
    }
}
