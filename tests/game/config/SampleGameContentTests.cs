using System.Collections.Generic;
using System.Text.RegularExpressions;
using NUnit.Framework;

namespace GameTests.Config
{
    // The sample game's tables as the player's start-up reads them from its
    // built-in copies: every table loads whole, and what one record names,
    // another table holds.
    [TestFixture]
    public class SampleGameContentTests
    {
        [SetUp]
        public void InstallTheSampleGame()
        {
            SampleConfigSet.Reset();
            foreach (KeyValuePair<string, string> file in SampleGameContent.Files())
                SampleConfigSet.AddBuiltIn(file.Key, file.Value);
            TestLog.Clear();
        }

        [TearDown]
        public void Forget()
        {
            SampleConfigSet.Reset();
            NotificationCenter.Instance.RegisterReceiverType(StartupLoader.RequestCommandElement, typeof(RequestCommand));
            foreach (SampleGameContent.Command command in SampleGameContent.Commands())
                NotificationCenter.Instance.RemoveReceiver(command.name);
        }

        private static T Record<T>(int id) where T : BasePrototype
        {
            T record = PrototypeManager.Instance.GetPrototype<T>(id);
            Assert.IsNotNull(record, typeof(T).Name + " " + id);
            return record;
        }

        [Test]
        public void EveryTable_LoadsWholeInTheStartUpsSlices_WithItsTexts()
        {
            ConfigVersionManager.Instance.LoadVersionList(false);
            for (int i = 0; i + 1 < StartupLoader.TableSlices.Length; i++)
                Assert.IsTrue(PrototypeManager.Instance.LoadAllTables(StartupLoader.TableSlices[i], StartupLoader.TableSlices[i + 1]),
                              "the slice from " + StartupLoader.TableSlices[i]);
            TextManager.Instance.Load();
            Assert.AreEqual(0, TestLog.CountContaining(string.Empty, TestLog.Error), "an error loading the tables");
            foreach (KeyValuePair<int, string> text in SampleGameContent.Texts())
                Assert.AreEqual(text.Value, TextManager.Instance.GetText(text.Key));
            for (int grade = 1; grade <= SampleGameContent.GradeColours.Length; grade++)
                Assert.AreEqual(SampleGameContent.GradeColours[grade - 1],
                                Record<CaptionPrototype>(GameUtil.FirstGradeRecord - 1 + grade).CaptionG);
        }

        // The game looks records up by id across every table: a record of
        // one table under the id of another's would stand in its place (the
        // legion hall's levels once took the achievements' ids, and the
        // achievements read as hall levels); and a table that holds an id
        // twice is refused as the player loads it (the meal's burst and the
        // legion visit's were once two records of one id, and the log-in
        // failed).
        [Test]
        public void EveryRecordId_BelongsToOneTableFile()
        {
            string[] notTables =
            {
                ConfigVersionManager.VersionListName, ConfigVersionManager.ResourceVersionListName,
                SampleGameContent.FileName("Texts"), SampleGameContent.FileName("NotificationReceivers"),
            };
            Dictionary<string, string> fileOf = new Dictionary<string, string>();
            List<string> shared = new List<string>();
            foreach (KeyValuePair<string, string> file in SampleGameContent.Files())
            {
                if (System.Array.IndexOf(notTables, file.Key) >= 0)
                    continue;
                foreach (Match id in Regex.Matches(file.Value, "\\b" + ConfigAttributes.Id + "=\"([0-9]+)\""))
                {
                    string other;
                    string number = id.Groups[1].Value;
                    if (fileOf.TryGetValue(number, out other))
                        shared.Add(number + " in " + other + (other == file.Key ? " twice" : " and " + file.Key));
                    else
                        fileOf[number] = file.Key;
                }
            }
            Assert.Greater(fileOf.Count, 100, "the tables' records are read");
            CollectionAssert.IsEmpty(shared);
        }

