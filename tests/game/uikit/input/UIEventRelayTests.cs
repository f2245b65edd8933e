using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIEventRelayTests : SceneFixture
    {
        [Test]
        public void Get_AddsOneRelay_AndASecondGetReturnsTheSame()
        {
            GameObject go = NewObject("item");

            UIEventRelay first = UIEventRelay.Get(go);
            UIEventRelay second = UIEventRelay.Get(go);

            Assert.AreSame(first, second);
            Assert.AreEqual(1, go.GetComponents<UIEventRelay>().Length);
        }

        [Test]
        public void AMessageWithoutTarget_DoesNothing()
        {
            GameObject go = NewObject("item");
            UIEventRelay.Get(go);

            go.SendMessage("OnClick", SendMessageOptions.DontRequireReceiver);
            go.SendMessage("OnPress", true, SendMessageOptions.DontRequireReceiver);

            Assert.AreEqual(0, TestLog.Count());
        }

        [Test]
        public void TwoPressTargets_RunInTheOrderAdded_WithTheObjectAndTheState()
        {
            GameObject go = NewObject("item");
            UIEventRelay relay = UIEventRelay.Get(go);
            List<string> calls = new List<string>();
            relay.press += delegate(GameObject target, bool pressed) { calls.Add("a " + target.name + " " + pressed); };
            relay.press += delegate(GameObject target, bool pressed) { calls.Add("b " + target.name + " " + pressed); };

            go.SendMessage("OnPress", true);
            go.SendMessage("OnPress", false);

            CollectionAssert.AreEqual(new[] { "a item True", "b item True", "a item False", "b item False" }, calls);
        }

        // Every message the UI camera sends reaches its own field with its
        // argument: the table names the message and what the field saw.
        [Test]
        public void EachMessage_CallsItsOwnField_WithTheArgument()
        {
            GameObject go = NewObject("item");
            GameObject dropped = NewObject("dropped");
            UIEventRelay relay = UIEventRelay.Get(go);
            List<string> calls = new List<string>();
            relay.submit = delegate(GameObject t) { calls.Add("submit " + t.name); };
            relay.click = delegate(GameObject t) { calls.Add("click " + t.name); };
            relay.doubleClick = delegate(GameObject t) { calls.Add("doubleClick " + t.name); };
            relay.hover = delegate(GameObject t, bool v) { calls.Add("hover " + v); };
            relay.select = delegate(GameObject t, bool v) { calls.Add("select " + v); };
            relay.scroll = delegate(GameObject t, float v) { calls.Add("scroll " + v); };
            relay.drag = delegate(GameObject t, Vector2 v) { calls.Add("drag " + v.x + "," + v.y); };
            relay.drop = delegate(GameObject t, GameObject v) { calls.Add("drop " + v.name); };
            relay.input = delegate(GameObject t, string v) { calls.Add("input " + v); };
            relay.key = delegate(GameObject t, KeyCode v) { calls.Add("key " + (int)v); };

            go.SendMessage("OnSubmit");
            go.SendMessage("OnClick");
            go.SendMessage("OnDoubleClick");
            go.SendMessage("OnHover", true);
            go.SendMessage("OnSelect", false);
            go.SendMessage("OnScroll", 0.25f);
            go.SendMessage("OnDrag", new Vector2(3f, -4f));
            go.SendMessage("OnDrop", dropped);
            go.SendMessage("OnInput", "ab");
            go.SendMessage("OnKey", KeyCode.Escape);

            CollectionAssert.AreEqual(new[]
            {
                "submit item", "click item", "doubleClick item", "hover True", "select False", "scroll 0.25",
                "drag 3,-4", "drop dropped", "input ab", "key 27",
            }, calls);
        }
    }
}
