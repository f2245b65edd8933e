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

        // A texture drawn into (10, 20, 30, 40) from the source (0, 0.5, 1, 0.5)
        // with borders 1, 2, 3, 4 in (255, 128, 0, 64).
        public static string DrawTexture(Texture texture, Material material)
        {
            DrawTextureRecord record = new DrawTextureRecord();
            record.screenRect = new Rect(10f, 20f, 30f, 40f);
            record.texture = texture;
            record.sourceRect = new Rect(0f, 0.5f, 1f, 0.5f);
            record.leftBorder = 1;
            record.rightBorder = 2;
            record.topBorder = 3;
            record.bottomBorder = 4;
            record.color = new Color32(255, 128, 0, 64);
            record.material = material;
            return Probe.Catch(() => Graphics.DrawTexture(ref record));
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
