using System;
using System.Globalization;
using System.IO;
using System.Threading;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class LogUtilTests
    {
        private MainBehaviourScope m_Main;

        [SetUp]
        public void WakeTheMainBehaviour()
        {
            m_Main = new MainBehaviourScope(true);
            File.Delete(ErrorLogPath);
            File.Delete(WarningLogPath);
            TestLog.Clear();
        }

        private static string ErrorLogPath
        {
            get { return Application.persistentDataPath + "/" + LogUtil.ErrorLogFileName; }
        }

        private static string WarningLogPath
        {
            get { return Application.persistentDataPath + "/" + LogUtil.WarningLogFileName; }
        }

        [TearDown]
        public void DestroyIt()
        {
            m_Main.Dispose();
        }

        // Every operation of the front, by name.
        private static readonly string[] s_Operations =
        {
            "Log", "Log+context", "LogFormat", "LogWarning", "LogWarning+context", "LogError", "LogError+context",
            "LogException", "LogException+context", "SaveErrorLog", "SaveWarningLog"
        };

        private void Run(string operation)
        {
            GameObject context = m_Main.GameObject;
            switch (operation)
            {
                case "Log": LogUtil.Log("m"); break;
                case "Log+context": LogUtil.Log("m", context); break;
                case "LogFormat": LogUtil.LogFormat("{0}", "m"); break;
                case "LogWarning": LogUtil.LogWarning("m"); break;
                case "LogWarning+context": LogUtil.LogWarning("m", context); break;
                case "LogError": LogUtil.LogError("m"); break;
                case "LogError+context": LogUtil.LogError("m", context); break;
                case "LogException": LogUtil.LogException(new InvalidOperationException("m")); break;
                case "LogException+context": LogUtil.LogException(new InvalidOperationException("m"), context); break;
                case "SaveErrorLog": LogUtil.SaveErrorLog(); break;
                case "SaveWarningLog": LogUtil.SaveWarningLog(); break;
                default: Assert.Fail("no operation " + operation); break;
            }
        }

        [Test]
        public void EveryOperation_WithTheSwitchOffOrNoMainBehaviour_DoesNothing()
        {
            foreach (bool withMain in new[] { true, false })
            {
                if (withMain)
                    m_Main.Main.debugLog = false;
                else
                    m_Main.Dispose();
                foreach (string operation in s_Operations)
                {
                    string errors = LogUtil.ErrorLog;
                    string warnings = LogUtil.WarningLog;
                    Run(operation);
                    string label = operation + (withMain ? " (switch off)" : " (no main behaviour)");
                    Assert.AreEqual(0, TestLog.Count(), label);
                    Assert.AreEqual(errors, LogUtil.ErrorLog, label);
                    Assert.AreEqual(warnings, LogUtil.WarningLog, label);
                    Assert.IsFalse(File.Exists(ErrorLogPath), label);
                    Assert.IsFalse(File.Exists(WarningLogPath), label);
                }
            }
            Assert.IsFalse(LogUtil.IsEnabled);
            m_Main = new MainBehaviourScope(true);
            Assert.IsTrue(LogUtil.IsEnabled);
        }

        // Each row: the operation, the engine log entry's type, whether it names
        // the context object, and which collected text grows.
        [TestCase("Log", TestLog.Plain, false, "")]
        [TestCase("Log+context", TestLog.Plain, true, "")]
        [TestCase("LogFormat", TestLog.Plain, false, "")]
        [TestCase("LogWarning", TestLog.Warning, false, "warnings")]
        [TestCase("LogWarning+context", TestLog.Warning, true, "warnings")]
        [TestCase("LogError", TestLog.Error, false, "errors")]
        [TestCase("LogError+context", TestLog.Error, true, "")]
        [TestCase("LogException", TestLog.Exception, false, "")]
        [TestCase("LogException+context", TestLog.Exception, true, "")]
        public void Operation_WithTheSwitchOn_WritesOneEngineEntryAndCollectsAsItsKindDoes(
            string operation, int type, bool namesContext, string collected)
        {
            string errors = LogUtil.ErrorLog;
            string warnings = LogUtil.WarningLog;

            Run(operation);

            Assert.AreEqual(1, TestLog.Count());
            Assert.AreEqual(type, TestLog.Type(0));
            StringAssert.Contains("m", TestLog.Message(0));
            Assert.AreEqual(namesContext ? m_Main.GameObject.GetInstanceID() : 0, TestLog.InstanceID(0));
            Assert.AreEqual(collected == "errors" ? errors + "m" + LogUtil.LineEnd : errors, LogUtil.ErrorLog);
            Assert.AreEqual(collected == "warnings" ? warnings + "m" + LogUtil.LineEnd : warnings, LogUtil.WarningLog);
        }

        [Test]
        public void LogWarning_CollectsEachMessageFollowedByTheLineEnd()
        {
            string before = LogUtil.WarningLog;

            LogUtil.LogWarning("a");
            LogUtil.LogWarning("b");

            Assert.AreEqual(before + "a" + LogUtil.LineEnd + "b" + LogUtil.LineEnd, LogUtil.WarningLog);
            Assert.AreEqual(2, LogUtil.LineEnd.Length);
        }

        [Test]
        public void LogFormat_FormatsNumbersWithoutTheCulture()
        {
            CultureInfo culture = Thread.CurrentThread.CurrentCulture;
            Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
            try
            {
                LogUtil.LogFormat("{0} and {1}", 1.5, "x");
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = culture;
            }

            Assert.AreEqual(1, TestLog.Count());
            StringAssert.StartsWith("1.5 and x", TestLog.Message(0));
        }

        [Test]
        public void SaveLogs_WriteEverythingCollectedToTheirFilesInThePersistentDataFolder()
        {
            LogUtil.LogError("saved error");
            LogUtil.LogWarning("saved warning");

            LogUtil.SaveErrorLog();
            LogUtil.SaveWarningLog();

            Assert.AreEqual(LogUtil.ErrorLog, File.ReadAllText(ErrorLogPath));
            StringAssert.EndsWith("saved error" + LogUtil.LineEnd, LogUtil.ErrorLog);
            Assert.AreEqual(LogUtil.WarningLog, File.ReadAllText(WarningLogPath));
            StringAssert.EndsWith("saved warning" + LogUtil.LineEnd, LogUtil.WarningLog);
        }
    }
}