        // The official events' pages and the card-draw themes' rewards are
        // both table 1106: one file, whose records read as either.
        [Test]
        public void TheEventPagesAndTheThemeRewards_ShareTheirTable()
        {
            ConfigVersionManager.Instance.LoadVersionList(false);
            Assert.IsTrue(PrototypeManager.Instance.LoadAllTables(1000, 9999));
            Assert.AreEqual(0, TestLog.CountContaining(string.Empty, TestLog.Error), "an error loading the tables");
            Assert.IsNotNull(Record<ThemeRewardPrototype>(RewardPreviewWindow.ThemeARecord).FirstRewards);
            Assert.IsNotNull(Record<ThemeRewardPrototype>(RewardPreviewWindow.ThemeBRecord).ThirdRewards);
            OfficialEventPageRecord page = Record<OfficialEventPageRecord>(EventProgressWindow.SecondPage);
            Assert.AreEqual((int)EventProgressWindow.SecondType, page.PageWindow);
            Assert.AreEqual(SampleGameContent.RunningOfficialEvent, page.EventId);
            Assert.AreEqual(OfficialEventPageRecord.NoWindow,
                            Record<OfficialEventPageRecord>(RewardPreviewWindow.ThemeARecord).PageWindow);
        }

        // The first act's timed stage: its panel and the goods row's time
        // cost find it by the act, and both its maps name goods that exist.
        [Test]
        public void TheTimedStageOfTheFirstAct_NamesGoodsThatExist()
        {
            ConfigVersionManager.Instance.LoadVersionList(false);
            Assert.IsTrue(PrototypeManager.Instance.LoadAllTables(1000, 9999));
            FarmPrototype stage = TimedStageWindow.StageRecord(SampleGameContent.FirstAct);
            Assert.IsNotNull(stage);
            Assert.Greater(TimedStageWindow.FirstDurationOf(stage), 0);
            foreach (Dictionary<int, int> map in new[] { stage.MapE, stage.MapF })
            {
                Assert.AreEqual(1, map.Count);
                foreach (KeyValuePair<int, int> entry in map)
                {
                    Record<PropsPrototype>(entry.Key);
                    Assert.Greater(entry.Value, 0);
                }
            }
        }

        // The recruit hall's exchange offers are the draw pool's plain
        // offers; each sample offer reads back with its goods, its limits by VIP level and its prices.
        [Test]
        public void TheDrawPoolsOffers_SellGoodsThatExist()
        {
            ConfigVersionManager.Instance.LoadVersionList(false);
            Assert.IsTrue(PrototypeManager.Instance.LoadAllTables(1000, 9999));
            List<BasePrototype> pool = PrototypeManager.Instance.GetList<BasePrototype>(DrawRecordTraits.DrawPoolTable);
            Assert.AreEqual(SampleGameContent.ShopOffers.Length, pool.Count);
            foreach (SampleGameContent.ShopOffer expected in SampleGameContent.ShopOffers)
            {
                BasePrototype offer = pool.Find(record => record.Id == expected.id);
                Assert.IsNotNull(offer, "offer " + expected.id);
                Assert.AreEqual(0, DrawRecordTraits.Selector(offer), "a plain offer, shown without an event");
                Assert.AreEqual(expected.goods, DrawRecordTraits.GoodsId(offer));
                Record<PropsPrototype>(DrawRecordTraits.GoodsId(offer));
                CollectionAssert.AreEqual(expected.limits, DrawRecordTraits.PurchaseLimits(offer));
                Assert.AreEqual(new[] { expected.price, expected.step },
                                new[] { DrawRecordTraits.BasePrice(offer), DrawRecordTraits.PriceStep(offer) });
            }
        }

