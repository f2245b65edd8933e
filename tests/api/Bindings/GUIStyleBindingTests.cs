using NUnit.Framework;

namespace NexilEngine.Tests
{
    // GUIStyle members that reach the engine's natives; these run inside the test host.
    [TestFixture]
    public class GUIStyleBindingTests
    {
        [Test]
        public void NewStyle_IsTheDefaultRecord()
        {
            GUIStyle style = new GUIStyle();
            Assert.AreEqual("", style.name);
            Assert.AreEqual(0, style.imagePosition);
            Assert.IsFalse(style.wordWrap);
            Assert.AreEqual(0f, style.fixedWidth);
            Assert.AreEqual(0f, style.fixedHeight);
            Assert.IsTrue(style.stretchWidth);
            Assert.IsFalse(style.stretchHeight);
            Assert.IsFalse(style.isHeightDependantOnWidth, "no word wrap");
        }

        [Test]
        public void Members_AreKeptInTheRecord()
        {
            GUIStyle style = new GUIStyle();
            style.name = "button";
            style.stretchWidth = false;
            style.contentOffset = new Vector2(2f, -1f);
            Assert.AreEqual("button", style.name);
            Assert.AreEqual("GUIStyle 'button'", style.ToString());
            Assert.IsFalse(style.stretchWidth);
            Assert.IsFalse(style.stretchHeight);
            Assert.AreEqual(2f, style.contentOffset.x);
            Assert.AreEqual(-1f, style.contentOffset.y);
        }

        [Test]
        public void MarginAndPadding_AreOneWrapperEach_OverTheStylesOwnRecord()
        {
            GUIStyle style = new GUIStyle();
            RectOffset margin = style.margin;
            Assert.AreSame(margin, style.margin, "made once");
            margin.left = 5;
            margin.bottom = 2;
            Assert.AreEqual(5, style.margin.left);
            Assert.AreEqual(0, style.padding.left, "another offset of the record");
            style.padding.top = 3;
            Assert.AreEqual(2, style.margin.bottom);
            Assert.AreEqual(3, style.padding.vertical);
            Assert.AreSame(style.normal, style.normal);
            style.normal.textColor = new Color(1f, 0f, 0f, 1f);
        }
    }
}
