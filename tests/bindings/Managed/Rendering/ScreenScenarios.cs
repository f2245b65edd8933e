using NexilEngine;

namespace RenderingScenarios
{
    public static class ScreenScenarios
    {
        public static string Size()
        {
            return Probe.Join(Screen.width, Screen.height);
        }

        public static string SetSleepTimeout(int seconds)
        {
            return Probe.Catch(() => Screen.sleepTimeout = seconds);
        }

        public static string SetFog(bool useFog)
        {
            return Probe.Catch(() => RenderSettings.fog = useFog);
        }

        // Every gizmo call of a script in the player.
        public static string DrawGizmos()
        {
            return Probe.Catch(() =>
            {
                Gizmos gizmos = new Gizmos();
                Gizmos.color = new Color(1f, 0f, 0f, 1f);
                Gizmos.matrix = Matrix4x4.identity;
                Gizmos.DrawLine(Vector3.zero, new Vector3(1f, 2f, 3f));
                Gizmos.DrawWireCube(Vector3.zero, new Vector3(1f, 1f, 1f));
                Gizmos.DrawFrustum(Vector3.zero, 60f, 10f, 0.3f, 1.5f);
                gizmos.ToString();
            });
        }
    }
}
