using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Helpers
{
    [TestFixture]
    public class LogConsoleTests
    {
        // The test host's screen.
        private const int kScreenWidth = 720;
        private const int kScreenHeight = 1280;

        private GameObject m_GameObject;
        private LogConsole m_Console;

        [SetUp]
        public void AddTheConsole()
        {
            // The console's GUI runs in the engine's GUI passes from its making on.
            TestGUI.Begin();
            m_GameObject = new GameObject("LogConsole");
            m_Console = m_GameObject.AddComponent<LogConsole>();
            TestLog.Clear();
        }

        [TearDown]
        public void RemoveIt()
        {
            Application.RegisterLogCallback(null);
            LogConsole.Instance = null;
            NexilEngine.Object.DestroyImmediate(m_GameObject);
            TestGUI.End();
        }

        private List<string> Lines(LogType type)
        {
            return m_Console.lines[(int)type];
        }

        [Test]
        public void Awake_RegistersTheConsoleForTheEnginesLog()
        {
            Assert.AreSame(m_Console, LogConsole.Instance);
            CollectionAssert.AreEqual(new[] { "Error", "Assert", "Warning", "Log", "Exception" }, m_Console.typeNames);
            Debug.Log("a plain line");
            Debug.LogWarning("a warning");
            Assert.AreEqual("a plain line", Lines(LogType.Log)[0]);
            Assert.AreEqual("a warning", Lines(LogType.Warning)[0]);
            Assert.IsEmpty(Lines(LogType.Error));
        }

        private static readonly object[][] s_LinesPerMessage =
        {
            new object[] { LogType.Error, "trace", 2 },
            new object[] { LogType.Warning, "trace", 2 },
            new object[] { LogType.Exception, "trace", 2 },
            new object[] { LogType.Assert, "trace", 1 },
            new object[] { LogType.Log, "trace", 1 },
            new object[] { LogType.Error, "", 1 },
            new object[] { LogType.Error, null, 1 },
        };

        [Test]
        public void HandleLog_KeepsTheTraceOfErrorsWarningsAndExceptionsOnly()
        {
            foreach (object[] row in s_LinesPerMessage)
            {
                LogType type = (LogType)row[0];
                string trace = (string)row[1];
                string label = type + " with trace \"" + trace + "\"";
                Lines(type).Clear();
                m_Console.HandleLog("message", trace, type);
                Assert.AreEqual(row[2], Lines(type).Count, label);
                Assert.AreEqual("message", Lines(type)[0], label);
                if ((int)row[2] == 2)
                    Assert.AreEqual(trace, Lines(type)[1], label);
            }
            // The engine reports no other type; such a message is dropped.
            m_Console.HandleLog("odd", "trace", (LogType)9);
        }

        [Test]
        public void HandleLog_KeepsTheLatestLinesOfEachTypeOnly()
        {
            m_Console.HandleLog("plain", null, LogType.Log);
            for (int i = 0; i <= LogConsole.MaxLines; i++)
                m_Console.HandleLog("e" + i, null, LogType.Error);
            Assert.AreEqual(LogConsole.MaxLines, Lines(LogType.Error).Count);
            Assert.AreEqual("e1", Lines(LogType.Error)[0]);
            Assert.AreEqual("e" + LogConsole.MaxLines, Lines(LogType.Error)[LogConsole.MaxLines - 1]);
            CollectionAssert.AreEqual(new[] { "plain" }, Lines(LogType.Log));

            // A trace may take the list one over the limit until the next message.
            Lines(LogType.Error).RemoveAt(0);
            m_Console.HandleLog("with trace", "trace", LogType.Error);
            Assert.AreEqual(LogConsole.MaxLines + 1, Lines(LogType.Error).Count);
            m_Console.HandleLog("next", null, LogType.Error);
            Assert.AreEqual(LogConsole.MaxLines, Lines(LogType.Error).Count);
            Assert.AreEqual("next", Lines(LogType.Error)[LogConsole.MaxLines - 1]);
        }

        [Test]
        public void HandleLog_ScrollsTheMessagesTabToItsEnd()
        {
            m_Console.HandleLog("boom", null, LogType.Error);
            Assert.AreEqual(3, m_Console.selectedType, "the shown tab is the plain log's");
            Assert.AreEqual(100000f, m_Console.scrollPositions[(int)LogType.Error].y);
            Assert.AreEqual(1f, m_Console.scrollPositions[(int)LogType.Log].y, "other tabs keep their place");
        }

        [Test]
        public void TheGesture_TogglesTheWindowAtMostOnceEveryTwoSeconds()
        {
            // Held from 10 s to 15 s, one frame every 0.1 s.
            List<float> toggles = new List<float>();
            bool visible = m_Console.visible;
            for (int frame = 0; frame <= 50; frame++)
            {
                float now = 10f + frame * 0.1f;
                m_Console.ToggleOnGesture(true, now);
                if (m_Console.visible != visible)
                    toggles.Add(now);
                visible = m_Console.visible;
            }
            Assert.AreEqual(3, toggles.Count, string.Join(", ", toggles.ConvertAll(t => t.ToString("R")).ToArray()));
            Assert.AreEqual(10f, toggles[0], 1e-4f);
            Assert.That(toggles[1] - toggles[0] > 2f && toggles[1] - toggles[0] < 2.2f, "second toggle");
            Assert.That(toggles[2] - toggles[1] > 2f && toggles[2] - toggles[1] < 2.2f, "third toggle");
            Assert.IsTrue(m_Console.visible);

            // Released, nothing changes however long.
            m_Console.ToggleOnGesture(false, 100f);
            Assert.IsTrue(m_Console.visible);
            // Without touches or mouse buttons, a frame of the console changes nothing.
            m_GameObject.SendMessage("Update", null, SendMessageOptions.RequireReceiver);
            Assert.IsTrue(m_Console.visible);
        }

        // The pixel at a column and a row counted from the screen's top.
        private static Color32 At(byte[] pixels, int x, int y)
        {
            int i = ((kScreenHeight - 1 - y) * kScreenWidth + x) * 4;
            return new Color32(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
        }

        private static bool IsBlack(Color32 c)
        {
            return c.r == 0 && c.g == 0 && c.b == 0;
        }

        [Test]
        public void TheWindow_IsDrawnWithTheSkinWithinTheScreensMargins_OnlyWhileVisible()
        {
            byte[] hidden = TestGUI.Render(kScreenWidth, kScreenHeight);
            Assume.That(hidden, Is.Not.Null, "no graphics device");
            Assert.IsTrue(IsBlack(At(hidden, kScreenWidth / 2, kScreenHeight / 2)), "hidden: nothing is drawn");

            m_Console.visible = true;
            byte[] shown = TestGUI.Render(kScreenWidth, kScreenHeight);
            Assert.AreEqual(new Rect(16f, 8f, kScreenWidth - 32f, kScreenHeight - 16f), m_Console.windowRect);
            Color32 middle = At(shown, kScreenWidth / 2, kScreenHeight - 200);
            Assert.IsFalse(IsBlack(middle), "the window's background");
            Assert.Less(middle.r, 64, "the skin's dark window face: " + middle);
            foreach (int[] outside in new[] { new[] { 8, kScreenHeight / 2 }, new[] { kScreenWidth - 8, 200 },
                                              new[] { kScreenWidth / 2, 4 }, new[] { kScreenWidth / 2, kScreenHeight - 4 } })
                Assert.IsTrue(IsBlack(At(shown, outside[0], outside[1])), "the margin at " + outside[0] + ", " + outside[1]);
            // The window's frame at its edges.
            Assert.IsFalse(IsBlack(At(shown, 16, kScreenHeight / 2)));
            Assert.IsTrue(IsBlack(At(shown, 15, kScreenHeight / 2)));
        }

        [Test]
        public void TheShownTab_ScrollsToItsLastLines_AndATabWithoutLinesHasNoScrollView()
        {
            m_Console.visible = true;
            for (int i = 0; i < 200; i++)
                Debug.Log("line " + i);
            Vector2 asked = m_Console.scrollPositions[(int)LogType.Log];
            Assert.AreEqual(100000f, asked.y);
            TestGUI.Repaint();
            float scrolled = m_Console.scrollPositions[(int)LogType.Log].y;
            Assert.Greater(scrolled, 1000f, "200 lines stand far below the view's top");
            Assert.Less(scrolled, 100000f, "the view clamps the position to its content");
            TestGUI.Repaint();
            Assert.AreEqual(scrolled, m_Console.scrollPositions[(int)LogType.Log].y, "and keeps it");

            m_Console.selectedType = (int)LogType.Assert;
            TestGUI.Repaint();
            Assert.AreEqual((int)LogType.Assert, m_Console.selectedType, "the console takes no clicks on its tabs");
            Assert.AreEqual(new Vector2(0f, 1f), m_Console.scrollPositions[(int)LogType.Assert]);
        }
    }
}