        [Test]
        public void WhatARecordNames_AnotherTableHolds()
        {
            ConfigVersionManager.Instance.LoadVersionList(false);
            Assert.IsTrue(PrototypeManager.Instance.LoadAllTables(1000, 9999));
            foreach (int id in SampleGameContent.Heroes)
            {
                HeroPrototype hero = Record<HeroPrototype>(id);
                SkillPrototype skill = Record<SkillPrototype>(hero.SkillIds[0]);
                StringAssert.IsMatch("^[a-z]+$", hero.ModelName);
                // A hit scales by the attacker's damage ratio over the
                // defender's: with none, every strike does the floor of 1.
                Assert.Greater(hero.StatF, 0, "the physical ratio of " + id);
                Assert.Greater(hero.StatG, 0, "the magic ratio of " + id);
                // The skill's script strikes: without one, a use does nothing.
                ActionListPrototype script = Record<ActionListPrototype>(SkillSteps.ScriptId(skill, 0));
                Assert.IsTrue(script.Entries.Exists(entry => entry.ClassType == typeof(StrikeAction)), "no strike");
            }
            foreach (int id in SampleGameContent.StartingHeroes)
                CollectionAssert.Contains(SampleGameContent.Heroes, id);
            Record<ActionListPrototype>(StrikeAction.FollowUpScript);

            DungeonPrototype act = Record<DungeonPrototype>(SampleGameContent.FirstAct);
            CollectionAssert.AreEqual(SampleGameContent.FirstActStages, CampaignRecordTraits.StageIds(act));
            Assert.AreEqual(SampleGameContent.StarsPerStage * SampleGameContent.FirstActStages.Length,
                            CampaignRecordTraits.StarTotal(act));
            List<ChestEntry> chests = CampaignRecordTraits.Chests(act);
            Assert.AreEqual(1, chests.Count);
            Assert.AreEqual(SampleGameContent.ChestStars, chests[0].stars);
            Record<PropsPrototype>(chests[0].rewards[0].Key);
            for (int i = 0; i < SampleGameContent.FirstActStages.Length; i++)
            {
                DungeonPrototype stage = Record<DungeonPrototype>(SampleGameContent.FirstActStages[i]);
                Assert.AreEqual(SampleGameContent.StageGold(i), CampaignRecordTraits.Gold(stage));
                CollectionAssert.AreEqual(new[] { SampleGameContent.StageRewardItem(i) }, CampaignRecordTraits.RewardIds(stage));
                Record<PropsPrototype>(SampleGameContent.StageRewardItem(i));
                foreach (string wave in stage.Waves)
                    foreach (string enemy in wave.Split(','))
                        Record<HeroPrototype>(int.Parse(enemy));
            }
            List<ArenaShopPrototype> shop = ArenaShopPrototype.GetAll();
            CollectionAssert.AreEqual(SampleGameContent.ArenaShopOffers, shop.ConvertAll(offer => offer.Id));
            foreach (ArenaShopPrototype offer in shop)
            {
                int goods, count, currency, price;
                Assert.IsTrue(offer.TryGetFirstGoods(out goods, out count) && count > 0);
                Record<PropsPrototype>(goods);
                Assert.IsTrue(offer.TryGetFirstPrice(out currency, out price));
                Assert.AreEqual(SampleGameContent.ArenaPointsCurrency, currency);
                Assert.IsTrue(ArenaShopCell.TryPrice(offer, out price) && price > 0);
            }
            FeatureManager277 achievements = new FeatureManager277();
            achievements.BuildCatalog();
            CollectionAssert.AreEqual(SampleGameContent.Achievements, achievements.GetCatalogOfType(1).ConvertAll(a => a.Id));
            foreach (BasePrototype achievement in achievements.GetCatalogOfType(1))
            {
                Assert.Greater(((AchievementPrototype)achievement).GetFirstConditionValue(), 0);
                Record<PropsPrototype>(((AchievementPrototype)achievement).GetFirstRewardKey());
            }
            Dictionary<int, LikeabilitySuccessPrototype> milestones =
                PrototypeManager.Instance.GetTable<LikeabilitySuccessPrototype>(LikeabilityRewardWindow.MilestoneTable);
            CollectionAssert.AreEqual(SampleGameContent.LikeabilityMilestones, new List<int>(milestones.Keys));
            int n = 0;
            foreach (LikeabilitySuccessPrototype milestone in milestones.Values)
            {
                Assert.AreEqual(SampleGameContent.LikeabilityRequirements[n++], milestone.SuccessParam);
                foreach (int reward in milestone.SuccessMap.Keys)
                    Record<PropsPrototype>(reward);
            }
            // Every likeability level has its record, each needing more than the last.
            int before = 0;
            for (int level = 1; level <= GreatSoldierDetailWindow.maxLevel; level++)
            {
                LikeabilityLevelPrototype record = LikeabilityLevelPrototype.GetByLevel(level);
                Assert.IsNotNull(record, "level " + level);
                Assert.Greater(record.Exp, before);
                before = record.Exp;
            }
            // The sample's great soldier is admitted by the soldiers' manager
            // (a group and a grade above 3), and the rose is its gift.
            HeroPrototype soldier = Record<HeroPrototype>(SampleGameContent.GreatSoldierHero);
            Assert.AreEqual(SampleGameContent.GreatSoldierGroup, HeroRecordTraits.SoldierGroup(soldier));
            Assert.Greater(HeroRecordTraits.Quality(soldier), GreatSoldierManager.QualityThreshold);
            PropsPrototype rose = Record<PropsPrototype>(SampleGameContent.Rose);
            Assert.AreEqual(GreatSoldierDetailWindow.GiftEffect, rose.GetFirstUseItemId());
            Assert.AreEqual(SampleGameContent.RoseLikeability, rose.GetFirstUseItemCount());
            // The built-in battle souls are of the table's kinds, each with its bonus.
            BattleSoulManager souls = new BattleSoulManager();
            souls.InitSouls();
            Assert.AreEqual(18, souls.GetFreeSouls().Count);
            foreach (BattleSoulItemData soul in souls.GetAllSouls())
            {
                int attribute;
                float bonus;
                Assert.IsNotNull(soul.SoulPrototype, "soul " + soul.SoulId);
                Assert.IsTrue(soul.SoulPrototype.GetFirstAttribute(out attribute, out bonus) && bonus > 0f);
                Assert.AreEqual(soul.PrototypeId - SampleGameContent.BattleSoulKinds[0] + 1, soul.SoulPrototype.Kind);
            }
        }

