using System;
using System.Collections.Generic;
using NexilEngine;

namespace RenderingScenarios
{
    // The text generator and its lists over a static font made by the script,
    // whose letters and space advance 10.
    public static class TextScenarios
    {
        static Font StaticFont()
        {
            Font font = new Font("Letters");
            List<CharacterInfo> glyphs = new List<CharacterInfo>();
            for (char c = 'a'; c <= 'z'; ++c)
                glyphs.Add(Glyph(c));
            glyphs.Add(Glyph(' '));
            font.characterInfo = glyphs.ToArray();
            return font;
        }

        static CharacterInfo Glyph(char c)
        {
            CharacterInfo info = new CharacterInfo();
            info.index = c;
            info.uv = new Rect(0f, 0f, 1f, 1f);
            info.vert = new Rect(0f, 0f, 8f, -12f);
            info.width = 10f;
            return info;
        }

        static TextGenerationSettings Settings(Font font)
        {
            TextGenerationSettings settings = new TextGenerationSettings();
            settings.textFont = font;
            settings.textColour = Color.white;
            settings.boxExtents = new Vector2(1000f, 100f);
            settings.pivotPoint = new Vector2(0f, 1f);
            return settings;
        }

        // An element of each list overwritten by the script: still there on
        // the next read when the list was not fetched again.
        static void Mark(TextGenerator generator)
        {
            UIVertex v = generator.vertexList[0];
            v.texCoord = new Vector2(-7f, -7f);
            generator.vertexList[0] = v;
            UICharInfo c = generator.characterList[0];
            c.advance = -7f;
            generator.characterList[0] = c;
            UILineInfo l = generator.lineList[0];
            l.lineHeight = -7;
            generator.lineList[0] = l;
        }

        static string Marks(TextGenerator generator)
        {
            return (generator.vertexList[0].texCoord.x == -7f ? "v" : "-") +
                   (generator.characterList[0].advance == -7f ? "c" : "-") +
                   (generator.lineList[0].lineHeight == -7 ? "l" : "-");
        }

        // The counts before anything, after a text and after an empty one;
        // ten slots after forty vertices.
        public static string Counts()
        {
            TextGenerator generator = new TextGenerator();
            string before = Probe.Join(generator.vertexCount, generator.characterCount, generator.lineCount);
            generator.Populate("abcdefghij", Settings(StaticFont()));
            string after = Probe.Join(generator.vertexCount, generator.characterCount, generator.lineCount);
            UIVertex[] ten = new UIVertex[10];
            int copied = generator.GetVerts(ten);
            UICharInfo[] one = new UICharInfo[1];
            UILineInfo[] none = new UILineInfo[0];
            string partial = Probe.Join(copied, generator.GetCharacters(one), generator.GetLines(none),
                                        Probe.Text(ten[9].vertexPosition), Probe.N(one[0].advance));
            TextGenerator unlaid = new TextGenerator();
            unlaid.Populate("abc", Settings(null));
            string noFont = Probe.Join(unlaid.vertexCount, unlaid.characterCount, unlaid.lineCount);
            return before + "; " + after + "; " + partial + "; no font " + noFont + "; extents " +
                   Probe.Text(generator.rectExtents) + " (" + Probe.N(generator.extentsSize.x) + ", " +
                   Probe.N(generator.extentsSize.y) + ")";
        }

        public static string Disposed()
        {
            TextGenerator generator = new TextGenerator();
            generator.Dispose();
            generator.Dispose();
            string count;
            try
            {
                count = generator.vertexCount.ToString();
            }
            catch (NullReferenceException e)
            {
                count = "NullReferenceException " + e.Message;
            }
            return count;
        }

        // Repeats skipped or run, told by marks on the lists' elements.
        public static string Repeats()
        {
            Font font = StaticFont();
            TextGenerator generator = new TextGenerator();
            TextGenerationSettings settings = Settings(font);
            settings.textColour = new Color(0.5f, 0.25f, 1f, 1f);
            generator.Populate("abc", settings);
            Mark(generator);
            string twice = Marks(generator);
            // 0.5 and 0.501 are 127 in eight bits; 0.25 and 0.2501 are 63.
            TextGenerationSettings near = settings;
            near.textColour = new Color(0.501f, 0.2501f, 1f, 1f);
            generator.Populate("abc", near);
            string nearColour = Marks(generator);
            TextGenerationSettings other = settings;
            other.textColour = new Color(0.51f, 0.25f, 1f, 1f);
            generator.Populate("abc", other);
            string otherColour = Marks(generator);
            Mark(generator);
            generator.Populate("abd", other);
            string otherText = Marks(generator);
            Mark(generator);
            generator.Invalidate();
            generator.Populate("abd", other);
            string invalidated = Marks(generator);
            return "read twice " + twice + ", near colour " + nearColour + ", other colour " + otherColour +
                   ", other text " + otherText + ", invalidated " + invalidated;
        }

        // A new populate clears the cached lists even when they were never read.
        public static string NewText()
        {
            TextGenerator generator = new TextGenerator();
            TextGenerationSettings settings = Settings(StaticFont());
            generator.Populate("ab", settings);
            int first = generator.vertexCount;
            generator.Populate("abcd", settings);
            return Probe.Join(first, generator.vertexList.Count, generator.characterList.Count,
                              generator.lineList.Count);
        }

