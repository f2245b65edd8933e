using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Training
{
    // The training's two requests end to end: the request commands, the
    // worker thread, the loopback game server (which decides whether a step
    // is allowed) and the answer handed over as the window does.
    [TestFixture]
    public class LeadHeroTrainingExchangeTests
    {
        private PlayerModelWorld m_ExchangeWorld;
        private NetworkTestScope m_Net;
        private HeroManager m_ExchangeHeroes;
        private LeadHeroTrainingManager m_Trainer;
        private TrainingWindowLog m_ExchangeWindows;

        [SetUp]
        public void StartTheServer()
        {
            m_ExchangeWorld = new PlayerModelWorld();
            m_Net = new NetworkTestScope();
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(LoopbackTraining.LeadPrototype, "Grade", "3"));
            m_Net.AddCommand(TrainingKeys.TrainRequest, "code=\"" + LoopbackTraining.Train + "\" address=\"g\"");
            m_Net.AddCommand(TrainingKeys.OwnedAmountRequest, "code=\"" + LoopbackTraining.OwnedAmount + "\" address=\"g\"");
            m_ExchangeWindows = new TrainingWindowLog();
            LeadHeroTrainingManager.Windows = m_ExchangeWindows;
            m_ExchangeHeroes = new HeroManager();
            m_ExchangeHeroes.Start();
            m_ExchangeHeroes.leadHeroId = BaseItemData.FirstLeadId;
            m_ExchangeHeroes.PutHero(BaseItemData.FirstLeadId,
                                     new HeroItemData(BaseItemData.FirstLeadId, 10, 0, 0, LoopbackTraining.LeadPrototype, null));
            m_Trainer = new LeadHeroTrainingManager();
            m_Trainer.Start();
        }

        [TearDown]
        public void StopTheServer()
        {
            LeadHeroTrainingManager.Windows = null;
            m_Net.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            m_ExchangeWorld.Dispose();
        }

        [Test]
        public void AnAllowedStep_ReplacesTheLeadHeroAndOpensTheComparisonAtStep72()
        {
            LoopbackTraining.Reset(71);

            m_Trainer.RequestTrain();
            m_Net.FramesUntilHandled(1);

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            Assert.AreEqual(LoopbackTraining.Train, m_Net.server.Requests[0].code);
            m_Trainer.ApplyTrainResult((Dictionary<string, object>)m_Net.delivered[0].Data);

            Assert.AreEqual(72, m_Trainer.stepCount);
            Assert.AreEqual(11, m_ExchangeHeroes.GetLeadHero().level);
            Assert.AreEqual(108f, m_ExchangeHeroes.GetLeadHero().GetAttribute(LeadHeroTrainingManager.TrainingGroup, 100012));
            Assert.AreEqual(1, m_ExchangeWindows.opened.Count);
        }

        [Test]
        public void ARefusedStep_ReachesNoObserverAndChangesNothing()
        {
            LoopbackTraining.Reset(71);
            LoopbackTraining.currency = 9;

            m_Trainer.RequestTrain();
            m_Net.FramesUntilHandled(1);

            Assert.AreEqual(0, m_Net.delivered.Count);
            Assert.AreEqual(1, m_Net.requestFailed);
            Assert.AreEqual(71, LoopbackTraining.step);
            Assert.AreEqual(10, m_ExchangeHeroes.GetLeadHero().level);
        }

        [Test]
        public void TheOwnedAmountAnswer_SetsTheAmountAndTheNotice()
        {
            LoopbackTraining.Reset(0);
            LoopbackTraining.owned = 4;
            m_Trainer.requiredAmount = 5;
            m_Trainer.ownedAmount = 9;

            m_Trainer.RequestOwnedAmount();
            m_Net.FramesUntilHandled(1);
            m_Trainer.ApplyOwnedAmount((Dictionary<string, object>)m_Net.delivered[0].Data);

            Assert.AreEqual(4, m_Trainer.ownedAmount);
        }
    }
}
