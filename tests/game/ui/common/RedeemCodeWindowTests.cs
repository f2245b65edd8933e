using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Common
{
    // The redeem code: what is typed goes out as it is (only the empty text is
    // refused), and an answer with goods opens the goods list.
    [TestFixture]
    public class RedeemCodeWindowTests
    {
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(RedeemCodeWindow.EmptyCodeText);
            m_Bench.Requests.Catch(RedeemCodeWindow.RedeemRequest);
            m_Bench.RegisterWindow(RedeemCodeWindow.WindowType);
            m_Bench.RegisterRecording(RedeemCodeWindow.GoodsWindow);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private RedeemCodeWindow Open()
        {
            RedeemCodeWindow window = m_Bench.Open<RedeemCodeWindow>(RedeemCodeWindow.WindowType, new object[0]);
            m_Bench.Frame();
            return window;
        }

        private static Dictionary<string, object> Granted(params int[] ids)
        {
            List<object> goods = new List<object>();
            foreach (int id in ids)
                goods.Add(new Dictionary<string, object> { { GoodsBean.ConfigIdKey, id }, { GoodsBean.CountKey, 1 } });
            return new Dictionary<string, object> { { GoodsLists.RewardListKey, goods } };
        }

        [TestCase("ABC-123")]
        [TestCase("   ")]
        [TestCase(" code ")]
        public void TheCode_IsSentAsTyped_AndTheFieldEmpties(string code)
        {
            RedeemCodeWindow window = Open();
            window.codeInput.text = code;
            m_Bench.Tap(window.confirmButton);

            Notification request = m_Bench.Requests.Last(RedeemCodeWindow.RedeemRequest);
            Assert.IsNotNull(request);
            Assert.AreEqual(code, request.GetParam(RedeemCodeWindow.RedeemRequest));
            Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));
            Assert.AreEqual(string.Empty, window.codeInput.text);
        }

        [Test]
        public void AnEmptyCode_ShowsTheTip_AndSendsNothing()
        {
            RedeemCodeWindow window = Open();
            window.codeInput.text = string.Empty;
            m_Bench.Tap(window.confirmButton);

            Assert.AreEqual(0, m_Bench.Requests.Sent.Count);
            Assert.AreEqual(new[] { "T" + RedeemCodeWindow.EmptyCodeText }, m_Bench.Tips.ToArray());
        }

        [Test]
        public void AnAnswerWithGoods_OpensTheGoodsList_AndTheWindowStays()
        {
            RedeemCodeWindow window = Open();
            window.codeInput.text = "FIRST";
            m_Bench.Tap(window.confirmButton);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(RedeemCodeWindow.RedeemRequest), Granted(1001, 1002));
            m_Bench.Frame();

            object[] opened = (object[])m_Bench.Opened(RedeemCodeWindow.GoodsWindow);
            Assert.IsNotNull(opened);
            List<GoodsBean> goods = (List<GoodsBean>)opened[0];
            Assert.AreEqual(2, goods.Count);
            Assert.IsTrue(m_Bench.IsOpen(RedeemCodeWindow.WindowType));
        }

        // No list, an empty list, or an answer after the window closed: the
        // goods list stays shut.
        [TestCase(false, false)]
        [TestCase(true, false)]
        [TestCase(true, true)]
        public void WithoutGoodsOrAfterClosing_NothingOpens(bool withList, bool closeFirst)
        {
            RedeemCodeWindow window = Open();
            window.codeInput.text = "CODE";
            m_Bench.Tap(window.confirmButton);
            if (closeFirst)
                m_Bench.Tap(window.closeButton2);
            Dictionary<string, object> answer = closeFirst ? Granted(1001)
                                              : withList ? Granted() : new Dictionary<string, object>();
            m_Bench.Requests.Answer(m_Bench.Requests.Last(RedeemCodeWindow.RedeemRequest), answer);
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(RedeemCodeWindow.GoodsWindow));
            Assert.AreEqual(!closeFirst, m_Bench.IsOpen(RedeemCodeWindow.WindowType));
        }
    }
}