        // A static font takes no size, style or fitting: the request keeps
        // them, the layout drops them, the repeat is skipped.
        public static string StaticFontSettings()
        {
            Font font = StaticFont();
            TextGenerator plain = new TextGenerator();
            plain.Populate("abc", Settings(font));
            TextGenerator sized = new TextGenerator();
            TextGenerationSettings request = Settings(font);
            request.pixelSize = 12;
            request.styleBits = 1;
            request.fitMode = TextFitMode.BestFit;
            sized.Populate("abc", request);
            bool sameLayout = plain.vertexList[4].vertexPosition == sized.vertexList[4].vertexPosition;
            Mark(sized);
            sized.Populate("abc", request);
            TextGenerationSettings used = sized.CheckedSettings(request);
            return Probe.Join(sized.lastSettings.pixelSize, sized.lastSettings.fitMode, sameLayout, Marks(sized),
                              used.pixelSize, used.styleBits, used.fitMode);
        }

        public static string SettingsEquality()
        {
            Font font = StaticFont();
            TextGenerationSettings a = Settings(font);
            TextGenerationSettings b = a;
            b.boxExtents = new Vector2(1000.0005f, 100f);
            TextGenerationSettings c = a;
            c.boxExtents = new Vector2(1000.01f, 100f);
            TextGenerationSettings d = a;
            d.textFont = StaticFont();
            TextGenerationSettings e = a;
            e.markup = true;
            TextGenerationSettings f = a;
            f.textFont = null;
            TextGenerationSettings g = f;
            return Probe.Join(a.Equals(b), a.Equals(c), a.Equals(d), a.Equals(e), a.Equals(f), f.Equals(g));
        }
    }

    // The buffer list's sizes, bounds and enumeration.
    public static class BufferListScenarios
    {
        public static string Growth()
        {
            BufferList<int> four = new BufferList<int>(4);
            int[] kept = four.items;
            four.Resize(4);
            bool same = ReferenceEquals(kept, four.items);
            four.items[0] = 5;
            four.Resize(5, true);
            string grown = Probe.Join(four.items.Length, four.Count, four[0]);
            BufferList<int> twenty = new BufferList<int>(20);
            twenty.Resize(21);
            BufferList<int> sixteen = new BufferList<int>(16);
            sixteen.Resize(10);
            for (int i = 0; i < 16; ++i)
                sixteen.items[i] = i + 1;
            int[] before = sixteen.items;
            sixteen.Resize(3);
            bool untouched = ReferenceEquals(before, sixteen.items) && sixteen.items[9] == 10 && sixteen.items[15] == 16;
            BufferList<int> empty = new BufferList<int>(0);
            empty.Resize(3);
            BufferList<int> shrunk = new BufferList<int>(8);
            shrunk.Resize(6);
            shrunk.SetCapacity(4, true);
            return Probe.Join(same, grown, twenty.items.Length, untouched, sixteen.Count, empty.items.Length,
                              empty.Count, shrunk.Count, shrunk.items.Length);
        }

        static string Catch(Action action)
        {
            try
            {
                action();
                return "none";
            }
            catch (Exception e)
            {
                return e.GetType().Name;
            }
        }

        public static string Bounds()
        {
            BufferList<int> list = new BufferList<int>(8);
            list.Resize(3);
            list.items[1] = 42;
            list.items[6] = 77;
            int[] copy = new int[8];
            list.items[0] = 9;
            list.items[2] = 11;
            list.CopyTo(copy, 0);
            return Probe.Join(list.IndexOf(42), list.IndexOf(77), list.Contains(77), list[1],
                              Catch(() => { int x = list[3]; }), Catch(() => { int x = list[-1]; }),
                              Catch(() => list[3] = 1), Catch(() => list.Add(1)), Catch(() => list.Clear()),
                              Catch(() => list.RemoveAt(0)), Catch(() => list.Insert(0, 1)),
                              Catch(() => list.Remove(1)), list.IsReadOnly, copy[0] + "," + copy[1] + "," + copy[2] + "," + copy[3]);
        }

        // The count lowered while enumerating ends the loop there.
        public static string Enumeration()
        {
            BufferList<int> list = new BufferList<int>(8);
            list.Resize(6);
            for (int i = 0; i < 6; ++i)
                list.items[i] = i * 10;
            List<string> seen = new List<string>();
            foreach (int value in list)
            {
                seen.Add(value.ToString());
                if (value == 10)
                    list.Resize(3);
            }
            IEnumerator<int> finished = list.GetEnumerator();
            finished.Dispose();
            return string.Join(" ", seen.ToArray()) + "; disposed " + finished.MoveNext() + "; reset " +
                   Catch(() => list.GetEnumerator().Reset());
        }
    }

    // The screen-space GUI components' members.
    public static class GUIElementScenarios
    {
        public static string Colour(GUITexture texture)
        {
            texture.color = new Color(0.1f, 0.2f, 0.3f, 0.4f);
            Color read = texture.color;
            return Probe.Join(Probe.N(read.r), Probe.N(read.g), Probe.N(read.b), Probe.N(read.a));
        }

        public static void SetTexture(GUITexture element, Texture texture)
        {
            element.texture = texture;
        }

        public static string HitTest(GUILayer layer, float x, float y)
        {
            GUIElement element = layer.HitTest(new Vector3(x, y, 0f));
            return element == null ? "<none>" : element.name;
        }

        // The text's material twice, and whether both are one object.
        public static string Material(GUIText text)
        {
            Material first = text.material;
            Material second = text.material;
            return first == null ? "<none>" : Probe.Join(first.name, ReferenceEquals(first, second));
        }
    }
}
