using System.Collections.Generic;
using System.Globalization;
using System.Threading;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    // The shared helpers every window reads its data and writes its texts with.
    [TestFixture]
    public class WindowKitTests
    {
        private CultureInfo m_Saved;

        [SetUp]
        public void German()
        {
            m_Saved = Thread.CurrentThread.CurrentCulture;
            Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
            TextManager.ResetInstance();
            TestLog.Clear();
        }

        [TearDown]
        public void Restore()
        {
            Thread.CurrentThread.CurrentCulture = m_Saved;
            TextManager.ResetInstance();
        }

        [Test]
        public void NumbersAreWrittenInvariantly()
        {
            Assert.AreEqual("1234567", WindowText.Number(1234567));
            Assert.AreEqual("-9000000000", WindowText.Number(-9000000000L));
            Assert.AreEqual("1.5", WindowText.Number(1.5f));
        }

        [Test]
        public void AFormatFillsItsPlaceholdersInvariantly()
        {
            Assert.AreEqual("3 of 1.5", WindowText.Format("{0} of {1}", 3, 1.5));
        }

        [TestCase("{0} and {1}")]
        [TestCase("{0")]
        [TestCase("{x}")]
        public void AFormatThatDoesNotFitShowsItselfAndIsLogged(string format)
        {
            // The game logs only with its debug log on.
            using (new MainBehaviourScope(true))
            {
                Assert.AreEqual(format, WindowText.Format(format, 1));
                Assert.AreEqual(1, TestLog.CountContaining(WindowText.FormatFailedText + format, TestLog.Warning));
            }
        }

        [Test]
        public void ANullFormatOrNoArgumentsAreNoFault()
        {
            Assert.AreEqual(string.Empty, WindowText.Format(null, 1));
            Assert.AreEqual("plain", WindowText.Format("plain", null));
        }

        [Test]
        public void TheTextOfAnIdComesFromTheTable()
        {
            TextManager.Instance.Texts[30001] = "You have {0} left";
            Assert.AreEqual("You have 4 left", WindowText.FormatText(30001, 4));
            Assert.AreEqual(TextManager.Instance.GetText(30002), WindowText.Text(30002), "a missing text is the table's placeholder");
        }

        private static IEnumerable<TestCaseData> Numbers()
        {
            yield return new TestCaseData(7, true, 7);
            yield return new TestCaseData(7L, true, 7);
            yield return new TestCaseData((short)7, true, 7);
            yield return new TestCaseData((byte)7, true, 7);
            yield return new TestCaseData(7.0, true, 7);
            yield return new TestCaseData(7f, true, 7);
            yield return new TestCaseData("7", true, 7);
            yield return new TestCaseData("-7", true, -7);
            yield return new TestCaseData(" 7 ", true, 7);
            yield return new TestCaseData(7.5, false, 0);
            yield return new TestCaseData("7.5", false, 0);
            yield return new TestCaseData("1.000", false, 0);
            yield return new TestCaseData("sieben", false, 0);
            yield return new TestCaseData(3000000000L, false, 0);
            yield return new TestCaseData(double.NaN, false, 0);
            yield return new TestCaseData(true, false, 0);
            yield return new TestCaseData(EnumPackTab.Treasures, false, 0);
            yield return new TestCaseData(null, false, 0);
            yield return new TestCaseData(new object(), false, 0);
        }

        [TestCaseSource("Numbers")]
        public void TryIntTakesIntegersOfAnyForm(object value, bool read, int expected)
        {
            int result;
            Assert.AreEqual(read, WindowText.TryInt(value, out result));
            Assert.AreEqual(expected, result);
            Assert.AreEqual(read ? expected : -1, WindowText.IntOr(value, -1));
        }

        [Test]
        public void TryLongTakesTheWholeRange()
        {
            long result;
            Assert.IsTrue(WindowText.TryLong("9223372036854775807", out result));
            Assert.AreEqual(long.MaxValue, result);
            Assert.IsFalse(WindowText.TryLong(1e19, out result));
            Assert.IsFalse(WindowText.TryLong(ulong.MaxValue, out result));
        }

        [Test]
        public void OpenDataAnswersItsFallbacks()
        {
            object[] data = { 5, "6", null, true, "False", EnumPackTab.Treasures, 2 };

            Assert.AreEqual(7, OpenData.Count(data));
            Assert.AreEqual(0, OpenData.Count(null));
            Assert.AreEqual(0, OpenData.Count("no list"));
            Assert.AreEqual(1, OpenData.Count(new List<object> { 1 }));
            Assert.IsNull(OpenData.Get(data, 7));
            Assert.IsNull(OpenData.Get(data, -1));
            Assert.AreEqual("5", OpenData.Text(data, 0));
            Assert.IsNull(OpenData.Text(data, 2));

            int number;
            Assert.IsTrue(OpenData.TryInt(data, 1, out number));
            Assert.AreEqual(6, number);
            Assert.IsFalse(OpenData.TryInt(data, 2, out number));
            Assert.IsFalse(OpenData.TryInt(data, 9, out number));

            bool flag;
            Assert.IsTrue(OpenData.TryBool(data, 3, out flag) && flag);
            Assert.IsTrue(OpenData.TryBool(data, 4, out flag));
            Assert.IsFalse(flag);
            Assert.IsFalse(OpenData.TryBool(data, 0, out flag));

            EnumPackTab tab;
            Assert.IsTrue(OpenData.TryEnum(data, 5, out tab));
            Assert.AreEqual(EnumPackTab.Treasures, tab);
            Assert.IsFalse(OpenData.TryEnum(data, 6, out tab), "a boxed int is no tab");
            EnumEquipListMode mode;
            Assert.IsFalse(OpenData.TryEnum(data, 5, out mode), "another enumeration of the same number");
        }

        // Each kind's number is the button script's slot of that event.
        [TestCase(ButtonEvent.Click, "clickEvent")]
        [TestCase(ButtonEvent.DoubleClick, "doubleClickEvent")]
        [TestCase(ButtonEvent.Press, "pressEvent")]
        [TestCase(ButtonEvent.Drag, "dragEvent")]
        [TestCase(ButtonEvent.Drop, "dropEvent")]
        [TestCase(ButtonEvent.Checked, "checkedEvent")]
        [TestCase(ButtonEvent.Unchecked, "uncheckedEvent")]
        [TestCase(ButtonEvent.Pressed, "pressedEvent")]
        [TestCase(ButtonEvent.Released, "releasedEvent")]
        public void AButtonEventKindIsItsSlot(int kind, string slot)
        {
            GameObject button = new GameObject("Button");
            try
            {
                ButtonScript script = button.AddComponent<ButtonScript>();
                script.SetEvent(kind, delegate { }, null, null);
                object field = typeof(ButtonScript).GetField(slot).GetValue(script);
                Assert.AreSame(script.GetSlot(kind), field);
                Assert.IsNotNull(field);
            }
            finally
            {
                NexilEngine.Object.DestroyImmediate(button);
            }
        }

        [Test]
        public void ThePressDragAndDropHandlersGetTheirValues()
        {
            using (WindowBench bench = new WindowBench())
            {
                GameObject button = bench.Build.Child(bench.Build.Root("Buttons"), "Button", 0f, 0f);
                button.transform.parent = null;
                List<object> values = new List<object>();
                ButtonHandler record = delegate(ButtonScript sender, object value, object arg1, object arg2)
                {
                    values.Add(value);
                };
                UIManager.Instance.AddButtonEvent(button, ButtonEvent.Press, record, null, null);
                UIManager.Instance.AddButtonEvent(button, ButtonEvent.Drag, record, null, null);

                bench.Press(button, true);
                bench.Drag(button, new Vector2(3f, -4f));
                bench.Press(button, false);

                Assert.AreEqual(new object[] { true, new Vector2(3f, -4f), false }, values);
                NexilEngine.Object.DestroyImmediate(button);
            }
        }
    }
}
