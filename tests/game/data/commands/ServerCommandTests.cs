using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Commands
{
    // Not a command: the manager skips it.
    internal sealed class NotACommand
    {
    }

    [TestFixture]
    public class ServerCommandTests
    {
        private const int Epic = LoopbackBagCommands.TreasureRecord; // quality 5
        private const int Potion = LoopbackBagCommands.CountedProps;
        private const int LeadRecord = 10019101;
        private const long LeadId = 10431;

        private PlayerModelWorld m_World;
        private HeroManager m_Heroes;
        private BagManager m_Bag;
        private ServerCommandManager m_Commands;
        private RecordingNetwork m_Ui;
        private INetworkUi m_SavedUi;
        private MainBehaviourScope m_Main;

        [SetUp]
        public void StartTheManagers()
        {
            m_Main = new MainBehaviourScope(true);
            m_World = new PlayerModelWorld();
            CommandWorld.LoadRecords();
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(LeadRecord, "Grade", "3", "AltKey", "1"));
            ServerCommandHooks.Reset();
            m_SavedUi = NetworkHooks.Ui;
            m_Ui = new RecordingNetwork();
            NetworkHooks.Ui = m_Ui;
            m_Heroes = new HeroManager();
            m_Heroes.Start();
            m_Bag = new BagManager();
            m_Bag.Start();
            m_Commands = new ServerCommandManager();
            m_Commands.Start();
        }

        [TearDown]
        public void ReleaseThem()
        {
            ManagerRegistry.Instance.RemoveAll();
            NetworkHooks.Ui = m_SavedUi;
            ServerCommandHooks.Reset();
            m_World.Dispose();
            m_Main.Dispose();
        }

        private static Dictionary<string, object> Level(string exp, string level, string levelUp)
        {
            return new Dictionary<string, object>
            {
                { PlayerDataKeys.UnitExp, exp }, { PlayerDataKeys.UnitLevel, level },
                { PlayerLevelCommand.LevelUpKey, levelUp },
                {
                    CampaignKeys.Goods, new List<object>
                    {
                        new Dictionary<string, object> { { GoodsBean.ConfigIdKey, Potion.ToString() }, { GoodsBean.CountKey, "2" } },
                    }
                },
            };
        }

        // (level sent, level stored) from level 10: one step up is taken, a
        // jump is refused, a fall to 0 is taken.
        [TestCase("11", 11)]
        [TestCase("12", 10)]
        [TestCase("0", 0)]
        [TestCase("9", 9)]
        public void PlayerLevelFromTen(string level, int stored)
        {
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, 10);
            HeroItemData lead = new HeroItemData(LeadId, 10, 0, 0, LeadRecord, null);
            m_Heroes.PutHero(LeadId, lead);
            m_Heroes.leadHeroId = LeadId;
            List<bool> flags = new List<bool>();
            ServerCommandHooks.SetLevelUpFlag = flags.Add;
            new RewardCenterManager().Start();
            m_Heroes.stageGoods.Add(new GoodsBean(Epic, 1));
            int posts = 0;
            NotificationHandler observer = n => posts++;
            NotificationCenter.Instance.AddObserver(PlayerLevelCommand.LevelUpNotification, observer);
            TestLog.Clear();
            try
            {
                m_Commands.ExecuteCommands(new Dictionary<string, object>
                {
                    { "PlayerLevelCommand", Level("345", level, " true ") },
                });
            }
            finally
            {
                NotificationCenter.Instance.RemoveObserver(PlayerLevelCommand.LevelUpNotification, observer);
            }
            PlayerAttributeStore store = PlayerAttributeStore.Instance;
            Assert.AreEqual(stored.ToString(), store.GetValue(PlayerAttributeStore.Level));
            Assert.AreEqual("345", store.GetValue(PlayerAttributeStore.Experience));
            Assert.AreEqual(int.Parse(level), lead.level);
            Assert.IsTrue(m_Heroes.levelUpFlag);
            CollectionAssert.AreEqual(new[] { true }, flags);
            Assert.AreEqual(1, m_Heroes.stageGoods.Count, "the reward centre replaced the level-up goods");
            Assert.AreEqual(Potion, m_Heroes.stageGoods[0].configId);
            Assert.AreEqual(2, m_Heroes.stageGoods[0].count);
            Assert.AreEqual(1, posts);
            Assert.AreEqual(stored != int.Parse(level), CommandWorld.Logged("jumps"));
        }

        [Test]
        public void CommandsRunInTheServersOrderAndAFailureStopsOnlyItself()
        {
            List<string> events = new List<string>();
            NotificationHandler props = n => events.Add("props");
            NotificationHandler level = n => events.Add("attribute");
            NotificationCenter.Instance.AddObserver(BagKeys.PropsChangedNotification, props);
            NotificationCenter.Instance.AddObserver(PlayerAttributeStore.ChangedNotification, level);
            try
            {
                m_Commands.ExecuteCommands(new Dictionary<string, object>
                {
                    { "PropsCountCommand", new List<object> { CommandWorld.Props(Potion, 4) } },
                    { "HeroRemoveCommand", new List<object> { "not a number" } },
                    { "NoSuchCommand", new Dictionary<string, object>() },
                    { "PlayerLevelCommand", Level("1", "1", "False") },
                });
            }
            finally
            {
                NotificationCenter.Instance.RemoveObserver(BagKeys.PropsChangedNotification, props);
                NotificationCenter.Instance.RemoveObserver(PlayerAttributeStore.ChangedNotification, level);
            }
            Assert.AreEqual("props", events[0]);
            Assert.AreEqual("attribute", events[events.Count - 1]);
            Assert.AreEqual(4, m_Bag.GetPropsCount(Potion));
            CollectionAssert.AreEqual(new[] { "box:" + ServerCommandManager.UnknownCommandText + "NoSuchCommand" }, m_Ui.calls.FindAll(c => c.StartsWith("box:")));
            Assert.IsTrue(CommandWorld.Logged("Server command failed: HeroRemoveCommand"));
        }

        [Test]
        public void AnEntryThatIsNoCommandIsSkippedWithoutABox()
        {
            ServerCommandManager.Register("NotACommand", () => new NotACommand());
            m_Commands.ExecuteCommands(new Dictionary<string, object> { { "NotACommand", null } });
            m_Commands.ExecuteCommands(new Dictionary<string, object>());
            Assert.IsEmpty(m_Ui.calls);
        }

        [Test]
        public void ABrokenElementChangesNothingOfItsList()
        {
            m_Bag.props[Potion] = new PropsItemData(2, Potion);
            Dictionary<string, object> broken = CommandWorld.Props(Potion + 1, 3);
            broken.Remove(BagKeys.Count);
            m_Commands.ExecuteCommands(new Dictionary<string, object>
            {
                { "PropsCountCommand", new List<object> { CommandWorld.Props(Potion, 0), broken } },
            });
            Assert.AreEqual(2, m_Bag.GetPropsCount(Potion));
        }

        [Test]
        public void TreasureAndHeroCommands()
        {
            m_Commands.ExecuteCommands(new Dictionary<string, object>
            {
                { "TreasureUpdateCommand", new List<object> { CommandWorld.Treasure(41, Epic) } },
            });
            Assert.IsNotNull(m_Bag.GetTreasure(41));
            CollectionAssert.AreEqual(new[] { "41:1" }, TestNotices.Of(BagManager.NewTreasureNotice));

            m_Commands.ExecuteCommands(new Dictionary<string, object>
            {
                { "TreasureRemoveCommand", new List<object> { "41", 99L } },
                { "HeroUpdateCommand", new List<object> { PlayerModelWorld.UnitEntry("77", "3", "0", "5", LeadRecord.ToString()) } },
            });
            Assert.IsNull(m_Bag.GetTreasure(41));
            Assert.AreEqual(3, m_Heroes.GetHero(77).level);
            m_Commands.ExecuteCommands(new Dictionary<string, object> { { "HeroRemoveCommand", new List<object> { 77 } } });
            Assert.IsNull(m_Heroes.GetHero(77));
        }

        // Both shard names make the same change.
        [TestCase("HeroShardUpdateCommand")]
        [TestCase("HeroShardSyncCommand")]
        public void HeroShardCommands(string name)
        {
            Dictionary<string, object> shard = new Dictionary<string, object>
            {
                { PlayerDataKeys.ShardCount, "6" }, { PlayerDataKeys.ShardId, "2001" },
            };
            m_Commands.ExecuteCommands(new Dictionary<string, object> { { name, new List<object> { shard } } });
            Assert.AreEqual(6, m_Heroes.GetShardCount(2001));
        }

        [Test]
        public void CounterValueAndDebrisCommands_ReachTheRewardCentreAndTheFragmentManager()
        {
            const int Crown = 11420101;
            PlayerModelWorld.LoadTable("TreasureDebrisPrototype",
                "Id=\"971\" TreasureId=\"" + Crown + "\" Indexed=\"1\"", "Id=\"972\" TreasureId=\"" + Crown + "\" Indexed=\"1\"");
            RewardCenterManager rewards = new RewardCenterManager();
            rewards.Start();
            FeatureManager503 fragments = new FeatureManager503();
            fragments.Start();
            fragments.AddFragment(new TreasureDebrisItemData(971, 4));
            string last = TimeHelper.Instance.ServerTimeMs.ToString();
            Dictionary<string, object> values = new Dictionary<string, object>
            {
                { RewardCenterManager.FirstAmountKey, "7" }, { RewardCenterManager.FirstCapKey, "60" },
                { RewardCenterManager.SecondAmountKey, "2" }, { RewardCenterManager.SecondCapKey, "5" },
                { RewardCenterManager.FirstLastTimeKey, last }, { RewardCenterManager.SecondLastTimeKey, last },
            };
            Dictionary<string, object> counters = new Dictionary<string, object>();
            for (int i = 0; i < RewardCenterManager.ValueKeys.Length; i++)
                counters[RewardCenterManager.ValueKeys[i]] = (100 + i).ToString();

            m_Commands.ExecuteCommands(new Dictionary<string, object>
            {
                { "PlayerValuesCommand", values },
                {
                    "TreasureDebrisUpdateCommand", new List<object>
                    {
                        new Dictionary<string, object> { { "id", "971" }, { "count", "1" } },
                        new Dictionary<string, object> { { "id", "972" }, { "count", "3" } },
                    }
                },
                { "PlayerCountersCommand", counters },
            });

            PlayerAttributeStore store = PlayerAttributeStore.Instance;
            Assert.AreEqual("7", store.GetValue(PlayerAttributeStore.FirstStamina));
            Assert.AreEqual("60", store.GetValue(PlayerAttributeStore.FirstStaminaCap));
            Assert.AreEqual("2", store.GetValue(PlayerAttributeStore.SecondStamina));
            Assert.AreEqual("5", store.GetValue(PlayerAttributeStore.SecondStaminaCap));
            Assert.AreEqual(7, rewards.firstAmount);
            Assert.AreNotEqual(-1L, rewards.firstCountdown, "the regeneration runs again from the pushed amount");
            for (int i = 0; i < RewardCenterManager.ValueAttributes.Length; i++)
                Assert.AreEqual((100 + i).ToString(), store.GetValue(RewardCenterManager.ValueAttributes[i]));
            Dictionary<int, TreasureDebrisItemData> held = fragments.GetFragments(Crown);
            Assert.AreEqual(1, held[971].count, "the server's count replaces the held one");
            Assert.AreEqual(3, held[972].count);
        }

        [Test]
        public void ADebrisListWithABrokenEntry_ChangesNoFragment()
        {
            const int Crown = 11420101;
            PlayerModelWorld.LoadTable("TreasureDebrisPrototype", "Id=\"971\" TreasureId=\"" + Crown + "\" Indexed=\"1\"");
            FeatureManager503 fragments = new FeatureManager503();
            fragments.Start();
            fragments.AddFragment(new TreasureDebrisItemData(971, 4));

            m_Commands.ExecuteCommands(new Dictionary<string, object>
            {
                {
                    "TreasureDebrisUpdateCommand", new List<object>
                    {
                        new Dictionary<string, object> { { "id", "971" }, { "count", "1" } },
                        new Dictionary<string, object> { { "id", "971" } },
                    }
                },
            });

            Assert.AreEqual(4, fragments.GetFragments(Crown)[971].count);
        }

        [Test]
        public void TheResponsePathRunsCommandsOnlyWhileTheManagerRuns()
        {
            NetResultHandler.Instance.ApplyCommonData(ShardAnswer("6"));
            Assert.AreEqual(6, m_Heroes.GetShardCount(2001));
            m_Commands.Release();
            NetResultHandler.Instance.ApplyCommonData(ShardAnswer("9"));
            Assert.AreEqual(6, m_Heroes.GetShardCount(2001));
        }

        private static Dictionary<string, object> ShardAnswer(string count)
        {
            Dictionary<string, object> shard = new Dictionary<string, object>
            {
                { PlayerDataKeys.ShardCount, count }, { PlayerDataKeys.ShardId, "2001" },
            };
            Dictionary<string, object> commands = new Dictionary<string, object>
            {
                { "HeroShardUpdateCommand", new List<object> { shard } },
            };
            return new Dictionary<string, object> { { NetProtocol.CommandsKey, commands } };
        }
    }

    // The records and server entries the command tests share.
    internal static class CommandWorld
    {
        public static void LoadRecords()
        {
            PlayerModelWorld.LoadTable("TalismanPrototype",
                "Id=\"" + LoopbackBagCommands.TreasureRecord + "\" Grade=\"5\" ParamC=\"1\" TalismanParam=\"1\"");
            PlayerModelWorld.LoadTable("PropsPrototype", "Id=\"" + LoopbackBagCommands.CountedProps + "\" PropsParam=\"1\"");
        }

        public static bool Logged(string text)
        {
            for (int i = 0; i < TestLog.Count(); i++)
            {
                string message = TestLog.Message(i);
                if (message != null && message.Contains(text))
                    return true;
            }
            return false;
        }

        public static Dictionary<string, object> Props(int configId, int count)
        {
            return new Dictionary<string, object> { { BagKeys.ConfigId, configId.ToString() }, { BagKeys.Count, count.ToString() } };
        }

        public static Dictionary<string, object> Treasure(long id, int configId)
        {
            return new Dictionary<string, object>
            {
                { BagKeys.OwnerHeroId, "0" }, { BagKeys.Level, "0" }, { BagKeys.ConfigId, configId.ToString() },
                { BagKeys.TreasureId, id.ToString() }, { BagKeys.Progress, "0" }, { BagKeys.RefineLevel, "0" },
            };
        }
    }
}
