using System.Collections.Generic;
using GameTests.UI.Heroes;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Hub
{
    // The player's profile, the rename window and the news ticker.
    [TestFixture]
    public class ProfileWindowsTests
    {
        private WindowBench m_Bench;
        private readonly List<GameObject> m_Made = new List<GameObject>();

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            // Names of 2 to 12, ideographs counting two.
            InputRulePrototype rule = m_Bench.Record<InputRulePrototype>(RenameWindow.NameRule);
            rule.Kind = 3;
            rule.Minimum = 2;
            rule.Maximum = 12;
            m_Bench.Texts(TextValidator.TooShortText);
        }

        [TearDown]
        public void StopBench()
        {
            NewsTickerHooks.Announcements = null;
            foreach (GameObject made in m_Made)
                Object.DestroyImmediate(made);
            m_Made.Clear();
            m_Bench.Dispose();
        }

        private T Open<T>(EnumUIType type) where T : BaseWindow
        {
            m_Bench.RegisterWindow(type);
            T window = m_Bench.Open<T>(type, new object[0]);
            m_Bench.Frame();
            return window;
        }

        private void Click(GameObject button)
        {
            m_Bench.Wait(0.3125f);
            m_Bench.Click(button);
        }

        // ---- The profile.

        private void Player()
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, 12);
            m_Bench.Attribute(PlayerAttributeStore.PlayerName, "Ada");
            m_Bench.Attribute(PlayerAttributeStore.Coins, 300);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 45);
            m_Bench.Attribute(PlayerAttributeStore.FifthCurrency, 7);
            m_Bench.Attribute(PlayerAttributeStore.ThirdCurrency, 8);
            m_Bench.Attribute(PlayerAttributeStore.FirstStamina, 30);
            m_Bench.Attribute(PlayerAttributeStore.FirstStaminaCap, 60);
            m_Bench.Attribute(PlayerAttributeStore.SecondStamina, "");
            m_Bench.Attribute(PlayerAttributeStore.SecondStaminaCap, 20);
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 5);
        }

        [Test]
        public void TheProfile_StoresTheFightValueOnce_ThenDrawsThePlayer()
        {
            Player();
            HeroWorld heroes = new HeroWorld(m_Bench);
            heroes.Record(1201, 4, 10);
            heroes.Heroes.leadHeroId = heroes.Hero(BaseItemData.FirstLeadId, 1201, 5, 0).id;
            m_Bench.Attribute(PlayerAttributeStore.Level, 12);
            m_Bench.Manager<FeatureManager536>();
            LoginData.Instance.SaveAccount("ada@home", null);
            m_Bench.Posted.Watch(PlayerAttributeStore.ChangedNotification);

            PlayerInfoWindow window = Open<PlayerInfoWindow>(PlayerInfoWindow.WindowType);
            m_Bench.Frame();

            Assert.AreEqual(1, m_Bench.Posted.Count(PlayerAttributeStore.ChangedNotification), "one fight value stored");
            Assert.AreEqual(WindowText.Number(GameUtil.ComputeTeamFightValue()), window.fightValueLabel.text);
            Assert.AreEqual("G4Ada" + MainCityWindow.NameClosing, window.nameLabel.text);
            Assert.AreEqual("12", window.levelLabel.text);
            Assert.AreEqual("ada@home", window.accountLabel.text);
            CollectionAssert.AreEqual(new[] { "300", "45", "7", "8" },
                                      new[] { window.coinLabel.text, window.diamondLabel.text,
                                              window.attr100061Label.text, window.attr100055Label.text });
            Assert.AreEqual("30/60", window.energy1Label.text);
            Assert.AreEqual("0/20", window.energy2Label.text, "an empty energy counts as 0");
            Assert.IsTrue(window.vipFiveMark.activeSelf);
            Assert.IsTrue(window.rechargeMark.activeSelf, "never recharged");
        }

        [Test]
        public void WithoutALeadHero_TheLeadsPartStaysAsItWas_AndTheRestIsDrawn()
        {
            Player();
            PlayerInfoWindow template = (PlayerInfoWindow)m_Bench.RegisterWindow(PlayerInfoWindow.WindowType)
                                            .GetComponent<PlayerInfoWindow>();
            template.nameLabel.text = "prefab";
            template.levelLabel.text = "prefab";
            PlayerInfoWindow window = m_Bench.Open<PlayerInfoWindow>(PlayerInfoWindow.WindowType, new object[0]);
            m_Bench.Frame();
            Assert.AreEqual("prefab", window.nameLabel.text);
            Assert.AreEqual("prefab", window.levelLabel.text);
            Assert.AreEqual("300", window.coinLabel.text);
            Assert.AreEqual("0/0", window.lineupLabel.text);
        }

        [Test]
        public void TheCountdowns_ShowThePlaceholderUntilTheNextSecond_ThenTheFourTimesInOrder()
        {
            RewardCenterManager center = m_Bench.Manager<RewardCenterManager>();
            PlayerInfoWindow window = Open<PlayerInfoWindow>(PlayerInfoWindow.WindowType);
            m_Bench.Frame();
            UITextWidget[] labels = { window.energy1NextLabel, window.energy1FullLabel, window.energy2NextLabel,
                                      window.energy2FullLabel };
            foreach (UITextWidget label in labels)
                Assert.AreEqual(PlayerInfoWindow.CountdownPlaceholder, label.text);

            center.firstCountdown = 61;
            center.firstFullCountdown = 3600;
            center.secondCountdown = 5;
            center.secondFullCountdown = 7200;
            window.OnSecondTick(null);

            CollectionAssert.AreEqual(new[] { "00:01:01", "01:00:00", "00:00:05", "02:00:00" },
                                      new[] { labels[0].text, labels[1].text, labels[2].text, labels[3].text });
            center.Release();
        }

        [Test]
        public void TheProfilesButtons_OpenTheRenameWindow_AskForTheRechargeState_AndClose()
        {
            m_Bench.RegisterRecording(PlayerInfoWindow.RenameWindowType);
            m_Bench.Requests.Catch(RechargeKeys.StateRequest);
            FeatureManager491 recharge = m_Bench.Manager<FeatureManager491>();
            recharge.boughtItems.Add(1);
            PlayerInfoWindow window = Open<PlayerInfoWindow>(PlayerInfoWindow.WindowType);
            m_Bench.Frame();
            Assert.IsFalse(window.rechargeMark.activeSelf, "recharged once");

            Click(window.renameButton);
            Assert.IsTrue(m_Bench.IsOpen(PlayerInfoWindow.RenameWindowType));
            Assert.IsTrue(m_Bench.IsOpen(PlayerInfoWindow.WindowType), "the profile stays under it");
            int before = m_Bench.Requests.Count(RechargeKeys.StateRequest);
            Click(window.rechargeFlagButton);
            Assert.AreEqual(before + 1, m_Bench.Requests.Count(RechargeKeys.StateRequest));
            Assert.AreEqual(new RechargeOpenFlags(true, true),
                            m_Bench.Requests.Last(RechargeKeys.StateRequest).GetParam(Notification.ContextKey));
            Click(window.closeButton2);
            Assert.IsFalse(m_Bench.IsOpen(PlayerInfoWindow.WindowType));
            recharge.Release();
        }

        // ---- Rename.

        private RenameWindow OpenRename()
        {
            m_Bench.Requests.Catch(RenameWindow.RenameRequest, RewardCenterManager.TextListsRequest);
            m_Bench.Manager<RewardCenterManager>();
            return Open<RenameWindow>(RenameWindow.WindowType);
        }

        // premium -> sent, or the window closed for the recharge confirmation
        [TestCase("100", true)]
        [TestCase("99", false)]
        [TestCase("lots", false)]
        public void Renaming_Costs100Premium(string premium, bool sent)
        {
            m_Bench.Texts(FeatureManager491.ConfirmationText);
            m_Bench.Manager<FeatureManager491>();
            m_Bench.Attribute(PlayerAttributeStore.Premium, premium);
            RenameWindow window = OpenRename();
            window.nameInput.text = "Bea";

            Click(window.confirmButton);

            Assert.AreEqual(sent ? 1 : 0, m_Bench.Requests.Count(RenameWindow.RenameRequest));
            Assert.AreEqual(sent, m_Bench.IsOpen(RenameWindow.WindowType));
            if (sent)
            {
                Notification request = m_Bench.Requests.Last(RenameWindow.RenameRequest);
                Assert.AreEqual("Bea", request.GetParam(RenameWindow.NameKey));
                Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));
            }
            else
            {
                Assert.AreEqual("T20005", m_Bench.Boxes[0].Text, "the recharge confirmation");
            }
        }

        [Test]
        public void ANameTheRuleRefuses_SendsNothing_AndTheWindowStays()
        {
            m_Bench.Attribute(PlayerAttributeStore.Premium, 500);
            RenameWindow window = OpenRename();
            window.nameInput.text = "x";
            Click(window.confirmButton);
            CollectionAssert.Contains(m_Bench.Tips, "T30187", "the rule's own tip: too short");
            Assert.AreEqual(0, m_Bench.Requests.Count(RenameWindow.RenameRequest));
            Assert.IsTrue(m_Bench.IsOpen(RenameWindow.WindowType));
        }

        [Test]
        public void TheAnswer_StoresTheNameThatWasSent_Tips_AndCloses()
        {
            m_Bench.Texts(RenameWindow.RenamedText);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 500);
            RenameWindow window = OpenRename();
            window.nameInput.text = "Bea";
            Click(window.confirmButton);
            window.nameInput.text = "edited after sending";

            m_Bench.Requests.Answer(m_Bench.Requests.Last(RenameWindow.RenameRequest), new Dictionary<string, object>());
            m_Bench.Frame();

            Assert.AreEqual("Bea", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.PlayerName));
            CollectionAssert.AreEqual(new[] { "T30125" }, m_Bench.Tips);
            Assert.IsFalse(m_Bench.IsOpen(RenameWindow.WindowType));
        }

        [Test]
        public void RandomNames_ComeFromThePlayersList_AndAnEmptyListTipsOnlyForTheButton()
        {
            m_Bench.Texts(RenameWindow.NoNameText);
            m_Bench.Attribute(PlayerAttributeStore.FirstAccountNumber, 1);
            RenameWindow window = OpenRename();
            Assert.AreEqual(1, m_Bench.Requests.Count(RewardCenterManager.TextListsRequest), "the lists are asked for");

            m_Bench.Requests.Answer(m_Bench.Requests.Last(RewardCenterManager.TextListsRequest),
                                    new Dictionary<string, object> { { RewardCenterManager.FirstTextsKey, new List<object>() },
                                                                     { RewardCenterManager.SecondTextsKey, new List<object>() } });
            m_Bench.Frame();
            CollectionAssert.IsEmpty(m_Bench.Tips, "the lists' arrival never tips");
            Click(window.randomButton);
            CollectionAssert.AreEqual(new[] { "T30085" }, m_Bench.Tips);

            LoginData.Instance.SetNoticeLists(new List<string> { "Ann" }, new List<string> { "Bo", "Cy" });
            Click(window.randomButton);
            Assert.AreEqual("Cy", window.nameInput.text, "the second list, its next name");
            Click(window.randomButton);
            Assert.AreEqual("Bo", window.nameInput.text);
        }

        // ---- The news ticker.

        private NewsTicker Ticker(int tips)
        {
            GameObject made = new GameObject("Ticker");
            made.SetActive(false);
            m_Made.Add(made);
            NewsTicker ticker = made.AddComponent<NewsTicker>();
            ticker.label = m_Bench.Build.Label(made, "Text", 0f, 0f);
            ticker.tipTextIds = new int[tips];
            for (int i = 0; i < tips; i++)
            {
                ticker.tipTextIds[i] = 900 + i;
                m_Bench.Text(900 + i, "tip" + i);
            }
            ticker.viewWidth = 100f;
            return ticker;
        }

        [Test]
        public void TheTicker_MovesOneUnitAFrame_AndStartsTheNextTextAfterViewAndTextWidths()
        {
            NewsTicker ticker = Ticker(12);
            ticker.NextText();
            Assert.AreEqual("tip0", ticker.label.text);
            Assert.AreEqual(50f, ticker.x);
            float width = ticker.textWidth;
            Assert.AreEqual(4f * ticker.label.transform.localScale.x, width);

            int steps = (int)(100f + width);
            for (int i = 0; i < steps - 1; i++)
                ticker.Step();
            Assert.AreEqual("tip0", ticker.label.text);
            Assert.AreEqual(50f - (steps - 1), ticker.label.transform.localPosition.x, 1e-3f);
            ticker.Step();
            Assert.AreEqual("tip1", ticker.label.text);
            Assert.AreEqual(50f, ticker.label.transform.localPosition.x);
        }

        [Test]
        public void TheTicker_RunsOnFramesNotSeconds()
        {
            NewsTicker ticker = Ticker(12);
            ticker.gameObject.SetActive(true);
            m_Bench.Frame();
            float x = ticker.label.transform.localPosition.x;
            m_Bench.Wait(0.25f);
            Assert.AreEqual(x - 1f, ticker.label.transform.localPosition.x, 1e-3f, "a long frame moves one unit");
        }

        [Test]
        public void Announcements_ComeBeforeTips_AnEmptyOneKeepsTheText_AndTheTipsWrapAfterTwelve()
        {
            NewsTicker ticker = Ticker(12);
            Queue<string> pending = new Queue<string>(new[] { "news", "" });
            NewsTickerHooks.Announcements = () => pending.Count > 0 ? pending.Dequeue() : null;

            ticker.NextText();
            Assert.AreEqual("news", ticker.label.text);
            ticker.NextText();
            Assert.AreEqual("news", ticker.label.text, "an empty announcement keeps the label");
            Assert.AreEqual(0f, ticker.textWidth);
            Assert.AreEqual(0, ticker.tipIndex, "no tip was used");
            for (int i = 0; i < 12; i++)
                ticker.NextText();
            Assert.AreEqual("tip11", ticker.label.text);
            ticker.NextText();
            Assert.AreEqual("tip0", ticker.label.text);
        }

        [Test]
        public void TheHubsNewsLine_IsTheTicker_ItsViewTheClipsWidth()
        {
            GameObject strip = m_Bench.RegisterPart(MainCityWindow.TopStripPath);
            NewsTicker copy = m_Bench.Instantiate<NewsTicker>(MainCityWindow.TopStripPath);
            m_Bench.Frame();
            Assert.AreEqual(strip.GetComponent<NewsTicker>().clipPanel.clipRange.z, copy.viewWidth);
            Assert.AreEqual(copy.viewWidth / 2f - 1f, copy.label.transform.localPosition.x, 1e-3f);
        }
    }
}
