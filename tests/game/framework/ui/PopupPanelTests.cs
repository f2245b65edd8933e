using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.UI
{
    [TestFixture]
    public class PopupPanelTests : WindowFixture
    {
        [Test]
        public void PopupPanel_PopsOnceAtItsFirstShowingAndAgainAtEveryReEnable()
        {
            GameObject panel = NewObject("Panel");
            panel.SetActive(false);
            PopupPanel popup = panel.AddComponent<PopupPanel>();
            popup.root = panel.transform;
            popup.popupOnShow = true;

            panel.SetActive(true);
            Frame();
            Assert.AreEqual(1, Tweener.runningTweens.Count, "first showing: one pop");
            Assert.AreEqual(UIConst.WindowPopEndScale, Tweener.runningTweens[0][Tweener.Key.Scale]);

            Tweener.runningTweens.Clear();
            panel.SetActive(false);
            panel.SetActive(true);
            Assert.AreEqual(1, Tweener.runningTweens.Count);
            Assert.AreEqual(UIConst.WindowPopStartScale, panel.transform.localScale);
        }

        [Test]
        public void PopupPanel_WithoutRootOrSwitch_DoesNotPop()
        {
            NewObject("NoRoot").AddComponent<PopupPanel>().popupOnShow = true;
            NewObject("Off").AddComponent<PopupPanel>().root = null;
            Frame();
            Assert.AreEqual(0, Tweener.runningTweens.Count);
        }

        [Test]
        public void PopInEffect_DropsAndShrinksItsTargetOnceAFrameAfterStart()
        {
            GameObject target = NewObject("Target");
            target.transform.localPosition = new Vector3(5f, 6f, 7f);
            GameObject holder = NewObject("Holder");
            holder.SetActive(false);
            PopInEffect effect = holder.AddComponent<PopInEffect>();
            effect.target = target;
            effect.playOnStart = true;
            holder.SetActive(true);

            Frame();
            Assert.AreEqual(0, Tweener.runningTweens.Count, "Start only starts the routine");
            Frame();
            Assert.IsTrue(effect.played);
            Assert.AreEqual(2, Tweener.runningTweens.Count);
            Assert.AreEqual(new Vector3(5f, PopInEffect.DropHeight, 7f), target.transform.localPosition);
            Assert.AreEqual(UIConst.PopInStartScale, target.transform.localScale);
        }
    }
}
