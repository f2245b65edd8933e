using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The game server's world as the player's requests meet it: each answer
    // consistent with the state the ones before left, and what a real
    // server refuses refused, the state unchanged.
    [TestFixture]
    public class GameWorldTests
    {
        private const string Device = "device-one";

        private GameWorld m_World;

        [SetUp]
        public void MakeTheWorld()
        {
            m_World = new GameWorld();
        }

        private static LoopbackRequest Request(int code, params object[] keysAndValues)
        {
            return WorldRequests.Request(code, keysAndValues);
        }

        private Dictionary<string, object> Answer(LoopbackRequest request)
        {
            LoopbackReply reply = m_World.Answer(request);
            Assert.IsNotNull(reply, "the world plays command " + request.code);
            return (Dictionary<string, object>)JsonCodec.Deserialize(reply.body);
        }

        private static long Result(Dictionary<string, object> answer)
        {
            return (long)answer[NetProtocol.ResultKey];
        }

        private static string Text(Dictionary<string, object> block, string key)
        {
            return (string)block[key];
        }

        // The guest of the device logged in on the one server: its login
        // reply and its session key.
        private string[] LogIn(string device)
        {
            string[] login = m_World.LogInGuest(device);
            Assert.IsNotNull(login, "the guest's road is played");
            return login;
        }

        private Dictionary<string, object> PlayerData(string reply)
        {
            return Answer(Request(SampleGameContent.PlayerDataCode, NetProtocol.LoginReplyKey, reply, LoginKeys.ServerIdKey,
                                  GameWorld.Number(GameWorld.ServerId)));
        }

        private Dictionary<string, object> Fight(string session, int stage, int tier, bool won)
        {
            return Answer(Request(SampleGameContent.StageBattleCode, NetProtocol.ConnectionModeKey, session,
                                  CampaignKeys.StageParam, (long)stage, CampaignKeys.GradeParam, (long)tier,
                                  CampaignKeys.WonParam, won));
        }

        // Wins the stage tier by tier up to the one given (a tier opens once
        // the one below it is won); the last win's answer.
        private Dictionary<string, object> WinUpTo(string session, int stage, int tier)
        {
            Dictionary<string, object> answer = null;
            for (int t = 1; t <= tier; t++)
            {
                answer = Fight(session, stage, t, true);
                if (Result(answer) != 0)
                    break;
            }
            return answer;
        }

        private Dictionary<string, object> ClaimChest(string session)
        {
            return Answer(Request(SampleGameContent.ChestClaimCode, NetProtocol.ConnectionModeKey, session,
                                  CampaignKeys.ActParam, (long)SampleGameContent.FirstAct, CampaignKeys.StarsParam,
                                  (long)SampleGameContent.ChestStars));
        }

        private static Dictionary<string, object> Stages(Dictionary<string, object> data)
        {
            return (Dictionary<string, object>)((Dictionary<string, object>)data[CampaignKeys.StageSection])[CampaignKeys.StageTable];
        }

        private GameWorld.PlayerState Player()
        {
            return m_World.Accounts()[0].player;
        }

        private static List<string> OfferIds(Dictionary<string, object> data)
        {
            List<string> ids = new List<string>();
            foreach (Dictionary<string, object> offer in (IList)((Dictionary<string, object>)data[OfferKeys.Section])[OfferKeys.List])
                ids.Add(Text(offer, OfferKeys.Id) + (offer.ContainsKey(OfferKeys.EndTime) ? " plain" : " vip"));
            return ids;
        }

        private static LoopbackRequest BuyPackage(string session, long price)
        {
            return Request(SampleGameContent.LimitPackageBuyCode, NetProtocol.ConnectionModeKey, session,
                           OfferKeys.PackageParam, (long)SampleGameContent.FirstAct, OfferKeys.PriceParam, price);
        }

        [Test]
        public void TheFirstActsPackagesAreOffered_AndThePlainOneIsBoughtOnce()
        {
            LoopbackLimitPackages.Reset();
            try
            {
                string[] login = LogIn(Device);
                string act = GameWorld.Number(SampleGameContent.FirstAct);
                CollectionAssert.AreEqual(new[] { act + " plain", act + " vip" }, OfferIds(PlayerData(login[0])));

                login = LogIn(Device);
                Player().premium = SampleGameContent.LimitPackagePrice * 3;
                long premium = Player().premium;
                // A price other than the package's is refused, nothing spent.
                Assert.AreEqual(LoopbackLimitPackages.Refused,
                                Result(Answer(BuyPackage(login[1], SampleGameContent.LimitPackagePrice - 1))));
                Assert.AreEqual(premium, Player().premium);

                Dictionary<string, object> bought = Answer(BuyPackage(login[1], SampleGameContent.LimitPackagePrice));
                Assert.AreEqual(0, Result(bought));
                CollectionAssert.AreEqual(new[] { act + " vip" }, OfferIds(bought));
                Assert.AreEqual(premium - SampleGameContent.LimitPackagePrice, Player().premium);
                for (int i = 0; i < SampleGameContent.LimitPackageGoods.GetLength(0); i++)
                    Assert.AreEqual(SampleGameContent.LimitPackageGoods[i, 1], Player().items[SampleGameContent.LimitPackageGoods[i, 0]]);
                Assert.AreEqual(LoopbackLimitPackages.Refused, Result(Answer(BuyPackage(login[1], SampleGameContent.LimitPackagePrice))));
                Assert.AreEqual(premium - SampleGameContent.LimitPackagePrice, Player().premium, "bought once");
                Player().premium = SampleGameContent.LimitPackagePrice - 1;
                Assert.AreEqual(GameWorld.NotEnoughResult, Result(Answer(BuyPackage(login[1], SampleGameContent.LimitPackagePrice))));
                CollectionAssert.AreEqual(new[] { act + " vip" }, OfferIds(PlayerData(login[0])), "the next login agrees");
            }
            finally
            {
                LoopbackLimitPackages.Reset();
            }
        }

        [Test]
        public void AGuestLogsIn_ToTheStartingWorld_AndItsDeviceFindsTheSameAccountAgain()
        {
            string[] login = LogIn(Device);
            Dictionary<string, object> data = PlayerData(login[0]);
            Dictionary<string, object> block = (Dictionary<string, object>)data[LoginKeys.PlayerKey];
            Dictionary<string, object> heroes = (Dictionary<string, object>)block[PlayerDataKeys.HeroTable];
            Assert.AreEqual(SampleGameContent.StartingHeroes.Length, heroes.Count);
            Assert.IsTrue(heroes.ContainsKey(GameWorld.Number(BaseItemData.FirstLeadId)), "the first hero is the lead");
            IList lineup = (IList)((Dictionary<string, object>)data[FeatureManager517.LineupSectionKey])[FeatureManager517.LineupKey];
            Assert.AreEqual(heroes.Count, lineup.Count);
            CollectionAssert.AreEqual(new[] { GameWorld.Number(SampleGameContent.FirstActStages[0]) }, Stages(data).Keys,
                                      "only the act's first stage is open");
            Dictionary<string, object> values = (Dictionary<string, object>)data[RewardCenterManager.ValuesBlock];
            Assert.AreEqual(GameWorld.Number(SampleGameContent.StartingCoins), values["coins"]);

            Assert.AreEqual(login[0], LogIn(Device)[0], "the same device is the same guest");
            Assert.AreNotEqual(login[0], LogIn("device-two")[0]);
            Assert.AreEqual(2, m_World.Accounts().Count);
        }

        [Test]
        public void RequestsOfALoggedInPlayer_NeedTheSessionOfTheirLastLogin()
        {
            string first = LogIn(Device)[1];
            string second = LogIn(Device)[1];
            Assert.AreNotEqual(first, second, "every login is a session of its own");
            int[] codes =
            {
                SampleGameContent.StageBattleCode, SampleGameContent.CampaignInfoCode, SampleGameContent.ChestClaimCode,
                SampleGameContent.PollCode, SampleGameContent.FirstEnterStepCode + 1,
                SampleGameContent.LegionIdCode,
            };
            foreach (int code in codes)
            {
                foreach (string stale in new[] { first, "no-such-session", null })
                    Assert.AreEqual(GameWorld.UnknownSession,
                                    Result(Answer(Request(code, NetProtocol.ConnectionModeKey, stale))),
                                    "command " + code + " with session " + stale);
            }
            Assert.AreEqual(0, Result(Answer(Request(SampleGameContent.CampaignInfoCode, NetProtocol.ConnectionModeKey, second))));
            Assert.IsNull(m_World.Answer(Request(LoopbackSmallManagers.FragmentContest, NetProtocol.ConnectionModeKey, second)),
                          "a feature the world keeps no state for answers as the server does without it");
        }

        [Test]
        public void TheGameServerSteps_RefuseALoginReplyOfNoAccountOrAnotherServer()
        {
            LogIn(Device);
            string[] replies = { "1_r99", "2_r1", "r1", null };
            foreach (string reply in replies)
            {
                Assert.AreEqual(GameWorld.WrongIdentity,
                                Result(Answer(Request(SampleGameContent.EnterServerCode, NetProtocol.LoginReplyKey, reply))), reply);
                Assert.AreEqual(GameWorld.WrongIdentity, Result(PlayerData(reply)), reply);
            }
            Assert.AreEqual(GameWorld.WrongIdentity,
                            Result(Answer(Request(SampleGameContent.PlayerDataCode, NetProtocol.LoginReplyKey, "1_r1",
                                                  LoginKeys.ServerIdKey, "2"))),
                            "the player data of another server");
        }

        private string ReplyOf(string device)
        {
            Dictionary<string, object> guest = Answer(Request(SampleGameContent.GuestLoginCode, LoginKeys.DeviceIdParam, device));
            Dictionary<string, object> servers =
                Answer(Request(SampleGameContent.ServerListCode, LoginKeys.AccountParam, Text(guest, LoginKeys.AccountKey)));
            return GameWorld.Number(GameWorld.ServerId) + "_" + Text(servers, LoginKeys.AccountKey);
        }

        private string EnterRole(string reply)
        {
            return Text(Answer(Request(SampleGameContent.EnterServerCode, NetProtocol.LoginReplyKey, reply)), LoginKeys.RoleKey);
        }

        private long CreateRole(string reply, object index, string name)
        {
            return Result(Answer(Request(SampleGameContent.RoleCreateCode, NetProtocol.LoginReplyKey, reply,
                                         RoleCreateWindow.RoleIndexParam, index, RoleCreateWindow.NameParam, name)));
        }

        // A new account enters without a role until it creates one with a
        // name no other player has; the name is what the player data shows.
        [Test]
        public void ANewAccount_CreatesItsRoleOnce_WithANameTheServerTakes()
        {
            string reply = ReplyOf(Device);
            Assert.AreEqual("1", EnterRole(reply), "no role yet");
            Dictionary<string, object> names = Answer(Request(SampleGameContent.NameListsCode, NetProtocol.LoginReplyKey, reply));
            CollectionAssert.AreEqual(SampleGameContent.FirstRoleNames, (IList)names[RewardCenterManager.FirstTextsKey]);
            CollectionAssert.AreEqual(SampleGameContent.SecondRoleNames, (IList)names[RewardCenterManager.SecondTextsKey]);
            Assert.AreEqual(GameWorld.WrongIdentity,
                            Result(Answer(Request(SampleGameContent.NameListsCode, NetProtocol.LoginReplyKey, "1_r99"))));

            // name -> refused: empty, blank, too long, a control character,
            // a role index outside the two or no number.
            object[,] refused = { { 0L, "" }, { 0L, "   " }, { 0L, "ThirteenChars" }, { 0L, "a\nb" }, { 2L, "Maris" }, { -1L, "Maris" }, { "x", "Maris" } };
            for (int i = 0; i < refused.GetLength(0); i++)
                Assert.AreEqual(GameWorld.NameRefused, CreateRole(reply, refused[i, 0], (string)refused[i, 1]),
                                (string)refused[i, 1]);
            Assert.AreEqual(GameWorld.WrongIdentity, CreateRole("1_r99", 0L, "Maris"));
            Assert.AreEqual("1", EnterRole(reply), "nothing refused made a role");

            Assert.AreEqual(0, CreateRole(reply, 1L, "Maris"));
            Assert.AreEqual("0", EnterRole(reply));
            Assert.AreEqual(GameWorld.AlreadyClaimed, CreateRole(reply, 0L, "Other"), "one role an account");
            Assert.AreEqual(1, Player().roleIndex);
            Dictionary<string, object> data = PlayerData(reply);
            Assert.AreEqual("Maris", Text((Dictionary<string, object>)data[LoginKeys.PlayerKey], LoginKeys.PlayerNameKey));

            string second = ReplyOf("device-two");
            Assert.AreEqual(GameWorld.NameTaken, CreateRole(second, 0L, "Maris"));
            Assert.AreEqual(0, CreateRole(second, 0L, "Arden"));

            // The chosen role's hero leads; the lineup keeps the three.
            SortedDictionary<long, int> sorceress = m_World.Accounts()[0].player.heroes;
            SortedDictionary<long, int> warrior = m_World.Accounts()[1].player.heroes;
            Assert.AreEqual(SampleGameContent.MageHero, sorceress[BaseItemData.FirstLeadId]);
            Assert.AreEqual(SampleGameContent.KnightHero, warrior[BaseItemData.FirstLeadId]);
            foreach (SortedDictionary<long, int> heroes in new[] { sorceress, warrior })
                CollectionAssert.AreEquivalent(SampleGameContent.StartingHeroes, heroes.Values);
        }

        [Test]
        public void AccountsByName_TakeTheirPasswordAndAreRegisteredOnce()
        {
            Assert.AreEqual(0, Result(Answer(Request(SampleGameContent.RegisterCode, LoginKeys.AccountNameParam, "ann",
                                                     LoginKeys.PasswordParam, "s3cret"))));
            Assert.AreEqual(GameWorld.AccountTaken,
                            Result(Answer(Request(SampleGameContent.RegisterCode, LoginKeys.AccountNameParam, "ann",
                                                  LoginKeys.PasswordParam, "other"))));
            Assert.AreEqual(0, Result(Answer(Request(SampleGameContent.AccountLoginCode, LoginKeys.AccountNameParam, "ann",
                                                     LoginKeys.PasswordParam, "s3cret"))));
            foreach (string[] wrong in new[] { new[] { "ann", "other" }, new[] { "bob", "s3cret" }, new[] { "ann", null } })
                Assert.AreEqual(GameWorld.WrongPassword,
                                Result(Answer(Request(SampleGameContent.AccountLoginCode, LoginKeys.AccountNameParam, wrong[0],
                                                      LoginKeys.PasswordParam, wrong[1]))));
        }

        [Test]
        public void AWonFight_ClearsTheStageAtItsTier_OpensTheNext_AndPaysWhatTheNextLoginShows()
        {
            string[] login = LogIn(Device);
            int first = SampleGameContent.FirstActStages[0];
            int second = SampleGameContent.FirstActStages[1];
            // A tier opens once the one below it is won.
            Assert.AreEqual(GameWorld.StageNotOpen, Result(Fight(login[1], first, 2, true)));
            Assert.AreEqual(0, Result(Fight(login[1], first, 1, true)));
            Dictionary<string, object> won = Fight(login[1], first, 2, true);
            Assert.AreEqual(0, Result(won));
            Dictionary<string, object> stage = (Dictionary<string, object>)won[CampaignKeys.ResultStage];
            Assert.AreEqual("2", stage[CampaignKeys.Grade]);
            Assert.AreEqual(GameWorld.Number(SampleGameContent.DailyAttempts - 2), stage[CampaignKeys.Remaining]);
            Assert.AreEqual(GameWorld.Number(second), ((Dictionary<string, object>)won[CampaignKeys.NextStage])[CampaignKeys.Id]);
            Dictionary<string, object> goods = (Dictionary<string, object>)((IList)won[CampaignKeys.Goods])[0];
            Assert.AreEqual(GameWorld.Number(SampleGameContent.StageRewardItem(0)), goods[GoodsBean.ConfigIdKey]);
            Assert.AreEqual("2", goods[GoodsBean.CountKey]);
            // The header's currencies come pushed with the answer.
            Dictionary<string, object> counters =
                (Dictionary<string, object>)((Dictionary<string, object>)won[NetProtocol.CommandsKey])["PlayerCountersCommand"];
            // The higher tier pays what its row shows: half as much again.
            int higher = SampleGameContent.StageGold(0) * 3 / 2;
            Assert.AreEqual(GameWorld.Number(SampleGameContent.StartingCoins + SampleGameContent.StageGold(0) + higher),
                            counters["coins"]);

            // A lower tier keeps the best one; every win pays.
            Assert.AreEqual(0, Result(Fight(login[1], first, 1, true)));
            GameWorld.PlayerState player = Player();
            Assert.AreEqual(2, player.stages[first]);
            Assert.AreEqual(SampleGameContent.StartingCoins + 2 * SampleGameContent.StageGold(0) + higher, player.coins);
            Assert.AreEqual(SampleGameContent.StartingStamina - 3 * SampleGameContent.StageStamina, player.stamina);
            Assert.AreEqual(4, player.items[SampleGameContent.StageRewardItem(0)]);

            Dictionary<string, object> data = PlayerData(login[0]);
            Assert.AreEqual("2", ((Dictionary<string, object>)Stages(data)[GameWorld.Number(first)])[CampaignKeys.Grade]);
            Assert.AreEqual("0", ((Dictionary<string, object>)Stages(data)[GameWorld.Number(second)])[CampaignKeys.Grade]);
            Assert.AreEqual(GameWorld.Number(player.coins), ((Dictionary<string, object>)data[RewardCenterManager.ValuesBlock])["coins"]);
        }

        // A stage is fought its daily attempts and no more: the fight after
        // the last is refused and pays and costs nothing.
        [Test]
        public void AStageWithNoAttemptsLeft_IsRefused_AndChangesNothing()
        {
            string session = LogIn(Device)[1];
            int first = SampleGameContent.FirstActStages[0];
            Assert.GreaterOrEqual(SampleGameContent.StartingStamina,
                                  (SampleGameContent.DailyAttempts + 1) * SampleGameContent.StageStamina,
                                  "stamina is not what stops the fights");
            for (int fight = 0; fight < SampleGameContent.DailyAttempts; fight++)
                Assert.AreEqual(0, Result(Fight(session, first, 1, true)), "fight " + (fight + 1));
            GameWorld.PlayerState player = Player();
            Assert.AreEqual(0, player.attempts[first]);
            long coins = player.coins;
            int stamina = player.stamina;
            int experience = player.experience;
            int rewards = player.rewards.Count;

            Assert.AreEqual(GameWorld.StageNotOpen, Result(Fight(session, first, 1, true)));
            Assert.AreEqual(GameWorld.StageNotOpen, Result(Fight(session, first, 1, false)), "nor a lost one");
            Assert.AreEqual(0, player.attempts[first]);
            Assert.AreEqual(coins, player.coins);
            Assert.AreEqual(stamina, player.stamina);
            Assert.AreEqual(experience, player.experience);
            Assert.AreEqual(rewards, player.rewards.Count);
        }

        // The first act's last win opens the second act, which the next
        // login lists with its own chest.
        [Test]
        public void TheFirstActsLastWin_OpensTheSecondAct_WithAChestOfItsOwn()
        {
            string[] login = LogIn(Device);
            foreach (int stage in SampleGameContent.FirstActStages)
                Assert.AreEqual(0, Result(Fight(login[1], stage, 1, true)), "stage " + stage);
            int opened = SampleGameContent.SecondActStages[0];
            Assert.AreEqual(0, Player().stages[opened]);
            IList acts = (IList)((Dictionary<string, object>)PlayerData(login[0])[CampaignKeys.ActSection])[CampaignKeys.ActList];
            Assert.AreEqual(2, acts.Count);
            Assert.AreEqual(GameWorld.Number(SampleGameContent.SecondAct), ((Dictionary<string, object>)acts[1])[CampaignKeys.Id]);
            Assert.AreEqual("0", ((Dictionary<string, object>)acts[1])[CampaignKeys.Progress]);

            login = LogIn(Device);
            LoopbackRequest chest = Request(SampleGameContent.ChestClaimCode, NetProtocol.ConnectionModeKey, login[1],
                                            CampaignKeys.ActParam, (long)SampleGameContent.SecondAct, CampaignKeys.StarsParam,
                                            (long)SampleGameContent.ChestStars);
            Assert.AreEqual(GameWorld.NotEnoughStars, Result(Answer(chest)), "the first act's stars are not the second's");
            Assert.AreEqual(0, Result(WinUpTo(login[1], opened, SampleGameContent.ChestStars)));
            Dictionary<string, object> claimed = Answer(chest);
            Assert.AreEqual(0, Result(claimed));
            Dictionary<string, object> goods = (Dictionary<string, object>)((IList)claimed[CampaignKeys.Goods])[0];
            Assert.AreEqual(GameWorld.Number(SampleGameContent.SecondChestReward), goods[GoodsBean.ConfigIdKey]);
            Assert.AreEqual(GameWorld.AlreadyClaimed, Result(Answer(chest)));
        }

        [Test]
        public void AFightOfAStageNotOpen_OrALostOne_ChangesNothing()
        {
            string session = LogIn(Device)[1];
            int third = SampleGameContent.FirstActStages[2];
            Assert.AreEqual(GameWorld.StageNotOpen, Result(Fight(session, third, 1, true)));
            Assert.AreEqual(GameWorld.StageNotOpen, Result(Fight(session, 99999, 1, true)));
            Dictionary<string, object> lost = Fight(session, SampleGameContent.FirstActStages[0], 1, false);
            Assert.AreEqual(0, Result(lost));
            Assert.IsFalse(lost.ContainsKey(CampaignKeys.ResultStage));
            GameWorld.PlayerState player = Player();
            Assert.AreEqual(0, player.stages[SampleGameContent.FirstActStages[0]]);
            Assert.AreEqual(1, player.stages.Count);
            Assert.AreEqual(SampleGameContent.StartingCoins, player.coins);
            CollectionAssert.AreEqual(new[] { SampleGameContent.Rose }, player.items.Keys, "only the starting gifts");
            CollectionAssert.IsEmpty(player.rewards);
        }

        [Test]
        public void TheActsChest_NeedsItsStars_AndIsGivenOnce()
        {
            string session = LogIn(Device)[1];
            Assert.AreEqual(GameWorld.NotEnoughStars, Result(ClaimChest(session)));
            Assert.AreEqual(0, Result(WinUpTo(session, SampleGameContent.FirstActStages[0], SampleGameContent.ChestStars)));
            Dictionary<string, object> claimed = ClaimChest(session);
            Assert.AreEqual(0, Result(claimed));
            Dictionary<string, object> chest =
                (Dictionary<string, object>)((IList)((Dictionary<string, object>)claimed[CampaignKeys.Act])[CampaignKeys.RewardList])[0];
            Assert.AreEqual("1", chest[CampaignKeys.RewardState], "the act shows the chest claimed");

            Assert.AreEqual(GameWorld.AlreadyClaimed, Result(ClaimChest(session)));
            Assert.AreEqual(SampleGameContent.ChestRewardCount, Player().items[SampleGameContent.ChestReward]);
            Assert.AreEqual(1, Player().rewards.FindAll(r => r.StartsWith("chest")).Count);
        }

        private Dictionary<string, object> ClaimLevelReward(string session, object claim)
        {
            return Answer(Request(SampleGameContent.LevelRewardClaimCode, NetProtocol.ConnectionModeKey, session,
                                  LevelRewardWindow.RewardKey, claim));
        }

        private static IList ClaimedLevelRewards(Dictionary<string, object> answer)
        {
            return (IList)((Dictionary<string, object>)answer[WelfareKeys.SectionB])[WelfareKeys.IdList];
        }

        // A level reward is given once, from its level on; the answer and
        // the welfare step of the next entry name every one claimed.
        [Test]
        public void ALevelReward_NeedsItsLevel_AndIsGivenOnce()
        {
            string session = LogIn(Device)[1];
            SampleGameContent.LevelReward first = SampleGameContent.LevelRewards[0];
            SampleGameContent.LevelReward beyond = SampleGameContent.LevelRewards[2];
            Assert.Less(first.level, SampleGameContent.StartingLevel + 1);
            Assert.Greater(beyond.level, SampleGameContent.StartingLevel);

            Dictionary<string, object> claimed = ClaimLevelReward(session, GameWorld.Number(first.claimValue));
            Assert.AreEqual(0, Result(claimed));
            CollectionAssert.AreEqual(new[] { GameWorld.Number(first.claimValue) }, ClaimedLevelRewards(claimed));
            Assert.AreEqual(GameWorld.AlreadyClaimed, Result(ClaimLevelReward(session, GameWorld.Number(first.claimValue))));
            Assert.AreEqual(first.count, Player().items[first.goods]);

            foreach (object refused in new object[] { GameWorld.Number(beyond.claimValue), "99", "x", null })
                Assert.AreEqual(SampleGameContent.LevelTooLowResult, Result(ClaimLevelReward(session, refused)), "claim " + refused);
            Assert.AreEqual(1, Player().rewards.FindAll(r => r.StartsWith("level reward")).Count);

            int welfareStep = SampleGameContent.EnterSteps().Find(step => step.Key == WelfareKeys.Request).Value;
            Dictionary<string, object> entered = Answer(Request(welfareStep, NetProtocol.ConnectionModeKey, session));
            CollectionAssert.AreEqual(new[] { GameWorld.Number(first.claimValue) }, ClaimedLevelRewards(entered));
        }

        // The timed gifts come in their chain's order, each once; the answer
        // names the last one claimed.
        [Test]
        public void TheTimedGifts_AreGivenInTheirChainsOrder()
        {
            string session = LogIn(Device)[1];
            int first = SampleGameContent.TimedGifts[0, 0];
            int second = SampleGameContent.TimedGifts[1, 0];
            Assert.AreEqual(GameWorld.StageNotOpen, Result(ClaimGift(session, second)), "not before the first");
            Dictionary<string, object> claimed = ClaimGift(session, first);
            Assert.AreEqual(0, Result(claimed));
            Assert.AreEqual(GameWorld.Number(first),
                            ((Dictionary<string, object>)claimed[WelfareKeys.Timer])[WelfareKeys.TimerConfig]);
            Assert.AreEqual(GameWorld.StageNotOpen, Result(ClaimGift(session, first)), "not twice");
            for (int i = 1; i < SampleGameContent.TimedGifts.GetLength(0); i++)
                Assert.AreEqual(0, Result(ClaimGift(session, SampleGameContent.TimedGifts[i, 0])));
            Assert.AreEqual(GameWorld.AlreadyClaimed, Result(ClaimGift(session, first)), "the chain is done");
            Assert.AreEqual(SampleGameContent.TimedGifts.GetLength(0),
                            Player().rewards.FindAll(r => r.StartsWith("timed gift")).Count);
        }

        private Dictionary<string, object> ClaimGift(string session, int gift)
        {
            return Answer(Request(SampleGameContent.TimedGiftClaimCode, NetProtocol.ConnectionModeKey, session,
                                  TimedGiftWindow.GiftKey, GameWorld.Number(gift)));
        }

        // A count reward needs as many cleared stages as it names, once.
        [Test]
        public void ACountReward_NeedsItsClearedStages_AndIsGivenOnce()
        {
            string session = LogIn(Device)[1];
            int first = SampleGameContent.CountRewards[0, 0];
            Assert.AreEqual(1, SampleGameContent.CountRewards[0, 1]);
            Assert.AreEqual(SampleGameContent.CountTooLowResult, Result(ClaimCount(session, first)));
            Assert.AreEqual(0, Result(Fight(session, SampleGameContent.FirstActStages[0], 1, true)));

            Dictionary<string, object> claimed = ClaimCount(session, first);
            Assert.AreEqual(0, Result(claimed));
            Dictionary<string, object> section = (Dictionary<string, object>)claimed[WelfareKeys.SectionA];
            Assert.AreEqual("1", section[WelfareKeys.RequiredCount]);
            CollectionAssert.AreEqual(new[] { GameWorld.Number(first) }, (IList)section[WelfareKeys.IdList]);
            Assert.AreEqual(GameWorld.AlreadyClaimed, Result(ClaimCount(session, first)));
            Assert.AreEqual(SampleGameContent.CountTooLowResult, Result(ClaimCount(session, SampleGameContent.CountRewards[1, 0])));
            Assert.AreEqual(1, Player().rewards.FindAll(r => r.StartsWith("count reward")).Count);
        }

        // A progress tier of the player's group needs its stars, once; a tier
        // of another group is never given. Every answer names the group, the
        // stars and the tiers claimed.
        [Test]
        public void AProgressTier_NeedsItsStars_InThePlayersGroup_AndIsGivenOnce()
        {
            string session = LogIn(Device)[1];
            int first = SampleGameContent.ProgressTiers[0, 0];
            Assert.AreEqual(1, SampleGameContent.ProgressTiers[0, 2]);
            Assert.AreEqual(SampleGameContent.ProgressTooLowResult, Result(ClaimTier(session, first)));
            Assert.AreEqual(0, Result(Fight(session, SampleGameContent.FirstActStages[0], 1, true)));

            Dictionary<string, object> claimed = ClaimTier(session, first);
            Assert.AreEqual(0, Result(claimed));
            Dictionary<string, object> section = (Dictionary<string, object>)claimed[WelfareKeys.SectionC];
            Assert.AreEqual("1", section[WelfareKeys.RequiredCount]);
            Assert.AreEqual(GameWorld.Number(SampleGameContent.FirstProgressGroup), section[WelfareKeys.ExtraValue]);
            CollectionAssert.AreEqual(new[] { GameWorld.Number(first) }, (IList)section[WelfareKeys.IdList]);
            Assert.AreEqual(GameWorld.AlreadyClaimed, Result(ClaimTier(session, first)));
            Assert.AreEqual(SampleGameContent.ProgressTooLowResult,
                            Result(ClaimTier(session, SampleGameContent.ProgressTiers[3, 0])));
            Assert.AreEqual(1, Player().rewards.FindAll(r => r.StartsWith("progress tier")).Count);
        }

        // Every achievement not yet claimed is listed with what the player
        // did towards it (the stages cleared); a claim before its target, a
        // second claim or one of no achievement is refused and pays nothing.
        [Test]
        public void AnAchievement_ShowsItsProgress_NeedsItsTarget_AndIsClaimedOnce()
        {
            string session = LogIn(Device)[1];
            int pathfinder = SampleGameContent.Achievements[0];
            int collector = SampleGameContent.Achievements[1];
            int target = SampleGameContent.AchievementTargets[0];
            Assert.AreEqual(SampleGameContent.FirstActStages.Length, target, "the first act's stages reach it");
            for (int i = 0; i < target; i++)
            {
                Assert.AreEqual(GameWorld.Number(i), AchievementsListed(session)[GameWorld.Number(pathfinder)], "cleared " + i);
                Assert.AreEqual(SampleGameContent.GoalNotReachedResult, Result(ClaimAchievement(session, pathfinder)));
                Assert.AreEqual(0, Result(Fight(session, SampleGameContent.FirstActStages[i], 1, true)));
            }
            Assert.AreEqual(GameWorld.Number(target), AchievementsListed(session)[GameWorld.Number(pathfinder)]);
            int goods = SampleGameContent.AchievementRewards[0];
            int held;
            Player().items.TryGetValue(goods, out held);

            Assert.AreEqual(0, Result(ClaimAchievement(session, pathfinder)));
            Assert.AreEqual(held + SampleGameContent.AchievementRewardCounts[0], Player().items[goods]);
            Assert.AreEqual(SampleGameContent.AlreadyClaimedResult, Result(ClaimAchievement(session, pathfinder)));
            Assert.AreEqual(GameWorld.UnknownThingResult, Result(ClaimAchievement(session, 12345)));
            CollectionAssert.AreEquivalent(new[] { GameWorld.Number(collector) }, AchievementsListed(session).Keys);
            Assert.AreEqual(1, Player().rewards.FindAll(r => r.StartsWith("achievement")).Count);
        }

        private Dictionary<string, object> ClaimAchievement(string session, int id)
        {
            return Answer(Request(SampleGameContent.CatalogUseCode, NetProtocol.ConnectionModeKey, session,
                                  CatalogKeys.Id, GameWorld.Number(id)));
        }

        // The listed achievements' ids and progress.
        private Dictionary<string, object> AchievementsListed(string session)
        {
            Dictionary<string, object> answer = Answer(Request(SampleGameContent.CatalogInfoCode,
                                                               NetProtocol.ConnectionModeKey, session));
            Dictionary<string, object> listed = new Dictionary<string, object>();
            IList holdings = (IList)((Dictionary<string, object>)answer[CatalogKeys.Section])[CatalogKeys.Holdings];
            foreach (Dictionary<string, object> holding in holdings)
                listed[Text(holding, CatalogKeys.Id)] = holding[CatalogKeys.Count];
            return listed;
        }

        // The task state counts what the player did; a task tier needs the
        // finished tasks' points, once, and its answer names the goods.
        [Test]
        public void TheTaskState_CountsThePlayersDeeds_AndATierNeedsItsPoints()
        {
            string session = LogIn(Device)[1];
            int firstTier = SampleGameContent.TaskTiers[0, 0];
            Assert.AreEqual(SampleGameContent.TaskProgressTooLowResult, Result(ClaimTaskTier(session, firstTier)));
            foreach (int stage in SampleGameContent.FirstActStages)
                Assert.AreEqual(0, Result(Fight(session, stage, 1, true)));

            Dictionary<string, object> state = (Dictionary<string, object>)Answer(
                Request(SampleGameContent.TaskStateCode, NetProtocol.ConnectionModeKey, session))[FeatureManager516.StateKey];
            Assert.AreEqual(GameWorld.Number(SampleGameContent.Tasks[0].points), state[TaskProgressInfo.ProgressKey]);
            IList tasks = (IList)state[TaskProgressInfo.TaskListKey];
            Assert.AreEqual(SampleGameContent.Tasks.Length, tasks.Count);
            Assert.AreEqual("3", ((Dictionary<string, object>)tasks[0])[PlayerDataKeys.ShardCount]);

            Dictionary<string, object> claimed = ClaimTaskTier(session, firstTier);
            Assert.AreEqual(0, Result(claimed));
            CollectionAssert.AreEqual(new[] { GameWorld.Number(firstTier) }, (IList)claimed[TaskProgressInfo.ClaimedKey]);
            Assert.AreEqual(1, ((IList)claimed[GoodsLists.RewardListKey]).Count);
            Assert.AreEqual(GameWorld.AlreadyClaimed, Result(ClaimTaskTier(session, firstTier)));
        }

        private Dictionary<string, object> ClaimTaskTier(string session, int tier)
        {
            return Answer(Request(SampleGameContent.TaskClaimCode, NetProtocol.ConnectionModeKey, session,
                                  FeatureManager516.IdKey, GameWorld.Number(tier)));
        }

        private Dictionary<string, object> ClaimTier(string session, int tier)
        {
            return Answer(Request(SampleGameContent.ProgressRewardClaimCode, NetProtocol.ConnectionModeKey, session,
                                  WelfareProgressRewardWindow.RewardKey, GameWorld.Number(tier)));
        }

        private Dictionary<string, object> ClaimCount(string session, int reward)
        {
            return Answer(Request(SampleGameContent.CountRewardClaimCode, NetProtocol.ConnectionModeKey, session,
                                  CountRewardWindow.RewardKey, GameWorld.Number(reward)));
        }

        // A chat message comes back to its sender under the session's
        // account, whatever the message claims; a channel the chat lacks, or
        // no session, is refused.
        [Test]
        public void AChatMessage_IsRelayedUnderTheSessionsAccount()
        {
            string session = LogIn(Device)[1];
            string claimed = JsonCodec.Serialize(new Dictionary<string, object>
            {
                { ChatMessage.ChannelKey, 3 }, { ChatMessage.ContentKey, "hello" }, { ChatMessage.SenderKeyKey, "admin" },
            });
            Dictionary<string, object> answer = Answer(Request(SampleGameContent.ChatSendCode, NetProtocol.ConnectionModeKey,
                                                               session, FeatureManager322.MessageParam, claimed));

            Assert.AreEqual(0, Result(answer));
            Dictionary<string, object> relayed =
                (Dictionary<string, object>)((IList)answer[FeatureManager322.MessageParam])[0];
            Assert.AreEqual("hello", relayed[ChatMessage.ContentKey]);
            Assert.AreNotEqual("admin", relayed[ChatMessage.SenderKeyKey]);
            Assert.IsNotEmpty((string)relayed[ChatMessage.SenderKeyKey]);

            string wrongChannel = JsonCodec.Serialize(new Dictionary<string, object> { { ChatMessage.ChannelKey, 1 } });
            Assert.AreEqual(SampleGameContent.ChatRefusedResult,
                            Result(Answer(Request(SampleGameContent.ChatSendCode, NetProtocol.ConnectionModeKey, session,
                                                  FeatureManager322.MessageParam, wrongChannel))));
            Assert.AreEqual(GameWorld.UnknownSession,
                            Result(Answer(Request(SampleGameContent.ChatSendCode, NetProtocol.ConnectionModeKey, "none",
                                                  FeatureManager322.MessageParam, claimed))));
        }

        // The sample world has nobody to list: the contact lists come back
        // empty, the message list holds the server's welcome notice, and
        // the features' other requests succeed without change.
        [Test]
        public void TheContactsAndMessages_AnswerFromTheEmptyWorld()
        {
            string session = LogIn(Device)[1];
            Dictionary<string, object> contacts = Answer(Request(SampleGameContent.FirstContactsCode,
                                                                 NetProtocol.ConnectionModeKey, session));
            Assert.AreEqual(0, Result(contacts));
            Assert.IsEmpty((IList)contacts[FeatureManager373.FirstListKey]);

            Dictionary<string, object> messages = Answer(Request(SampleGameContent.FirstMessagesCode,
                                                                 NetProtocol.ConnectionModeKey, session));
            IList list = (IList)((Dictionary<string, object>)messages[FeatureManager347.ContainerKey])[FeatureManager347.ListKey];
            EntryItemData notice = EntryItemData.FromData((Dictionary<string, object>)list[0]);
            Assert.AreEqual(SampleGameContent.WelcomeNotice, notice.text1);
            Assert.AreEqual(3, notice.type);

            // A new player has no friend whose lineup it could have fought.
            int last = SampleGameContent.FirstContactsCode + SampleGameContent.ContactsRequests.Length - 1;
            Assert.AreEqual(GameWorld.UnknownThingResult, Result(Answer(Request(last, NetProtocol.ConnectionModeKey, session))));
            Assert.AreEqual(GameWorld.UnknownSession,
                            Result(Answer(Request(SampleGameContent.FirstContactsCode, NetProtocol.ConnectionModeKey, "x"))));
        }

        private Dictionary<string, object> Decompose(string session, int tab, params long[] ids)
        {
            List<object> list = new List<object>();
            foreach (long id in ids)
                list.Add(id);
            return Answer(Request(SampleGameContent.SalvageDecomposeCode, NetProtocol.ConnectionModeKey, session,
                                  SalvageWindow.TabParam, (long)tab, SalvageWindow.IdsParam, list));
        }

        // Bench heroes are given up once each for herbs, removed by the
        // answer's push commands; the lead, the lineup, unknown heroes and
        // kinds the world does not keep are refused with nothing changed.
        [Test]
        public void DecomposingGivesUpBenchHeroesOnceForHerbs()
        {
            string session = LogIn(Device)[1];
            GameWorld.PlayerState player = Player();
            player.heroes[30001] = SampleGameContent.PriestHero;
            player.heroes[30002] = SampleGameContent.PriestHero;
            long inLineup = player.lineup[1];
            int hero = (int)EnumSalvageTab.Hero;

            foreach (Dictionary<string, object> refused in new[]
                     {
                         Decompose(session, hero, BaseItemData.FirstLeadId), Decompose(session, hero, 30001, inLineup),
                         Decompose(session, hero, 30001, 99999), Decompose(session, hero),
                         Decompose(session, hero, 30001, 30001), Decompose(session, (int)EnumSalvageTab.Equipment, 30001),
                     })
                Assert.AreEqual(SampleGameContent.NotSalvageableResult, Result(refused));
            Assert.AreEqual(5, player.heroes.Count);
            Assert.IsFalse(player.items.ContainsKey(SampleGameContent.SalvageYield));

            Dictionary<string, object> answer = Decompose(session, hero, 30001, 30002);

            Assert.AreEqual(0, Result(answer));
            CollectionAssert.DoesNotContain(player.heroes.Keys, 30001L);
            CollectionAssert.DoesNotContain(player.heroes.Keys, 30002L);
            Assert.AreEqual(2 * SampleGameContent.SalvageYieldPerItem, player.items[SampleGameContent.SalvageYield]);
            Dictionary<string, object> goods = (Dictionary<string, object>)((IList)answer[SalvageWindow.GoodsKey])[0];
            Assert.AreEqual(GameWorld.Number(SampleGameContent.SalvageYield), goods[GoodsBean.ConfigIdKey]);
            Assert.AreEqual(GameWorld.Number(2 * SampleGameContent.SalvageYieldPerItem), goods[GoodsBean.CountKey]);
            Dictionary<string, object> commands = (Dictionary<string, object>)answer[NetProtocol.CommandsKey];
            CollectionAssert.AreEqual(new[] { "30001", "30002" }, (IList)commands["HeroRemoveCommand"]);
            Assert.AreEqual(SampleGameContent.NotSalvageableResult, Result(Decompose(session, hero, 30001)));

            Dictionary<string, object> data = PlayerData(LogIn(Device)[0]);
            Dictionary<string, object> table =
                (Dictionary<string, object>)((Dictionary<string, object>)data[LoginKeys.PlayerKey])[PlayerDataKeys.HeroTable];
            Assert.IsFalse(table.ContainsKey("30001"));
        }

        [Test]
        public void ARebirthPaysACrystalAndKeepsTheHero()
        {
            string session = LogIn(Device)[1];
            GameWorld.PlayerState player = Player();
            player.heroes[30001] = SampleGameContent.PriestHero;

            Assert.AreEqual(SampleGameContent.NotSalvageableResult,
                            Result(Answer(Request(SampleGameContent.SalvageRebirthCode, NetProtocol.ConnectionModeKey, session,
                                                  SalvageWindow.TabParam, (long)EnumSalvageTab.Hero,
                                                  SalvageWindow.ItemParam, BaseItemData.FirstLeadId))));
            Dictionary<string, object> answer = Answer(Request(SampleGameContent.SalvageRebirthCode, NetProtocol.ConnectionModeKey,
                                                               session, SalvageWindow.TabParam, (long)EnumSalvageTab.Hero,
                                                               SalvageWindow.ItemParam, 30001L));

            Assert.AreEqual(0, Result(answer));
            Assert.IsTrue(player.heroes.ContainsKey(30001));
            Assert.AreEqual(1, player.items[SampleGameContent.RebirthYield]);
        }

        private Dictionary<string, object> Feed(string session, int soldier, int mode, params long[] gifts)
        {
            List<object> list = new List<object>();
            foreach (long gift in gifts)
                list.Add(gift);
            return Answer(Request(SampleGameContent.GreatSoldierFeedCode, NetProtocol.ConnectionModeKey, session,
                                  GreatSoldierDetailWindow.FeedIdParam, (long)soldier,
                                  GreatSoldierDetailWindow.FeedModeParam, (long)mode,
                                  GreatSoldierDetailWindow.FeedItemsParam, list));
        }

        // The login brings the great soldier and the roses; a feed uses up
        // the player's own gifts and raises the soldier by the likeability
        // table, and what the player cannot feed is refused unchanged.
        [Test]
        public void FeedingTheGreatSoldierUsesUpTheGiftsAndRaisesItsLevel()
        {
            string[] login = LogIn(Device);
            int soldier = SampleGameContent.GreatSoldierHero;
            Dictionary<string, object> data = PlayerData(login[0]);
            login[1] = Text(data, LoginKeys.SessionKey);
            IList soldiers = (IList)((Dictionary<string, object>)data[GreatSoldierKeys.Section])[GreatSoldierKeys.List];
            GreatSoldierItemData met = GreatSoldierItemData.Parse((Dictionary<string, object>)soldiers[0]);
            Assert.AreEqual(soldier, met.id);
            Assert.AreEqual(1, met.level);
            Assert.AreEqual(0, met.progress);

            foreach (Dictionary<string, object> refused in new[]
                     {
                         Feed(login[1], SampleGameContent.KnightHero, GreatSoldierDetailWindow.FeedOne, SampleGameContent.Rose),
                         Feed(login[1], soldier, GreatSoldierDetailWindow.FeedOne, SampleGameContent.Potion),
                         Feed(login[1], soldier, GreatSoldierDetailWindow.FeedOne),
                         Feed(login[1], soldier, 7, SampleGameContent.Rose),
                         Feed(login[1], soldier, GreatSoldierDetailWindow.FeedAll, SampleGameContent.Rose, SampleGameContent.Rose),
                     })
                Assert.AreEqual(SampleGameContent.NotFedResult, Result(refused));
            Assert.AreEqual(SampleGameContent.StartingRoses, Player().items[SampleGameContent.Rose]);

            // One rose: 30 of the 40 level 1 takes.
            Dictionary<string, object> one = Feed(login[1], soldier, GreatSoldierDetailWindow.FeedOne, SampleGameContent.Rose);
            Assert.AreEqual(0, Result(one));
            Dictionary<string, object> commands = (Dictionary<string, object>)one[NetProtocol.CommandsKey];
            GreatSoldierUpdateData update = GreatSoldierUpdateData.Parse((Dictionary<string, object>)commands["GreatSoldierUpdateCommand"]);
            Assert.AreEqual(new object[] { soldier, 1, 30, false },
                            new object[] { update.id, update.level, update.progress, update.success });
            Dictionary<string, object> count = (Dictionary<string, object>)((IList)commands["PropsCountCommand"])[0];
            Assert.AreEqual(GameWorld.Number(SampleGameContent.StartingRoses - 1), count[BagKeys.Count]);

            // The other four: 150 in all, past level 2's 120.
            Dictionary<string, object> all = Feed(login[1], soldier, GreatSoldierDetailWindow.FeedAll, SampleGameContent.Rose);
            update = GreatSoldierUpdateData.Parse(
                (Dictionary<string, object>)((Dictionary<string, object>)all[NetProtocol.CommandsKey])["GreatSoldierUpdateCommand"]);
            Assert.AreEqual(new object[] { 3, 150, true }, new object[] { update.level, update.progress, update.success });
            Assert.AreEqual(SampleGameContent.LikeabilityRate(3), update.rate);
            Assert.IsFalse(Player().items.ContainsKey(SampleGameContent.Rose));
            Assert.AreEqual(SampleGameContent.NotFedResult,
                            Result(Feed(login[1], soldier, GreatSoldierDetailWindow.FeedOne, SampleGameContent.Rose)));

            met = GreatSoldierItemData.Parse((Dictionary<string, object>)((IList)((Dictionary<string, object>)PlayerData(login[0])
                [GreatSoldierKeys.Section])[GreatSoldierKeys.List])[0]);
            Assert.AreEqual(3, met.level);
            Assert.AreEqual(150, met.progress);
        }

        private long Choose(string session, object mode, params object[] options)
        {
            return Result(Answer(Request(SampleGameContent.QualityChoiceCode, NetProtocol.ConnectionModeKey, session,
                                         MultiSelectWindow.ModeKey, mode, MultiSelectWindow.ChoicesKey,
                                         new List<object>(options))));
        }

        // The mode comes by name or number; a choice of no known mode, of no
        // option, of an option twice or below 1 is refused and keeps the last.
        [Test]
        public void AQualityChoiceIsKeptPerModeOnlyWhenWellFormed()
        {
            string session = LogIn(Device)[1];
            GameWorld.PlayerState player = m_World.Accounts()[0].player;
            Assert.AreEqual(0, Choose(session, "EquipmentQuality", 2L, 4L));
            Assert.AreEqual(0, Choose(session, (long)EnumSelectionMode.HeroQuality, 1L));
            foreach (long refused in new[]
                     {
                         Choose(session, "None", 1L), Choose(session, "Sideways", 1L), Choose(session, 99L, 1L),
                         Choose(session, "EquipmentQuality"), Choose(session, "EquipmentQuality", 3L, 3L),
                         Choose(session, "EquipmentQuality", 0L), Choose(session, "EquipmentQuality", "x"),
                     })
                Assert.AreEqual(GameWorld.ChoiceRefusedResult, refused);
            Assert.AreEqual(new[] { 2, 4 }, player.choices[EnumSelectionMode.EquipmentQuality].ToArray());
            Assert.AreEqual(new[] { 1 }, player.choices[EnumSelectionMode.HeroQuality].ToArray());
        }

        // The first step of entering the game is the skins': the skinned
        // characters' looks worn and owned, read back by the skin manager.
        [Test]
        public void TheSkinStepBringsTheSkinsWornAndOwned()
        {
            string[] login = LogIn(Device);
            GameWorld.PlayerState player = m_World.Accounts()[0].player;
            int character = HeroSkinManager.Characters[0];
            player.skinsOwned[character] = new SortedSet<int> { 2 };
            player.skinsWorn[character] = 2;
            Dictionary<string, object> answer = Answer(Request(SampleGameContent.FirstEnterStepCode,
                                                               NetProtocol.LoginReplyKey, login[0]));
            Assert.AreEqual(0, Result(answer));
            HeroSkinManager skins = new HeroSkinManager();
            skins.ParseSkinData(answer);
            Assert.AreEqual(2, skins.currentSkins[character]);
            Assert.AreEqual(new[] { 0, 2 }, skins.ownedSkins[character].ToArray());
            Assert.AreEqual(0, skins.currentSkins[HeroSkinManager.Characters[1]]);
            Assert.AreEqual(HeroSkinManager.Characters.Length, skins.currentSkins.Count);
            Assert.AreEqual(GameWorld.WrongIdentity,
                            Result(Answer(Request(SampleGameContent.FirstEnterStepCode, NetProtocol.LoginReplyKey, "nobody"))));
        }
    }
}
