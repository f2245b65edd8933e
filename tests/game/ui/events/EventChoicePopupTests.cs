using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Events
{
    // The limited event's last choice (type 201), opened from the hub's
    // finish button: its layout by level, the choice request, and the answer
    // that refreshes the hub's limited-event buttons.
    [TestFixture]
    public class EventChoicePopupTests
    {
        private WindowBench m_Bench;
        private FeatureManager538 m_Event;

        [SetUp]
        public void StartBench()
        {
            MainCityHooks.Reset();
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.RegisterWindow(MainCityWindow.WindowType);
            m_Bench.RegisterPart(MainCityWindow.TopStripPath);
            m_Bench.RegisterWindow(EventChoicePopup.WindowType);
            m_Bench.Requests.Catch(FeatureManager538.StateRequest);
            BasePrototype pictures = m_Bench.Record<BasePrototype>(EventChoicePopup.PictureRecord);
            pictures.Icon = "picture_two";
            pictures.SecondIcon = "picture_one";
            m_Event = m_Bench.Manager<FeatureManager538>();
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
            MainCityHooks.Reset();
            ManagerRegistry.Instance.RemoveAll();
        }

        private EventChoicePopup Open(int level)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            EventChoicePopup popup = m_Bench.Open<EventChoicePopup>(EventChoicePopup.WindowType, null);
            m_Bench.Frame();
            return popup;
        }

        [TestCase(39, true)]
        [TestCase(40, false)]
        public void TheLayout_FollowsTheLevel(int level, bool low)
        {
            EventChoicePopup popup = Open(level);
            Assert.AreEqual(low, popup.lowLevelObject.activeSelf);
            Assert.AreEqual(low, popup.closeButtonB.activeSelf);
            Assert.AreEqual(!low, popup.actionButton.activeSelf);
            Assert.AreEqual("picture_one", popup.sprite1.spriteName);
            Assert.AreEqual("picture_two", popup.sprite2.spriteName);
        }

        // The hub shows the finish button for a closed event not yet chosen;
        // the choice's answer marks it chosen, the hub hides the button and
        // the popup closes.
        [Test]
        public void TheChoice_IsSent_AndItsAnswerRefreshesTheHubAndCloses()
        {
            FeatureManager464 welfare = m_Bench.Manager<FeatureManager464>();
            welfare.openKinds.Add((EnumOfficialWelfareType)MainCityWindow.ProgressRewardKind);
            m_Event.state = new FeatureManager538State { closed = true, flag = false, endTime = 0 };
            UIManager.Instance.OpenWindows(false, new[] { MainCityWindow.WindowType }, new object[0]);
            MainCityWindow hub = UIManager.Instance.GetWindow<MainCityWindow>(MainCityWindow.WindowType);
            m_Bench.Frame();
            Assert.IsTrue(hub.limitedEventFinishButton.activeSelf);

            EventChoicePopup popup = Open(45);
            // Past the buttons' click throttle, as a player would be.
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(popup.actionButton);
            Notification sent = m_Bench.Requests.Last(FeatureManager538.StateRequest);
            Assert.AreEqual(EventChoicePopup.FinalChoice, sent.GetParam(FeatureManager538.ValueKey));
            m_Bench.Requests.Answer(sent, new Dictionary<string, object>
            {
                { FeatureManager538.StateKey, new Dictionary<string, object>
                    { { FeatureManager538State.EndTimeKey, "0" }, { FeatureManager538State.ClosedKey, "true" },
                      { FeatureManager538State.FlagKey, "true" } } },
            });
            m_Bench.Frame();

            Assert.IsFalse(hub.limitedEventFinishButton.activeSelf);
            Assert.IsFalse(m_Bench.IsOpen(EventChoicePopup.WindowType));
        }

        [Test]
        public void WithoutItsRecordOrALevel_ThePopupStillOpens()
        {
            PrototypeManager.Instance.RecordsById.Remove(EventChoicePopup.PictureRecord);
            m_Bench.Attribute(PlayerAttributeStore.Level, "");
            EventChoicePopup popup = m_Bench.Open<EventChoicePopup>(EventChoicePopup.WindowType, null);
            m_Bench.Frame();
            Assert.IsTrue(popup.lowLevelObject.activeSelf);
            m_Bench.Tap(popup.closeButtonA);
            m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(EventChoicePopup.WindowType));
        }
    }
}
