using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Fight
{
    // The roll of three numbers (and a slider) on the frames of the bench's clock.
    [TestFixture]
    public class NumberRollViewTests
    {
        private WindowBench m_Bench;
        private NumberRollView m_Roll;
        private int m_Finished;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            GameObject panel = m_Bench.Build.Root("Panel");
            panel.SetActive(true);
            panel.transform.parent = null;
            m_Roll = panel.AddComponent<NumberRollView>();
            m_Roll.firstLabel = m_Bench.Build.Label(panel, "First", 0f, 0f);
            m_Roll.secondLabel = m_Bench.Build.Label(panel, "Second", 0f, 0f);
            m_Roll.thirdLabel = m_Bench.Build.Label(panel, "Third", 0f, 0f);
            m_Roll.finalLabel = m_Bench.Build.Label(panel, "Final", 0f, 0f, "old");
            m_Roll.slider = m_Bench.Build.Slider(panel, "Bar", 0f, 0f, 200f);
            m_Roll.slider.sliderValue = 0.2f;
            m_Finished = 0;
        }

        [TearDown]
        public void StopBench()
        {
            Object.DestroyImmediate(m_Roll.gameObject);
            Time.timeScale = 1f;
            m_Bench.Dispose();
        }

        private void Count()
        {
            m_Finished++;
        }

        [Test]
        public void TheNumbersAndTheSliderRollLinearlyAndTheCallbackRunsOnce()
        {
            m_Roll.Play(100, 50, 7, 9, 0.8f, 1f, 0f, Count);

            m_Bench.Wait(0.5f);
            Assert.AreEqual(NumberRollView.Rolling, m_Roll.state);
            Assert.AreEqual("50", m_Roll.firstLabel.text);
            Assert.AreEqual("25", m_Roll.secondLabel.text);
            Assert.AreEqual("3", m_Roll.thirdLabel.text);
            Assert.AreEqual(0.5f, m_Roll.slider.sliderValue, 1e-4f);
            Assert.AreEqual("old", m_Roll.finalLabel.text);
            Assert.AreEqual(0, m_Finished);

            m_Bench.Wait(0.5f);
            m_Bench.Wait(1f);

            Assert.AreEqual(NumberRollView.Finished, m_Roll.state);
            Assert.AreEqual("100", m_Roll.firstLabel.text);
            Assert.AreEqual("9", m_Roll.finalLabel.text);
            Assert.AreEqual(0.8f, m_Roll.slider.sliderValue, 1e-4f);
            Assert.AreEqual(1, m_Finished);
        }

        [TestCase(0f)]
        [TestCase(-3f)]
        public void NoDurationRollsOverHalfASecond(float seconds)
        {
            m_Roll.PlayNumbers(10, 10, 10, seconds, 0f, Count);

            m_Bench.Wait(0.25f);
            Assert.AreEqual("5", m_Roll.firstLabel.text);
            m_Bench.Wait(0.25f);

            Assert.AreEqual(0.5f, m_Roll.duration);
            Assert.AreEqual(1, m_Finished);
        }

        [Test]
        public void ADelayHoldsTheRollBack()
        {
            m_Roll.PlayNumbers(10, 10, 10, 0.5f, 1.5f, Count);

            m_Bench.Wait(1.4f);
            Assert.AreEqual(NumberRollView.Idle, m_Roll.state);
            Assert.AreEqual(0, m_Roll.firstTarget);

            m_Bench.Wait(1.1f);
            Assert.AreEqual(NumberRollView.Finished, m_Roll.state);
            Assert.AreEqual("10", m_Roll.firstLabel.text);
        }

        [Test]
        public void TheNumbersOnlyLeaveTheSliderAndTheFinalLabel()
        {
            m_Roll.PlayNumbers(10, 10, 10, 0.25f, 0f, null);

            m_Bench.Wait(0.5f);

            Assert.AreEqual(0.2f, m_Roll.slider.sliderValue, 1e-4f);
            Assert.AreEqual("old", m_Roll.finalLabel.text);
        }

        [Test]
        public void RealTimeRollsOnWhileTheGameClockStands()
        {
            Time.timeScale = 0f;
            m_Roll.PlayNumbers(10, 10, 10, 0.5f, 0f, Count);

            m_Bench.Wait(0.75f);
            Assert.AreEqual(1, m_Finished);

            m_Roll.useRealTime = false;
            m_Roll.PlayNumbers(10, 10, 10, 0.5f, 0f, Count);
            m_Bench.Wait(0.75f);
            Assert.AreEqual(NumberRollView.Rolling, m_Roll.state);
            Assert.AreEqual("0", m_Roll.firstLabel.text);
        }

        [Test]
        public void StartingAgainRestartsFromZeroAndASupersededDelayNeverStarts()
        {
            m_Roll.PlayNumbers(10, 10, 10, 0.25f, 0f, Count);
            m_Bench.Wait(0.5f);
            Assert.AreEqual(1, m_Finished);

            m_Roll.PlayNumbers(40, 40, 40, 1f, 1f, Count);
            m_Roll.PlayNumbers(80, 80, 80, 1f, 0f, Count);
            m_Bench.Wait(0.25f);
            Assert.AreEqual("20", m_Roll.firstLabel.text);
            m_Bench.Wait(1f);
            Assert.AreEqual("80", m_Roll.firstLabel.text);
            m_Bench.Wait(1.5f);

            Assert.AreEqual(80, m_Roll.firstTarget);
            Assert.AreEqual(2, m_Finished);
        }
    }
}
