using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Texts
{
    // What a window shows in its pictures' places, like its texts: every
    // sprite it names by a constant is one the sample atlas draws.
    [TestFixture]
    public class SpriteNamesTests
    {
        // Every sprite name the game's windows and cells keep as a constant
        // (a field named ...Sprite, or an array named ...Sprites) is a sprite
        // of the sample atlas, its own or an alias: a name it lacks draws an
        // empty plate where a lock, a state or a medal belongs.
        [Test]
        public void EverySpriteTheWindowsName_IsOneOfTheSampleAtlas()
        {
            HashSet<string> atlas = new HashSet<string>();
            foreach (UIAtlasSprite sprite in
                     SampleResources.ReadSprites(TestRendering.SampleAtlasSprites(SampleGameContent.IconDescription())))
                atlas.Add(sprite.name);
            List<string> named = new List<string>();
            const System.Reflection.BindingFlags Statics =
                System.Reflection.BindingFlags.Public | System.Reflection.BindingFlags.Static;
            foreach (Type type in typeof(BaseWindow).Assembly.GetTypes())
            {
                foreach (System.Reflection.FieldInfo field in type.GetFields(Statics))
                {
                    if (field.FieldType == typeof(string) && field.IsLiteral && field.Name.EndsWith("Sprite", StringComparison.Ordinal))
                        named.Add(type.Name + "." + field.Name + " " + (string)field.GetRawConstantValue());
                    else if (field.FieldType == typeof(string[]) && field.IsInitOnly &&
                             field.Name.EndsWith("Sprites", StringComparison.OrdinalIgnoreCase))
                    {
                        foreach (string name in (string[])field.GetValue(null))
                            named.Add(type.Name + "." + field.Name + " " + name);
                    }
                }
            }
            for (int tier = 1; tier <= 3; tier++)
            {
                foreach (string state in new[] { "locked", "reached", "claimed" })
                    named.Add("TaskProgressWindow " + SampleGameContent.TaskTierSprite(tier, state));
            }
            List<string> missing = new List<string>();
            foreach (string entry in named)
            {
                string name = entry.Substring(entry.IndexOf(' ') + 1);
                int slash = name.IndexOf('/');
                if (slash >= 0 && name.Substring(0, slash) != SampleGameContent.IconAtlas)
                    continue;
                if (name.Length > 0 && !atlas.Contains(name.Substring(slash + 1)))
                    missing.Add(entry);
            }
            Assert.IsEmpty(missing, string.Join("\n", missing.ToArray()));
            Assert.Greater(named.Count, 60);
        }
    }
}
