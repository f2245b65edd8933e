using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // A font of native text: a static font with its characters, or a dynamic
    // one whose glyphs are put into its texture as text asks for them. The
    // engine calls InvokeFontTextureRebuildCallback_Internal after it had to
    // rebuild that texture, so that scripts can redo their text.
    public sealed partial class Font : Object
    {
        public delegate void FontRebuildHandler();

        private FontRebuildHandler m_FontTextureRebuildCallback;

        public Font()
        {
            Internal_CreateFont(this, null);
        }

        public Font(string name)
        {
            Internal_CreateFont(this, name);
        }

        // The handler runs after every later rebuild of the font's texture, in
        // the order of adding; added twice, it runs twice.
        public void AddRebuildHandler(FontRebuildHandler handler)
        {
            m_FontTextureRebuildCallback =
                (FontRebuildHandler)System.Delegate.Combine(m_FontTextureRebuildCallback, handler);
        }

        // Removes the handler's last addition; one never added changes nothing.
        public void RemoveRebuildHandler(FontRebuildHandler handler)
        {
            m_FontTextureRebuildCallback =
                (FontRebuildHandler)System.Delegate.Remove(m_FontTextureRebuildCallback, handler);
        }

        public event FontRebuildHandler textureRebuilt
        {
            add { AddRebuildHandler(value); }
            remove { RemoveRebuildHandler(value); }
        }

        // Setting it replaces every handler added before.
        public FontRebuildHandler textureRebuildCallback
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
