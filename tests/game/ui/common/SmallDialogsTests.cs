using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Common
{
    // The small dialogs: group choice, text entry, settings, help text, the
    // static page with its menu bar and the network wait.
    [TestFixture]
    public class SmallDialogsTests
    {
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            GroupChoiceHooks.Choices = null;
            TextEntryWindow.MaxTextLength = 200;
        }

        [TearDown]
        public void StopBench()
        {
            GroupChoiceHooks.Choices = null;
            m_Bench.Dispose();
        }

        private T Open<T>(EnumUIType type, object data) where T : BaseWindow
        {
            m_Bench.RegisterWindow(type);
            T window = m_Bench.Open<T>(type, data);
            m_Bench.Frame();
            return window;
        }

        private void Click(GameObject button)
        {
            m_Bench.Wait(0.3125f);
            m_Bench.Click(button);
        }

        // ---- Group choice.

        private sealed class Choices : IGroupChoices
        {
            public readonly Dictionary<int, Dictionary<int, GroupChoiceEntry>> groups =
                new Dictionary<int, Dictionary<int, GroupChoiceEntry>>();
            public readonly Dictionary<int, int> applied = new Dictionary<int, int>();
            public readonly List<int[]> sent = new List<int[]>();

            public Dictionary<int, Dictionary<int, GroupChoiceEntry>> Groups { get { return groups; } }
            public Dictionary<int, int> Applied { get { return applied; } }

            public void SendRequest(int kind, int groupKey, int index)
            {
                sent.Add(new[] { kind, groupKey, index });
            }

            public void Group(int key, params bool[] available)
            {
                Dictionary<int, GroupChoiceEntry> entries = new Dictionary<int, GroupChoiceEntry>();
                for (int i = 0; i < available.Length; i++)
                    entries[i] = new GroupChoiceEntry("skin_" + key + "_" + i, available[i]);
                groups[key] = entries;
            }
        }

        private Choices NewChoices()
        {
            Choices choices = new Choices();
            choices.Group(10207, true, true, false);
            choices.Group(10204, true, true);
            choices.Group(10208, true, true);
            GroupChoiceHooks.Choices = choices;
            return choices;
        }

        [Test]
        public void TheGroups_ShowTheirSprites_AndTheAppliedPicks()
        {
            Choices choices = NewChoices();
            choices.applied[10204] = 1;
            GroupChoiceWindow window = Open<GroupChoiceWindow>(GroupChoiceWindow.WindowType, new object[0]);

            Assert.AreEqual("skin_10207_2", window.iconSprites10207[2].spriteName);
            Assert.AreEqual("skin_10204_1", window.iconSprites10204[1].spriteName);
            Assert.IsTrue(window.highlights10207[0].activeSelf);
            Assert.IsTrue(window.highlights10204[1].activeSelf);
            Assert.IsFalse(window.highlights10204[0].activeSelf);
            Assert.AreEqual(1, window.chosen[10204]);
            Assert.AreEqual(0, window.chosen[10208], "a group without a row keeps a pick");
        }

        // A pick equal to the applied one sends nothing; without an applied
        // pick only one past the first entry is sent.
        [TestCase(1, 1, false)]
        [TestCase(1, 0, true)]
        [TestCase(-1, 0, false)]
        [TestCase(-1, 1, true)]
        public void Applying_SendsOnlyAChangedPick(int applied, int pick, bool sends)
        {
            Choices choices = NewChoices();
            if (applied >= 0)
                choices.applied[10204] = applied;
            GroupChoiceWindow window = Open<GroupChoiceWindow>(GroupChoiceWindow.WindowType, new object[0]);
            Click(window.iconButtons10204[pick]);
            Click(window.applyButtons[1]);

            Assert.AreEqual(sends ? 1 : 0, choices.sent.Count);
            if (sends)
                CollectionAssert.AreEqual(new[] { GroupChoiceWindow.ApplyKind, 10204, pick }, choices.sent[0]);
        }

        [Test]
        public void AnUnavailableEntry_ShowsTheTip_AndIsStillPicked_AndAnUnknownTagAppliesTheFirstGroup()
        {
            Choices choices = NewChoices();
            GroupChoiceWindow window = Open<GroupChoiceWindow>(GroupChoiceWindow.WindowType, new object[0]);
            Click(window.iconButtons10207[2]);
            CollectionAssert.AreEqual(new[] { GroupChoiceWindow.UnavailableTip }, m_Bench.Tips);
            Assert.IsTrue(window.highlights10207[2].activeSelf);
            Assert.IsFalse(window.highlights10207[0].activeSelf);

            window.OnApply(null, null, 9, null);
            CollectionAssert.AreEqual(new[] { GroupChoiceWindow.ApplyKind, 10207, 2 }, choices.sent[0]);
        }

        [Test]
        public void WithoutGroups_TheWindowShowsItsPrefab_AndApplySendsNothing()
        {
            GroupChoiceWindow window = Open<GroupChoiceWindow>(GroupChoiceWindow.WindowType, new object[0]);
            Click(window.applyButtons[0]);
            CollectionAssert.IsEmpty(window.chosen);
        }

        // ---- Text entry.

        private TextEntryWindow OpenTextEntry()
        {
            m_Bench.Texts(TextEntryWindow.NoChoiceText, TextEntryWindow.NoTextText);
            m_Bench.Requests.Catch(TextEntryWindow.Request);
            return Open<TextEntryWindow>(TextEntryWindow.WindowType, new object[0]);
        }

        [Test]
        public void Sending_NeedsAChoiceFirst_ThenAText()
        {
            TextEntryWindow window = OpenTextEntry();
            window.input.text = "typed";
            Click(window.sendButton);
            CollectionAssert.AreEqual(new[] { "T30117" }, m_Bench.Tips);

            Click(window.choice3Toggle.gameObject);
            Assert.AreEqual(3, window.selected);
            window.input.text = "";
            Click(window.sendButton);
            CollectionAssert.AreEqual(new[] { "T30117", "T30116" }, m_Bench.Tips);
            Assert.AreEqual(0, m_Bench.Requests.Count(TextEntryWindow.Request));
        }

        [Test]
        public void ASend_CarriesTheTextAndTheChoice_ThenEverythingIsCleared()
        {
            TextEntryWindow window = OpenTextEntry();
            Click(window.choice2Toggle.gameObject);
            Click(window.choice4Toggle.gameObject);
            Assert.IsFalse(window.choice2Toggle.isChecked, "one choice at a time");
            window.input.text = "hello";
            Click(window.sendButton);

            Notification sent = m_Bench.Requests.Last(TextEntryWindow.Request);
            Assert.AreEqual("hello", sent.GetParam(TextEntryWindow.TextParam));
            Assert.AreEqual(4, sent.GetParam(TextEntryWindow.ChoiceParam));
            Assert.AreEqual(0, window.selected);
            Assert.AreEqual("", window.input.text);
            foreach (UIToggleBox toggle in new[] { window.choice1Toggle, window.choice2Toggle, window.choice3Toggle,
                                                   window.choice4Toggle })
                Assert.IsFalse(toggle.isChecked);
        }

        // A text longer than the server takes is cut, never between the two
        // halves of a character.
        [TestCase("abcdef", 4, "abcd")]
        [TestCase("abc\U0001F600f", 4, "abc")]
        [TestCase("ab", 4, "ab")]
        public void ALongText_IsCutBeforeSending(string text, int limit, string sent)
        {
            TextEntryWindow.MaxTextLength = limit;
            Assert.AreEqual(sent, TextEntryWindow.Capped(text));
        }

        // ---- Settings.

        [TestCase(false, true)]
        [TestCase(true, false)]
        public void TheSettings_ShowTheStoredSwitches(bool effects, bool music)
        {
            FeatureManager504 sound = m_Bench.Manager<FeatureManager504>();
            sound.effectsOn = effects;
            sound.musicOn = music;
            SettingsWindow window = Open<SettingsWindow>(SettingsWindow.WindowType, new object[0]);

            Assert.AreEqual(effects, window.firstOnButton.activeSelf);
            Assert.AreEqual(!effects, window.firstOffButton.activeSelf);
            Assert.AreEqual(TextConst.switchSprites[effects ? 0 : 1], window.firstIcon.spriteName);
            Assert.AreEqual(music, window.secondOnButton.activeSelf);
            Assert.AreEqual(TextConst.switchSprites[music ? 0 : 1], window.secondIcon.spriteName);
        }

        [Test]
        public void ASwitch_IsStoredThroughItsManager()
        {
            FeatureManager504 sound = m_Bench.Manager<FeatureManager504>();
            SettingsWindow window = Open<SettingsWindow>(SettingsWindow.WindowType, new object[0]);
            Click(window.firstOnButton);
            Assert.IsFalse(window.FirstOn);
            Assert.IsFalse(sound.effectsOn);
            Assert.AreEqual(0, PlayerPrefs.GetInt(FeatureManager504.EffectsKey));
            Assert.IsTrue(window.firstOffButton.activeSelf);

            Click(window.secondOnButton);
            Click(window.secondOffButton);
            Assert.IsTrue(sound.musicOn);
            Assert.AreEqual(1, PlayerPrefs.GetInt(FeatureManager504.MusicKey));
            PlayerPrefs.DeleteKey(FeatureManager504.EffectsKey);
            PlayerPrefs.DeleteKey(FeatureManager504.MusicKey);
        }

        [TestCase(5, false)]
        [TestCase(1, true)]
        public void OnPlatformFive_TheAccountButtonHides(int platform, bool shown)
        {
            m_Bench.Main.platformCode = platform;
            SettingsWindow window = Open<SettingsWindow>(SettingsWindow.WindowType, new object[0]);
            Assert.AreEqual(shown, window.accountButton.activeSelf);
            m_Bench.RegisterRecording(EnumUIType.Window155);
            Click(window.openButton155);
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window155));
        }

        // ---- Help text.

        [Test]
        public void TheHelpText_ShowsItsData_OrStaysEmpty()
        {
            HelpTextWindow empty = Open<HelpTextWindow>(HelpTextWindow.WindowType, new object[0]);
            Assert.AreEqual("", empty.textLabel.text);
            m_Bench.Close(HelpTextWindow.WindowType);
            m_Bench.Frame();

            HelpTextWindow number = Open<HelpTextWindow>(HelpTextWindow.WindowType, new object[] { 12 });
            Assert.AreEqual("12", number.textLabel.text);
            Click(number.closeButton);
            Assert.IsFalse(m_Bench.IsOpen(HelpTextWindow.WindowType));
        }

        // ---- The static page and its menu bar.

        private MainMenuBar OpenStaticPage()
        {
            m_Bench.RegisterPart(StaticInfoWindow.PrefabPath);
            StaticInfoWindow page = m_Bench.Instantiate<StaticInfoWindow>(StaticInfoWindow.PrefabPath);
            m_Bench.Frame();
            return page.GetComponentInChildren<MainMenuBar>();
        }

        [Test]
        public void TheMenuBar_OpensItsWindows_AndAsksForTheRecruitPacks()
        {
            m_Bench.Requests.Catch(HeroDrawManager.PackRequest);
            m_Bench.Manager<HeroDrawManager>();
            foreach (int type in new[] { 9, 16, 44, 38 })
                m_Bench.RegisterRecording((EnumUIType)type);
            MainMenuBar bar = OpenStaticPage();

            Click(bar.button2.gameObject);
            CollectionAssert.AreEqual(new object[] { false }, (object[])m_Bench.Opened(EnumUIType.Window9));
            Click(bar.button3.gameObject);
            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window9), "each closes the others");
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window16));
            Click(bar.button6.gameObject);
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window38));
            Click(bar.button1.gameObject);
            CollectionAssert.IsEmpty(UIManager.Instance.openTypes);
            Click(bar.button5.gameObject);
            Assert.AreEqual(MainMenuBar.BuyHeroKind,
                            m_Bench.Requests.Last(HeroDrawManager.PackRequest).GetParam(Notification.ContextKey));
        }

        // The new items' count lights on kinds 0 and 1, the recharge dot on
        // 12; the stages' dot follows its level gate on 14 and 15; 13 and
        // data that is no kind change nothing.
        [Test]
        public void TheMenuBarsDots_FollowTheirNotices()
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
            MainMenuBar bar = OpenStaticPage();
            Assert.IsFalse(bar.marker1.gameObject.activeSelf);

            NoticeManager.Instance.AddNotice(EnumNoticeUI.NewItems, 7, 3);
            Assert.IsTrue(bar.marker1.gameObject.activeSelf);
            Assert.AreEqual("3", bar.marker2.text);

            NoticeManager.Instance.AddNoticeSilently(EnumNoticeUI.DrawPack, 1, 1);
            NotificationCenter.Instance.PostNotification(NoticeManager.NoticeChanged, this, EnumNoticeUI.EventGroup);
            NotificationCenter.Instance.PostNotification(NoticeManager.NoticeChanged, this, 12);
            Assert.IsFalse(bar.marker4.gameObject.activeSelf);
            NotificationCenter.Instance.PostNotification(NoticeManager.NoticeChanged, this, EnumNoticeUI.RechargeGroup);
            Assert.IsTrue(bar.marker4.gameObject.activeSelf);

            NoticeManager.Instance.AddNotice(EnumNoticeUI.EliteStages, 1, 1);
            Assert.IsTrue(bar.marker3.gameObject.activeSelf);
        }

        // ---- The network wait.

        [Test]
        public void TheNetworkWait_RevealsItsObjectATenthOfASecondLate()
        {
            DelayedRevealWindow window = Open<DelayedRevealWindow>(DelayedRevealWindow.WindowType, new object[0]);
            Assert.IsFalse(window.revealObject.activeSelf);
            TestFrames.Run(0.0625f);
            Assert.IsFalse(window.revealObject.activeSelf);
            TestFrames.Run(0.0625f);
            Assert.IsTrue(window.revealObject.activeSelf);
        }

        // The wait runs on the main behaviour, and the window's hiding plays
        // no sound.
        [Test]
        public void TheNetworkWait_ClosedSooner_StillRevealsWhenTheWaitEnds()
        {
            GameObject outside = new GameObject("Outside");
            outside.SetActive(false);
            GameObject template = m_Bench.RegisterWindow(DelayedRevealWindow.WindowType);
            template.GetComponent<DelayedRevealWindow>().revealObject = outside;
            m_Bench.Open<DelayedRevealWindow>(DelayedRevealWindow.WindowType, new object[0]);
            m_Bench.Close(DelayedRevealWindow.WindowType);
            TestFrames.Run(0.125f);
            Assert.IsTrue(outside.activeSelf);
            CollectionAssert.IsEmpty(m_Bench.Sounds);
            Object.DestroyImmediate(outside);
        }
    }
}
