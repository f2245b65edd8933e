using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Skins
{
    [TestFixture]
    public class HeroSkinTests
    {
        private PlayerModelWorld m_World;
        private MainBehaviourScope m_Main;
        private List<string> m_Calls;
        private HeroSkinManager m_Manager;

        [SetUp]
        public void StartTheManager()
        {
            m_World = new PlayerModelWorld();
            m_Main = new MainBehaviourScope(true);
            m_Calls = new List<string>();
            HeroSkinHooks.ShowSkin = key => m_Calls.Add("show:" + key);
            m_Manager = new HeroSkinManager();
            m_Manager.tip = text => m_Calls.Add("tip:" + text);
            m_Manager.changeScene = id => m_Calls.Add("scene:" + id);
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheManager()
        {
            m_Manager.Release();
            HeroSkinHooks.Reset();
            ManagerRegistry.Instance.RemoveAll();
            m_Main.Dispose();
            m_World.Dispose();
        }

        private static Dictionary<string, object> SkinData(string character, params object[] owned)
        {
            return new Dictionary<string, object>
            {
                { HeroSkinManager.SkinDataKey, new Dictionary<string, object>
                    {
                        { HeroSkinManager.CurrentKey, new Dictionary<string, object> { { character, "2" } } },
                        { HeroSkinManager.OwnedKey, new Dictionary<string, object> { { character, new List<object>(owned) } } },
                    } },
            };
        }

        private static string Describe(Dictionary<int, HeroSkinUIItemData> entries)
        {
            List<string> parts = new List<string>();
            foreach (KeyValuePair<int, HeroSkinUIItemData> pair in entries)
                parts.Add(pair.Key + ":" + pair.Value.iconName + ":" + pair.Value.owned);
            return string.Join(" ", parts.ToArray());
        }

        private const string Defaults = "0:" + HeroSkinManager.DefaultIcon + ":True 1:" + HeroSkinManager.FirstLockedIcon +
                                        ":False 2:" + HeroSkinManager.SecondLockedIcon + ":False";

        [Test]
        public void TheCurrentSkins_PickThePlayersHeroesDisplayIds_UntilTheManagerStops()
        {
            const int Record = 10019301;
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(Record, "AltKey", "10209", "IdListD", "71,72,73"));
            PlayerModelHooks.Roster = new StandInRoster();
            HeroManager heroes = new HeroManager();
            heroes.Start();
            HeroItemData hero = new HeroItemData(5, 1, 0, 0, Record, null);
            heroes.PutHero(5, hero);

            m_Manager.OnSkinData(new Notification(HeroSkinManager.SkinDataRequest, null, SkinData("10209", "2")));

            Assert.AreEqual(73, hero.displayId, "skin index 2 of the hero's group");
            m_Manager.Release();
            Assert.IsNull(PlayerModelHooks.OwnSkinSelection, "a stopped manager selects no skin");
            PlayerModelHooks.Roster = null;
        }

        [Test]
        public void BeforeAnySkinDataEveryCharacterHasItsThreeDefaults()
        {
            Assert.That(m_Manager.skinTable.Keys, Is.EqualTo(HeroSkinManager.Characters));
            foreach (Dictionary<int, HeroSkinUIItemData> entries in m_Manager.skinTable.Values)
                Assert.That(Describe(entries), Is.EqualTo(Defaults));
        }

        [Test]
        public void OwnedIndexesUnlockTheirEntriesAndAddNewOnes()
        {
            m_Manager.OnSkinData(new Notification(HeroSkinManager.SkinDataRequest, null, SkinData("10209", "1", "3")));
            string icon = HeroSkinManager.SkinIconPrefix;
            Assert.That(Describe(m_Manager.skinTable[10209]),
                        Is.EqualTo("0:" + HeroSkinManager.DefaultIcon + ":True 1:" + icon + "1:True 2:" +
                                   HeroSkinManager.SecondLockedIcon + ":False 3:" + icon + "3:True"));
            Assert.That(m_Manager.skinTable[10209][1].modelName, Is.EqualTo("hero10209"));
            Assert.That(m_Manager.GetCurrentSkins()[10209], Is.EqualTo(2));
            Assert.That(Describe(m_Manager.skinTable[10207]), Is.EqualTo(Defaults));
        }

        [Test]
        public void AnotherCharacterIsKeptButGetsNoEntry()
        {
            m_Manager.OnSkinData(new Notification(HeroSkinManager.SkinDataRequest, null, SkinData("10001", "1")));
            Assert.That(m_Manager.GetOwnedSkins()[10001], Is.EqualTo(new[] { 1 }));
            Assert.That(m_Manager.skinTable.ContainsKey(10001), Is.False);
        }

        [Test]
        public void AnAnswerWithoutSkinDataResetsEverything()
        {
            m_Manager.OnSkinData(new Notification(HeroSkinManager.SkinDataRequest, null, SkinData("10204", "1")));
            m_Manager.OnSkinData(new Notification(HeroSkinManager.SkinDataRequest, null, new Dictionary<string, object>()));
            Assert.That(m_Manager.ownedSkins, Is.Empty);
            Assert.That(m_Manager.currentSkins, Is.Empty);
            Assert.That(Describe(m_Manager.skinTable[10204]), Is.EqualTo(Defaults));
        }

        [TestCase(1, "0", new[] { "tip:" + HeroSkinManager.ChangedTip, "scene:3" }, new[] { "-2100:1" })]
        [TestCase(1, "5", new[] { "tip:" + HeroSkinManager.ChangedTip, "scene:3" }, new[] { "-2100:1" })]
        [TestCase(2, "0", new[] { "tip:" + HeroSkinManager.OtherTip, "show:10206" }, null)]
        public void TheSkinAnswerFollowsTheModeWhateverTheResult(int mode, string result, string[] calls, string[] notices)
        {
            Notification answer = new Notification(HeroSkinManager.SkinRequest, null,
                                                   new Dictionary<string, object> { { NetProtocol.ResultKey, result } });
            answer.SetParam(Notification.ContextKey, new Dictionary<int, int> { { 10206, mode } });
            m_Manager.OnSkinResult(answer);
            Assert.That(m_Calls, Is.EqualTo(calls));
            Assert.That(TestNotices.Of(HeroSkinManager.SkinNotice), Is.EqualTo(notices));
        }

        [Test]
        public void AnAnswerWithAnEmptyContextOnlyParses()
        {
            Notification answer = new Notification(HeroSkinManager.SkinRequest, null, SkinData("10205", "2"));
            answer.SetParam(Notification.ContextKey, new Dictionary<int, int>());
            m_Manager.OnSkinResult(answer);
            Assert.That(m_Calls, Is.Empty);
            Assert.That(m_Manager.skinTable[10205][2].owned, Is.True);
        }
    }
}
