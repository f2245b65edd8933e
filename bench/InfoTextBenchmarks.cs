using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class InfoTextResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.InfoTextBenchmarks
{
    // The managed halves of the info text benchmarks: the column of 200
    // entries filled by the window's own coroutine, against 200 bare copies
    // of the same entry added in one go.
    public static class InfoTextBenchmarks
    {
        public const int EntryCount = 200;

        private static PrefabBuilder s_Build;
        private static InfoTextWindow s_Window;
        private static GameObject s_Entry;
        private static int s_Frames;

        // 200 titled texts in the table; the window and its entry under their
        // paths, the window opened and its column filled once.
        public static float SetUp(int unused)
        {
            s_Build = new PrefabBuilder();
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            for (int id = 1; id <= EntryCount; id++)
            {
                AnnouncementPrototype record = new AnnouncementPrototype
                {
                    Id = 10970000 + id, CaptionE = "Title " + id, CaptionF = "A body of text for entry " + id,
                };
                table[record.Id] = record;
            }
            PrototypeManager.Instance.RecordsByTable[InfoTextWindow.TableNumber] = table;

            GameObject window = WindowPrefabCatalog.BuildWindow(s_Build, InfoTextWindow.WindowType);
            InfoTextResources.AddPrefab(UIWindowPaths.Get(InfoTextWindow.WindowType).ToLowerInvariant(), window);
            s_Entry = WindowPrefabCatalog.BuildPart(s_Build, InfoTextWindow.EntryPrefabPath);
            InfoTextResources.AddPrefab(InfoTextWindow.EntryPrefabPath.ToLowerInvariant(), s_Entry);

            UIManager.Instance.OpenWindow(false, InfoTextWindow.WindowType, new object[0]);
            s_Window = UIManager.Instance.GetWindow<InfoTextWindow>(InfoTextWindow.WindowType);
            if (s_Window == null || s_Window.entries.Count != EntryCount)
                return 0f;
            return Fill(1) == 1f && s_Frames == 2 ? 1f : 0f;
        }

        private static void Clear()
        {
            Transform column = s_Window.content.transform;
            for (int i = column.childCount - 1; i >= 0; i--)
                NexilEngine.Object.DestroyImmediate(column.GetChild(i).gameObject);
        }

        // Per step: the old column emptied, then the window's fill run to its
        // end (every entry made, filled, its touch box sized, the column laid
        // out); the frames it waits are counted, not waited.
        public static float Fill(int count)
        {
            float filled = 0f;
            for (int i = 0; i < count; i++)
            {
                Clear();
                s_Frames = 0;
                IEnumerator fill = s_Window.FillEntries();
                while (fill.MoveNext())
                    s_Frames++;
                if (s_Window.content.transform.childCount == EntryCount)
                    filled += 1f;
            }
            return filled;
        }

        // Baseline, per step: the old column emptied and 200 bare copies of
        // the entry added under it in one go, unfilled and not laid out.
        public static float AddBareEntries(int count)
        {
            float added = 0f;
            for (int i = 0; i < count; i++)
            {
                Clear();
                for (int n = 0; n < EntryCount; n++)
                    UITools.AddChild(s_Window.content, s_Entry);
                if (s_Window.content.transform.childCount == EntryCount)
                    added += 1f;
            }
            return added;
        }
    }
}
