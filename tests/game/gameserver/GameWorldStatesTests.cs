using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The world's named starting states and its state document: each state
    // consistent with the sample game, the prepared player taken over by the
    // first guest, the account that logged in last named, and a written
    // world read back whole (and a damaged one refused whole).
    [TestFixture]
    public class GameWorldStatesTests
    {
        private static LoopbackRequest Request(int code, params object[] keysAndValues)
        {
            return WorldRequests.Request(code, keysAndValues);
        }

        private static long Result(GameWorld world, LoopbackRequest request)
        {
            LoopbackReply reply = world.Answer(request);
            Assert.IsNotNull(reply, "the world plays command " + request.code);
            return (long)((Dictionary<string, object>)JsonCodec.Deserialize(reply.body))[NetProtocol.ResultKey];
        }

        private static GameWorld.Account AccountOf(GameWorld world, string reply)
        {
            foreach (GameWorld.Account account in world.Accounts())
            {
                if (GameWorld.Number(GameWorld.ServerId) + "_" + account.rawId == reply)
                    return account;
            }
            return null;
        }

        private static Dictionary<string, object> Document(GameWorld world)
        {
            return (Dictionary<string, object>)JsonCodec.Deserialize(world.Describe());
        }

        [Test]
        public void EveryNamedState_IsConsistentWithTheSampleGame_AndReadsBackAsItWasWritten()
        {
            foreach (string name in GameWorld.StateNames)
            {
                GameWorld world = GameWorld.Start(name);
                Assert.IsNotNull(world, name);
                foreach (GameWorld.Account account in world.Accounts())
                {
                    GameWorld.PlayerState player = account.player;
                    string where = name + ", " + account.name;
                    foreach (int hero in player.heroes.Values)
                        Assert.IsTrue(SampleGameContent.IsHeroRecord(hero), where + ": hero record " + hero);
                    foreach (long id in player.lineup)
                        Assert.IsTrue(player.heroes.ContainsKey(id), where + ": the lineup's " + id);
                    foreach (int stage in player.stages.Keys)
                        Assert.IsTrue(SampleGameContent.IsStage(stage), where + ": stage " + stage);
                    // The header shows the experience into the level: never
                    // below the level's start nor past its end.
                    Assert.GreaterOrEqual(player.experience, SampleGameContent.PlayerLevelEnd(player.level - 1), where);
                    Assert.Less(player.experience, SampleGameContent.PlayerLevelEnd(player.level), where);
                }
                string written = world.Describe();
                string error;
                GameWorld read = GameWorld.Load(written, out error);
                Assert.IsNotNull(read, name + ": " + error);
                Assert.AreEqual(written, read.Describe(), name);
            }
            Assert.IsNull(GameWorld.Start("no-such-state"));
            CollectionAssert.IsEmpty(GameWorld.Start(GameWorld.NewGuestState).Accounts());
        }

        [Test]
        public void TheFirstGuest_TakesOverThePreparedPlayer_AndTheNextGuestIsNew()
        {
            GameWorld world = GameWorld.Start(GameWorld.EveryFeatureState);
            int before = world.Accounts().Count;
            string[] first = world.LogInGuest("device-one");
            GameWorld.Account prepared = AccountOf(world, first[0]);
            Assert.AreEqual(SampleGameContent.PreparedPlayerName, prepared.player.name);
            Assert.AreEqual(SampleGameContent.EveryFeaturePlayer.level, prepared.player.level);
            Assert.IsTrue(prepared.hasRole, "the prepared player needs no role creation");
            Assert.AreEqual(before, world.Accounts().Count, "no new account for the first guest");
            Assert.AreEqual(prepared.name, world.LastLogin);

            string[] second = world.LogInGuest("device-two");
            GameWorld.Account fresh = AccountOf(world, second[0]);
            Assert.AreNotEqual(prepared.name, fresh.name);
            Assert.AreEqual(SampleGameContent.StartingLevel, fresh.player.level);
            Assert.IsFalse(fresh.hasRole);
            Assert.AreEqual(fresh.name, world.LastLogin);
            Assert.AreEqual(fresh.name, Document(world)[GameWorld.LastLoginKey], "the document names the run's player");

            Assert.AreEqual(first[0], world.LogInGuest("device-one")[0], "the device keeps its player");
            Assert.AreEqual(prepared.name, world.LastLogin);
        }

        [Test]
        public void AWorldReadBack_GoesOnWhereItWas_WithoutItsSessions()
        {
            GameWorld world = GameWorld.Start(GameWorld.NewGuestState);
            string[] guest = world.LogInGuest("device-one");
            int stage = SampleGameContent.FirstActStages[0];
            Assert.AreEqual(0, Result(world, Request(SampleGameContent.StageBattleCode, NetProtocol.ConnectionModeKey, guest[1],
                                                     CampaignKeys.StageParam, (long)stage, CampaignKeys.GradeParam, 1L,
                                                     CampaignKeys.WonParam, true)));
            Assert.AreEqual(0, Result(world, Request(SampleGameContent.RegisterCode, LoginKeys.AccountNameParam, "ann",
                                                     LoginKeys.PasswordParam, "s3cret-words")));
            StringAssert.DoesNotContain("s3cret-words", world.Describe(), "the password is never written as itself");

            string error;
            GameWorld read = GameWorld.Load(world.Describe(), out error);
            Assert.IsNotNull(read, error);
            Assert.AreEqual(world.LastLogin, read.LastLogin);
            Assert.AreEqual(GameWorld.UnknownSession,
                            Result(read, Request(SampleGameContent.CampaignInfoCode, NetProtocol.ConnectionModeKey, guest[1])),
                            "no session outlives its run");
            string[] again = read.LogInGuest("device-one");
            Assert.AreEqual(guest[0], again[0], "the returning guest finds its own player");
            GameWorld.PlayerState player = AccountOf(read, again[0]).player;
            Assert.AreEqual(1, player.stages[stage]);
            Assert.AreEqual(0, player.stages[SampleGameContent.FirstActStages[1]], "the next stage stays open");
            Assert.AreEqual(SampleGameContent.DailyAttempts - 1, player.attempts[stage]);
            Assert.AreEqual(AccountOf(world, guest[0]).player.coins, player.coins);
            Assert.AreEqual(0, Result(read, Request(SampleGameContent.AccountLoginCode, LoginKeys.AccountNameParam, "ann",
                                                    LoginKeys.PasswordParam, "s3cret-words")));
            Assert.AreEqual(GameWorld.WrongPassword,
                            Result(read, Request(SampleGameContent.AccountLoginCode, LoginKeys.AccountNameParam, "ann",
                                                 LoginKeys.PasswordParam, "s3cret-word")));
            Assert.AreEqual(GameWorld.AccountTaken,
                            Result(read, Request(SampleGameContent.RegisterCode, LoginKeys.AccountNameParam, "ann",
                                                 LoginKeys.PasswordParam, "other")));
            Assert.AreNotEqual(guest[0], read.LogInGuest("device-two")[0], "a new guest gets an id of its own");
        }

        // The document's last account, changed by the case.
        private delegate void Damage(Dictionary<string, object> world, Dictionary<string, object> account);

        [Test]
        public void ADamagedDocument_IsRefusedWhole_NamingWhereItIsDamaged()
        {
            GameWorld world = GameWorld.Start(GameWorld.EveryFeatureState);
            world.LogInGuest("device-one");
            string written = world.Describe();
            object[,] cases =
            {
                { "a level of no number", (Damage)((w, a) => a["level"] = "forty"), "level" },
                { "a level past the table", (Damage)((w, a) => a["level"] = 61L), "level" },
                { "a missing currency", (Damage)((w, a) => a.Remove("coins")), "coins" },
                { "a lineup of a hero not owned", (Damage)((w, a) => ((IList)a["lineup"]).Add("99999")), "lineup" },
                { "a hero of no record", (Damage)((w, a) => ((Dictionary<string, object>)a["heroUnits"])["30001"] = 1L), "heroUnits" },
                { "a stage of no record", (Damage)((w, a) => ((Dictionary<string, object>)a["stages"])["10999"] = 1L), "stages" },
                { "a tier past the stars", (Damage)((w, a) => ((Dictionary<string, object>)a["stages"])["10101"] = 4L), "stages" },
                { "a password key without its salt", (Damage)((w, a) => { a["passwordSalt"] = null; a["passwordHash"] = "AAAA"; }),
                  "passwordHash" },
                { "the last login of no account", (Damage)((w, a) => w[GameWorld.LastLoginKey] = "nobody"), GameWorld.LastLoginKey },
                { "an account twice", (Damage)((w, a) => ((IList)w[GameWorld.AccountsKey]).Add(a)), "twice" },
                { "no account list", (Damage)((w, a) => w.Remove(GameWorld.AccountsKey)), GameWorld.AccountsKey },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                Dictionary<string, object> document = (Dictionary<string, object>)JsonCodec.Deserialize(written);
                IList accounts = (IList)document[GameWorld.AccountsKey];
                ((Damage)cases[i, 1])(document, (Dictionary<string, object>)accounts[accounts.Count - 1]);
                string error;
                Assert.IsNull(GameWorld.Load(JsonCodec.Serialize(document), out error), (string)cases[i, 0]);
                StringAssert.Contains((string)cases[i, 2], error, (string)cases[i, 0]);
            }
            string notJson;
            Assert.IsNull(GameWorld.Load(written.Substring(0, written.Length / 2), out notJson), "half a document");
            Assert.IsNotNull(notJson);
        }

        private static string NewOrder(GameWorld world, string session, int package)
        {
            int code = SampleGameContent.FirstRechargeCode +
                       System.Array.IndexOf(SampleGameContent.RechargeRequests, RechargeKeys.CreateOrderRequest);
            LoopbackReply reply = world.Answer(Request(code, NetProtocol.ConnectionModeKey, session,
                                                       RechargeKeys.FirstValue, (long)package));
            Dictionary<string, object> answer = (Dictionary<string, object>)JsonCodec.Deserialize(reply.body);
            Assert.AreEqual(0L, answer[NetProtocol.ResultKey]);
            return (string)((Dictionary<string, object>)answer[RechargeKeys.Order])[RechargeKeys.OrderId];
        }

        private static string Paid(GameWorld world, string order, long hundredths)
        {
            return StoreStandIn.Answer(world, StoreStandIn.PayPath + "?" + StoreStandIn.OrderParam + "=" + order + "&" +
                                              StoreStandIn.AmountParam + "=" + hundredths).Key;
        }

        // The store's payment names an order, not its account: the account is
        // described again at once (a state written before the player asks next
        // holds the payment), and a world read back knows whose order it is.
        [Test]
        public void AStorePayment_IsInTheNextDescription_AndAWorldReadBackKnowsItsOrders()
        {
            GameWorld world = GameWorld.Start(GameWorld.NewGuestState);
            string[] ann = world.LogInGuest("device-one");
            string[] bob = world.LogInGuest("device-two");
            SampleGameContent.RechargePackage package = SampleGameContent.RechargePackages[0];
            long price = package.price * 100L;
            string annOrder = NewOrder(world, ann[1], package.id);
            string bobOrder = NewOrder(world, bob[1], package.id);
            Assert.AreNotEqual(annOrder, bobOrder);
            world.Describe();

            Assert.AreEqual("402 Payment Required", Paid(world, bobOrder, price - 1), "not the order's price");
            Assert.AreEqual("402 Payment Required", Paid(world, "order-of-no-one", price));
            Assert.AreEqual("200 OK", Paid(world, bobOrder, price));
            string written = world.Describe();
            Assert.AreEqual(1, world.DescribedLastTime, "the payer's account alone");
            StringAssert.Contains("\"id\":\"" + bobOrder + "\",\"package\":" + package.id + ",\"paid\":true", written);
            StringAssert.Contains("\"id\":\"" + annOrder + "\",\"package\":" + package.id + ",\"paid\":false", written);
            Assert.AreEqual("402 Payment Required", Paid(world, bobOrder, price), "paid once");

            string error;
            GameWorld read = GameWorld.Load(written, out error);
            Assert.IsNotNull(read, error);
            Assert.AreEqual("402 Payment Required", Paid(read, bobOrder, price), "still paid once");
            Assert.AreEqual("200 OK", Paid(read, annOrder, price));
            string[] again = read.LogInGuest("device-one");
            string next = NewOrder(read, again[1], package.id);
            Assert.AreNotEqual(annOrder, next);
            Assert.AreNotEqual(bobOrder, next);

            GameWorld shared = GameWorld.Load(written.Replace("\"" + annOrder + "\"", "\"" + bobOrder + "\""), out error);
            Assert.IsNull(shared);
            StringAssert.Contains("share the order " + bobOrder, error);
        }

        [Test]
        public void AWinPastTheLevelsEnd_RaisesTheLevel()
        {
            GameWorld world = GameWorld.Start(GameWorld.NewGuestState);
            string[] guest = world.LogInGuest("device-one");
            GameWorld.PlayerState player = AccountOf(world, guest[0]).player;
            player.experience = SampleGameContent.PlayerLevelEnd(player.level) - 1;
            int level = player.level;
            Assert.AreEqual(0, Result(world, Request(SampleGameContent.StageBattleCode, NetProtocol.ConnectionModeKey, guest[1],
                                                     CampaignKeys.StageParam, (long)SampleGameContent.FirstActStages[0],
                                                     CampaignKeys.GradeParam, 1L, CampaignKeys.WonParam, true)));
            Assert.AreEqual(level + 1, player.level);
        }

        // The lost fight's road: one hero alone, the recruit, in a new
        // player's lineup, the first stage open, a role already made and no
        // package on offer.
        [Test]
        public void TheOutnumberedGuest_HasTheRecruitAlone_TheFirstStageOpen_AndNoOffer()
        {
            try
            {
                GameWorld world = GameWorld.Start(GameWorld.OutnumberedState);
                string[] guest = world.LogInGuest("device-one");
                GameWorld.Account account = AccountOf(world, guest[0]);
                Assert.IsTrue(account.hasRole, "no role creation");
                CollectionAssert.AreEqual(new[] { SampleGameContent.RecruitHero }, account.player.heroes.Values);
                CollectionAssert.AreEqual(new[] { BaseItemData.FirstLeadId }, account.player.lineup);
                CollectionAssert.AreEqual(new[] { SampleGameContent.FirstActStages[0] }, account.player.stages.Keys);
                Assert.AreEqual(0, account.player.stages[SampleGameContent.FirstActStages[0]]);
                Dictionary<string, object> offers = LoopbackLimitPackages.LoginSection(0L);
                CollectionAssert.IsEmpty(LoopbackLimitPackages.vipOffers);
                CollectionAssert.IsEmpty(LoopbackLimitPackages.plainOffers);
                Assert.IsNotNull(offers);
            }
            finally
            {
                LoopbackLimitPackages.Reset();
            }
        }

        // The act's last stage still to win: its first win finishes the act,
        // puts the act's package on offer and answers the offers with the
        // result; another win of it unlocks nothing more.
        [Test]
        public void TheWinThatFinishesTheAct_UnlocksItsPackageOnce()
        {
            try
            {
                GameWorld world = GameWorld.Start(GameWorld.FirstActEndingState);
                string[] guest = world.LogInGuest("device-one");
                GameWorld.PlayerState player = AccountOf(world, guest[0]).player;
                int[] stages = SampleGameContent.FirstActStages;
                int last = stages[stages.Length - 1];
                Assert.AreEqual(0, player.stages[last]);
                Assert.IsFalse(player.stages.ContainsKey(SampleGameContent.SecondActStages[0]));
                LoopbackLimitPackages.LoginSection(0L);
                CollectionAssert.IsEmpty(LoopbackLimitPackages.plainOffers, "no package before the act is finished");

                LoopbackRequest win = Request(SampleGameContent.StageBattleCode, NetProtocol.ConnectionModeKey, guest[1],
                                              CampaignKeys.StageParam, (long)last, CampaignKeys.GradeParam, 1L,
                                              CampaignKeys.WonParam, true);
                Dictionary<string, object> first = (Dictionary<string, object>)JsonCodec.Deserialize(world.Answer(win).body);
                Assert.AreEqual(0L, first[NetProtocol.ResultKey]);
                Assert.IsTrue(first.ContainsKey(CampaignKeys.SecondAct));
                IList offers = (IList)((Dictionary<string, object>)first[OfferKeys.Section])[OfferKeys.List];
                Assert.AreEqual(1, offers.Count);
                Assert.AreEqual(SampleGameContent.FirstAct.ToString(), ((Dictionary<string, object>)offers[0])[OfferKeys.Id]);
                CollectionAssert.AreEqual(new[] { SampleGameContent.FirstAct }, LoopbackLimitPackages.plainOffers.Keys);

                Dictionary<string, object> again = (Dictionary<string, object>)JsonCodec.Deserialize(world.Answer(win).body);
                Assert.AreEqual(0L, again[NetProtocol.ResultKey]);
                Assert.IsFalse(again.ContainsKey(OfferKeys.Section));
                Assert.AreEqual(1, player.rewards.FindAll(r => r == "act package " + SampleGameContent.FirstAct).Count);
            }
            finally
            {
                LoopbackLimitPackages.Reset();
            }
        }

        // A sweep of a stage won at every tier fights each attempt left, as
        // many as the stage's sweep button counts, and pays each as a win.
        [Test]
        public void ASweep_FightsEachAttemptLeft_AndPaysEachOnce()
        {
            GameWorld world = GameWorld.Start(GameWorld.EveryFeatureState);
            string[] guest = world.LogInGuest("device-one");
            GameWorld.PlayerState player = AccountOf(world, guest[0]).player;
            int stage = SampleGameContent.FirstActStages[0];
            long coins = player.coins;
            int stamina = player.stamina;
            LoopbackRequest sweep = Request(SampleGameContent.SweepCode, NetProtocol.ConnectionModeKey, guest[1],
                                            CampaignKeys.StageParam, (long)stage, CampaignKeys.GradeParam, 1L);

            Assert.AreEqual(0, Result(world, sweep));
            int count = System.Math.Min(SampleGameContent.DailyAttempts, StageTierRow.MaxSweeps);
            int gold = SampleGameContent.StageGold(0);
            Assert.AreEqual(coins + count * gold, player.coins);
            Assert.AreEqual(stamina - count * SampleGameContent.StageStamina, player.stamina);
            Assert.AreEqual(SampleGameContent.DailyAttempts - count, player.attempts[stage]);
            Assert.AreEqual(count, player.rewards.FindAll(r => r == "sweep " + stage + " coins x" + gold).Count);
            Assert.AreEqual(GameWorld.StageNotOpen, Result(world, sweep), "no attempt left");
        }
    }
}
