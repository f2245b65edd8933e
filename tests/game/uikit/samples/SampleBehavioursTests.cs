using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIDragItemTests : ScrollFixture
    {
        [TearDown]
        public void ForgetTheRoot()
        {
            UIDragRoot.rootTransform = null;
        }

        // An item with a collider under a home object, a drag root and a
        // container with a collider, all at the origin's plane.
        private UIDragItem NewItem(out GameObject home, out GameObject container)
        {
            StartClock();
            home = NewObject("home");
            NewObject("drag root").AddComponent<UIDragRoot>();
            container = NewObject("container");
            container.transform.position = new Vector3(200f, 0f, 0f);
            container.AddComponent<BoxCollider>().size = new Vector3(50f, 50f, 1f);
            container.AddComponent<UIDragContainer>();
            GameObject item = NewChild(home, "item");
            item.AddComponent<BoxCollider>().size = new Vector3(20f, 20f, 1f);
            return item.AddComponent<UIDragItem>();
        }

        // The UI camera's last hit as over the world point.
        private void PointerOver(float x, float y)
        {
            Vector2 at = ScreenPoint(new Vector3(x, y, 0f));
            if (!Physics.Raycast(eye.ScreenPointToRay(at), out UICamera.lastHit, 1000f, -1))
                UICamera.lastHit = new RaycastHit();
        }

        [Test]
        public void ADraggedItem_RidesUnderTheDragRoot_AndLandsInTheContainerUnderThePointer()
        {
            GameObject home, container;
            UIDragItem item = NewItem(out home, out container);
            UICamera.pointerId = 1;

            item.gameObject.SendMessage("OnPress", true);
            Assert.IsFalse(item.GetComponent<Collider>().enabled, "no hit on itself while pressed");
            item.gameObject.SendMessage("OnDrag", new Vector2(5f, 0f));
            Assert.IsTrue(item.isDragging);
            Assert.AreSame(UIDragRoot.rootTransform, item.transform.parent);
            Assert.AreEqual(Vector3.zero, item.transform.localPosition, "the first step only takes it up");
            item.gameObject.SendMessage("OnDrag", new Vector2(7f, 3f));
            Assert.AreEqual(new Vector3(7f, 3f, 0f), item.transform.localPosition);

            PointerOver(200f, 0f);
            item.gameObject.SendMessage("OnPress", false);

            Assert.AreSame(container.transform, item.transform.parent);
            Assert.IsTrue(item.GetComponent<Collider>().enabled);
            Assert.IsFalse(item.isDragging);
        }

        [Test]
        public void ReleasedOverEmptySpace_TheItemGoesBackHome()
        {
            GameObject home, container;
            UIDragItem item = NewItem(out home, out container);
            UICamera.pointerId = 1;

            item.gameObject.SendMessage("OnPress", true);
            item.gameObject.SendMessage("OnDrag", new Vector2(5f, 0f));
            PointerOver(-300f, 0f);
            item.gameObject.SendMessage("OnPress", false);

            Assert.AreSame(home.transform, item.transform.parent);
        }

        [Test]
        public void ATapThatNeverDragged_LeavesTheItemWhereItIs()
        {
            GameObject home, container;
            UIDragItem item = NewItem(out home, out container);
            PointerOver(200f, 0f);

            item.gameObject.SendMessage("OnPress", true);
            item.gameObject.SendMessage("OnPress", false);

            Assert.AreSame(home.transform, item.transform.parent);
        }

        [Test]
        public void DragStepsOfPointerIdsBelowMinus1_DoNothing()
        {
            GameObject home, container;
            UIDragItem item = NewItem(out home, out container);
            UICamera.pointerId = -2;

            item.gameObject.SendMessage("OnPress", true);
            item.gameObject.SendMessage("OnDrag", new Vector2(5f, 0f));

            Assert.IsFalse(item.isDragging);
            Assert.AreSame(home.transform, item.transform.parent);
        }

        [Test]
        public void ASurface_SpawnsTheItemsPrefabAtTheHit_AndTakesTheItem_ButLeavesOtherObjectsAlone()
        {
            GameObject home, container;
            UIDragItem item = NewItem(out home, out container);
            GameObject prefab = NewObject("flag");
            item.spawnPrefab = prefab;
            GameObject surface = NewObject("surface");
            surface.AddComponent<UIDropSurface>();
            PointerOver(200f, 10f);
            GameObject stranger = NewObject("stranger");

            surface.SendMessage("OnDrop", stranger);
            surface.SendMessage("OnDrop", item.gameObject);
            RunFrame(0.02f);

            Assert.IsTrue(stranger != null);
            Assert.IsTrue(item == null, "the dropped item is gone");
            Assert.AreEqual(1, surface.transform.childCount);
            Vector3 at = surface.transform.GetChild(0).position;
            Assert.AreEqual(0f, (at - UICamera.lastHit.point).magnitude, 1e-3f);
            Assert.AreEqual(-0.5f, at.z, 1e-3f, "on the container's front face");
        }
    }

    [TestFixture]
    public class UISampleChatTests : WidgetFixture
    {
        private UISampleChat NewChat(bool demoLines)
        {
            GameObject go = NewObject("chat");
            go.AddComponent<UITextInput>();
            UISampleChat chat = go.AddComponent<UISampleChat>();
            chat.historyList = NewObject("history").AddComponent<UITextList>();
            chat.fillDemoLines = demoLines;
            RunFrame(0.02f);
            return chat;
        }

        [Test]
        public void ASubmittedLine_MovesIntoTheList_AndColourSymbolsAloneAddNothing()
        {
            UISampleChat chat = NewChat(false);
            UITextInput input = chat.inputField;
            Assert.IsNotNull(input);

            input.text = "[FF0000]hello[-]";
            chat.SendMessage("OnSubmit");
            Assert.AreEqual(1, chat.historyList.entries.Count);
            Assert.AreEqual("hello", chat.historyList.entries[0].text);
            Assert.AreEqual(string.Empty, input.text);
            Assert.IsTrue(chat.skipNextEnter);

            chat.skipNextEnter = false;
            input.text = "[00FF00][-]";
            chat.SendMessage("OnSubmit");
            Assert.AreEqual(1, chat.historyList.entries.Count);
            Assert.IsTrue(chat.skipNextEnter, "set even when nothing was added");
        }

        [Test]
        public void DemoLines_FillThirtyEntries()
        {
            UISampleChat chat = NewChat(true);

            Assert.AreEqual(UISampleChat.DemoLineCount, chat.historyList.entries.Count);
            StringAssert.Contains("29", chat.historyList.entries[29].text);
        }
    }

    [TestFixture]
    public class UISampleTextureFetchTests : WidgetFixture
    {
        private UISampleTextureFetch NewFetch(string url, out UITextureWidget widget)
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            GameObject go = NewChild(panel.gameObject, "picture");
            go.SetActive(false);
            widget = go.AddComponent<UITextureWidget>();
            UISampleTextureFetch fetch = go.AddComponent<UISampleTextureFetch>();
            fetch.sourceUrl = url;
            go.SetActive(true);
            return fetch;
        }

        private void RunUntil(System.Func<bool> done)
        {
            System.Diagnostics.Stopwatch clock = System.Diagnostics.Stopwatch.StartNew();
            // Each frame hands on what the loopback server sent meanwhile.
            while (!done() && clock.ElapsedMilliseconds < NetworkTestScope.WaitLimitMs)
                RunFrame(0.02f);
        }

        [Test]
        public void TheFetchedTexture_IsShownAtItsPixelSize_AndGoesWithTheComponent()
        {
            using (LoopbackGameServer server = new LoopbackGameServer())
            {
                server.ServeFile("/picture.png", LoopbackPng.Solid(3, 2, 200, 100, 50));
                UITextureWidget widget;
                UISampleTextureFetch fetch = NewFetch(server.Url("/picture.png"), out widget);

                RunUntil(() => fetch.fetchedTexture != null);

                Texture2D texture = fetch.fetchedTexture;
                Assert.IsNotNull(texture);
                Assert.AreEqual(3, texture.width);
                Assert.AreSame(texture, widget.mainTexture);
                Assert.AreEqual(new Vector3(3f, 2f, 1f), widget.transform.localScale);
                Object.DestroyImmediate(fetch.gameObject);
                RunFrame(0.02f);
                Assert.IsTrue(texture == null);
            }
        }

        [Test]
        public void AFailedFetch_ShowsNothing_AndTheEmptyDefaultAddressFetchesNothing()
        {
            using (LoopbackGameServer server = new LoopbackGameServer())
            {
                server.FailFile("/missing.png");
                UITextureWidget failedWidget;
                UISampleTextureFetch failed = NewFetch(server.Url("/missing.png"), out failedWidget);
                UITextureWidget idleWidget;
                UISampleTextureFetch idle = NewFetch(new UISampleTextureFetch().sourceUrl, out idleWidget);

                RunUntil(() => server.Downloads.Count > 0);
                RunFrames(3);

                Assert.IsNull(failed.fetchedTexture);
                Assert.IsNull(failedWidget.mainTexture);
                Assert.IsNull(idle.fetchedTexture);
                Assert.AreEqual(new[] { "/missing.png" }, server.Downloads.ToArray());
            }
        }
    }
}
