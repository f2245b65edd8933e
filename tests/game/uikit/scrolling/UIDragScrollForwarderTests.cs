using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIDragScrollForwarderTests : ScrollFixture
    {
        [Test]
        public void ALegacySource_GivesItsObjectsPanel_AddingOneWhenMissing_ThenIsCleared()
        {
            GameObject holder = NewObject("holder");
            GameObject item = NewObject("item");
            item.SetActive(false);
            UIDragScrollForwarder forwarder = item.AddComponent<UIDragScrollForwarder>();
            forwarder.legacyPanelSource = holder.transform;

            item.SetActive(true);

            Assert.IsNotNull(forwarder.scrollPanel);
            Assert.AreSame(holder.GetComponent<UIDragScrollPanel>(), forwarder.scrollPanel);
            Assert.IsNull(forwarder.legacyPanelSource);
        }

        [Test]
        public void PressesAndScrolls_ReachThePanelFirst_ThenTheCallbacks()
        {
            UIDragScrollPanel view = NewScrollView("view", UIClipMode.ClipHard, new Vector4(0f, 0f, 200f, 200f),
                                                   Area(-1000f, -1000f, 1000f, 1000f));
            view.wheelSensitivity = 1f;
            view.axisFactor = new Vector3(0f, 1f, 0f);
            GameObject item = NewChild(view.gameObject, "item");
            UIDragScrollForwarder forwarder = item.AddComponent<UIDragScrollForwarder>();
            RunFrames(1);
            List<string> calls = new List<string>();
            int ends = 0;
            view.dragEnded = delegate { ends++; };
            forwarder.pressCallback = delegate(bool pressed) { calls.Add("press " + pressed + " after " + ends); };

            item.SendMessage("OnPress", true);
            item.SendMessage("OnPress", false);
            item.SendMessage("OnScroll", -1f);
            RunFrame(0.02f);

            CollectionAssert.AreEqual(new[] { "press True after 0", "press False after 1" }, calls);
            Assert.Greater(view.transform.localPosition.y, 0f);
        }

        [Test]
        public void ADisabledForwarder_PassesNothingOn()
        {
            UIDragScrollPanel view = NewScrollView("view", UIClipMode.ClipHard, new Vector4(0f, 0f, 200f, 200f),
                                                   Area(-1000f, -1000f, 1000f, 1000f));
            GameObject item = NewChild(view.gameObject, "item");
            UIDragScrollForwarder forwarder = item.AddComponent<UIDragScrollForwarder>();
            RunFrames(1);
            int ends = 0;
            view.dragEnded = delegate { ends++; };
            forwarder.enabled = false;

            item.SendMessage("OnPress", true);
            item.SendMessage("OnPress", false);

            Assert.AreEqual(0, ends);
        }
    }
}
