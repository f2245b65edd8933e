using NexilEngine;

namespace RenderingScenarios
{
    public static class FontScenarios
    {
        static string s_Journal = "";

        static string Text(CharacterInfo info)
        {
            return Probe.Join(info.index, Probe.Text(info.uv), Probe.Text(info.vert), Probe.N(info.width), info.size,
                              info.style, info.flipped);
        }

        static CharacterInfo Glyph(int index, float u, float width, bool flipped)
        {
            CharacterInfo info = new CharacterInfo();
            info.index = index;
            info.uv = new Rect(u, 0.5f, 0.25f, 0.5f);
            info.vert = new Rect(1f, -2f, 8f, -12f);
            info.width = width;
            info.flipped = flipped;
            return info;
        }

        // A font made by a script, by name and without one.
        public static Font Create(string name)
        {
            return name == null ? new Font() : new Font(name);
        }

        public static string Describe(Font font)
        {
            return Probe.Join(font.name, font.dynamic, font.characterInfo.Length, font.fontNames.Length);
        }

        // Two glyphs, the second turned, read back, and the characters' presence.
        public static string SetCharacters(Font font)
        {
            font.characterInfo = new[] { Glyph('A', 0f, 9f, false), Glyph('b', 0.5f, 7.5f, true) };
            CharacterInfo[] read = font.characterInfo;
            return Probe.Join(read.Length, Text(read[0]), Text(read[1]), font.HasCharacter('A'), font.HasCharacter('b'),
                              font.HasCharacter('c'));
        }

        public static string ClearCharacters(Font font)
        {
            font.characterInfo = null;
            return Probe.Join(font.characterInfo.Length, font.HasCharacter('A'));
        }

        // The record of one character at the font's own size; an unknown
        // character leaves the record as it was.
        public static string Lookup(Font font, char ch)
        {
            CharacterInfo info = Glyph(99, 0.75f, 1f, false);
            bool found = font.GetCharacterInfo(ch, out info);
            return Probe.Join(found, Text(info));
        }

        public static string SetMaterial(Font font, Material material)
        {
            font.material = material;
            return font.material == null ? "<none>" : font.material.name;
        }

        public static string SetNames(Font font)
        {
            font.fontNames = new[] { "Sans", "Serif" };
            return Probe.Join(font.fontNames.Length);
        }

        public static string RequestOnStaticFont(Font font)
        {
            return Probe.Join(Probe.Catch(() => font.RequestCharactersInTexture("Ab<b>c</b>", 12, 1)),
                              Probe.Catch(() => font.RequestCharactersInTexture("A")), font.HasCharacter('c'));
        }

        // The first text through the one-argument form, the second at the size
        // and style, the third at the size through the two-argument form.
        public static string RequestOnDynamicFont(Font font, string first, string second, string third, int size,
                                                  int style)
        {
            return Probe.Catch(() =>
            {
                font.RequestCharactersInTexture(first);
                font.RequestCharactersInTexture(second, size, style);
                font.RequestCharactersInTexture(third, size);
            });
        }

        public static string MaxVertexCount(string text)
        {
            return Probe.Join(Font.MaxVertexCountForString(text));
        }

        // count handlers through the event, the last one removed again when
        // asked; the callback property then holds the rest.
        public static string Subscribe(Font font, int count, bool removeLast)
        {
            s_Journal = "";
            Font.FontRebuildHandler last = null;
            for (int i = 0; i < count; ++i)
            {
                int number = i;
                last = () => s_Journal += "rebuilt " + number + ";";
                font.textureRebuilt += last;
            }
            if (removeLast)
                font.textureRebuilt -= last;
            Font.FontRebuildHandler held = font.textureRebuildCallback;
            return Probe.Join(held == null ? 0 : held.GetInvocationList().Length);
        }

        static void Rebuild(Font font)
        {
            typeof(Font).GetMethod("InvokeFontTextureRebuildCallback_Internal",
                                   System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance)
                .Invoke(font, null);
        }

        // Each case adds and removes handlers, then the font is rebuilt once:
        // what ran, and how many handlers the callback holds.
        public static string Handlers()
        {
            System.Collections.Generic.List<string> lines = new System.Collections.Generic.List<string>();
            Font.FontRebuildHandler a = () => s_Journal += "a";
            Font.FontRebuildHandler b = () => s_Journal += "b";
            Font.FontRebuildHandler never = () => s_Journal += "never";
            System.Action<string, System.Action<Font>> row = (name, change) =>
            {
                Font font = new Font();
                change(font);
                s_Journal = "";
                Rebuild(font);
                Font.FontRebuildHandler held = font.textureRebuildCallback;
                lines.Add(name + ": '" + s_Journal + "' " + (held == null ? "none" : held.GetInvocationList().Length.ToString()));
            };
            row("one", f => f.AddRebuildHandler(a));
            row("twice", f => { f.AddRebuildHandler(a); f.AddRebuildHandler(a); });
            row("twice less one", f => { f.AddRebuildHandler(a); f.AddRebuildHandler(a); f.RemoveRebuildHandler(a); });
            row("in order", f => { f.AddRebuildHandler(b); f.AddRebuildHandler(a); f.AddRebuildHandler(b); });
            row("unknown removed", f => { f.AddRebuildHandler(a); f.RemoveRebuildHandler(never); });
            row("removed from none", f => f.RemoveRebuildHandler(a));
            row("last removed", f => { f.AddRebuildHandler(a); f.RemoveRebuildHandler(a); });
            row("set after two", f => { f.AddRebuildHandler(a); f.AddRebuildHandler(b); f.textureRebuildCallback = never; });
            row("null added", f => { f.AddRebuildHandler(a); f.AddRebuildHandler(null); });
            return string.Join("\n", lines.ToArray()) + "\nunnamed '" + new Font().name + "'";
        }

        public static string Journal()
        {
            return s_Journal;
        }
    }
}
