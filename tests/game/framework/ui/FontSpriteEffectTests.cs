using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.UI
{
    [TestFixture]
    public class FontSpriteEffectTests : WindowFixture
    {
        private UIFontSpriteEffect m_Prefab;

        [SetUp]
        public void RegisterTheBanner()
        {
            UIFontSpriteEffect prefab = m_Prefab = TestPrefabs.New<UIFontSpriteEffect>("Banner");
            GameObject label = new GameObject("Label");
            label.transform.parent = prefab.transform;
            prefab.label = label.AddComponent<UITextWidget>();
            prefab.sprite = prefab.gameObject.AddComponent<UISpriteWidget>();
            prefab.root = prefab.transform;
            TestPrefabs.Register(FontSpriteEffectManager.BannerPath, prefab.gameObject);
        }

        [TearDown]
        public void RemoveTheBanners()
        {
            for (int kind = 0; kind < 4; kind++)
                FontSpriteEffectManager.Instance.Remove((FontSpriteEffectEnum)kind);
        }

        [Test]
        public void Show_PlacesTheBannerUnderTheParentAndPopsItBig()
        {
            GameObject parent = NewObject("Parent");
            parent.layer = 5;
            FontSpriteEffectManager.Instance.Show(FontSpriteEffectEnum.Slot1, parent, null, new Vector3(0f, 40f, 0f),
                                                  "Level up");
            UIFontSpriteEffect banner = FontSpriteEffectManager.Instance.GetBanner(FontSpriteEffectEnum.Slot1);
            Assert.AreSame(parent.transform, banner.transform.parent);
            Assert.AreEqual(new Vector3(0f, 40f, 0f), banner.transform.localPosition);
            Assert.AreEqual(5, banner.gameObject.layer);
            Assert.AreEqual("Level up", banner.label.text);
            Assert.AreNotSame(m_Prefab.label, banner.label, "the copy's own label");
            Assert.AreEqual(FontSpriteEffectManager.GetSpriteName(FontSpriteEffectEnum.Slot1), banner.sprite.spriteName);
            Assert.AreNotSame(m_Prefab.sprite, banner.sprite, "the copy's own sprite");
            Assert.AreEqual(UIConst.BannerBigStartScale, banner.transform.localScale);
            Assert.AreEqual(0.5f, (float)Tweener.runningTweens[0][Tweener.Key.Duration]);
        }

        [Test]
        public void ShowingASlotAgain_DestroysItsFirstBannerAtOnce()
        {
            GameObject parent = NewObject("Parent");
            FontSpriteEffectManager.Instance.Show(FontSpriteEffectEnum.Slot0, parent, null, Vector3.zero, "one");
            UIFontSpriteEffect first = FontSpriteEffectManager.Instance.GetBanner(FontSpriteEffectEnum.Slot0);
            FontSpriteEffectManager.Instance.Show(FontSpriteEffectEnum.Slot0, parent, null, Vector3.zero, "two");
            Assert.IsTrue(first == null);
            Assert.AreEqual(1, parent.transform.childCount);
        }

        [Test]
        public void AKindAboveTwo_KeepsItsBannerWithoutAnimating()
        {
            FontSpriteEffectEnum kind = (FontSpriteEffectEnum)3;
            FontSpriteEffectManager.Instance.Show(kind, NewObject("Parent"), null, Vector3.zero, "quiet");
            UIFontSpriteEffect banner = FontSpriteEffectManager.Instance.GetBanner(kind);
            Assert.IsNotNull(banner);
            Assert.AreEqual("", FontSpriteEffectManager.GetSpriteName(kind));
            Assert.AreEqual("", banner.label.text);
            Assert.AreEqual("", banner.sprite.spriteName);
            Assert.AreEqual(0, Tweener.runningTweens.Count);
        }

        [Test]
        public void TextIdLabel_ShowsTheTextOfItsIdWhenItStarts()
        {
            SampleConfigSet.Install();
            TextManager.Instance.Load();
            GameObject labelled = NewObject("Labelled");
            labelled.SetActive(false);
            UITextWidget label = labelled.AddComponent<UITextWidget>();
            labelled.AddComponent<TextIdLabel>().textId = 30067;
            labelled.SetActive(true);
            Assert.AreEqual("", label.text);
            Frame();
            Assert.AreEqual("Retry", label.text);
            SampleConfigSet.Reset();
        }
    }
}
