using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKitScenes
{
    [TestFixture]
    public class UISceneSwitchOnClickTests
    {
        private const string kLevel = "SceneSwitchTarget";

        [SetUp]
        public void StartTheClock()
        {
            TestFrames.Begin();
        }

        [TearDown]
        public void Done()
        {
            TestLevels.RemoveAll();
            TestFrames.End();
        }

        [Test]
        public void AClick_LoadsTheNamedScene()
        {
            Assert.IsTrue(TestLevels.Write(kLevel, "target root"));
            GameObject button = new GameObject("button");
            button.AddComponent<UISceneSwitchOnClick>().sceneName = kLevel;

            button.SendMessage(UICamera.ClickMessage);
            for (int frame = 0; frame < 10 && GameObject.Find("target root") == null; ++frame)
                TestFrames.Run(0.02f);

            Assert.IsNotNull(GameObject.Find("target root"));
            Assert.AreEqual(kLevel, Application.loadedLevelName);
            Assert.IsTrue(button == null, "the scene with the button is gone");
        }
    }
}
