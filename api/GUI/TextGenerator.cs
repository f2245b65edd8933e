using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // Lays a text out with a font into vertices, characters and lines through
    // the engine's text generator, and skips a request equal to the last. The
    // three result lists are fetched from the engine on their first read
    // after a populate.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class TextGenerator : IDisposable
    {
        private const string kStaticFontSizes =
            "A font that is not dynamic has no sizes or styles of its own: the text is laid out at the font's size.";
        private const string kStaticFontFits = "A font that is not dynamic cannot be fitted: the text is wrapped instead.";
        private const int kLines = 20;

        // The engine's record; made by Init, freed by Dispose.
        internal IntPtr m_Ptr;
        private string m_LastText;
        private TextGenerationSettings m_LastSettings;
        private bool m_Populated;
        private readonly BufferList<UIVertex> m_Vertices;
        private readonly BufferList<UICharInfo> m_Characters;
        private readonly BufferList<UILineInfo> m_Lines;
        private bool m_VerticesCached;
        private bool m_CharactersCached;
        private bool m_LinesCached;

        public TextGenerator() : this(50)
        {
        }

        // Room for that many characters before the lists grow.
        public TextGenerator(int capacity)
        {
            m_Vertices = new BufferList<UIVertex>((capacity + 1) * 4);
            m_Characters = new BufferList<UICharInfo>(capacity + 1);
            m_Lines = new BufferList<UILineInfo>(kLines);
            Init();
        }

        ~TextGenerator()
        {
            Dispose();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        // Safe to call twice.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Dispose();

        // The settings of the last populate, as they were asked for.
        internal TextGenerationSettings lastSettings
        {
            get { return m_LastSettings; }
        }

        public void Invalidate()
        {
            m_Populated = false;
        }

        public void Populate(string text, TextGenerationSettings settings)
        {
            if (m_Populated && string.Equals(text, m_LastText, StringComparison.Ordinal) &&
                settings.Equals(m_LastSettings))
                return;
            PopulateNow(text, settings);
        }

        internal void PopulateNow(string text, TextGenerationSettings settings)
        {
            TextGenerationSettings used = CheckedSettings(settings);
            m_LastText = text;
            m_Populated = true;
            m_VerticesCached = false;
            m_CharactersCached = false;
            m_LinesCached = false;
            m_LastSettings = settings;
            PopulateInternal(text, used.textFont, used.textColour, used.pixelSize, used.styleBits, used.markup,
                             (int)used.fitMode, used.anchorKind, used.boxExtents, used.pivotPoint);
        }

        // A font that is not dynamic takes no size, style or fitting of its own.
        internal TextGenerationSettings CheckedSettings(TextGenerationSettings settings)
        {
            if (settings.textFont != null && settings.textFont.dynamic)
                return settings;
            if (settings.pixelSize != 0 || settings.styleBits != 0)
            {
                Debug.LogWarning(kStaticFontSizes);
                settings.pixelSize = 0;
                settings.styleBits = 0;
            }
            if (settings.fitMode == TextFitMode.Shrink || settings.fitMode == TextFitMode.Grow ||
                settings.fitMode == TextFitMode.BestFit)
            {
                Debug.LogWarning(kStaticFontFits);
                settings.fitMode = TextFitMode.Wrap;
            }
            return settings;
        }

        private bool PopulateInternal(string text, Font font, Color color, int fontSize, int fontStyle, bool richText,
                                      int fitMode, int anchor, Vector2 extents, Vector2 pivot)
        {
            return INTERNAL_CALL_Populate_Internal(this, text, font, ref color, fontSize, fontStyle, richText, fitMode,
                                                   anchor, ref extents, ref pivot);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_Populate_Internal(TextGenerator self, string text, Font font,
                                                                   ref Color color, int fontSize, int fontStyle,
                                                                   bool richText, int fitMode, int anchor,
                                                                   ref Vector2 extents, ref Vector2 pivot);

        public BufferList<UIVertex> vertexList
        {
            get
            {
                if (!m_VerticesCached)
                {
                    m_Vertices.Resize(vertexCount);
                    GetVerts(m_Vertices.items);
                    m_VerticesCached = true;
                }
                return m_Vertices;
            }
        }

        public BufferList<UICharInfo> characterList
        {
            get
            {
                if (!m_CharactersCached)
                {
                    m_Characters.Resize(characterCount);
                    GetCharacters(m_Characters.items);
                    m_CharactersCached = true;
                }
                return m_Characters;
            }
        }

        public BufferList<UILineInfo> lineList
        {
            get
            {
                if (!m_LinesCached)
                {
                    m_Lines.Resize(lineCount);
                    GetLines(m_Lines.items);
                    m_LinesCached = true;
                }
                return m_Lines;
            }
        }

        public Vector2 extentsSize
        {
            get
            {
                Rect extents = rectExtents;
                return new Vector2(extents.width, extents.height);
            }
        }

        // (0, 0, the laid-out width, height).
        public extern Rect rectExtents
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Each count is 0 until a populate produced output.
        public extern int vertexCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int characterCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int lineCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Copy at most the array's length of records into it and answer how many.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetVerts(UIVertex[] vertices);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetCharacters(UICharInfo[] characters);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetLines(UILineInfo[] lines);
    }
}
