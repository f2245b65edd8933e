using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // The drivers that copy an animated alpha or colour into the widget and
    // panel of their object.
    [TestFixture]
    public class UIPropertyDriverTests : ClockFixture
    {
        [Test]
        public void TheAlphaDriver_SetsTheWidgetsAndThePanelsAlpha_AtOnceAndEveryFrame()
        {
            StartClock();
            GameObject go = NewObject("faded");
            go.SetActive(false);
            UIWidgetPanel panel = go.AddComponent<UIWidgetPanel>();
            UIWidget widget = go.AddComponent<SizedWidget>();
            UIAlphaDriver driver = go.AddComponent<UIAlphaDriver>();
            driver.alpha = 0.25f;
            go.SetActive(true);

            Assert.AreEqual(0.25f, widget.alpha, "applied at start-up");
            Assert.AreEqual(0.25f, panel.alpha);
            driver.alpha = 0.75f;
            RunFrames(1);
            Assert.AreEqual(0.75f, widget.alpha);
            Assert.AreEqual(0.75f, panel.alpha);
        }

        [Test]
        public void TheColourDriver_TintsItsWidgetEveryFrame()
        {
            StartClock();
            GameObject go = NewObject("tinted");
            UIWidget widget = go.AddComponent<SizedWidget>();
            UIColorDriver driver = go.AddComponent<UIColorDriver>();
            driver.color = new Color(0f, 1f, 0f, 0.5f);

            RunFrames(1);

            Assert.AreEqual(new Color(0f, 1f, 0f, 0.5f), widget.color);
        }

        [Test]
        public void TheColourDriverWithoutAWidget_WarnsOnceAndDisablesItself()
        {
            StartClock();
            UIColorDriver driver = NewObject("bare").AddComponent<UIColorDriver>();

            RunFrames(2);

            Assert.IsFalse(driver.enabled);
            Assert.AreEqual(1, TestLog.CountContaining(UIColorDriver.NoWidgetWarning, TestLog.Warning));
        }
    }
}
