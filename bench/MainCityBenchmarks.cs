using System;
using System.Collections;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class MainCityResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

// A behaviour whose update does nothing.
public class EmptyUpdateBehaviour : MonoBehaviour
{
    public int calls;

    public void Update()
    {
        calls++;
    }
}

namespace GameWindow.CityBenchmarks
{
    // The managed halves of the hub's benchmarks.
    public static class MainCityBenchmarks
    {
        private const float FrameSeconds = 1f / 60f;
        private static readonly Vector2 s_Momentum = new Vector2(3f, -2f);

        private static MainCityWindow s_Hub;
        private static DragCameraController s_Camera;
        private static EmptyUpdateBehaviour s_Empty;
        private static UIWidget[] s_Dots;
        private static bool s_DotsOn;
        private static Vector2 s_PlainMomentum;
        private static Vector3 s_PlainPosition;

        // The hub from its prefab, opened as the city scene opens it and
        // shown; the city camera's controller; an empty behaviour.
        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            MainCityResources.AddPrefab(UIWindowPaths.Get(MainCityWindow.WindowType).ToLowerInvariant(),
                                        WindowPrefabCatalog.BuildWindow(build, MainCityWindow.WindowType));
            MainCityResources.AddPrefab(MainCityWindow.TopStripPath.ToLowerInvariant(),
                                        WindowPrefabCatalog.BuildPart(build, MainCityWindow.TopStripPath));
            UIManager.Instance.OpenWindows(false, new[] { MainCityWindow.WindowType }, new object[0]);
            s_Hub = UIManager.Instance.GetWindow<MainCityWindow>(MainCityWindow.WindowType);
            if (s_Hub == null)
                return 0f;
            IEnumerator finish = s_Hub.ShowFinishRoutine();
            while (finish.MoveNext())
            {
            }
            s_Dots = new[]
            {
                s_Hub.dot45, s_Hub.dot23, s_Hub.dot1415, s_Hub.dot12, s_Hub.groupDot, s_Hub.dot8, s_Hub.legionDot,
                s_Hub.dot16, s_Hub.dot17, s_Hub.dot18, s_Hub.dot19, s_Hub.dot13, s_Hub.dot20, s_Hub.rewardDot4,
                s_Hub.rewardDot2, s_Hub.dot24,
            };
            // This host has no rendering classes: the controller runs without
            // its camera, so no view is constrained to the bounds.
            GameObject eye = new GameObject("City Camera");
            eye.transform.position = new Vector3(0f, 50f, -10f);
            s_Camera = eye.AddComponent<DragCameraController>();
            s_Empty = new GameObject("Empty").AddComponent<EmptyUpdateBehaviour>();
            return 1f;
        }

        // The hub still open, the camera inside its bounds.
        public static float Check(int unused)
        {
            bool open = UIManager.Instance.GetWindow<MainCityWindow>(MainCityWindow.WindowType) != null;
            float x = s_Camera.transform.position.x;
            return open && x > -25f && x < 25f ? 1f : 0f;
        }

        // Per item: one frame of the hub and one second's fan-out.
        public static float HubFrames(int count)
        {
            for (int i = 0; i < count; i++)
            {
                s_Hub.OnUpdate(FrameSeconds);
                s_Hub.OnSecondTick(null);
            }
            return s_Hub.touchEffectPlayed ? 0f : count;
        }

        public static float EmptyUpdates(int count)
        {
            int before = s_Empty.calls;
            for (int i = 0; i < count; i++)
                s_Empty.Update();
            return s_Empty.calls - before;
        }

        // Per item: every red dot redrawn.
        public static float RefreshNotices(int count)
        {
            for (int i = 0; i < count; i++)
                s_Hub.RefreshNotices();
            return count;
        }

        // Per item: the 16 dots switched, on one time, off the next.
        public static float PlainDots(int count)
        {
            for (int i = 0; i < count; i++)
            {
                s_DotsOn = !s_DotsOn;
                for (int d = 0; d < s_Dots.Length; d++)
                    s_Dots[d].gameObject.SetActive(s_DotsOn);
            }
            return count;
        }

        // Per item: one frame of the camera carried by its momentum, from the
        // same start each time.
        public static float CameraCoasting(int count)
        {
            Transform moved = s_Camera.transform;
            for (int i = 0; i < count; i++)
            {
                moved.localPosition = new Vector3(0f, 50f, -10f);
                s_Camera.momentum = s_Momentum;
                s_Camera.scroll = 0f;
                s_Camera.Step(FrameSeconds);
            }
            return count;
        }

        // Baseline: the same damping, twice per frame, and the move on plain vectors.
        public static float PlainCoasting(int count)
        {
            for (int i = 0; i < count; i++)
            {
                s_PlainPosition = new Vector3(0f, 50f, -10f);
                s_PlainMomentum = s_Momentum;
                Vector2 travel = UIMathUtil.DampVelocity(ref s_PlainMomentum, DragCameraController.MomentumDecay,
                                                         FrameSeconds);
                s_PlainPosition += new Vector3(travel.x, travel.y, 0f);
                UIMathUtil.DampVelocity(ref s_PlainMomentum, DragCameraController.MomentumDecay, FrameSeconds);
            }
            return Math.Abs(s_PlainPosition.y - 50f) < 10f ? count : 0f;
        }
    }
}
