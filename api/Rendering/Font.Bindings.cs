using System.Runtime.CompilerServices;

namespace NexilEngine
{
    public sealed partial class Font
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CreateFont([Writable] Font mono, string name);

        // The material the font's text is drawn with by default.
        public extern Material material
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // At the font's own size and style.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool HasCharacter(char c);

        // The names of the system fonts a dynamic font is drawn from, in the order tried.
        public extern string[] fontNames
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // The characters of a static font.
        public extern CharacterInfo[] characterInfo
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool dynamic { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Puts the glyphs of the characters at that size and style (0: the
        // font's own) into the font's texture; markup is not read.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RequestCharactersInTexture(string characters, int size, int style);

        // False, with the record untouched, when the font's texture holds no
        // glyph of the character at that size and style.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool GetCharacterInfo(char ch, out CharacterInfo info, int size, int style);
    }
}
