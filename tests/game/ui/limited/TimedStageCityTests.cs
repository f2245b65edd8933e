using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.UI.Limited
{
    // The city's timed-stage label on the real activity manager: hidden while
    // nothing runs, named once a start is answered, then the countdown each
    // second, and hidden again after the stop's answer.
    [TestFixture]
    public class TimedStageCityTests
    {
        private GameTests.UI.City.CityBench m_City;
        private FeatureManager381 m_Manager;

        [SetUp]
        public void StartCity()
        {
            m_City = new GameTests.UI.City.CityBench();
            m_City.bench.Requests.Catch(FeatureManager381.StartRequest, FeatureManager381.StopRequest);
            m_Manager = m_City.bench.Manager<FeatureManager381>();
        }

        [TearDown]
        public void StopCity()
        {
            m_City.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        [Test]
        public void TheLabel_FollowsTheActivity()
        {
            MainCityWindow hub = m_City.OpenHub();
            Assert.IsFalse(hub.greatSoldierLabel.gameObject.activeSelf);

            m_Manager.selectedStage = 2;
            m_Manager.SetActive(true);
            long now = TimeHelper.Instance.ServerTimeMs;
            m_City.bench.Requests.Answer(m_City.bench.Requests.Last(FeatureManager381.StartRequest),
                                         new Dictionary<string, object>
                                         {
                                             { FeatureManager381.StartTimeKey, now.ToString() },
                                             { FeatureManager381.DurationKey, 7200000L },
                                         });
            m_City.bench.Frame();
            Assert.IsTrue(hub.greatSoldierLabel.gameObject.activeSelf);

            m_City.bench.Wait(1.1f);
            StringAssert.IsMatch("^0[12]:[0-5][0-9]:[0-5][0-9]$", hub.greatSoldierLabel.text);

            m_Manager.SetActive(false);
            m_City.bench.Requests.Answer(m_City.bench.Requests.Last(FeatureManager381.StopRequest),
                                         new Dictionary<string, object>());
            m_City.bench.Frame();
            Assert.IsFalse(hub.greatSoldierLabel.gameObject.activeSelf);
        }
    }
}
