using System.Text;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UITextListTests : TextFixture
    {
        // A list whose label (10-pixel lines) has room for ten lines.
        private UITextList NewList(UITextList.UITextListStyle style)
        {
            GameObject go = NewObject("list");
            UITextList list = go.AddComponent<UITextList>();
            list.label = NewLabel(go, font, "");
            list.style = style;
            list.maxHeight = 100f;
            return list;
        }

        private static void AddLines(UITextList list, int count)
        {
            for (int i = 1; i <= count; ++i)
                list.Add("line " + i);
        }

        // The lines from first to last, one a line.
        private static string Lines(int first, int last)
        {
            StringBuilder text = new StringBuilder();
            for (int i = first; i <= last; ++i)
            {
                if (i > first)
                    text.Append('\n');
                text.Append("line ").Append(i);
            }
            return text.ToString();
        }

        [Test]
        public void TheEntryBeyondTheLimit_PushesOutTheOldest()
        {
            UITextList list = NewList(UITextList.UITextListStyle.Text);
            list.maxHeight = 0f;

            AddLines(list, 51);

            Assert.AreEqual(50, list.entries.Count);
            Assert.AreEqual("line 2", list.entries[0].text);
            Assert.AreEqual(50, list.totalLines);
            Assert.AreEqual(Lines(2, 51), list.label.text, "without a height every line shows");
        }

        [Test]
        public void ALimitOfNoEntries_KeepsOne()
        {
            UITextList list = NewList(UITextList.UITextListStyle.Text);
            list.maxEntries = 0;

            AddLines(list, 3);

            Assert.AreEqual(1, list.entries.Count);
            Assert.AreEqual("line 3", list.label.text);
        }

        [Test]
        public void AChatList_ShowsTheLatestLines_AndTheWheelScrollsBackALinePerTenth()
        {
            UITextList list = NewList(UITextList.UITextListStyle.Chat);
            AddLines(list, 30);

            Assert.AreEqual(Lines(21, 30), list.label.text);

            list.gameObject.SendMessage("OnSelect", true);
            list.gameObject.SendMessage("OnScroll", 0.1f);

            Assert.AreEqual(1f, list.scroll);
            Assert.AreEqual(Lines(20, 29), list.label.text);
        }

        // Each row: the wheel deltas, the scroll after them, the first line shown.
        [TestCase(new[] { -0.1f }, 1f, 2)]
        [TestCase(new[] { -0.1f, 0.5f }, 0f, 1)]
        [TestCase(new[] { -10f }, 20f, 21)]
        [TestCase(new[] { -0.1f, float.NaN, float.NegativeInfinity }, 1f, 2)]
        public void ATextList_ScrollsDown_NeverBeforeTheStartNorPastTheLastPage(float[] deltas, float scroll,
                                                                                 int first)
        {
            UITextList list = NewList(UITextList.UITextListStyle.Text);
            AddLines(list, 30);
            list.gameObject.SendMessage("OnSelect", true);

            foreach (float delta in deltas)
                list.gameObject.SendMessage("OnScroll", delta);

            Assert.AreEqual(scroll, list.scroll);
            Assert.AreEqual(Lines(first, first + 9), list.label.text);
        }

        [Test]
        public void AnUnselectedList_IgnoresTheWheel()
        {
            UITextList list = NewList(UITextList.UITextListStyle.Text);
            AddLines(list, 30);
            list.gameObject.SendMessage("OnSelect", true);
            list.gameObject.SendMessage("OnSelect", false);

            list.gameObject.SendMessage("OnScroll", -0.5f);

            Assert.AreEqual(0f, list.scroll);
            Assert.AreEqual(Lines(1, 10), list.label.text);
            list.gameObject.SendMessage("OnSelect", true);
            list.supportScrollWheel = false;
            list.gameObject.SendMessage("OnScroll", -0.5f);
            Assert.AreEqual(0f, list.scroll, "nor while the wheel is off");
        }

        [Test]
        public void Entries_AreWrappedIntoTheBox_AndClearEmptiesTheList()
        {
            UITextList list = NewList(UITextList.UITextListStyle.Text);
            list.maxWidth = 40f;

            list.Add("aaa bbb");
            list.Add("c", false);

            Assert.AreEqual(new[] { "aaa", "bbb" }, list.entries[0].lines);
            Assert.AreEqual(3, list.totalLines);
            Assert.AreEqual("aaa\nbbb", list.label.text, "the last add did not update");
            list.Clear();
            Assert.AreEqual(0, list.entries.Count);
            Assert.AreEqual(0, list.totalLines);
            Assert.AreEqual("", list.label.text);
        }

        [Test]
        public void AtStart_TheListFindsItsLabel_AndTakesItsBoxFromTheCollider()
        {
            GameObject go = NewObject("list");
            go.transform.localScale = new Vector3(2f, 2f, 1f);
            BoxCollider box = go.AddComponent<BoxCollider>();
            box.size = new Vector3(200f, 50f, 0f);
            UITextList list = go.AddComponent<UITextList>();
            UITextWidget label = NewLabel(go, font, "");
            label.lineWidth = 300;

            RunFrames(1);

            Assert.AreSame(label, list.label);
            Assert.AreEqual(0, label.lineWidth, "the list wraps, not the label");
            Assert.AreEqual(200f, list.maxWidth, 1e-3f);
            Assert.AreEqual(50f, list.maxHeight, 1e-3f);
        }

        [Test]
        public void WithoutALabelOrFont_AddingKeepsTheEntriesAndWritesNothing()
        {
            UITextList list = NewObject("list").AddComponent<UITextList>();

            list.Add("a");
            list.Clear();
            list.Add("b");

            Assert.AreEqual(1, list.entries.Count);
            Assert.IsNull(list.entries[0].lines);
        }
    }
}
