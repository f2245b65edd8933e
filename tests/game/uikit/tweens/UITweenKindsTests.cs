using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // What each tween kind drives, from the value its Begin reads to the
    // value it ends on.
    [TestFixture]
    public class UITweenKindsTests : ClockFixture
    {
        [TearDown]
        public void RemoveTheSoundOutput()
        {
            UIKitHooks.soundOutput = null;
        }

        private static void AssertNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.Less((expected - actual).magnitude, 1e-3f, what + ": " + actual + " for " + expected);
        }

        private static void AssertNear(Color expected, Color actual, string what)
        {
            AssertNear(new Vector3(expected.r, expected.g, expected.b), new Vector3(actual.r, actual.g, actual.b), what);
            Assert.AreEqual(expected.a, actual.a, 1e-3f, what);
        }

        // Half way through a linear play of a second.
        private void RunHalfWay()
        {
            RunFrames(25);
        }

        private void RunToTheEnd()
        {
            RunFrames(60);
        }

        [Test]
        public void TheAlphaTween_FadesThePanelOfItsObject_ElseTheFirstWidgetBelowIt()
        {
            StartClock();
            GameObject withPanel = NewObject("panel");
            UIWidgetPanel panel = withPanel.AddComponent<UIWidgetPanel>();
            UIWidget inPanel = NewChild(withPanel, "widget").AddComponent<SizedWidget>();
            GameObject plain = NewObject("plain");
            UIWidget first = NewChild(plain, "first").AddComponent<SizedWidget>();
            first.color = new Color(1f, 0f, 0f, 0.8f);
            UIWidget second = NewChild(plain, "second").AddComponent<SizedWidget>();

            UIAlphaTween panelFade = UIAlphaTween.Begin(withPanel, 1f, 0f);
            UIAlphaTween widgetFade = UIAlphaTween.Begin(plain, 1f, 0.2f);
            Assert.AreEqual(1f, panelFade.from);
            Assert.AreEqual(0.8f, widgetFade.from, "read from the widget");
            RunHalfWay();

            Assert.AreEqual(0.5f, panel.alpha, 1e-4f);
            Assert.AreEqual(1f, inPanel.alpha, "the panel's widgets keep their own alpha");
            Assert.AreEqual(0.5f, first.alpha, 1e-4f);
            AssertNear(new Color(1f, 0f, 0f, 0.5f), first.color, "red, green and blue stay");
            Assert.AreEqual(1f, second.alpha, "only the first widget");
            RunToTheEnd();
            Assert.AreEqual(0f, panel.alpha);
            Assert.AreEqual(0.2f, first.alpha);
        }

        [Test]
        public void TheAlphaTween_WithNothingToFade_ReadsZeroAndChangesNothing()
        {
            StartClock();
            UIAlphaTween tween = UIAlphaTween.Begin(NewObject("bare"), 0f, 0.5f);
            Assert.AreEqual(0f, tween.from);
            Assert.AreEqual(0f, tween.alpha);
        }

        [Test]
        public void TheColourTween_TintsTheWidgetTheMaterialAndTheLight_AndSwitchesABlackLightOff()
        {
            StartClock();
            GameObject go = NewObject("lit");
            Light light = go.AddComponent<Light>();
            light.color = new Color(0.2f, 0.4f, 0.6f, 1f);
            MeshRenderer renderer = go.AddComponent<MeshRenderer>();
            Material shared = new Material(Shader.Find("UIKit/Transparent Colored"));
            renderer.sharedMaterial = shared;
            UIWidget widget = NewChild(go, "label").AddComponent<SizedWidget>();
            widget.color = new Color(1f, 1f, 0f, 1f);
            try
            {
                UIColorTween tween = UIColorTween.Begin(go, 1f, new Color(0f, 0f, 0f, 1f));
                Assert.AreEqual(new Color(1f, 1f, 0f, 1f), tween.from, "the widget's colour comes first");
                RunHalfWay();

                Color half = new Color(0.5f, 0.5f, 0f, 1f);
                AssertNear(half, widget.color, "the widget");
                AssertNear(half, light.color, "the light");
                AssertNear(half, renderer.material.color, "the material");
                Assert.IsTrue(light.enabled);
                RunToTheEnd();
                Assert.IsFalse(light.enabled, "black light is off");
                Assert.AreEqual(new Color(0f, 0f, 0f, 1f), renderer.material.color);

                Object.DestroyImmediate(widget.gameObject);
                UIColorTween again = go.AddComponent<UIColorTween>();
                Assert.AreEqual(new Color(0f, 0f, 0f, 1f), again.color, "then the light's");
            }
            finally
            {
                Object.DestroyImmediate(renderer.sharedMaterial);
                Object.DestroyImmediate(shared);
            }
        }

        [Test]
        public void TheCameraTweens_ZoomTheFieldOfViewAndTheOrthographicSize()
        {
            StartClock();
            Camera camera = NewObject("camera").AddComponent<Camera>();
            camera.fieldOfView = 60f;
            camera.orthographicSize = 10f;

            UIFieldOfViewTween fov = UIFieldOfViewTween.Begin(camera.gameObject, 1f, 40f);
            UIOrthoSizeTween size = UIOrthoSizeTween.Begin(camera.gameObject, 1f, 4f);
            RunHalfWay();

            Assert.AreEqual(60f, fov.from);
            Assert.AreEqual(10f, size.from);
            Assert.AreEqual(50f, camera.fieldOfView, 1e-3f);
            Assert.AreEqual(7f, camera.orthographicSize, 1e-3f);
            Assert.AreEqual(0f, UIFieldOfViewTween.Begin(NewObject("no camera"), 1f, 1f).fieldOfView);
        }

        [Test]
        public void TheTransformKinds_MoveTurnAndScaleInLocalSpace()
        {
            StartClock();
            GameObject go = NewObject("moved");
            go.transform.localPosition = new Vector3(10f, 0f, 0f);
            go.transform.localScale = new Vector3(2f, 2f, 2f);

            UIPositionTween.Begin(go, 1f, new Vector3(30f, 20f, 0f));
            UIRotationTween turn = UIRotationTween.Begin(go, 1f, Quaternion.Euler(0f, 0f, 90f));
            UIScaleTween.Begin(go, 1f, new Vector3(4f, 1f, 2f));
            RunHalfWay();

            AssertNear(new Vector3(20f, 10f, 0f), go.transform.localPosition, "the position");
            Assert.AreEqual(45f, go.transform.localEulerAngles.z, 1e-3f);
            AssertNear(new Vector3(3f, 1.5f, 2f), go.transform.localScale, "the scale");
            Assert.AreEqual(new Vector3(0f, 0f, 90f), turn.to);
            RunToTheEnd();
            Assert.AreEqual(new Vector3(30f, 20f, 0f), go.transform.localPosition);
        }

        [Test]
        public void TheScaleTween_AsksItsTableToArrangeAtEveryStep_AndWithoutOneStopsAsking()
        {
            StartClock();
            GameObject table = NewObject("table");
            UITableLayout layout = table.AddComponent<UITableLayout>();
            GameObject cell = NewChild(table, "cell");
            UIScaleTween tween = UIScaleTween.Begin(cell, 1f, new Vector3(2f, 2f, 1f));
            tween.repositionTable = true;
            RunFrames(1);
            layout.arrangePending = false;

            tween.Sample(0.5f, false);

            Assert.IsTrue(layout.arrangePending);
            UIScaleTween lone = UIScaleTween.Begin(NewObject("lone"), 1f, Vector3.one);
            lone.repositionTable = true;
            lone.Sample(0.5f, false);
            Assert.IsFalse(lone.repositionTable);
        }

        [Test]
        public void TheTransformTween_CarriesTheObjectToTheEndsPlace_AndParentsItThereWhenAsked()
        {
            StartClock();
            GameObject start = NewObject("start");
            start.transform.position = new Vector3(0f, 0f, 0f);
            GameObject end = NewObject("end");
            end.transform.position = new Vector3(10f, 0f, 0f);
            end.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
            end.transform.localScale = new Vector3(3f, 3f, 3f);
            GameObject go = NewObject("carried");
            go.transform.position = new Vector3(-10f, 0f, 0f);

            UITransformTween fromHere = UITransformTween.Begin(go, 1f, end.transform);
            fromHere.parentWhenFinished = true;
            RunHalfWay();
            Assert.AreEqual(0f, go.transform.position.x, 1e-2f, "from where it was");
            Assert.AreEqual(45f, go.transform.eulerAngles.y, 1e-2f);
            Assert.AreEqual(2f, go.transform.localScale.x, 1e-2f);
            Assert.IsNull(go.transform.parent);
            RunToTheEnd();
            Assert.AreSame(end.transform, go.transform.parent);

            GameObject other = NewObject("other");
            UITransformTween between = UITransformTween.Begin(other, 1f, start.transform, end.transform);
            between.Sample(0.5f, false);
            Assert.AreEqual(5f, other.transform.position.x, 1e-3f, "from the start transform");
            UITransformTween nowhere = UITransformTween.Begin(NewObject("nowhere"), 1f, null);
            nowhere.Sample(1f, true);
            Assert.AreEqual(Vector3.zero, nowhere.transform.position);
        }

        [Test]
        public void TheVolumeTween_FadesTheAudioSourceBelow_AndSilencedSwitchesItOff()
        {
            StartClock();
            UIKitHooks.soundOutput = new RecordingSoundOutput();
            GameObject go = NewObject("music");
            FakeAudioSource source = NewChild(go, "source").AddComponent<FakeAudioSource>();
            source.volume = 0.8f;

            UIVolumeTween tween = UIVolumeTween.Begin(go, 1f, 0f);
            RunHalfWay();
            Assert.AreEqual(0.8f, tween.from);
            Assert.AreEqual(0.4f, source.volume, 1e-4f);
            Assert.IsTrue(source.enabled);
            RunToTheEnd();
            Assert.AreEqual(0f, source.volume);
            Assert.IsFalse(source.enabled, "silent, it plays no more");
        }

        [Test]
        public void TheVolumeTween_WithoutAnAudioSource_LogsAnErrorAndDisablesItself()
        {
            StartClock();
            UIVolumeTween tween = UIVolumeTween.Begin(NewObject("silent"), 1f, 1f);

            Assert.IsFalse(tween.enabled);
            Assert.AreEqual(1, TestLog.CountContaining(UIVolumeTween.NoAudioSourceError, TestLog.Error));
        }
    }
}
