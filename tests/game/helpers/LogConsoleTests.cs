using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Helpers
{
    [TestFixture]
    public class LogConsoleTests
    {
        // The GUI seam: a fixed event type and screen, recording every call.
        private class RecordingGui : ILogConsoleGui
        {
            public int eventType = 7;
            public readonly List<string> calls = new List<string>();
            public Action<int> drawWindow;
            public int toolbarAnswer = -1;
            public bool throwOnLabel;

            public int EventType
            {
                get { return eventType; }
            }

            public float ScreenWidth
            {
                get { return 1024f; }
            }

            public float ScreenHeight
            {
                get { return 768f; }
            }

            public void Window(int id, Rect rect, Action<int> draw, string title)
            {
                calls.Add("Window " + id + " " + rect.x + "," + rect.y + "," + rect.width + "," + rect.height + " \"" +
                          title + "\"");
                drawWindow = draw;
            }

            public void BeginVertical()
            {
                calls.Add("BeginVertical");
            }

            public void EndVertical()
            {
                calls.Add("EndVertical");
            }

            public int Toolbar(int selected, string[] texts)
            {
                calls.Add("Toolbar " + selected + " " + string.Join("|", texts));
                return toolbarAnswer >= 0 ? toolbarAnswer : selected;
            }

            public Vector2 BeginScrollView(Vector2 scrollPosition)
            {
                calls.Add("BeginScrollView " + scrollPosition.y);
                return new Vector2(0f, 42f);
            }

            public void EndScrollView()
            {
                calls.Add("EndScrollView");
            }

            public void Label(string text)
            {
                if (throwOnLabel)
                    throw new InvalidOperationException("label failed");
                calls.Add("Label " + text);
            }
        }

        private GameObject m_GameObject;
        private LogConsole m_Console;
        private RecordingGui m_Gui;

        [SetUp]
        public void AddTheConsole()
        {
            m_Gui = new RecordingGui();
            LogConsole.Gui = m_Gui;
            m_GameObject = new GameObject("LogConsole");
            m_Console = m_GameObject.AddComponent<LogConsole>();
            TestLog.Clear();
        }

        [TearDown]
        public void RemoveIt()
        {
            Application.RegisterLogCallback(null);
            LogConsole.Gui = null;
            LogConsole.Instance = null;
            NexilEngine.Object.DestroyImmediate(m_GameObject);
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

        [Test]
        public void OnGUI_DrawsOnlyWhileVisibleInLayoutAndRepaintEvents()
        {
            int[] eventTypes = { 0, 1, 3, 4, 7, 8, 12 };
            foreach (bool visible in new[] { false, true })
            {
                m_Console.visible = visible;
                foreach (int eventType in eventTypes)
                {
                    m_Gui.calls.Clear();
                    m_Gui.eventType = eventType;
                    m_GameObject.SendMessage("OnGUI", null, SendMessageOptions.RequireReceiver);
                    bool draws = visible && (eventType == 7 || eventType == 8);
                    string label = "event " + eventType + (visible ? " (visible)" : " (hidden)");
                    if (draws)
                        CollectionAssert.AreEqual(new[] { "Window 5173 16,8,992,752 \"\"" }, m_Gui.calls, label);
                    else
                        Assert.IsEmpty(m_Gui.calls, label);
                }
            }
            // Without a GUI installed nothing is drawn, and nothing fails.
            LogConsole.Gui = null;
            m_GameObject.SendMessage("OnGUI", null, SendMessageOptions.RequireReceiver);
            Assert.AreEqual(0, TestLog.Count());
        }

        [Test]
        public void TheWindow_ShowsTheSelectedTabsLinesOldestFirst()
        {
            m_Console.visible = true;
            m_Console.HandleLog("first", null, LogType.Log);
            m_Console.HandleLog("second", null, LogType.Log);
            m_GameObject.SendMessage("OnGUI", null, SendMessageOptions.RequireReceiver);
            m_Gui.calls.Clear();
            m_Gui.drawWindow(LogConsole.WindowId);
            CollectionAssert.AreEqual(
                new[]
                {
                    "BeginVertical", "Toolbar 3 Error|Assert|Warning|Log|Exception", "BeginScrollView 100000",
                    "Label first", "Label second", "EndScrollView", "EndVertical"
                },
                m_Gui.calls);
            Assert.AreEqual(42f, m_Console.scrollPositions[(int)LogType.Log].y, "the view's own position is kept");

            // A tab without lines draws no scroll view.
            m_Gui.calls.Clear();
            m_Gui.toolbarAnswer = (int)LogType.Assert;
            m_Gui.drawWindow(LogConsole.WindowId);
            Assert.AreEqual((int)LogType.Assert, m_Console.selectedType);
            CollectionAssert.AreEqual(
                new[] { "BeginVertical", "Toolbar 3 Error|Assert|Warning|Log|Exception", "EndVertical" }, m_Gui.calls);
        }

        [Test]
        public void TheWindow_LogsAFailureWhileDrawing()
        {
            m_Console.visible = true;
            m_Console.HandleLog("line", null, LogType.Log);
            m_GameObject.SendMessage("OnGUI", null, SendMessageOptions.RequireReceiver);
            m_Gui.throwOnLabel = true;
            TestLog.Clear();
            m_Gui.drawWindow(LogConsole.WindowId);
            Assert.AreEqual(1, TestLog.CountContaining("label failed", TestLog.Exception));
            // The console captured its own report too.
            Assert.IsTrue(Lines(LogType.Exception).Exists(line => line.Contains("label failed")));
        }
    }
}
