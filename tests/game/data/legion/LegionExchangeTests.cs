using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Legion
{
    // The legion requests end to end: the request commands, the worker, the
    // loopback game server (which keeps the legion, its list and members)
    // and the manager's own observers.
    [TestFixture]
    public class LegionExchangeTests
    {
        private PlayerModelWorld m_LegionNetWorld;
        private NetworkTestScope m_LegionNet;
        private LegionManager m_Guild;
        private LegionWindowLog m_GuildWindows;
        private string m_GuildAccount;

        [SetUp]
        public void StartTheServer()
        {
            m_LegionNetWorld = new PlayerModelWorld();
            m_LegionNet = new NetworkTestScope();
            m_GuildAccount = LoginData.Instance.accountId;
            LoginData.Instance.accountId = "A7";
            m_LegionNet.AddCommand(LegionTraffic.LegionIdRequest, "code=\"" + LoopbackLegion.LegionId + "\" address=\"g\"");
            m_LegionNet.AddCommand(LegionTraffic.DetailsRequest, "code=\"" + LoopbackLegion.Details + "\" address=\"g\"");
            m_LegionNet.AddCommand(LegionTraffic.ListRequest, "code=\"" + LoopbackLegion.List + "\" address=\"g\"");
            m_LegionNet.AddCommand(LegionTraffic.MembersRequest, "code=\"" + LoopbackLegion.Members + "\" address=\"g\"");
            m_LegionNet.AddCommand(LegionTraffic.MemberActionRequest, "code=\"" + LoopbackLegion.MemberAction + "\" address=\"g\"");
            m_LegionNet.AddCommand(LegionTraffic.JoinActionRequest, "code=\"" + LoopbackLegion.JoinAction + "\" address=\"g\"");
            m_LegionNet.AddCommand(LegionTraffic.EditRequest, "code=\"" + LoopbackLegion.Edit + "\" address=\"g\"");
            m_GuildWindows = new LegionWindowLog();
            LegionManager.Windows = m_GuildWindows;
            m_Guild = new LegionManager();
            m_Guild.Start();
        }

        [TearDown]
        public void StopTheServer()
        {
            LegionManager.Windows = null;
            LoginData.Instance.accountId = m_GuildAccount;
            m_LegionNet.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            m_LegionNetWorld.Dispose();
        }

        private List<long> Codes()
        {
            return m_LegionNet.server.Requests.ConvertAll(request => request.code);
        }

        [Test]
        public void NoLegionAndNoWindow_SendsNothingMore()
        {
            LoopbackLegion.Reset(LegionTraffic.NoLegion, "A7");
            m_Guild.RefreshLegion();
            m_LegionNet.FramesUntilHandled(1);
            m_LegionNet.Frame();

            CollectionAssert.AreEqual(new[] { (long)LoopbackLegion.LegionId }, Codes());
            Assert.AreEqual(LegionTraffic.NoLegion, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.LegionId));
            CollectionAssert.IsEmpty(m_GuildWindows.opened);
        }

        [Test]
        public void NoLegionAndWindow79_OpensTheListInJoinMode()
        {
            LoopbackLegion.Reset(LegionTraffic.NoLegion, "A7");
            m_Guild.RequestLegionId((EnumUIType)LegionManager.LegionWindow);
            m_LegionNet.FramesUntilHandled(2);

            CollectionAssert.AreEqual(new[] { (long)LoopbackLegion.LegionId, LoopbackLegion.List }, Codes());
            Assert.AreEqual("1", m_LegionNet.server.Requests[1].Data(LegionTraffic.Page));
            Assert.AreEqual(2, m_Guild.nextPage);
            CollectionAssert.AreEqual(new[] { LegionManager.ListWindow }, m_GuildWindows.opened);
            Assert.AreEqual(new object[] { EnumLegionListMode.Join }, m_GuildWindows.arguments[0]);
            Assert.AreEqual(1L, m_Guild.listTime, "1999 ms");
            CollectionAssert.AreEqual(new[] { "L1", "L2" }, m_Guild.GetLegionList().Keys);
            Assert.AreEqual(new[] { false, true }, new[] { m_Guild.GetListEntry("L1").applied, m_Guild.GetListEntry("L2").applied });
        }

        [Test]
        public void InALegion_TheDetailsArriveBeforeWindow79()
        {
            LoopbackLegion.Reset("L5", "A7");
            m_Guild.RequestLegionId((EnumUIType)LegionManager.LegionWindow);
            m_LegionNet.FramesUntilHandled(2);

            CollectionAssert.AreEqual(new[] { (long)LoopbackLegion.LegionId, LoopbackLegion.Details }, Codes());
            Assert.AreEqual("L5", m_LegionNet.server.Requests[1].Data(LegionKeys.LegionId));
            CollectionAssert.AreEqual(new[] { LegionManager.LegionWindow }, m_GuildWindows.opened);
            Assert.AreEqual(LegionInfoItemData.MemberPost, m_Guild.legionInfo.post);
            Assert.AreEqual("A7", m_Guild.selfMember.accountId);
        }

        [Test]
        public void ListPages_AddUpUntilTheListIsReset()
        {
            LoopbackLegion.Reset(LegionTraffic.NoLegion, "A7");
            m_Guild.RequestLegionList(EnumLegionListMode.Browse, m_Guild.nextPage.ToString(), "", true);
            m_LegionNet.FramesUntilHandled(1);
            m_Guild.RequestLegionList(EnumLegionListMode.Browse, m_Guild.nextPage.ToString(), "", true);
            m_LegionNet.FramesUntilHandled(2);
            CollectionAssert.AreEqual(new[] { "L1", "L2", "L3" }, m_Guild.GetLegionList().Keys);
            CollectionAssert.IsEmpty(m_GuildWindows.opened, "an in-place refresh opens no window");

            m_Guild.ResetLegionList();
            m_Guild.RequestLegionList(EnumLegionListMode.Browse, m_Guild.nextPage.ToString(), "", true);
            m_LegionNet.FramesUntilHandled(3);

            CollectionAssert.AreEqual(new[] { "1", "2", "1" },
                                      m_LegionNet.server.Requests.ConvertAll(request => request.Data(LegionTraffic.Page)));
            CollectionAssert.AreEqual(new[] { "L1", "L2" }, m_Guild.GetLegionList().Keys);
        }

        [Test]
        public void ApplyingAndCancelling_FollowTheServer()
        {
            LoopbackLegion.Reset(LegionTraffic.NoLegion, "A7");
            m_Guild.RequestLegionList(EnumLegionListMode.Browse, "1", "", true);
            m_LegionNet.FramesUntilHandled(1);

            m_Guild.RequestJoinAction("L1", EnumLegionJoinActionType.Apply);
            m_Guild.RequestJoinAction("L2", EnumLegionJoinActionType.CancelApply);
            m_LegionNet.FramesUntilHandled(3);

            Assert.AreEqual("Apply", m_LegionNet.server.Requests[1].Data(LegionTraffic.Operation));
            Assert.AreEqual(new[] { true, false }, new[] { m_Guild.GetListEntry("L1").applied, m_Guild.GetListEntry("L2").applied });
            CollectionAssert.AreEqual(new[] { "L1" }, LoopbackLegion.applied);
        }

        [TestCase(EnumLegionMemberActionType.Appoint, "m-3", false)]
        [TestCase(EnumLegionMemberActionType.TransferLeader, "m-3", true)]
        public void AMemberAction_SendsItsTextOnlyForAHandOver(EnumLegionMemberActionType action, string target, bool withText)
        {
            LoopbackLegion.Reset("L5", LoopbackLegion.Leader);
            LoginData.Instance.accountId = LoopbackLegion.Leader;
            m_Guild.RequestMemberAction(action, target, "secret");
            m_LegionNet.FramesUntilHandled(1);

            LoopbackRequest sent = m_LegionNet.server.Requests[0];
            Assert.AreEqual(action.ToString(), sent.Data(LegionTraffic.Operation));
            Assert.AreEqual(withText, sent.dataKeys.Contains(LegionTraffic.EditText3));
            Assert.AreEqual(LegionInfoItemData.LeaderPost, m_Guild.legionInfo.post);
            CollectionAssert.AreEqual(new[] { LoopbackLegion.Leader, "m-3" }, m_Guild.GetMembers().Keys);
        }

        [Test]
        public void AnExpelByANonLeader_IsRefusedByTheServer()
        {
            LoopbackLegion.Reset("L5", "A7");
            m_Guild.RequestMemberAction(EnumLegionMemberActionType.Expel, LoopbackLegion.Leader, null);
            m_LegionNet.FramesUntilHandled(1);

            Assert.AreEqual(1, m_LegionNet.requestFailed);
            Assert.IsNull(m_Guild.legionInfo);
            CollectionAssert.Contains(LoopbackLegion.members, LoopbackLegion.Leader);
        }

        [Test]
        public void APasswordEdit_NeverReachesTheRequestLog()
        {
            LoopbackLegion.Reset("L5", "A7");
            TestLog.Clear();
            m_Guild.RequestLegionEdit(EnumLegionEditType.ChangePassword, "n", "d", "old-secret", "new-secret");
            m_LegionNet.FramesUntilHandled(1);

            LoopbackRequest sent = m_LegionNet.server.Requests[0];
            Assert.AreEqual("new-secret", sent.Data(LegionTraffic.EditText4));
            Assert.IsFalse(sent.dataKeys.Contains(LegionTraffic.EditText1));
            int logged = 0;
            for (int type = 0; type <= 4; type++)
                logged += TestLog.CountContaining("secret", type);
            Assert.AreEqual(0, logged);
            Assert.Greater(TestLog.CountContaining(LegionTraffic.EditRequest, 3), 0, "the request itself is logged");
        }
    }
}
