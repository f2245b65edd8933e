using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class TalismanWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.TalismanBenchmarks
{
    // The managed halves of the talisman compose benchmarks. Each method does
    // its work `count` times and returns how many came out right; Check says
    // whether what the last one left is right.
    public static class TalismanWindowBenchmarks
    {
        public const int Talismans = 6;
        public const int Pieces = 6;
        // The index the rest-of-the-list build starts at.
        public const int FirstLater = TalismanComposeWindow.IconsAtOnce;
        private const int kFirstTalisman = 12900001;

        private static TalismanComposeWindow s_Window;
        private static FeatureManager503 s_Snatch;
        private static List<TalismanPrototype> s_List;
        private static TalismanDebrisRing s_Current;
        private static int s_Made;
        private static string s_Last = string.Empty;

        // Six talismans of six pieces each, every piece held, and the compose
        // window open over them with its first four entries built.
        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                TalismanWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            s_Snatch = new FeatureManager503();
            s_Snatch.Start();
            for (int t = 0; t < Talismans; t++)
            {
                TalismanPrototype talisman = new TalismanPrototype();
                talisman.Id = kFirstTalisman + 100 * t;
                talisman.Name = "Talisman" + t;
                talisman.ParamC = TalismanComposeWindow.FirstCategory;
                PrototypeManager.Instance.RecordsById[talisman.Id] = talisman;
                List<int> pieces = new List<int>();
                for (int p = 0; p < Pieces; p++)
                {
                    TreasureDebrisPrototype piece = new TreasureDebrisPrototype();
                    piece.Id = talisman.Id + 1 + p;
                    piece.TreasureId = talisman.Id;
                    piece.Position = p;
                    PrototypeManager.Instance.RecordsById[piece.Id] = piece;
                    pieces.Add(piece.Id);
                }
                TreasureDebrisPrototype.DebrisByTreasure[talisman.Id] = pieces;
            }
            s_Snatch.Reset();
            foreach (TreasureDebrisInfo info in s_Snatch.treasures)
                foreach (TreasureDebrisItemData piece in info.fragments.Values)
                    piece.count = 1;
            UIManager.Instance.OpenWindow(false, TalismanComposeWindow.WindowType, new object[0]);
            s_Window = UIManager.Instance.GetWindow<TalismanComposeWindow>(TalismanComposeWindow.WindowType);
            if (s_Window == null)
                return 0f;
            s_List = s_Window.BuildTalismanList((int)EnumTalismanTab.First);
            for (int i = 0; i < FirstLater; i++)
                s_Window.BuildEntry(s_List[i], i);
            s_Current = s_Window.pages.Count > 0 ? s_Window.pages[0].GetComponent<TalismanDebrisRing>() : null;
            return s_List.Count == Talismans && s_Current != null && s_Window.cellPrefab != null ? 1f : 0f;
        }

        // Per step: the fifth icon and its page built as the rest-of-the-list
        // build does, then taken away again.
        public static float BuildStep(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Window.BuildEntry(s_List[FirstLater], FirstLater);
                GameObject page = s_Window.pages[s_Window.pages.Count - 1];
                s_Made = page.GetComponent<TalismanDebrisRing>().cells.Count;
                if (s_Made == Pieces)
                    done += 1f;
                NexilEngine.Object.DestroyImmediate(s_Window.icons[s_Window.icons.Count - 1]);
                NexilEngine.Object.DestroyImmediate(page);
                s_Window.icons.RemoveAt(s_Window.icons.Count - 1);
                s_Window.pages.RemoveAt(s_Window.pages.Count - 1);
                s_Window.idToIndex.Remove(s_List[FirstLater].Id);
                s_Window.indexToId.Remove(FirstLater);
            }
            s_Last = "build";
            return done;
        }

        // Baseline, per step: the same icon, page and six cells made and
        // placed, nothing filled.
        public static float BareStep(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                GameObject icon = UITools.AddChild(s_Window.iconRow, s_Window.cellPrefab);
                icon.transform.localPosition = new Vector3(104f, 0f, 0f);
                GameObject page = UITools.AddChild(s_Window.pageContainer, s_Window.pagePrefab);
                page.transform.localPosition = new Vector3(1200f, 0f, 0f);
                for (int p = 0; p < Pieces; p++)
                    UITools.AddChild(page, s_Window.cellPrefab).transform.localPosition = new Vector3(0f, 90f, 0f);
                s_Made = page.transform.childCount - 2;
                if (s_Made == Pieces)
                    done += 1f;
                NexilEngine.Object.DestroyImmediate(icon);
                NexilEngine.Object.DestroyImmediate(page);
            }
            s_Last = "bare";
            return done;
        }

        // Per step: the compose animation's first frame on the current page,
        // then the page it made taken away.
        public static float PlayCompose(int count)
        {
            float done = 0f;
            int id = s_List[0].Id;
            Dictionary<int, TreasureDebrisItemData> table = s_Snatch.GetFragments(id);
            Transform pages = s_Window.pageContainer.transform;
            for (int i = 0; i < count; i++)
            {
                s_Window.PlayComposeAnimation(table, id);
                GameObject made = pages.GetChild(pages.childCount - 1).gameObject;
                TalismanDebrisRing ring = made.GetComponent<TalismanDebrisRing>();
                s_Made = ring != null && ring.busy ? ring.cells.Count : 0;
                if (s_Made == Pieces)
                    done += 1f;
                NexilEngine.Object.DestroyImmediate(made);
                s_Window.busy = false;
            }
            s_Last = "compose";
            return done;
        }

        // Baseline, per step: the current page drawn again.
        public static float Redraw(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Current.Redraw();
                s_Made = s_Current.cells.Count;
                if (s_Made == Pieces)
                    done += 1f;
            }
            s_Last = "redraw";
            return done;
        }

        public static float Check(int unused)
        {
            return s_Last == string.Empty || s_Made == Pieces ? 1f : 0f;
        }
    }
}
