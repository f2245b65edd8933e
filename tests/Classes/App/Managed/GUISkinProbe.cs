using System;
using System.IO;
using System.Runtime.InteropServices;
using NexilEngine;

namespace NexilPlayerTests
{
    // An OnGUI label and button drawn with the default skin, and a texture
    // fitted into a square, over a camera that clears to its solid colour. The probe clicks the button the way a
    // mouse does: it hands the window system's event queue a left-button press
    // at the button's middle in its third update and the release in its sixth,
    // which a windowed player's input reads as from any mouse (a headless
    // player has no window system and reads none). It asks for a screenshot
    // while the button is held, in its fifth update, and one after the
    // release, in its ninth, and quits in its twelfth.
    public class GUISkinProbe : MonoBehaviour
    {
        public static readonly Rect LabelRect = new Rect(8f, 6f, 80f, 22f);
        public static readonly Rect ButtonRect = new Rect(8f, 34f, 80f, 24f);
        // A texture twice as wide as high, fitted into a square.
        public static readonly Rect TextureRect = new Rect(96f, 8f, 24f, 24f);
        private const string HeldFileName = "gui-skin-held.png";
        private const string FileName = "gui-skin.png";

        private int m_Updates;
        private int m_Clicks;
        private bool m_SkinReported;
        private Texture2D m_Texture;

        void Start()
        {
            GameObject eye = new GameObject("Eye");
            eye.transform.position = new Vector3(0f, 0f, -5f);
            Camera camera = (Camera)eye.AddComponent(typeof(Camera));
            // The camera's own background colour.
            camera.clearFlags = CameraClearFlags.SolidColor;
            m_Texture = new Texture2D(2, 1);
            Color orange = new Color(1f, 0.5f, 0f, 1f);
            m_Texture.SetPixels(new Color[] { orange, orange });
            m_Texture.Apply();
        }

        void OnGUI()
        {
            if (!m_SkinReported)
            {
                m_SkinReported = true;
                GUISkin skin = GUI.skin;
                Console.WriteLine("GUISkinProbe: skin " + skin.name + ", button style " + skin.buttonStyle.name);
            }
            GUI.Label(LabelRect, "Skin");
            GUI.DrawTexture(TextureRect, m_Texture, ScaleMode.ScaleToFit);
            if (GUI.Button(ButtonRect, "Go"))
            {
                m_Clicks++;
                Console.WriteLine("GUISkinProbe: clicked " + m_Clicks + " at " + Event.current.mousePosition);
            }
        }

        void Update()
        {
            m_Updates++;
            if (m_Updates == 3)
                PushMouseButton(true);
            if (m_Updates == 5)
                Capture(HeldFileName);
            if (m_Updates == 6)
                PushMouseButton(false);
            if (m_Updates == 9)
                Capture(FileName);
            if (m_Updates == 12)
                Application.Quit();
        }

        private static void Capture(string file)
        {
            Application.CaptureScreenshot(file);
            Console.WriteLine("GUISkinProbe: capturing " + Path.Combine(Application.persistentDataPath, file));
        }

        // The window system's mouse-button event (SDL_MouseButtonEvent in its
        // 56-byte event union).
        [StructLayout(LayoutKind.Explicit, Size = 56)]
        private struct MouseButtonEvent
        {
            [FieldOffset(0)] public uint type;
            [FieldOffset(4)] public uint timestamp;
            [FieldOffset(8)] public uint windowID;
            [FieldOffset(12)] public uint which;
            [FieldOffset(16)] public byte button;
            [FieldOffset(17)] public byte state;
            [FieldOffset(18)] public byte clicks;
            [FieldOffset(20)] public int x;
            [FieldOffset(24)] public int y;
        }

        private const uint kMouseButtonDown = 0x401;
        private const uint kMouseButtonUp = 0x402;
        private const byte kLeftButton = 1;

        [DllImport("libSDL2-2.0.so.0")]
        private static extern int SDL_PushEvent(ref MouseButtonEvent e);

        [DllImport("libSDL2-2.0.so.0")]
        private static extern uint SDL_GetTicks();

        private static void PushMouseButton(bool down)
        {
            MouseButtonEvent e = new MouseButtonEvent();
            e.type = down ? kMouseButtonDown : kMouseButtonUp;
            e.timestamp = SDL_GetTicks();
            e.button = kLeftButton;
            e.state = (byte)(down ? 1 : 0);
            e.clicks = 1;
            e.x = (int)(ButtonRect.x + ButtonRect.width / 2f);
            e.y = (int)(ButtonRect.y + ButtonRect.height / 2f);
            Console.WriteLine("GUISkinProbe: " + (down ? "press" : "release") + " pushed: " + SDL_PushEvent(ref e));
        }
    }
}
