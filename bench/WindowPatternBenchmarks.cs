using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using System.Text;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class WindowPatternResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.PatternBenchmarks
{
    // The managed halves of the window pattern benchmarks: the notices saved
    // and read back, a badge lit from them, and the item window opened from
    // the prefab its description builds.
    public static class WindowPatternBenchmarks
    {
        public const int NoticesPerKind = 25;
        private const int kItem = 1001;

        private static readonly List<EnumNoticeUI> s_Kinds = new List<EnumNoticeUI>();
        private static readonly Dictionary<EnumNoticeUI, bool> s_Lit = new Dictionary<EnumNoticeUI, bool>();
        private static PrefabBuilder s_Build;
        private static GameObject s_Window;
        private static UISpriteWidget s_Badge;
        private static string s_Text;
        private static string s_PlainPath;

        // The notice table full (25 notices of every stored kind) and saved,
        // the item window's prefab under its path, its record and a badge.
        public static float SetUp(int unused)
        {
            LoginData.Instance.accountId = "bench";
            NoticeManager notices = NoticeManager.Instance;
            // Without the start-up notice: every kind holds the same number.
            notices.Table.notices.Clear();
            foreach (EnumNoticeUI kind in Enum.GetValues(typeof(EnumNoticeUI)))
            {
                EnumNoticeUI read;
                if (!NoticeFile.TryParseKind(kind.ToString(), out read))
                    continue;
                s_Kinds.Add(kind);
                for (int id = 0; id < NoticesPerKind; id++)
                    notices.AddNoticeSilently(kind, -1000000L * (int)kind - id, id + 1);
                s_Lit[kind] = true;
            }
            notices.Save();
            s_Text = NoticeFile.Write(notices.Table);
            s_PlainPath = FileUtil.GetDataFolder() + "plain-notices.txt";

            PropsPrototype record = new PropsPrototype();
            record.Id = kItem;
            record.Name = "Potion";
            record.Description = "Heals";
            record.Icon = "icon_potion";
            record.SecondIcon = "frame_2";
            record.Grade = 2;
            PrototypeManager.Instance.RecordsById[kItem] = record;

            s_Build = new PrefabBuilder();
            s_Window = WindowPrefabCatalog.BuildWindow(s_Build, ItemInfoWindow.WindowType);
            string path = UIManager.Instance.GetWindowPath(ItemInfoWindow.WindowType);
            WindowPatternResources.AddPrefab(path.ToLowerInvariant(), s_Window);
            s_Badge = new GameObject("Badge").AddComponent<UISpriteWidget>();
            bool loaded = Resources.Load(path) != null;
            return loaded && s_Kinds.Count > 0 && File.Exists(NoticeManager.FilePath) ? 1f : 0f;
        }

        public static float NoticeCount(int unused)
        {
            int total = 0;
            foreach (EnumNoticeUI kind in s_Kinds)
            {
                List<NoticeData> list = NoticeManager.Instance.GetNotices(kind);
                total += list != null ? list.Count : 0;
            }
            return total;
        }

        // Per step: the table saved to its file (beside it, then in its
        // place) and read back and parsed.
        public static float SaveAndLoadNotices(int count)
        {
            NoticeManager notices = NoticeManager.Instance;
            float loaded = 0f;
            for (int i = 0; i < count; i++)
            {
                notices.Save();
                if (notices.Load())
                    loaded += 1f;
            }
            return loaded;
        }

        // Baseline, per step: the same text written to a file and read back.
        public static float WriteAndReadText(int count)
        {
            float read = 0f;
            for (int i = 0; i < count; i++)
            {
                File.WriteAllText(s_PlainPath, s_Text, new UTF8Encoding(false));
                if (File.ReadAllText(s_PlainPath).Length == s_Text.Length)
                    read += 1f;
            }
            return read;
        }

        // Per step: a badge lit from the table, every stored kind in turn.
        public static float ShowBadges(int count)
        {
            NoticeManager notices = NoticeManager.Instance;
            float shown = 0f;
            for (int i = 0; i < count; i++)
            {
                notices.ShowBadge(s_Kinds[i % s_Kinds.Count], s_Badge);
                if (s_Badge.gameObject.activeSelf)
                    shown += 1f;
            }
            return shown;
        }

        // Baseline, per step: a dictionary answers the kind and the badge is set.
        public static float LookUpAndSetBadges(int count)
        {
            float shown = 0f;
            GameObject badge = s_Badge.gameObject;
            for (int i = 0; i < count; i++)
            {
                bool lit;
                s_Lit.TryGetValue(s_Kinds[i % s_Kinds.Count], out lit);
                badge.SetActive(lit);
                if (badge.activeSelf)
                    shown += 1f;
            }
            return shown;
        }

        // Per step: the item window opened through the window manager with an
        // item id (the record's texts and sprites set), its first frame's
        // show-finished step run as the main behaviour's routine runs it, and
        // closed again.
        public static float OpenAndCloseItemWindows(int count)
        {
            UIManager manager = UIManager.Instance;
            object[] data = { kItem };
            EnumUIType[] closed = { ItemInfoWindow.WindowType };
            float opened = 0f;
            for (int i = 0; i < count; i++)
            {
                manager.OpenWindow(false, ItemInfoWindow.WindowType, data);
                ItemInfoWindow window = manager.GetWindow<ItemInfoWindow>(ItemInfoWindow.WindowType);
                IEnumerator finish = window.ShowFinishRoutine();
                while (finish.MoveNext())
                {
                }
                if (window.State == BaseWindow.Shown && window.descriptionLabel.text == "Heals")
                    opened += 1f;
                manager.CloseWindows(closed);
            }
            return opened;
        }

        // Baseline, per step: the same prefab instantiated and destroyed by the engine.
        public static float InstantiateAndDestroy(int count)
        {
            float made = 0f;
            for (int i = 0; i < count; i++)
            {
                GameObject copy = (GameObject)NexilEngine.Object.Instantiate(s_Window);
                made += 1f;
                NexilEngine.Object.Destroy(copy);
            }
            return made;
        }

        public static float LiveWindows(int unused)
        {
            return NexilEngine.Object.FindObjectsOfType(typeof(ItemInfoWindow)).Length +
                   UIManager.Instance.loadedWindows.Count;
        }
    }
}
