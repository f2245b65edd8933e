using System;
using System.Collections.Generic;
using NexilEngine;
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

        // A mark aliased to the clear sprite draws as the thin line its
        // neighbours' rims leave when it is stretched: the switch's two
        // states are pictures of their own, each its own cell of the atlas,
        // as large as the other.
        [Test]
        public void TheSwitchMarks_ArePicturesOfTheirOwn()
        {
            Dictionary<string, NexilEngine.Rect> cells = new Dictionary<string, NexilEngine.Rect>();
            foreach (UIAtlasSprite sprite in
                     SampleResources.ReadSprites(TestRendering.SampleAtlasSprites(SampleGameContent.IconDescription())))
                cells[sprite.name] = sprite.outer;
            NexilEngine.Rect on = cells[TextConst.switchSprites[0]];
            NexilEngine.Rect off = cells[TextConst.switchSprites[1]];
            NexilEngine.Rect clear = cells[SampleIconPlaces.EmptyIcon];
            Assert.AreNotEqual(clear, off, "the off mark shows nothing");
            Assert.AreNotEqual(on, off, "the off mark repeats the on mark");
            Assert.AreEqual(on.width, off.width);
            Assert.AreEqual(on.height, off.height);
        }

        // The city's level gift, claimable, names the settings' off switch
        // (one text stands for both): in the city's built window its mark
        // shows the present there, over the sample atlas's texture, while
        // the switch keeps its grey; the gift not yet reached keeps the
        // sample atlas's picture.
        [Test]
        public void TheCitysClaimableLevelGift_ShowsThePresent_AndTheSwitchKeepsItsGrey()
        {
            PrefabBuilder build = new PrefabBuilder();
            Material material = new Material(Shader.Find("UIKit/Transparent Colored"));
            try
            {
                UIAtlas atlas = build.Root<UIAtlas>(SampleGameContent.IconAtlas);
                atlas.spriteMaterial = material;
                atlas.spriteList =
                    SampleResources.ReadSprites(TestRendering.SampleAtlasSprites(SampleGameContent.IconDescription()));
                GameObject template = WindowPrefabCatalog.BuildWindow(build, EnumUIType.Window8);
                SampleResources.DressLevelGift(template, SampleResources.LevelGiftAtlas(build, atlas));
                UISpriteWidget mark = template.GetComponent<MainCityWindow>().levelRewardSprite;

                AtlasHelper.SetSprite(mark, TextConst.levelRewardSprites[1]);
                Rect shown = mark.atlas.GetSprite(mark.spriteName).outer;
                Assert.AreEqual(atlas.GetSprite(SampleGameContent.LevelGiftPicture).outer, shown);
                Assert.AreNotEqual(atlas.GetSprite(TextConst.switchSprites[1]).outer, shown);
                Assert.AreSame(atlas.spriteMaterial, mark.atlas.spriteMaterial, "drawn in the same call");
                AtlasHelper.SetSprite(mark, TextConst.levelRewardSprites[0]);
                Assert.AreEqual(atlas.GetSprite(TextConst.levelRewardSprites[0]).outer,
                                mark.atlas.GetSprite(mark.spriteName).outer);
            }
            finally
            {
                NexilEngine.Object.DestroyImmediate(build.Holder);
                NexilEngine.Object.DestroyImmediate(material);
            }
        }
    }
}
