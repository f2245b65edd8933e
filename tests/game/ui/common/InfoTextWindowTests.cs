using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Common
{
    // The info text column: its entries come from the titled-text table in
    // table order over the frames after opening, and its start height follows
    // the screen's shape.
    [TestFixture]
    public class InfoTextWindowTests
    {
        private WindowBench m_Bench;
        private GameObject m_Font;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Screen(720, 1280);
            m_Bench.Build.font = MonospaceFont();
            m_Bench.RegisterWindow(InfoTextWindow.WindowType);
            m_Bench.RegisterPart(InfoTextWindow.EntryPrefabPath);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
            NexilEngine.Object.DestroyImmediate(m_Font);
        }

        // Glyphs for printable ASCII, so the labels lay out real lines and the
        // entries' bounds follow their text.
        private UIBitmapFont MonospaceFont()
        {
            m_Font = new GameObject("InfoTextFont");
            UIBitmapFont font = m_Font.AddComponent<UIBitmapFont>();
            font.fontData.charSize = 10;
            font.fontData.texWidth = 64;
            font.fontData.texHeight = 64;
            for (int c = 32; c < 127; ++c)
            {
                UIGlyph glyph = new UIGlyph();
                glyph.index = c;
                glyph.width = 8;
                glyph.height = 8;
                glyph.advance = 8;
                font.fontData.glyphs.Add(glyph);
            }
            return font;
        }

        private static void Entry(int id, string title, string body)
        {
            AnnouncementPrototype record = new AnnouncementPrototype { Id = id, CaptionE = title, CaptionF = body };
            Dictionary<int, BasePrototype> records;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(InfoTextWindow.TableNumber, out records))
            {
                records = new Dictionary<int, BasePrototype>();
                PrototypeManager.Instance.RecordsByTable[InfoTextWindow.TableNumber] = records;
            }
            records[id] = record;
            PrototypeManager.Instance.RecordsById[id] = record;
        }

        private InfoTextWindow Open()
        {
            return m_Bench.Open<InfoTextWindow>(InfoTextWindow.WindowType, new object[0]);
        }

        private static List<InfoTextEntryView> Shown(InfoTextWindow window)
        {
            List<InfoTextEntryView> views = new List<InfoTextEntryView>();
            Transform column = window.content.transform;
            for (int i = 0; i < column.childCount; i++)
                views.Add(column.GetChild(i).GetComponent<InfoTextEntryView>());
            return views;
        }

        [Test]
        public void TheEntries_FollowTheTableOrder_AndAreAddedAfterTheOpeningFrame()
        {
            Entry(10970002, "Second", "Body two");
            Entry(10970001, "First", null);

            InfoTextWindow window = Open();
            Assert.AreEqual(0, window.content.transform.childCount);
            m_Bench.Frames(3);

            List<InfoTextEntryView> views = Shown(window);
            Assert.AreEqual(2, views.Count);
            Assert.AreEqual(new[] { "0", "1" }, new[] { views[0].name, views[1].name });
            Assert.AreEqual("10970002", views[0].data.key);
            Assert.AreEqual("Second", views[0].titleLabel.text);
            Assert.AreEqual("Body two" + InfoTextEntryView.LineEnd, views[0].bodyLabel.text);
            Assert.AreEqual("First", views[1].titleLabel.text);
            Assert.AreEqual(InfoTextEntryView.LineEnd, views[1].bodyLabel.text);
        }

        [Test]
        public void AnEmptyTable_GivesAnEmptyColumn()
        {
            InfoTextWindow window = Open();
            m_Bench.Frames(3);
            Assert.AreEqual(0, window.entries.Count);
            Assert.AreEqual(0, window.content.transform.childCount);
            Assert.IsTrue(m_Bench.IsOpen(InfoTextWindow.WindowType));
        }

        [TestCase(768, 1024, 52f)]
        [TestCase(640, 960, 60f)]
        [TestCase(720, 1280, 40f)]
        public void TheColumnStartsWhereTheScreenShapeSays(int width, int height, float y)
        {
            m_Bench.Screen(width, height);
            InfoTextWindow window = Open();
            Assert.AreEqual(y, window.content.transform.localPosition.y, 1e-4f);
            Assert.AreEqual(SmallWindowPrefabs.InfoTextLeft, window.content.transform.localPosition.x, 1e-4f);
        }

        [Test]
        public void ClosingWhileTheEntriesAreAdded_StopsTheAdding()
        {
            Entry(10970001, "First", "One");
            InfoTextWindow window = Open();
            GameObject column = window.content;
            m_Bench.Close(InfoTextWindow.WindowType);
            m_Bench.Frames(3);
            Assert.IsFalse(m_Bench.IsOpen(InfoTextWindow.WindowType));
            Assert.IsTrue(column == null || column.transform.childCount == 0);
        }

        // Each entry's title stands over its body, both from the column's
        // left edge (the tables place a cell's left edge at their origin),
        // the entries one under another.
        [Test]
        public void TheEntries_StandTitleOverBody_FromTheColumnsLeftEdge()
        {
            Entry(10970001, "First", "One line");
            Entry(10970002, "A longer second title", "Two\nlines");
            InfoTextWindow window = Open();
            m_Bench.Frames(3);

            Transform column = window.content.transform;
            float lastBottom = float.MaxValue;
            foreach (InfoTextEntryView view in Shown(window))
            {
                Bounds title = UIMathUtil.CalculateRelativeBoundsTo(column, view.titleLabel.transform);
                Bounds body = UIMathUtil.CalculateRelativeBoundsTo(column, view.bodyLabel.transform);
                Assert.GreaterOrEqual(title.min.y, body.max.y - 1e-3f, "the title over its body: " + view.data.title);
                Assert.AreEqual(0f, title.min.x, 1e-3f, "the title from the left edge: " + view.data.title);
                Assert.AreEqual(0f, body.min.x, 1e-3f, "the body from the left edge: " + view.data.title);
                Assert.LessOrEqual(title.max.y, lastBottom + 1e-3f, "one under another: " + view.data.title);
                lastBottom = body.min.y;
            }
        }

        [Test]
        public void ALongBody_GrowsTheEntrysTouchArea()
        {
            Entry(10970001, "Short", "One line");
            Entry(10970002, "Long", "One line\nTwo\nThree\nFour\nFive");
            InfoTextWindow window = Open();
            m_Bench.Frames(3);

            List<InfoTextEntryView> views = Shown(window);
            BoxCollider shortBox = views[0].GetComponent<BoxCollider>();
            BoxCollider longBox = views[1].GetComponent<BoxCollider>();
            Assert.AreEqual(InfoTextEntryView.ColliderDepth, longBox.size.z, 1e-4f);
            Assert.Greater(longBox.size.y, shortBox.size.y);
        }
    }
}
