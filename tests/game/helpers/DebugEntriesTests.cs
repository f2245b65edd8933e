using System;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Helpers
{
    // The player's debug entries as the game reads them from its settings.
    [TestFixture]
    public class DebugEntriesTests
    {
        private GameObject m_Main;

        [SetUp]
        public void MakeTheMainObject()
        {
            m_Main = new GameObject("MainGame");
        }

        [TearDown]
        public void ClearTheSettings()
        {
            Environment.SetEnvironmentVariable(DebugEntries.LogConsoleSetting, null);
            Environment.SetEnvironmentVariable(DebugEntries.OpenLevelSetting, null);
            Application.RegisterLogCallback(null);
            LogConsole.Instance = null;
            NexilEngine.Object.DestroyImmediate(m_Main);
        }

        // The console comes only when asked, shown at once, and only once.
        [TestCase(null, false)]
        [TestCase("0", false)]
        [TestCase("1", true)]
        public void TheLogConsole_IsAttachedShownOnlyWhenTheSettingAsks(string setting, bool attached)
        {
            Environment.SetEnvironmentVariable(DebugEntries.LogConsoleSetting, setting);
            DebugEntries.AttachLogConsole(m_Main);
            DebugEntries.AttachLogConsole(m_Main);

            Assert.AreEqual(attached ? 1 : 0, m_Main.GetComponents<LogConsole>().Length);
            if (attached)
                Assert.IsTrue(m_Main.GetComponent<LogConsole>().visible);
        }

        [TestCase(null, null)]
        [TestCase("", null)]
        [TestCase("ToolkitSamples", "ToolkitSamples")]
        public void TheLevelToOpen_IsTheSettingsName(string setting, string level)
        {
            Environment.SetEnvironmentVariable(DebugEntries.OpenLevelSetting, setting);
            Assert.AreEqual(level, DebugEntries.LevelToOpen());
        }
    }
}
