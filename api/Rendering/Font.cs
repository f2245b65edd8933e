using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // A font of native text: a static font with its characters, or a dynamic
    // one whose glyphs are put into its texture as text asks for them. The
    // engine calls InvokeFontTextureRebuildCallback_Internal after it had to
    // rebuild that texture, so that scripts can redo their text.
    public sealed partial class Font : Object
    {
        public delegate void FontTextureRebuildCallback();

        private FontTextureRebuildCallback m_FontTextureRebuildCallback;

        public Font()
        {
            Internal_CreateFont(this, null);
        }

        public Font(string name)
        {
            Internal_CreateFont(this, name);
        }

        public event FontTextureRebuildCallback textureRebuilt
        {
            add
            {
                m_FontTextureRebuildCallback =
                    (FontTextureRebuildCallback)System.Delegate.Combine(m_FontTextureRebuildCallback, value);
            }
            remove
            {
                m_FontTextureRebuildCallback =
                    (FontTextureRebuildCallback)System.Delegate.Remove(m_FontTextureRebuildCallback, value);
            }
        }

        public FontTextureRebuildCallback textureRebuildCallback
        {
            get { return m_FontTextureRebuildCallback; }
            set { m_FontTextureRebuildCallback = value; }
        }

        private void InvokeFontTextureRebuildCallback_Internal()
        {
            if (m_FontTextureRebuildCallback != null)
                m_FontTextureRebuildCallback();
        }

        // In the font's regular style.
        public void RequestCharactersInTexture(string characters, int size)
        {
            RequestCharactersInTexture(characters, size, 0);
        }

        // At the font's own size.
        public void RequestCharactersInTexture(string characters)
        {
            RequestCharactersInTexture(characters, 0, 0);
        }

        public bool GetCharacterInfo(char ch, out CharacterInfo info, int size)
        {
            return GetCharacterInfo(ch, out info, size, 0);
        }

        public bool GetCharacterInfo(char ch, out CharacterInfo info)
        {
            return GetCharacterInfo(ch, out info, 0, 0);
        }

        // Four vertices per character and four more.
        public static int MaxVertexCountForString(string text)
        {
            return text.Length * 4 + 4;
        }
    }
}
