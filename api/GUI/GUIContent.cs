using System;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // What a control shows: a text, an image and a tooltip. The engine reads
    // the three fields in this order. The shared contents of TempText,
    // TempImage and TempTextImage are refilled by every call and emptied at
    // the end of each GUI pass.
    [StructLayout(LayoutKind.Sequential)]
    public class GUIContent
    {
        private string m_Text = string.Empty;
        private Texture m_Image;
        private string m_Tooltip = string.Empty;

        public static readonly GUIContent none = new GUIContent(string.Empty);
        private static readonly GUIContent s_Text = new GUIContent();
        private static readonly GUIContent s_Image = new GUIContent();
        private static readonly GUIContent s_TextImage = new GUIContent();

        public GUIContent()
        {
        }

        public GUIContent(string text)
        {
            m_Text = text;
        }

        public GUIContent(Texture image)
        {
            m_Image = image;
        }

        public GUIContent(string text, Texture image)
        {
            m_Text = text;
            m_Image = image;
        }

        public GUIContent(string text, string tooltip)
        {
            m_Text = text;
            m_Tooltip = tooltip;
        }

        public GUIContent(GUIContent src)
        {
            m_Text = src.m_Text;
            m_Image = src.m_Image;
            m_Tooltip = src.m_Tooltip;
        }

        public string text
        {
            get { return m_Text; }
            set { m_Text = value; }
        }

        public Texture image
        {
            get { return m_Image; }
            set { m_Image = value; }
        }

        public string tooltip
        {
            get { return m_Tooltip; }
            set { m_Tooltip = value; }
        }

        // The control-ID hint of the content: the text's hash (h * 31 + c over
        // its code units) times 37; 0 without text. Equal texts give equal hints.
        internal int hash
        {
            get
            {
                if (string.IsNullOrEmpty(m_Text))
                    return 0;
                int h = 0;
                unchecked
                {
                    for (int i = 0; i < m_Text.Length; ++i)
                        h = h * 31 + m_Text[i];
                    return h * 37;
                }
            }
        }

        internal static GUIContent TempText(string text)
        {
            s_Text.m_Text = text;
            return s_Text;
        }

        internal static GUIContent TempImage(Texture image)
        {
            s_Image.m_Image = image;
            return s_Image;
        }

        internal static GUIContent TempTextImage(string text, Texture image)
        {
            s_TextImage.m_Text = text;
            s_TextImage.m_Image = image;
            return s_TextImage;
        }

        // Drops what the shared contents hold, so they keep no text or texture alive.
        internal static void ClearTemps()
        {
            s_Text.m_Text = null;
            s_Image.m_Image = null;
            s_TextImage.m_Text = null;
            s_TextImage.m_Image = null;
        }

        internal static GUIContent[] ContentsFromTexts(string[] texts)
        {
            GUIContent[] contents = new GUIContent[texts.Length];
            for (int i = 0; i < texts.Length; ++i)
                contents[i] = new GUIContent(texts[i]);
            return contents;
        }

        internal static GUIContent[] ContentsFromImages(Texture[] images)
        {
            GUIContent[] contents = new GUIContent[images.Length];
            for (int i = 0; i < images.Length; ++i)
                contents[i] = new GUIContent(images[i]);
            return contents;
        }
    }
}
