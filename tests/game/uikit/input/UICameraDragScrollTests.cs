using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // A finger dragging a list through the real touch input: how far the
    // content goes must not hang on how many frames the finger's way was cut
    // into. A slow frame rate delivers the same travel in fewer, longer
    // steps, and the first of them past the drag distance may carry most of
    // it.
    [TestFixture]
    public class UICameraDragScrollTests : InputFixture
    {
        private UIDragScrollPanel m_View;
        private GameObject m_Item;

        [SetUp]
        public void MakeTheList()
        {
            NewUICamera();
            GameObject root = NewObject("list");
            root.AddComponent<UIWidgetPanel>();
            UIWidgetPanel panel = root.GetComponent<UIWidgetPanel>();
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(0f, 0f, 600f, 200f);
            m_View = root.AddComponent<UIDragScrollPanel>();
            m_View.axisFactor = new Vector3(1f, 0f, 0f);
            Bounds content = new Bounds();
            content.SetMinMax(new Vector3(-3000f, -100f, 0f), new Vector3(3000f, 100f, 0f));
            m_View.FixContentBounds(content);
            m_Item = NewObject("row");
            m_Item.transform.parent = root.transform;
            m_Item.transform.localPosition = Vector3.zero;
            m_Item.AddComponent<BoxCollider>().size = new Vector3(3000f, 200f, 1f);
            m_Item.AddComponent<UIDragScrollForwarder>();
            Frames(2);
            // No fling after the release (the panel takes a touch screen's
            // gain as it starts): where the finger leaves it, it stays.
            m_View.inertiaGain = 0f;
        }

        // The same 150 pixels to the left, in the steps of each row's frames.
        public static readonly object[] Ways =
        {
            new object[] { "twelve steps, a finger at a fast frame rate", Steps(12) },
            new object[] { "five steps", Steps(5) },
            new object[] { "two steps, a slow frame rate", Steps(2) },
            new object[] { "one step, the whole way in a frame", Steps(1) },
            new object[] { "short steps to the drag distance, then a long one",
                           new[] { 0f, -10f, -20f, -30f, -39f, -150f } },
        };

        private static float[] Steps(int count)
        {
            float[] path = new float[count + 1];
            for (int i = 0; i <= count; ++i)
                path[i] = -150f * i / count;
            return path;
        }

        [TestCaseSource("Ways")]
        public void TheContentLagsTheFingerByTheDragDistance_HoweverTheWayIsCut(string what, float[] path)
        {
            float dragDistance = UICamera.firstActiveCamera.touchDragDistance;
            Vector2[] way = new Vector2[path.Length];
            for (int i = 0; i < path.Length; ++i)
                way[i] = new Vector2(path[i], 0f);
            Stroke(way);

            Assert.AreEqual(-150f + dragDistance, m_View.transform.localPosition.x, 0.5f, what);
            Assert.AreEqual(0f, m_View.transform.localPosition.y, 1e-3f, what);
        }

        [Test]
        public void ADragThatKeepsItsThreshold_FollowsTheWholeWay()
        {
            m_View.skipDragThreshold = false;
            Stroke(new Vector2(0f, 0f), new Vector2(-75f, 0f), new Vector2(-150f, 0f));

            Assert.AreEqual(-150f, m_View.transform.localPosition.x, 0.5f);
        }
    }
}
