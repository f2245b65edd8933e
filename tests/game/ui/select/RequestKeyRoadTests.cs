using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Select
{
    // Requests whose own "mode" travels beside the session key every request
    // carries, sent through the request command to the loopback server's
    // world and answered through the response intake: the quality choice,
    // the reward centre's claims, the hero level-up and the skin change.
    [TestFixture]
    public class RequestKeyRoadTests
    {
        private const string Device = "request-key-device";
        private const long Bench1 = 30001;
        private const long Bench2 = 30002;
        private static int s_Tables;
        private WindowBench m_Bench;
        private NetworkTestScope m_Net;
        private GameWorld m_World;
        private GameWorld.PlayerState m_Player;
        private Dictionary<string, object> m_PlayerData;

        [SetUp]
        public void StartTheGame()
        {
            m_Bench = new WindowBench();
            m_Net = new NetworkTestScope(m_Bench.MainScope);
            HashSet<string> served = new HashSet<string>
            {
                MultiSelectWindow.SelectionRequest, RewardCenterManager.RewardListRequest, ClaimListWindow.ClaimRequest,
                HeroWindowKeys.LevelUpRequest, HeroSkinManager.SkinRequest,
            };
            foreach (SampleGameContent.Command command in SampleGameContent.Commands())
            {
                if (served.Contains(command.name))
                    m_Net.AddCommand(command.name, "code=\"" + command.code + "\" address=\"" + command.address + "\"");
            }
            foreach (string table in new[] { SampleGameContent.HeroTableText(), SampleGameContent.ItemTableText() })
                Load(table);
            m_World = new GameWorld();
            m_Net.server.World = m_World;
            string[] login = m_World.LogInGuest(Device);
            Assert.IsNotNull(login);
            m_Net.network.connectionMode = login[1];
            m_Player = m_World.Accounts()[0].player;
            m_Player.heroes[Bench1] = SampleGameContent.ArcherHero;
            m_Player.heroes[Bench2] = SampleGameContent.PriestHero;
            m_PlayerData = m_World.PlayerDataOf(m_Player);
            m_Bench.Manager<ServerCommandManager>();
        }

        [TearDown]
        public void StopTheGame()
        {
            PlayerGoods.Holdings = null;
            m_Net.Dispose();
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        private static void Load(string text)
        {
            string name = ConfigVersionManager.ConfigPrefix + "RequestKeyTable" + (++s_Tables) + ".xml";
            SampleConfigSet.AddBuiltIn(name, text);
            Assert.IsTrue(PrototypeManager.Instance.LoadTable(name), name);
        }

        // Every request answered, none refused, and the session still under its key.
        private void Served(int requests)
        {
            m_Net.FramesUntilHandled(requests);
            m_Bench.Frames(2);
            CollectionAssert.IsEmpty(m_Net.server.Violations);
            Assert.AreEqual(requests, m_Net.server.Requests.Count);
            foreach (LoopbackRequest request in m_Net.server.Requests)
                Assert.AreEqual(m_Net.network.connectionMode, request.Data(NetProtocol.ConnectionModeKey));
        }

        [Test]
        public void TheTickedQualitiesReachTheWorldWithTheirMode()
        {
            m_Bench.RegisterWindow(MultiSelectWindow.WindowType);
            MultiSelectWindow window = m_Bench.Open<MultiSelectWindow>(MultiSelectWindow.WindowType,
                                                                       new object[] { EnumSelectionMode.HeroQuality });
            m_Bench.Frame();
            m_Bench.Tap(window.optionButtons[0]);
            m_Bench.Tap(window.optionButtons[2]);
            m_Bench.Tap(window.confirmButton);
            Served(1);

            Assert.AreEqual("HeroQuality", m_Net.server.Requests[0].Data(MultiSelectWindow.ModeKey));
            Assert.AreEqual(new[] { 1, 3 }, m_Player.choices[EnumSelectionMode.HeroQuality].ToArray());
            Assert.IsFalse(m_Player.choices.ContainsKey(EnumSelectionMode.EquipmentQuality));
        }

        [Test]
        public void TheWelcomeEntryIsListedAndClaimedIntoTheBag()
        {
            m_Bench.Grades();
            m_Bench.RegisterWindow(ClaimListWindow.WindowType);
            m_Bench.RegisterPart(ClaimListWindow.CellPath);
            m_Bench.RegisterPart(GoodsRewardCell.PrefabPath);
            m_Bench.Texts(ClaimListWindow.NothingToClaimText, ClaimListWindow.ClaimedText, GoodsHelper.BagItemsFullText);
            PlayerGoods.Holdings = new PlayerHoldings();
            BagManager bag = m_Bench.Manager<BagManager>();
            bag.OnLoginData(m_PlayerData);
            EquipManager equipment = m_Bench.Manager<EquipManager>();
            equipment.equipCapacity = 100;
            equipment.shardCapacity = 100;
            m_Bench.Manager<HeroManager>().capacity = 100;
            RewardCenterManager centre = m_Bench.Manager<RewardCenterManager>();
            centre.rewards.Clear();

            centre.RequestRewardList();
            Served(1);
            Assert.AreEqual(new[] { GameWorld.WelcomeEntry }, new List<long>(centre.rewards.Keys).ToArray());
            ClaimListWindow window = m_Bench.Open<ClaimListWindow>(ClaimListWindow.WindowType, null);
            m_Bench.Frame();

            window.SendClaim(ClaimListWindow.ClaimOneMode, GameWorld.WelcomeEntry);
            Served(2);

            Assert.AreEqual((long)ClaimListWindow.ClaimOneMode, m_Net.server.Requests[1].Data(ClaimListWindow.ModeKey));
            CollectionAssert.IsEmpty(centre.rewards);
            CollectionAssert.IsEmpty(m_Player.centre);
            Assert.AreEqual(GameWorld.WelcomeCount, bag.GetPropsCount(GameWorld.WelcomeItem));
            Assert.AreEqual(GameWorld.WelcomeCount, m_Player.items[GameWorld.WelcomeItem]);
            Assert.AreEqual(1, window.goods.Count);
            Assert.AreEqual("T" + ClaimListWindow.ClaimedText, m_Bench.Tips[m_Bench.Tips.Count - 1]);

            // The entry is gone: claiming it again is refused and gives nothing.
            window.SendClaim(ClaimListWindow.ClaimAllMode, 0L);
            m_Net.FramesUntilHandled(3);
            m_Bench.Frames(2);
            Assert.AreEqual(GameWorld.WelcomeCount, m_Player.items[GameWorld.WelcomeItem]);
            Assert.AreEqual(GameWorld.WelcomeCount, bag.GetPropsCount(GameWorld.WelcomeItem));
        }

        [Test]
        public void FeedingGivesUpTheMaterialHeroesOnBothSides()
        {
            m_Bench.RegisterWindow(HeroLevelUpWindow.WindowType);
            HeroManager heroes = m_Bench.Manager<HeroManager>();
            // The lead's level is the player's: a lineup hero below it is fed.
            GameWorld.SetHeroLevel(m_Player, m_Player.lineup[1], 2);
            heroes.OnLoginData(m_World.PlayerDataOf(m_Player));
            HeroItemData fed = heroes.GetHero(m_Player.lineup[1]);
            Assert.IsNotNull(fed);
            Assert.IsNotNull(heroes.GetHero(Bench1));
            HeroLevelUpWindow window = m_Bench.Open<HeroLevelUpWindow>(
                HeroLevelUpWindow.WindowType, new object[] { EnumUIType.Window11, fed });
            m_Bench.Frame();
            heroes.feedSelection.Add(Bench1);
            heroes.feedSelection.Add(Bench2);

            window.SendLevelUp(HeroLevelUpWindow.FeedKind);
            Served(1);

            Assert.AreEqual((long)HeroLevelUpWindow.FeedKind, m_Net.server.Requests[0].Data(HeroWindowKeys.LevelUpModeKey));
            Assert.IsFalse(m_Player.heroes.ContainsKey(Bench1) || m_Player.heroes.ContainsKey(Bench2));
            Assert.IsNull(heroes.GetHero(Bench1));
            Assert.IsNull(heroes.GetHero(Bench2));
            CollectionAssert.IsEmpty(heroes.feedSelection);
            Assert.IsNotNull(heroes.GetHero(fed.id));

            // A lineup hero is no material: refused, nothing given up.
            long lineupHero = m_Player.lineup[2];
            heroes.feedSelection.Add(lineupHero);
            window.SendLevelUp(HeroLevelUpWindow.FeedKind);
            m_Net.FramesUntilHandled(2);
            m_Bench.Frames(2);
            Assert.IsTrue(m_Player.heroes.ContainsKey(lineupHero));
            Assert.IsNotNull(heroes.GetHero(lineupHero));
        }

        [Test]
        public void WearingAnOwnedSkinChangesTheLookAndTheScene()
        {
            int character = HeroSkinManager.Characters[1];
            m_Player.skinsOwned[character] = new SortedSet<int> { 1 };
            List<int> scenes = new List<int>();
            HeroSkinManager skins = m_Bench.Manager<HeroSkinManager>();
            skins.changeScene = scene => scenes.Add(scene);

            skins.SendSkinRequest(GameWorld.WearSkinMode, character, 1);
            Served(1);

            Assert.AreEqual((long)GameWorld.WearSkinMode, m_Net.server.Requests[0].Data(HeroSkinManager.ModeParam));
            Assert.AreEqual(1, m_Player.skinsWorn[character]);
            Assert.AreEqual(1, skins.currentSkins[character]);
            Assert.IsTrue(skins.skinTable[character][1].owned);
            Assert.AreEqual(new[] { HeroSkinManager.ChangedScene }, scenes.ToArray());

            // Slot 2 is not owned: refused, the look unchanged.
            skins.SendSkinRequest(GameWorld.WearSkinMode, character, 2);
            m_Net.FramesUntilHandled(2);
            m_Bench.Frames(2);
            Assert.AreEqual(1, m_Player.skinsWorn[character]);
            Assert.AreEqual(1, skins.currentSkins[character]);
            Assert.AreEqual(1, scenes.Count);
        }
    }
}
