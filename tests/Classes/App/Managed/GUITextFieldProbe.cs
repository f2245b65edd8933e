using System;
using System.IO;
using NexilEngine;

namespace NexilPlayerTests
{
    // A text field, a password field and a window drawn with the default
    // skin over a camera that clears to its solid colour; the probe asks for
    // a screenshot in its fifth update and quits in its eighth.
    public class GUITextFieldProbe : MonoBehaviour
    {
        public static readonly Rect FieldRect = new Rect(8f, 6f, 80f, 22f);
        public static readonly Rect PasswordRect = new Rect(8f, 34f, 80f, 24f);
        public static readonly Rect WindowRect = new Rect(96f, 6f, 56f, 52f);
        private const string FileName = "gui-text-fields.png";

        private int m_Updates;
        private string m_Name = "Name";
        // Dots alone reach no higher than the line's foot; their mask reaches its top.
        private string m_Password = "....";

        void Start()
        {
            GameObject eye = new GameObject("Eye");
            eye.transform.position = new Vector3(0f, 0f, -5f);
            Camera camera = (Camera)eye.AddComponent(typeof(Camera));
            camera.clearFlags = CameraClearFlags.SolidColor;
        }

        void OnGUI()
        {
            m_Name = GUI.TextField(FieldRect, m_Name);
            m_Password = GUI.PasswordField(PasswordRect, m_Password, 'M');
            GUI.Window(1, WindowRect, id => { }, "W");
        }

        void Update()
        {
            m_Updates++;
            if (m_Updates == 5)
            {
                Application.CaptureScreenshot(FileName);
                Console.WriteLine("GUITextFieldProbe: capturing " + Path.Combine(Application.persistentDataPath, FileName));
            }
            if (m_Updates == 8)
                Application.Quit();
        }
    }
}
