using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIDragSnapToNearestTests : ScrollFixture
    {
        // A long view clipped to 200 x 200 at the origin, with a list of
        // items at the given local positions.
        private UIDragSnapToNearest NewCarousel(out UIDragScrollPanel view, params Vector3[] items)
        {
            view = NewScrollView("view", UIClipMode.ClipHard, new Vector4(0f, 0f, 200f, 200f),
                                 Area(-1000f, -1000f, 1000f, 1000f));
            GameObject list = NewChild(view.gameObject, "list");
            list.SetActive(false);
            for (int i = 0; i < items.Length; i++)
                NewChild(list, "item " + i).transform.localPosition = items[i];
            UIDragSnapToNearest snap = list.AddComponent<UIDragSnapToNearest>();
            list.SetActive(true);
            return snap;
        }

        [Test]
        public void Recenter_SpringsTheNearestChildIntoTheClipCentre_AndHandsTheSpringTheFinishedCallback()
        {
            UIDragScrollPanel view;
            int done = 0;
            UIDragSnapToNearest snap = NewCarousel(out view, new Vector3(-130f, 0f, 0f), new Vector3(70f, 0f, 0f));
            snap.snapFinished = delegate { done++; };
            snap.Recenter();

            UIContentSpring spring = view.GetComponent<UIContentSpring>();
            Assert.AreEqual("item 1", snap.snappedChild.name);
            Assert.AreEqual(new Vector3(-70f, 0f, 0f), spring.target);
            Assert.AreEqual(8f, spring.strength);
            for (int i = 0; i < 300 && spring.enabled; i++)
                RunFrame(0.02f);
            Assert.AreEqual(1, done);
            // The item and the clip area's centre both sit where the centre was.
            Assert.AreEqual(Vector3.zero, snap.snappedChild.transform.position);
            Assert.AreEqual(0f, view.transform.position.x + view.panel.clipRange.x);
        }

        [Test]
        public void AFlick_LeadsTheChoiceByTheVelocityTimesTheGainTimesATenth()
        {
            UIDragScrollPanel view;
            UIDragSnapToNearest snap = NewCarousel(out view, Vector3.zero, new Vector3(100f, 0f, 0f),
                                                   new Vector3(200f, 0f, 0f), new Vector3(300f, 0f, 0f));
            Assert.AreEqual("item 0", snap.snappedChild.name);
            Assert.AreEqual(180f, view.inertiaGain);

            // Content moving left at 10 a step: the pick point leads by 180.
            view.dragVelocity = new Vector3(-10f, 0f, 0f);
            view.dragEnded();

            Assert.AreEqual("item 2", snap.snappedChild.name);
            Assert.AreEqual(new Vector3(-200f, 0f, 0f), view.GetComponent<UIContentSpring>().target);
            Assert.AreEqual(Vector3.zero, view.dragVelocity);
        }

        [Test]
        public void WithTheHorizontalFactorZero_TheSnapNeverMovesTheContentSideways()
        {
            UIDragScrollPanel view;
            UIDragSnapToNearest snap = NewCarousel(out view);
            view.axisFactor = new Vector3(0f, 1f, 0f);
            NewChild(snap.gameObject, "item").transform.localPosition = new Vector3(80f, 60f, 0f);

            snap.Recenter();

            Assert.AreEqual(new Vector3(0f, -60f, 0f), view.GetComponent<UIContentSpring>().target);
        }

        [Test]
        public void AListWithoutChildren_ClearsTheSnappedChild_AndStartsNoSpring()
        {
            UIDragScrollPanel view;
            UIDragSnapToNearest snap = NewCarousel(out view);

            snap.Recenter();

            Assert.IsNull(snap.snappedChild);
            Assert.IsNull(view.GetComponent<UIContentSpring>());
        }

        [Test]
        public void TheBarsDragEnds_Recentre_Too()
        {
            UIDragScrollPanel view;
            UIDragSnapToNearest snap = NewCarousel(out view, Vector3.zero, new Vector3(300f, 0f, 0f));
            view.verticalBar = NewBar("v", 20f, 101f, false);
            int barEnds = 0;
            view.verticalBar.dragEnded = delegate { barEnds++; };
            snap.Recenter();

            view.dragVelocity = new Vector3(-20f, 0f, 0f);
            view.verticalBar.dragEnded();

            Assert.AreEqual(0, barEnds);
            Assert.AreEqual("item 1", snap.snappedChild.name);
        }

        [Test]
        public void WithoutADragScrollPanelAbove_ItWarnsOnce_AndDisablesItself()
        {
            GameObject list = NewObject("list");
            NewChild(list, "item");

            UIDragSnapToNearest snap = list.AddComponent<UIDragSnapToNearest>();
            snap.OnDragFinished();

            Assert.IsFalse(snap.enabled);
            Assert.AreEqual(1, TestLog.Count());
            Assert.AreEqual(TestLog.Warning, TestLog.Type(0));
            StringAssert.StartsWith("UIDragSnapToNearest", TestLog.Message(0));
        }
    }
}
