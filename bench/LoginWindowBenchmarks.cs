using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class LoginWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.LoginBenchmarks
{
    // The managed halves of the log-in road's benchmarks: a list's first-cell
    // offset measured on a panel that the screen adapter fits first, and the
    // server list window built with 200 servers.
    public static class LoginWindowBenchmarks
    {
        public const int ServerCount = 200;
        private static readonly Vector4 s_Clip = new Vector4(0f, 30f, 400f, 600f);
        private static readonly Vector3 s_PanelPlace = new Vector3(0f, 20f, 0f);

        private static PrefabBuilder s_Build;
        private static ScrollArea s_Area;
        private static GameObject s_Container;
        private static GameObject s_Item;
        private static ServerListWindow s_Window;
        private static GameObject s_Cell;
        private static readonly List<GameObject> s_Plain = new List<GameObject>();

        // A scrolled panel under its container and a measured item; the server
        // list window and its cell under their paths, 200 servers listed, the
        // window opened and its list built once.
        public static float SetUp(int unused)
        {
            s_Build = new PrefabBuilder();
            GameObject scene = new GameObject("Scene");
            s_Container = s_Build.Child(scene, "Container", 0f, 10f);
            s_Area = s_Build.Scroll(s_Container, "List", 0f, 0f, s_Clip);
            s_Area.scroll.adaptToScreen = true;
            s_Item = s_Build.Root("Item");
            BoxCollider box = s_Item.AddComponent<BoxCollider>();
            box.size = new Vector3(110f, 36f, 1f);

            GameObject window = WindowPrefabCatalog.BuildWindow(s_Build, ServerListWindow.WindowType);
            LoginWindowResources.AddPrefab(UIWindowPaths.Get(ServerListWindow.WindowType).ToLowerInvariant(), window);
            s_Cell = WindowPrefabCatalog.BuildPart(s_Build, ServerListWindow.CellPath);
            LoginWindowResources.AddPrefab(ServerListWindow.CellPath.ToLowerInvariant(), s_Cell);

            List<object> servers = new List<object>();
            for (int id = 1; id <= ServerCount; id++)
            {
                servers.Add(new Dictionary<string, object>
                {
                    { LoginKeys.ServerIdKey, id }, { LoginKeys.ServerNameKey, "Server " + id },
                    { LoginKeys.AddressKey, "127.0.0.1:80" }, { LoginKeys.StateKey, id % 4 }
                });
            }
            LoginData.Instance.ParseServerList(new Dictionary<string, object>
            {
                { LoginKeys.ServerListKey, servers }, { LoginKeys.AccountKey, "bench" }
            });

            UIManager.Instance.OpenWindow(false, ServerListWindow.WindowType, new object[0]);
            s_Window = UIManager.Instance.GetWindow<ServerListWindow>(ServerListWindow.WindowType);
            if (s_Window == null)
                return 0f;
            IEnumerator finish = s_Window.ShowFinishRoutine();
            while (finish.MoveNext())
            {
            }
            return Cells() == ServerCount && Offset(1) == 1f ? 1f : 0f;
        }

        private static int Cells()
        {
            return s_Window.panel.GetComponentsInChildren<ServerListCell>(true).Length;
        }

        // The panel as it comes out of its prefab: unfitted, clip and place
        // as authored.
        private static void FreshPanel()
        {
            ScreenAdapter mark = s_Area.clip.GetComponent<ScreenAdapter>();
            if (mark != null)
                NexilEngine.Object.DestroyImmediate(mark);
            s_Container.transform.localScale = Vector3.one;
            s_Container.transform.localPosition = new Vector3(0f, 10f, 0f);
            s_Area.clip.transform.localPosition = s_PanelPlace;
            s_Area.clip.clipRange = s_Clip;
        }

        // Per step: a fresh panel fitted to the screen and measured by the
        // adapter's edge offset.
        public static float Offset(int count)
        {
            float done = 0f;
            float expected = ExpectedOffset();
            for (int i = 0; i < count; i++)
            {
                FreshPanel();
                float offset = ScreenAdapter.GetEdgeOffset(s_Area.clip, s_Area.scroll, s_Item);
                if (Math.Abs(offset - expected) < 0.001f)
                    done += 1f;
            }
            return done;
        }

        // Baseline, per step: the same panel reset, then the same fit and
        // measure written out on the fields directly.
        public static float PlainOffset(int count)
        {
            float done = 0f;
            float expected = ExpectedOffset();
            for (int i = 0; i < count; i++)
            {
                FreshPanel();
                float aspect = (float)Screen.width / (float)Screen.height;
                float stretch = aspect / 0.5625f;
                float scale = 0.5625f / aspect;
                Transform panel = s_Area.clip.transform;
                Vector4 clip = s_Area.clip.clipRange;
                s_Container.transform.localScale = new Vector3(1f, stretch, stretch);
                Vector3 place = s_Container.transform.localPosition;
                place.y += clip.y + panel.localPosition.y;
                s_Container.transform.localPosition = place;
                panel.localPosition = new Vector3(panel.localPosition.x, 0f, panel.localPosition.z);
                clip.y = 0f;
                clip.w *= scale;
                s_Area.clip.clipRange = clip;
                BoxCollider box = s_Item.GetComponent<BoxCollider>();
                float offset = -panel.localPosition.y + clip.w * 0.5f - (box.size.y * 0.5f + box.center.y);
                if (Math.Abs(offset - expected) < 0.001f)
                    done += 1f;
            }
            return done;
        }

        private static float ExpectedOffset()
        {
            float aspect = (float)Screen.width / (float)Screen.height;
            return s_Clip.w * (0.5625f / aspect) * 0.5f - 18f;
        }

        // Per step: the whole list built again (the old cells destroyed, 200
        // cells made, filled and placed).
        public static float BuildServerList(int count)
        {
            float built = 0f;
            // The bare copies of the baseline go first, as the list leaves
            // only its own cells.
            foreach (GameObject old in s_Plain)
                NexilEngine.Object.DestroyImmediate(old);
            s_Plain.Clear();
            for (int i = 0; i < count; i++)
            {
                s_Window.BuildList();
                if (Cells() == ServerCount)
                    built += 1f;
            }
            return built;
        }

        // Baseline, per step: the previous 200 copies destroyed and 200 bare
        // copies of the same cell added under the same panel, at the list's
        // places: copies stacked at one point would cost the physics scene
        // far more, their touch boxes all overlapping.
        public static float AddBareCells(int count)
        {
            float built = 0f;
            GameObject parent = s_Window.panel.gameObject;
            // The panel as the list leaves it between builds: 200 cells, these.
            foreach (ServerListCell cell in parent.GetComponentsInChildren<ServerListCell>(true))
            {
                if (!s_Plain.Contains(cell.gameObject))
                    NexilEngine.Object.DestroyImmediate(cell.gameObject);
            }
            if (s_Plain.Count == 0)
            {
                for (int n = 0; n < ServerCount; n++)
                    s_Plain.Add(UITools.AddChild(parent, s_Cell));
            }
            for (int i = 0; i < count; i++)
            {
                foreach (GameObject old in s_Plain)
                    NexilEngine.Object.DestroyImmediate(old);
                s_Plain.Clear();
                for (int n = 0; n < ServerCount; n++)
                {
                    GameObject copy = UITools.AddChild(parent, s_Cell);
                    copy.transform.localPosition = new Vector3(n % 2 == 0 ? -60f : 60f, -40f * (n / 2), -0.5f);
                    s_Plain.Add(copy);
                }
                if (s_Plain.Count == ServerCount)
                    built += 1f;
            }
            return built;
        }
    }
}
