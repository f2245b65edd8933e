using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIScaleRootTests : ScreenFixture
    {
        [SetUp]
        public void ClearTheJournal()
        {
            MessageRecorder.Journal.Clear();
        }

        // Each row: the mode, the screen height, and the virtual height and
        // pixel scale the root gives there (fixed height 720, clamped to
        // 320..1536).
        [TestCase(UIScaleRoot.UIScaleMode.Fixed, 1536, 720, 720f / 1536f)]
        [TestCase(UIScaleRoot.UIScaleMode.Fixed2, 1280, 720, 720f / 1280f)]
        [TestCase(UIScaleRoot.UIScaleMode.Clamped, 480, 480, 1f)]
        [TestCase(UIScaleRoot.UIScaleMode.Clamped, 2048, 1536, 1536f / 2048f)]
        [TestCase(UIScaleRoot.UIScaleMode.Clamped, 240, 320, 320f / 240f)]
        // A screen lower than 2 pixels counts as 2 high.
        [TestCase(UIScaleRoot.UIScaleMode.Clamped, 1, 320, 320f / 2f)]
        [TestCase(UIScaleRoot.UIScaleMode.Fixed, 1, 720, 720f / 2f)]
        public void TheRoot_ScalesToTwoOverTheVirtualHeight_AndMeasuresRealPixels(UIScaleRoot.UIScaleMode mode,
                                                                                 int screenHeight, int virtualHeight,
                                                                                 float pixelScale)
        {
            SetScreen(640, screenHeight);
            UIScaleRoot root = NewRoot("root", mode, 720);

            RunFrames(1);

            Assert.AreEqual(virtualHeight, root.virtualHeight);
            Assert.AreEqual(pixelScale, root.pixelScale);
            float s = 2f / virtualHeight;
            Assert.AreEqual(new Vector3(s, s, s), root.transform.localScale);
        }

        [Test]
        public void TheRoot_FollowsTheScreen_WhenClamped()
        {
            SetScreen(640, 960);
            UIScaleRoot root = NewRoot("root", UIScaleRoot.UIScaleMode.Clamped, 720);
            RunFrames(1);
            Assert.AreEqual(2f / 960f, root.transform.localScale.y);

            SetScreen(1536, 2048);
            RunFrames(1);

            Assert.AreEqual(new Vector3(2f / 1536f, 2f / 1536f, 2f / 1536f), root.transform.localScale);
        }

        [Test]
        public void TheOldAutoScaleSwitch_TurnsTheRootToClamped_AndClearsItself()
        {
            GameObject go = NewObject("root");
            go.SetActive(false);
            UIScaleRoot root = go.AddComponent<UIScaleRoot>();
            root.legacyAutoScale = true;

            go.SetActive(true);

            Assert.AreEqual(UIScaleRoot.UIScaleMode.Clamped, root.scaleMode);
            Assert.IsFalse(root.legacyAutoScale);
        }

        [Test]
        public void TheList_HoldsTheAwakeRootsInOrder_UntilTheyAreDestroyed()
        {
            UIScaleRoot a = NewRoot("a", UIScaleRoot.UIScaleMode.Fixed, 720);
            UIScaleRoot b = NewRoot("b", UIScaleRoot.UIScaleMode.Fixed, 720);
            CollectionAssert.AreEqual(new[] { a, b }, UIScaleRoot.list);

            Object.DestroyImmediate(a.gameObject);

            CollectionAssert.AreEqual(new[] { b }, UIScaleRoot.list);
        }

        [Test]
        public void AnObjectsPixelScale_IsItsNearestRootsOrOne()
        {
            SetScreen(640, 1536);
            UIScaleRoot root = NewRoot("root", UIScaleRoot.UIScaleMode.Fixed, 720);
            GameObject below = NewChild(NewChild(root.gameObject, "window"), "label");

            Assert.AreEqual(720f / 1536f, UIScaleRoot.GetPixelScale(below));
            Assert.AreEqual(1f, UIScaleRoot.GetPixelScale(NewObject("loose")));
        }

        // Two roots with a recorder on a child each, and a loose recorder no
        // root reaches.
        private MessageRecorder[] RecordersUnderTwoRoots()
        {
            UIScaleRoot a = NewRoot("a", UIScaleRoot.UIScaleMode.Fixed, 720);
            UIScaleRoot b = NewRoot("b", UIScaleRoot.UIScaleMode.Fixed, 720);
            return new[]
            {
                NewChild(a.gameObject, "inA").AddComponent<MessageRecorder>(),
                NewChild(b.gameObject, "inB").AddComponent<MessageRecorder>(),
                NewObject("loose").AddComponent<MessageRecorder>(),
            };
        }

        [Test]
        public void SendToAll_ReachesEveryObjectUnderEveryRoot_WithOrWithoutAnArgument()
        {
            RecordersUnderTwoRoots();

            UIScaleRoot.SendToAll("Refresh");
            UIScaleRoot.SendToAll("Show", "fr");
            UIScaleRoot.SendToAll("NoSuchMessage");

            CollectionAssert.AreEqual(new[] { "inA:Refresh", "inB:Refresh", "inA:Show(fr)", "inB:Show(fr)" },
                                      MessageRecorder.Journal);
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));
        }

        [Test]
        public void SendToAll_WithANullArgument_LogsAndSendsNothing()
        {
            RecordersUnderTwoRoots();

            UIScaleRoot.SendToAll("Show", null);

            CollectionAssert.IsEmpty(MessageRecorder.Journal);
            Assert.AreEqual(1, TestLog.CountContaining(UIScaleRoot.NullArgumentError, TestLog.Error));
        }

        [Test]
        public void SendToAll_SkipsARootDestroyedOnTheWay()
        {
            MessageRecorder[] recorders = RecordersUnderTwoRoots();
            recorders[0].destroyOnMessage = recorders[1].transform.parent.gameObject;

            UIScaleRoot.SendToAll("Refresh");

            CollectionAssert.AreEqual(new[] { "inA:Refresh" }, MessageRecorder.Journal);
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Exception));
        }

        [Test]
        public void ACameraSizerBelowTheRoot_IsDisabledWithAWarning_AndItsCameraGetsSizeOne()
        {
            SetScreen(640, 960);
            UIScaleRoot root = NewRoot("root", UIScaleRoot.UIScaleMode.Fixed, 720);
            GameObject cameraObject = NewChild(root.gameObject, "camera");
            Camera camera = NewCamera(cameraObject, true);
            UIOrthoCameraSizer sizer = cameraObject.AddComponent<UIOrthoCameraSizer>();

            RunFrames(2);

            Assert.IsFalse(sizer.enabled);
            Assert.AreEqual(1f, camera.orthographicSize);
            Assert.AreEqual(1, TestLog.CountContaining(UIScaleRoot.SizerWarning, TestLog.Warning));
            Assert.AreEqual(2f / 720f, root.transform.localScale.x);
        }
    }
}
