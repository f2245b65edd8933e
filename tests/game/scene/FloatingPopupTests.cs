using System.Collections.Generic;
using System.Globalization;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Scene
{
    // The battle's floating numbers and labels, made by the effect spawner
    // from the game's own popup prefabs into the battle window that is open.
    [TestFixture]
    public class FloatingPopupTests
    {
        // The scale tweens on a popup's copy, as "from>to@delay+duration", each
        // eased in and played forwards.
        private static List<string> Scales(FloatingPopup popup)
        {
            List<string> scales = new List<string>();
            foreach (UIScaleTween tween in popup.popupRoot.GetComponents<UIScaleTween>())
            {
                Assert.AreEqual(UITweener.UITweenEasing.EaseIn, tween.method);
                Assert.AreEqual(1, tween.direction);
                scales.Add(string.Format(CultureInfo.InvariantCulture, "{0}>{1}@{2}+{3}", V(tween.from), V(tween.to),
                                         tween.delay, tween.duration));
            }
            return scales;
        }

        private static string V(Vector3 v)
        {
            return string.Format(CultureInfo.InvariantCulture, "{0},{1},{2}", v.x, v.y, v.z);
        }

        private WindowBench m_Bench;
        private GameObject m_Unit;
        private BaseWindow m_Host;

        [SetUp]
        public void MakeBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterPart(EffectSpawner.NumberPrefabPath);
            m_Bench.RegisterPart(EffectSpawner.LabelPrefabPath);
            m_Bench.RegisterRecording(EnumUIType.Window23);
            m_Bench.Open<BaseWindow>(EnumUIType.Window23, null);
            m_Bench.Frame();
            m_Host = UIManager.Instance.GetWindow<BaseWindow>(EnumUIType.Window23);
            m_Unit = new GameObject("Unit");
            m_Unit.transform.position = new Vector3(3f, 4f, 5f);
        }

        [TearDown]
        public void DropBench()
        {
            Object.DestroyImmediate(m_Unit);
            m_Bench.Dispose();
        }

        private FloatingBattleNumber Number(int value, bool jitter)
        {
            GameObject popup = EffectSpawner.Instance.ShowNumber(value, m_Unit, jitter, false, Vector3.zero);
            return popup.GetComponent<FloatingBattleNumber>();
        }

        private static List<UISpriteWidget> Digits(FloatingPopup popup)
        {
            return new List<UISpriteWidget>(popup.popupRoot.GetComponentsInChildren<UISpriteWidget>());
        }

        private static string Names(FloatingPopup popup)
        {
            return string.Join(" ", Digits(popup).ConvertAll(d => d.spriteName).ToArray());
        }

        // The digits of the magnitude on one line, centred on the template's
        // first digit half a digit's scale (24) apart; the sign picks the set.
        [TestCase(-1234, "num_r_1 num_r_2 num_r_3 num_r_4", new[] { -18f, -6f, 6f, 18f })]
        [TestCase(56, "num_g_5 num_g_6", new[] { -6f, 6f })]
        [TestCase(0, "num_r_0", new[] { 0f })]
        [TestCase(int.MinValue, "num_r_2 num_r_1 num_r_4 num_r_7 num_r_4 num_r_8 num_r_3 num_r_6 num_r_4 num_r_8",
                  new[] { -54f, -42f, -30f, -18f, -6f, 6f, 18f, 30f, 42f, 54f })]
        public void ANumber_LaysItsDigitsOutCentred_InTheSetOfItsSign(int value, string names, float[] xs)
        {
            FloatingBattleNumber number = Number(value, false);
            Assert.AreEqual(names, Names(number));
            List<float> placed = Digits(number).ConvertAll(d => d.transform.localPosition.x);
            CollectionAssert.AreEqual(xs, placed);
            Assert.AreSame(m_Host.gameObject, number.popupRoot.transform.parent.gameObject,
                           "the popup stands in the battle window");
        }

        [Test]
        public void ADamageNumber_Flashes_APositiveOneDoesNot()
        {
            FloatingBattleNumber damage = Number(-34, false);
            FloatingBattleNumber heal = Number(56, false);
            m_Bench.Wait(0.25f + WindowBench.FrameSeconds);
            Assert.AreEqual("num_lt_r_3 num_lt_r_4", Names(damage), "the flash sprites a quarter second on");
            Assert.AreEqual("num_g_5 num_g_6", Names(heal));
            m_Bench.Wait(0.0625f);
            Assert.AreEqual("num_r_3 num_r_4", Names(damage), "back after the flash");
        }

        // Unmapped, the popup keeps the unit's x and y (raised by the lift)
        // at depth 0; the jitter moves it by at most 20 either way.
        [Test]
        public void UnmappedPopups_StandOverTheUnit_AndTheJitterStaysWithinTwenty()
        {
            FloatingBattleNumber plain = Number(-5, false);
            Assert.AreEqual(new Vector3(3f, 4.1f, 0f), plain.popupRoot.transform.position);
            GameObject label = EffectSpawner.Instance.ShowLabel("dodge", m_Unit, false, false, Vector3.zero);
            Assert.AreEqual(new Vector3(3f, 4.22f, 0f), label.GetComponent<FloatingLabel>().popupRoot.transform.position);

            Vector3 home = plain.popupRoot.transform.localPosition;
            TestRandom.Seed(5u);
            bool moved = false;
            for (int i = 0; i < 20; i++)
            {
                Vector3 shift = Number(-5, true).popupRoot.transform.localPosition - home;
                Assert.That(shift.x, Is.InRange(-20f, 20f));
                Assert.That(shift.y, Is.InRange(-20f, 20f));
                Assert.AreEqual(0f, shift.z, 1e-4f);
                moved |= shift.x != 0f;
            }
            Assert.IsTrue(moved);
        }

        [Test]
        public void EveryPopup_PlaysTheFourScaleTweens_AndGoesAfterItsLifetime()
        {
            FloatingBattleNumber number = Number(7, false);
            CollectionAssert.AreEqual(new[]
            {
                "2.5,2.5,2.5>1,1,1@0+0.2", "1,1,1>1.2,1.1,1.2@0.2+0.1", "1.5,1.5,1.5>0.1,1.8,0@0.8+0.1",
                "0.1,1.8,0>0,9,0@0.9+0.1",
            }, Scales(number));
            GameObject copy = number.popupRoot;
            Assert.AreEqual(new Vector3(2.5f, 2.5f, 2.5f), copy.transform.localScale, "it grows in from 2.5");
            m_Bench.Wait(1.125f);
            Assert.AreEqual(new Vector3(0f, 9f, 0f), copy.transform.localScale, "flattened away after a second");
            m_Bench.Wait(0.9375f);
            Assert.IsTrue(number == null, "the popup's own object goes after 2 s");
            Assert.IsTrue(copy != null, "its copy stays 0.3 s longer");
            m_Bench.Wait(0.3125f);
            Assert.IsTrue(copy == null);
        }

        [Test]
        public void ALabel_ShowsItsTextOrItsSprite_AndHidesTheOther()
        {
            FloatingLabel text = EffectSpawner.Instance.ShowLabel("Miss", m_Unit, true, false, new Vector3(0f, 10f, 0f))
                                              .GetComponent<FloatingLabel>();
            Assert.AreEqual("Miss", text.popupRoot.GetComponentInChildren<UITextWidget>().text);
            Assert.IsNull(text.popupRoot.GetComponentInChildren<UISpriteWidget>(), "the sprite is hidden");

            FloatingLabel sprite = EffectSpawner.Instance.ShowLabel("crit", m_Unit).GetComponent<FloatingLabel>();
            Assert.AreEqual("crit", sprite.popupRoot.GetComponentInChildren<UISpriteWidget>().spriteName);
            Assert.IsNull(sprite.popupRoot.GetComponentInChildren<UITextWidget>(), "the text is hidden");
            Assert.AreEqual(4, Scales(text).Count, "both labels tween");
            Assert.AreEqual(4, Scales(sprite).Count);
        }

        // The battle opens its window beside the window manager's open list.
        [Test]
        public void ABattleWindowOpenedBesideTheOpenList_HostsThePopups()
        {
            m_Bench.Close(EnumUIType.Window23);
            m_Bench.Frame();
            UIManager.Instance.OpenWindows(EnumUIType.Window23, null);
            m_Bench.Frame();
            CollectionAssert.DoesNotContain(UIManager.Instance.openTypes, EnumUIType.Window23);
            BaseWindow beside = UIManager.Instance.GetWindow<BaseWindow>(EnumUIType.Window23);
            FloatingBattleNumber number = Number(-5, false);
            Assert.AreSame(beside.gameObject, number.popupRoot.transform.parent.gameObject);
        }

        [Test]
        public void WithoutTheBattleWindow_NothingIsShown()
        {
            m_Bench.Close(EnumUIType.Window23);
            m_Bench.Frame();
            GameObject popup = EffectSpawner.Instance.ShowNumber(-9, m_Unit, false);
            Assert.IsNull(popup.GetComponent<FloatingBattleNumber>().popupRoot);
            CollectionAssert.IsEmpty(popup.GetComponentsInChildren<UIScaleTween>(true));
            m_Bench.Frame();
            Assert.IsTrue(popup == null, "the unused popup removes itself");
        }
    }
}
