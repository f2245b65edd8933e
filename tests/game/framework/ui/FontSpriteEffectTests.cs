using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.UI
{
    [TestFixture]
    public class FontSpriteEffectTests : WindowFixture
    {
        private readonly List<string> m_Shown = new List<string>();

        [SetUp]
        public void RegisterTheBanner()
        {
            m_Shown.Clear();
            UIFontSpriteEffect prefab = TestPrefabs.New<UIFontSpriteEffect>("Banner");
            GameObject label = new GameObject("Label");
            label.transform.parent = prefab.transform;
            prefab.label = label.transform;
            prefab.sprite = prefab.transform;
            prefab.root = prefab.transform;
            TestPrefabs.Register(FontSpriteEffectManager.BannerPath, prefab.gameObject);
            UIHooks.SetLabelText = delegate(GameObject target, string text) { m_Shown.Add(target.name + ":" + text); };
            UIHooks.SetSprite = delegate(Component target, string name) { m_Shown.Add("sprite:" + name); };
        }

        [TearDown]
        public void RemoveTheBanners()
        {
            for (int kind = 0; kind < 4; kind++)
                FontSpriteEffectManager.Instance.Remove((FontSpriteEffectEnum)kind);
            UIHooks.SetLabelText = null;
            UIHooks.SetSprite = null;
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
            Assert.AreEqual(new[] { "Label:Level up", "sprite:" + FontSpriteEffectManager.GetSpriteName(
                                                                   FontSpriteEffectEnum.Slot1) },
                            m_Shown.ToArray());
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
            Assert.IsNotNull(FontSpriteEffectManager.Instance.GetBanner(kind));
            Assert.AreEqual("", FontSpriteEffectManager.GetSpriteName(kind));
            Assert.IsEmpty(m_Shown);
            Assert.AreEqual(0, Tweener.runningTweens.Count);
        }

        [Test]
        public void TextIdLabel_ShowsTheTextOfItsIdWhenItStarts()
        {
            SampleConfigSet.Install();
            TextManager.Instance.Load();
            GameObject labelled = NewObject("Labelled");
            labelled.SetActive(false);
            labelled.AddComponent<TextIdLabel>().textId = 30067;
            labelled.SetActive(true);
            Assert.IsEmpty(m_Shown);
            Frame();
            Assert.AreEqual(new[] { "Labelled:Retry" }, m_Shown.ToArray());
            SampleConfigSet.Reset();
        }
    }
}
