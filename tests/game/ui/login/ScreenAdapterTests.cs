using System;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Login
{
    // The screen adapter on the test host's screen laid out at different
    // sizes, on objects built as the window prefabs are.
    [TestFixture]
    public class ScreenAdapterTests
    {
        private WindowBench m_Bench;
        private GameObject m_Scene;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Scene = new GameObject("AdapterScene");
        }

        [TearDown]
        public void StopBench()
        {
            TestPlaying.Set(true);
            NexilEngine.Object.DestroyImmediate(m_Scene);
            ScreenHooks.Reset();
            m_Bench.Screen(720, 1280);
            m_Bench.Dispose();
        }

        private GameObject Child(GameObject parent, string name)
        {
            GameObject child = new GameObject(name);
            child.transform.parent = parent.transform;
            child.transform.localPosition = Vector3.zero;
            child.transform.localScale = Vector3.one;
            return child;
        }

        private static bool Marked(GameObject target)
        {
            return target.GetComponent<ScreenAdapter>() != null;
        }

        // Single precision, with open bounds: the exact bound answers false.
        [TestCase(768, 1024, true, false)]
        [TestCase(640, 960, false, true)]
        [TestCase(720, 1280, false, false)]
        [TestCase(740, 1000, false, false)]
        [TestCase(760, 1000, false, false)]
        [TestCase(650, 1000, false, false)]
        [TestCase(670, 1000, false, false)]
        public void TheAspectQuestions_ReadTheScreenNow(int width, int height, bool is3x4, bool is2x3)
        {
            m_Bench.Screen(width, height);
            Assert.AreEqual(is3x4, ScreenAdapter.IsAspect3x4());
            Assert.AreEqual(is2x3, ScreenAdapter.IsAspect2x3());
        }

        [TestCase(720, 1280, 1f, 1f)]
        [TestCase(768, 1024, 0.75f, 1.3333334f)]
        [TestCase(640, 960, 0.84375f, 1.1851852f)]
        public void TheScaleAndStretch_FollowTheScreen(int width, int height, float scale, float stretch)
        {
            m_Bench.Screen(width, height);
            ScreenAdapter adapter = m_Scene.AddComponent<ScreenAdapter>();
            Assert.AreEqual(new Vector2(720f, 1280f), adapter.designSize);
            Assert.AreEqual(scale, adapter.GetScale());
            Assert.AreEqual(stretch, adapter.GetStretch());
            Assert.AreEqual(scale, ScreenAdapter.CurrentScale());
        }

        [TestCase(false, 1.3333334f, 1f)]
        [TestCase(true, 1.3333334f, 1.3333334f)]
        public void AWindowsRoot_IsSetToTheStretch_OnceOnly(bool uniform, float x, float yz)
        {
            m_Bench.Screen(768, 1024);
            PlainWindow window = m_Bench.Build.Window<PlainWindow>("Plain");
            window.uniformScale = uniform;
            window.rootWidget.transform.localScale = new Vector3(2f, 2f, 2f);
            ScreenAdapter.AdaptWindow(window);
            Assert.AreEqual(new Vector3(x, yz, yz), window.rootWidget.transform.localScale, "set, not multiplied");
            Assert.IsTrue(Marked(window.gameObject));

            window.rootWidget.transform.localScale = Vector3.one;
            ScreenAdapter.AdaptWindow(window);
            Assert.AreEqual(Vector3.one, window.rootWidget.transform.localScale, "the second call changes nothing");
        }

        // The window framework reaches the adapter as every window wakes.
        [Test]
        public void AnOpenedWindow_IsAdaptedThroughTheFramework()
        {
            m_Bench.Screen(768, 1024);
            PlainWindow template = m_Bench.Build.Window<PlainWindow>("Plain");
            m_Bench.Register(UIManager.Instance.GetWindowPath(EnumUIType.Window5), template.gameObject);
            PlainWindow window = m_Bench.Open<PlainWindow>(EnumUIType.Window5, null);
            Assert.IsTrue(Marked(window.gameObject));
            Assert.AreEqual(1.3333334f, window.rootWidget.transform.localScale.x);
        }

        // On the design screen nothing changes size, yet the marks go on.
        [Test]
        public void OnTheDesignScreen_EveryEntryPointMarksAndKeepsScales()
        {
            GameObject top = Child(m_Scene, "Top");
            GameObject middle = Child(top, "Middle");
            GameObject model = Child(middle, "Model");
            GameObject background = Child(m_Scene, "Background");
            UITextureWidget texture = Child(middle, "Texture").AddComponent<UITextureWidget>();
            model.AddComponent<SpriteMountPoints>();

            ScreenAdapter.AdaptModel(model);
            ScreenAdapter.StretchX(background);
            ScreenAdapter.AdaptWidget(texture);
            ScreenAdapter.AdaptScaleX(top, true);

            foreach (GameObject adapted in new[] { model, background, texture.gameObject, top })
            {
                Assert.IsTrue(Marked(adapted), adapted.name);
                Assert.AreEqual(Vector3.one, adapted.transform.localScale, adapted.name);
            }
        }

        [Test]
        public void WideScreen_ModelsWidgetsAndBackgrounds()
        {
            m_Bench.Screen(768, 1024);
            GameObject top = Child(m_Scene, "Top");
            GameObject middle = Child(top, "Middle");
            GameObject model = Child(middle, "Model");
            GameObject plainObject = Child(middle, "NotAModel");
            GameObject lone = new GameObject("Lone");
            GameObject loneWidget = new GameObject("LoneWidget");
            try
            {
                model.AddComponent<SpriteMountPoints>();
                ScreenAdapter.AdaptModel(model);
                ScreenAdapter.AdaptModel(plainObject);
                Assert.AreEqual(0.75f, model.transform.localScale.x);
                Assert.AreEqual(1f, plainObject.transform.localScale.x, "only unit models are narrowed");

                ScreenAdapter.AdaptScaleX(lone, false);
                Assert.AreEqual(1.3333334f, lone.transform.localScale.x, "an object without a parent is scaled");
                ScreenAdapter.AdaptScaleX(lone, false);
                Assert.AreEqual(1.3333334f, lone.transform.localScale.x, "once");

                UITextureWidget texture = loneWidget.AddComponent<UITextureWidget>();
                ScreenAdapter.AdaptWidget(texture);
                Assert.IsTrue(Marked(loneWidget));
                Assert.AreEqual(1f, loneWidget.transform.localScale.x, "a widget without a grandparent is only marked");

                // Under an adapted grandparent the stretch is not compensated twice.
                top.AddComponent<ScreenAdapter>();
                GameObject underAdapted = Child(middle, "UnderAdapted");
                ScreenAdapter.AdaptScaleX(underAdapted, false);
                Assert.AreEqual(1f, underAdapted.transform.localScale.x);
                Assert.IsTrue(Marked(underAdapted));
            }
            finally
            {
                NexilEngine.Object.DestroyImmediate(lone);
                NexilEngine.Object.DestroyImmediate(loneWidget);
            }
        }

        [Test]
        public void UnderAnAdaptedRoot_EachCallNarrowsAgain()
        {
            m_Bench.Screen(768, 1024);
            GameObject sprite = Child(Child(m_Scene, "Middle"), "Sprite");
            ScreenAdapter.AdaptUnderRoot(sprite.transform);
            Assert.IsFalse(Marked(sprite), "nothing without a marked root");
            Assert.AreEqual(1f, sprite.transform.localScale.x);

            m_Scene.AddComponent<ScreenAdapter>();
            ScreenAdapter.AdaptUnderRoot(sprite.transform);
            Assert.AreEqual(0.75f, sprite.transform.localScale.x);
            ScreenAdapter.AdaptUnderRoot(sprite.transform);
            Assert.AreEqual(0.5625f, sprite.transform.localScale.x);
        }

        // The toolkit's buttons reach the adapter when they set themselves up.
        [Test]
        public void AButtonUnderAnAdaptedWindow_IsNarrowedAtItsSetUp()
        {
            m_Bench.Screen(768, 1024);
            m_Scene.AddComponent<ScreenAdapter>();
            GameObject face = Child(Child(m_Scene, "Root"), "Button");
            face.AddComponent<UISpriteWidget>();
            face.AddComponent<BoxCollider>();
            UIButtonTint button = face.AddComponent<UIButtonTint>();
            button.EnsureInitialized();
            Assert.AreEqual(0.75f, button.transform.localScale.x);
        }

        private ScrollArea Scroll(Vector4 clip, float panelY)
        {
            m_Bench.Build.Holder.SetActive(false);
            PrefabBuilder build = m_Bench.Build;
            GameObject container = build.Child(build.Root("Container"), "Box", 0f, 10f);
            ScrollArea area = build.Scroll(container, "List", 0f, panelY, clip);
            return area;
        }

        [Test]
        public void AVerticalList_TakesTheStretchAndMovesItsOffsetIntoTheContainer()
        {
            m_Bench.Screen(768, 1024);
            ScrollArea area = Scroll(new Vector4(5f, 30f, 400f, 600f), 20f);
            GameObject container = area.clip.transform.parent.gameObject;
            ScreenAdapter.AdaptScrollPanel(area.scroll);

            Assert.AreEqual(new Vector3(1f, 1.3333334f, 1.3333334f), container.transform.localScale);
            Assert.AreEqual(10f + 30f + 20f, container.transform.localPosition.y);
            Assert.AreEqual(0f, area.clip.transform.localPosition.y);
            Assert.AreEqual(new Vector4(5f, 0f, 400f, 450f), area.clip.clipRange);

            ScreenAdapter.AdaptScrollPanel(area.scroll);
            Assert.AreEqual(new Vector4(5f, 0f, 400f, 450f), area.clip.clipRange, "the second call changes nothing");
        }

        [Test]
        public void AHorizontalList_TheOtherAxis()
        {
            m_Bench.Screen(768, 1024);
            ScrollArea area = Scroll(new Vector4(8f, 30f, 300f, 200f), 20f);
            area.scroll.axisFactor = new Vector3(1f, 0f, 0f);
            area.clip.transform.localPosition = new Vector3(4f, 20f, 0f);
            GameObject container = area.clip.transform.parent.gameObject;
            ScreenAdapter.AdaptScrollPanel(area.scroll);

            Assert.AreEqual(new Vector3(0.75f, 1f, 1f), container.transform.localScale);
            Assert.AreEqual(new Vector3(12f, 10f, 0f), container.transform.localPosition);
            Assert.AreEqual(new Vector3(0f, 20f, 0f), area.clip.transform.localPosition);
            Assert.AreEqual(new Vector4(0f, 30f, 400f, 200f), area.clip.clipRange);
        }

        [Test]
        public void ListsThatMoveNothing()
        {
            m_Bench.Screen(768, 1024);
            ScrollArea still = Scroll(new Vector4(0f, 30f, 300f, 200f), 20f);
            still.scroll.axisFactor = Vector3.zero;
            GameObject container = still.clip.transform.parent.gameObject;
            ScreenAdapter.AdaptScrollPanel(still.scroll);
            Assert.AreEqual(Vector3.one, container.transform.localScale, "no drag axis: nothing");
            Assert.AreEqual(new Vector4(0f, 30f, 300f, 200f), still.clip.clipRange);

            ScrollArea centred = Scroll(new Vector4(0f, 0f, 300f, 200f), 0f);
            GameObject centredContainer = centred.clip.transform.parent.gameObject;
            ScreenAdapter.AdaptScrollPanel(centred.scroll);
            Assert.AreEqual(10f, centredContainer.transform.localPosition.y, "no offset to move");
            Assert.AreEqual(150f, centred.clip.clipRange.w);

            ScrollArea unflagged = Scroll(new Vector4(0f, 30f, 300f, 200f), 20f);
            unflagged.scroll.adaptToScreen = false;
            ScreenAdapter.AdaptScrollPanel(unflagged.scroll);
            Assert.IsFalse(Marked(unflagged.clip.gameObject), "the panel's own flag holds it back");
        }

        [Test]
        public void AScrollArea_LaidOutByAWindow()
        {
            m_Bench.Screen(768, 1024);
            ScrollArea area = Scroll(new Vector4(0f, 30f, 300f, 200f), 20f);
            GameObject container = area.clip.transform.parent.gameObject;
            ScreenAdapter.AdaptScrollArea(new Vector3(0f, 1f, 0f), container, area.clip.gameObject);
            ScreenAdapter.AdaptScrollArea(new Vector3(0f, 1f, 0f), container, area.clip.gameObject);
            Assert.AreEqual(new Vector4(0f, 0f, 300f, 150f), area.clip.clipRange, "fitted once");
        }

        // (−pos.y + clip height / 2) − (box height / 2 + box centre y), after
        // the list is fitted.
        [Test]
        public void TheEdgeOffset_PutsAnItemsTopAtTheClipAreasTop()
        {
            ScrollArea area = Scroll(new Vector4(0f, 0f, 400f, 600f), 0f);
            area.scroll.adaptToScreen = false;
            area.clip.transform.localPosition = new Vector3(0f, 50f, 0f);
            GameObject item = m_Bench.Build.Root("Item");
            BoxCollider box = item.AddComponent<BoxCollider>();
            box.size = new Vector3(100f, 40f, 1f);
            box.center = new Vector3(0f, 6f, 0f);

            Assert.AreEqual(-50f + 300f - (20f + 6f), ScreenAdapter.GetEdgeOffset(area.clip, area.scroll, item));
            Assert.AreEqual(-50f + 300f - (20f + 6f), ScreenAdapter.GetEdgeOffset(area.scroll, item));
        }

        [Test]
        public void TheEdgeOffset_FitsTheListFirst()
        {
            m_Bench.Screen(768, 1024);
            ScrollArea area = Scroll(new Vector4(0f, 30f, 400f, 600f), 20f);
            GameObject item = m_Bench.Build.Root("Item");
            item.AddComponent<BoxCollider>().size = new Vector3(100f, 40f, 1f);
            Assert.AreEqual(450f * 0.5f - 20f, ScreenAdapter.GetEdgeOffset(area.clip, area.scroll, item));
        }

        [Test]
        public void OutsidePlayMode_NoEntryPointDoesAnything()
        {
            m_Bench.Screen(768, 1024);
            PlainWindow window = m_Bench.Build.Window<PlainWindow>("Plain");
            ScrollArea area = Scroll(new Vector4(0f, 30f, 400f, 600f), 20f);
            GameObject lone = Child(m_Scene, "Lone");
            UITextureWidget texture = Child(lone, "Texture").AddComponent<UITextureWidget>();
            m_Scene.AddComponent<ScreenAdapter>();
            GameObject item = m_Bench.Build.Root("Item");
            TestPlaying.Set(false);
            Action[] calls =
            {
                () => ScreenAdapter.AdaptWindow(window),
                () => ScreenAdapter.AdaptScrollPanel(area.scroll),
                () => ScreenAdapter.AdaptScrollArea(Vector3.one, m_Scene, area.clip.gameObject),
                () => ScreenAdapter.AdaptModel(lone),
                () => ScreenAdapter.StretchX(lone),
                () => ScreenAdapter.AdaptScaleX(lone, true),
                () => ScreenAdapter.AdaptWidget(texture),
                () => ScreenAdapter.AdaptUnderRoot(texture),
                () => Assert.AreEqual(0f, ScreenAdapter.GetEdgeOffset(area.clip, area.scroll, item)),
                () => Assert.IsFalse(ScreenAdapter.IsAspect3x4()),
            };
            foreach (Action call in calls)
                call();
            TestPlaying.Set(true);

            foreach (GameObject target in new[] { window.gameObject, area.clip.gameObject, lone, texture.gameObject })
                Assert.IsFalse(Marked(target), target.name);
            Assert.AreEqual(Vector3.one, texture.transform.localScale);
        }

        // A window may make an adapter with new to read the scale.
        [Test]
        public void AnAdapterMadeWithNew_AnswersTheScale()
        {
            m_Bench.Screen(640, 960);
            ScreenAdapter adapter = new ScreenAdapter();
            adapter.Awake();
            Assert.AreEqual(0.84375f, adapter.GetScale());
        }

        [Test]
        public void NullObjects_AreIgnored()
        {
            ScreenAdapter.AdaptWindow(null);
            ScreenAdapter.AdaptScrollPanel(null);
            ScreenAdapter.AdaptScrollArea(Vector3.one, null, null);
            ScreenAdapter.AdaptModel(null);
            ScreenAdapter.AdaptScaleX(null, false);
            ScreenAdapter.AdaptWidget(null);
            ScreenAdapter.AdaptUnderRoot(null);
            Assert.AreEqual(0f, ScreenAdapter.GetEdgeOffset(null, null));
        }

        public class PlainWindow : BaseWindow
        {
            public override EnumUIType GetUIType()
            {
                return EnumUIType.Window5;
            }
        }
    }
}