        // Every command the game sends has its receiver with its code; no two
        // commands of the server's one code table clash but the two names of
        // the server list.
        [Test]
        public void TheReceivers_GiveEveryCommandItsCodeAndAddress()
        {
            ConfigVersionManager.Instance.LoadVersionList(false);
            NotificationCenter.Instance.RegisterReceiverType(StartupLoader.RequestCommandElement, typeof(RequestCommand));
            NotificationCenter.Instance.LoadReceivers();
            Dictionary<int, string> codes = new Dictionary<int, string>();
            foreach (SampleGameContent.Command command in SampleGameContent.Commands())
            {
                RequestCommand receiver = NotificationCenter.Instance.GetReceiver(command.name) as RequestCommand;
                Assert.IsNotNull(receiver, command.name);
                Assert.AreEqual(command.code, receiver.CommandCode, command.name);
                Assert.AreEqual(command.address, receiver.AddressMode, command.name);
                string other;
                if (codes.TryGetValue(command.code, out other) && command.code != SampleGameContent.ServerListCode)
                    Assert.Fail(command.name + " and " + other + " share the code " + command.code);
                codes[command.code] = command.name;
            }
            Assert.AreEqual(ServerManager.EnterGameSteps.GetLength(0) - 2, SampleGameContent.EnterSteps().Count,
                            "every step of entering the game but the player data and the device report");
        }
    }
}
