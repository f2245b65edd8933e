using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.UI
{
    // Sprites named with their atlas and label fonts named by kind, through
    // the tables a helper of real atlases and fonts files when it wakes.
    [TestFixture]
    public class AtlasHelperTests : WindowFixture
    {
        private UIAtlas m_Heroes;
        private UIAtlas m_Items;
        // A second atlas of the name "Heroes", filed after the first.
        private UIAtlas m_HeroesAgain;
        private UIBitmapFont m_Title;

        private UIAtlas Atlas(string name)
        {
            UIAtlas atlas = NewObject(name).AddComponent<UIAtlas>();
            UIAtlasSprite sprite = new UIAtlasSprite();
            sprite.name = "first";
            atlas.spriteList.Add(sprite);
            return atlas;
        }

        [SetUp]
        public void FileTheTables()
        {
            m_Heroes = Atlas("Heroes");
            m_Items = Atlas("Items");
            m_HeroesAgain = Atlas("Heroes");
            m_Title = NewObject(FontKind.TitleFont.ToString()).AddComponent<UIBitmapFont>();
            GameObject holder = NewObject("Helper");
            holder.SetActive(false);
            AtlasHelper helper = holder.AddComponent<AtlasHelper>();
            helper.atlases = new[] { m_Heroes, null, m_Items, m_HeroesAgain };
            helper.fonts = new[] { m_Title, null };
            holder.SetActive(true);
        }

        private UISpriteWidget Sprite(UIAtlas atlas, string name)
        {
            UISpriteWidget sprite = NewObject("Sprite").AddComponent<UISpriteWidget>();
            sprite.atlas = atlas;
            sprite.spriteName = name;
            return sprite;
        }

        [Test]
        public void Waking_FilesTheAtlasesAndFontsByName_TheLaterOfOneNameWinning()
        {
            Assert.AreSame(m_HeroesAgain, AtlasHelper.GetAtlas("Heroes"));
            Assert.AreSame(m_Items, AtlasHelper.GetAtlas("Items"));
            Assert.IsNull(AtlasHelper.GetAtlas("Unknown"));
            Assert.IsNull(AtlasHelper.GetAtlas(null));
            Assert.AreSame(m_Title, AtlasHelper.GetFont(FontKind.TitleFont));
            Assert.IsNull(AtlasHelper.GetFont(FontKind.BodyFont));
        }

        // Each text over a sprite of the "Heroes" atlas showing "old":
        // the atlas and sprite it shows afterwards.
        [TestCase("head_7", "Heroes", "head_7")]
        [TestCase("Items/sword", "Items", "sword")]
        [TestCase("Items/a/b", "Items", "a/b")]
        [TestCase("Unknown/sword", "Heroes", "old")]
        [TestCase("", "Heroes", "old")]
        [TestCase(null, "Heroes", "old")]
        public void ASpriteText_NamesTheSprite_AndItsAtlasWhenItHasOne(string text, string atlas, string sprite)
        {
            UISpriteWidget widget = Sprite(m_Heroes, "old");
            AtlasHelper.SetSprite(widget, text);
            Assert.AreEqual(atlas, widget.atlas.name);
            Assert.AreEqual(sprite, widget.spriteName);
        }

        [Test]
        public void ATextNamingTheCurrentAtlas_KeepsTheWidgetsAtlas()
        {
            UISpriteWidget widget = Sprite(m_Heroes, "old");
            AtlasHelper.SetSprite(widget, "Heroes/head_2");
            Assert.AreSame(m_Heroes, widget.atlas, "not the table's atlas of the same name");
            Assert.AreEqual("head_2", widget.spriteName);
            UISpriteWidget bare = Sprite(null, "old");
            AtlasHelper.SetSprite(bare, "Items/sword");
            Assert.AreSame(m_Items, bare.atlas, "a widget without an atlas takes the named one");
            AtlasHelper.SetSprite(null, "Items/sword");
        }

        [Test]
        public void ALabel_TakesTheFontOfTheKind_OrNone()
        {
            UITextWidget label = NewObject("Label").AddComponent<UITextWidget>();
            AtlasHelper.SetFont(label, FontKind.TitleFont);
            Assert.AreSame(m_Title, label.font);
            AtlasHelper.SetFont(label, FontKind.BodyFont);
            Assert.IsNull(label.font);
            AtlasHelper.SetFont(null, FontKind.TitleFont);
        }

        [Test]
        public void ALaterHelper_ReplacesTheTables_AndOneWithoutArraysEmptiesThem()
        {
            AtlasHelper later = NewObject("Later").AddComponent<AtlasHelper>();
            Assert.IsNull(AtlasHelper.GetAtlas("Items"));
            Assert.IsNull(AtlasHelper.GetFont(FontKind.TitleFont));
            later.atlases = new[] { m_Items };
            later.Init();
            Assert.AreSame(m_Items, AtlasHelper.GetAtlas("Items"));
        }
    }
}
