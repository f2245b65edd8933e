using NexilEngine;
using NUnit.Framework;
using GameTests.UI.Legion;

namespace GameTests.UI.Chat
{
    // The two real parts: the legion bar opens the chat on the legion's group
    // channel, names the hall as the way back, and the chat's back button
    // goes there.
    [TestFixture]
    public class ChatFromLegionTests
    {
        private LegionWorld m_World;
        private WindowBench m_Bench;
        private FeatureManager322 m_Chat;

        [SetUp]
        public void StartBench()
        {
            m_World = new LegionWorld();
            m_Bench = m_World.Bench;
            m_Bench.RegisterWindow(ChatWindow.WindowType);
            m_Bench.RegisterPart(ChatWindow.OtherCellPath);
            m_Bench.RegisterPart(ChatWindow.OwnCellPath);
            m_Chat = m_Bench.Manager<FeatureManager322>();
        }

        [TearDown]
        public void StopBench()
        {
            m_Chat.Release();
            m_World.Dispose();
        }

        [Test]
        public void TheLegionBarsChat_ShowsTheGroup_AndGoesBackToTheHall()
        {
            m_World.Legion(LegionInfoItemData.MemberPost);
            LegionMainWindow hall = m_Bench.Open<LegionMainWindow>(LegionMainWindow.WindowType, null);
            m_Bench.Frame();
            m_Bench.Tap(hall.navBar.contactButtons[0]);
            m_Bench.Frame();

            ChatWindow chat = UIManager.Instance.GetWindow<ChatWindow>(ChatWindow.WindowType);
            Assert.IsNotNull(chat);
            Assert.AreEqual((int)ChatChannel.Group, chat.channel);
            Assert.IsTrue(chat.groupList.gameObject.activeSelf);
            Assert.AreEqual((int)LegionMainWindow.WindowType, chat.returnType);

            m_Bench.Wait(0.3125f);
            m_Bench.Tap(chat.backButton);
            m_Bench.Frame();
            Assert.IsTrue(m_Bench.IsOpen(LegionMainWindow.WindowType));
            Assert.IsFalse(m_Bench.IsOpen(ChatWindow.WindowType));
        }
    }
}
