using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Tween
{
    // The static entry points of the transform tweens, the immediate updates
    // and the path drawing.
    [TestFixture]
    public class TweenEntryTests : TweenFixture
    {
        private static void Near(Vector3 expected, Vector3 actual, string what, float tolerance = 1e-3f)
        {
            Assert.Less(Vector3.Distance(expected, actual), tolerance, what + ": " + actual);
        }

        private static Hashtable OnlyTable(GameObject target)
        {
            foreach (Hashtable table in Tweener.runningTweens)
            {
                if ((GameObject)table[Tweener.Key.Target] == target)
                    return table;
            }
            Assert.Fail("no tween launched on " + target.name);
            return null;
        }

        [Test]
        public void MoveFrom_PutsTheObjectAtTheStartAtOnce_AndTweensBack()
        {
            GameObject mover = NewObject("mover");
            mover.transform.position = new Vector3(1f, 1f, 1f);
            Tweener.MoveFrom(mover, new Vector3(0f, 5f, 0f), 1f);
            Assert.AreEqual(new Vector3(0f, 5f, 0f), mover.transform.position);
            Assert.AreEqual(new Vector3(1f, 1f, 1f), OnlyTable(mover)[Tweener.Key.Position]);
            TestFrames.Run(Quarter, 5);
            Assert.AreEqual(new Vector3(1f, 1f, 1f), mover.transform.position);

            GameObject axis = NewObject("axis");
            axis.transform.position = new Vector3(1f, 1f, 1f);
            Tweener.MoveFrom(axis, Tweener.MakeArgs(Tweener.Key.Y, 7f, Tweener.Key.Delay, 1f));
            Assert.AreEqual(new Vector3(1f, 7f, 1f), axis.transform.position, "only y jumps, even with a delay");
        }

        [Test]
        public void MoveFrom_APath_EndsWhereTheObjectStood()
        {
            Vector3 a = new Vector3(5f, 0f, 0f), b = new Vector3(5f, 5f, 0f);
            Vector3 here = new Vector3(1f, 1f, 1f);
            object[][] cases =
            {
                new object[] { new[] { a, b, here }, new[] { a, b, here } },
                new object[] { new[] { a, b }, new[] { a, b, here } },
            };
            foreach (object[] c in cases)
            {
                GameObject mover = NewObject("mover");
                mover.transform.position = here;
                Tweener.MoveFrom(mover, Tweener.MakeArgs(Tweener.Key.Path, c[0]));
                Assert.AreEqual(a, mover.transform.position, "jumps to the first point");
                CollectionAssert.AreEqual((Vector3[])c[1], (Vector3[])OnlyTable(mover)[Tweener.Key.Path]);
            }

            TestLog.Clear();
            GameObject nowhere = NewObject("nowhere");
            nowhere.transform.position = here;
            Tweener.MoveFrom(nowhere, Tweener.MakeArgs(Tweener.Key.Path, new Vector3[0]));
            Assert.AreEqual(1, Logged(TestLog.Error), "an empty path is refused");
            Assert.AreEqual(0, nowhere.GetComponents<Tweener>().Length, "nothing launched");
            Assert.AreEqual(here, nowhere.transform.position);

            Transform[] marks = { NewObject("m0").transform, NewObject("m1").transform };
            marks[0].position = a;
            marks[1].position = here;
            GameObject follower = NewObject("follower");
            follower.transform.position = here;
            Tweener.MoveFrom(follower, Tweener.MakeArgs(Tweener.Key.Path, marks));
            marks[0].position = b;
            CollectionAssert.AreEqual(new[] { a, here }, (Vector3[])OnlyTable(follower)[Tweener.Key.Path],
                                      "positions read at the call");
        }

        [Test]
        public void TableOverloads_LaunchTheirOwnKindAndMethod_AndPunchesHaveNoEasing()
        {
            GameObject target = NewObject("target");
            Hashtable caller = Tweener.MakeArgs(Tweener.Key.Kind, Tweener.Kind.Value, Tweener.Key.Method,
                                                Tweener.Method.Float, Tweener.Key.Easing, Tweener.EaseKind.Linear,
                                                Tweener.Key.Amount, new Vector3(0f, 1f, 0f));
            Tweener.PunchScale(target, caller);
            Hashtable launched = OnlyTable(target);
            Assert.AreEqual(Tweener.Kind.Punch, launched[Tweener.Key.Kind]);
            Assert.AreEqual(Tweener.Method.Scale, launched[Tweener.Key.Method]);
            Assert.AreEqual(32, (int)(Tweener.EaseKind)launched[Tweener.Key.Easing]);
            Assert.AreEqual(Tweener.Kind.Value, caller[Tweener.Key.Kind], "the caller's table is untouched");
            TestFrames.Run(Quarter, 3);
            Assert.IsNull(target.GetComponent<Tweener>().easingFn);
            Assert.AreNotEqual(Vector3.one, target.transform.localScale, "punched by its own curve");
        }

        [Test]
        public void EndsGivenAsTransforms_AreReadAtTheCall()
        {
            GameObject mark = NewObject("mark");
            mark.transform.position = new Vector3(2f, 0f, 0f);
            mark.transform.localScale = new Vector3(3f, 3f, 3f);
            GameObject mover = NewObject("mover");
            GameObject scaled = NewObject("scaled");
            Tweener.MoveTo(mover, Tweener.MakeArgs(Tweener.Key.Position, mark.transform));
            Tweener.ScaleTo(scaled, Tweener.MakeArgs(Tweener.Key.Scale, mark.transform));
            mark.transform.position = new Vector3(9f, 9f, 9f);
            mark.transform.localScale = Vector3.one;
            TestFrames.Run(Quarter, 5);
            Assert.AreEqual(new Vector3(2f, 0f, 0f), mover.transform.position);
            Assert.AreEqual(new Vector3(3f, 3f, 3f), scaled.transform.localScale);
        }

        [Test]
        public void RotateFromAndLookFrom_TurnAtOnce_InTheirOwnCoordinates()
        {
            GameObject parent = NewObject("parent");
            parent.transform.eulerAngles = new Vector3(0f, 90f, 0f);
            GameObject child = NewChild("child", parent);
            Tweener.RotateFrom(child, Tweener.MakeArgs(Tweener.Key.Rotation, new Vector3(0f, 30f, 0f),
                                                       Tweener.Key.Local, true));
            Near(new Vector3(0f, 30f, 0f), child.transform.localEulerAngles, "local angles set");
            // The child kept its world facing when it was parented, so its local turn is -90.
            Near(new Vector3(0f, 270f, 0f), (Vector3)OnlyTable(child)[Tweener.Key.Rotation], "local angles recorded");

            GameObject scaled = NewObject("scaled");
            Tweener.ScaleFrom(scaled, Tweener.MakeArgs(Tweener.Key.X, 2f, Tweener.Key.Local, true));
            Assert.AreEqual(new Vector3(2f, 1f, 1f), scaled.transform.localScale);

            GameObject looker = NewObject("looker");
            Tweener.LookFrom(looker, Tweener.MakeArgs(Tweener.Key.LookTarget, new Vector3(1f, 1f, 1f),
                                                      Tweener.Key.Axis, Tweener.Key.Y));
            Near(new Vector3(0f, 45f, 0f), looker.transform.eulerAngles, "only y turns");
            Hashtable back = OnlyTable(looker);
            Assert.AreEqual(Tweener.Kind.Rotate, back[Tweener.Key.Kind]);
            Assert.AreEqual(Vector3.zero, back[Tweener.Key.Rotation]);
            TestFrames.Run(Quarter, 5);
            Near(Vector3.zero, looker.transform.eulerAngles, "turned back");
        }

        [Test]
        public void Prewarm_RunsAnEmptyMoveThatLeavesNoTrace()
        {
            GameObject target = NewObject("warm");
            target.transform.position = new Vector3(1f, 2f, 3f);
            Tweener.Prewarm(target);
            TestFrames.Run(Quarter, 2);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), target.transform.position);
            Assert.AreEqual(0, Tweener.runningTweens.Count);
        }

        [Test]
        public void MoveUpdate_StepsPartWay_AndConvergesWhenCalledEveryFrame()
        {
            GameObject mover = NewObject("mover");
            Hashtable args = Tweener.MakeArgs(Tweener.Key.Position, new Vector3(10f, 0f, 0f),
                                              Tweener.Key.Duration, 1);
            TestFrames.Run(Eighth);
            Tweener.MoveUpdate(mover, args);
            float once = mover.transform.position.x;
            Assert.Greater(once, 0f);
            Assert.Less(once, 10f, "one call goes part of the way");
            for (int i = 0; i < 40; i++)
            {
                TestFrames.Run(Eighth);
                Tweener.MoveUpdate(mover, args);
            }
            Assert.AreEqual(10f, mover.transform.position.x, 1e-3f);
            Assert.IsInstanceOf<float>(args[Tweener.Key.Duration], "numbers normalised in place");
        }

        [Test]
        public void TransformUpdates_HonourTheirKeys()
        {
            TestFrames.Run(Eighth);
            GameObject turned = NewObject("turned");
            turned.transform.eulerAngles = new Vector3(0f, 40f, 0f);
            Tweener.RotateUpdate(turned, new Hashtable());
            float y = turned.transform.eulerAngles.y;
            Assert.Less(y, 40f, "toward (0, 0, 0) without a rotation");

            GameObject scaled = NewObject("scaled");
            Tweener.ScaleUpdate(scaled, Tweener.MakeArgs(Tweener.Key.X, 3f));
            Assert.Greater(scaled.transform.localScale.x, 1f);
            Assert.AreEqual(1f, scaled.transform.localScale.y);
            Assert.AreEqual(1f, scaled.transform.localScale.z);

            GameObject looker = NewObject("looker");
            Tweener.LookUpdate(looker, Tweener.MakeArgs(Tweener.Key.LookTarget, new Vector3(1f, 1f, 1f),
                                                        Tweener.Key.Axis, Tweener.Key.Y));
            Vector3 e = looker.transform.eulerAngles;
            Assert.AreEqual(0f, e.x, 1e-4f);
            Assert.AreEqual(0f, e.z, 1e-4f);
            Assert.Greater(e.y, 0f, "only y turns");

            GameObject capital = NewObject("capital");
            Hashtable upper = new Hashtable();
            upper["Position"] = new Vector3(5f, 0f, 0f);
            Tweener.MoveUpdate(capital, upper);
            Assert.AreEqual(Vector3.zero, capital.transform.position, "keys are read as written");

            TestLog.Clear();
            GameObject lost = NewObject("lost");
            Tweener.LookUpdate(lost, new Hashtable());
            Assert.AreEqual(1, Logged(TestLog.Error));
        }

        [Test]
        public void MoveUpdate_OrientingToPath_LeavesItsLastPointAsTheLookTarget()
        {
            TestFrames.Run(Eighth);
            GameObject mover = NewObject("mover");
            Hashtable args = Tweener.MakeArgs(Tweener.Key.Position, new Vector3(0f, 0f, 10f),
                                              Tweener.Key.OrientToPath, true);
            Tweener.MoveUpdate(mover, args);
            Assert.AreEqual(mover.transform.position, args[Tweener.Key.LookTarget]);

            GameObject sideways = NewObject("sideways");
            Hashtable caller = Tweener.MakeArgs(Tweener.Key.X, 4f, Tweener.Key.OrientToPath, true);
            Tweener.MoveTo(sideways, caller);
            TestFrames.Run(Quarter, 2);
            Assert.Greater(sideways.transform.eulerAngles.y, 0f, "a running move turns toward its end");
            Assert.AreEqual(new Vector3(4f, 0f, 0f), OnlyTable(sideways)[Tweener.Key.LookTarget]);
            Assert.IsFalse(caller.Contains(Tweener.Key.LookTarget), "the caller's table is untouched");
        }

        private sealed class Lines : Tweener.ILineDrawer
        {
            public readonly List<Vector3[]> drawn = new List<Vector3[]>();

            public void DrawLine(Vector3 from, Vector3 to, Color color)
            {
                drawn.Add(new[] { from, to });
            }
        }

        [Test]
        public void Drawing_CountsItsSegments_AndTheUnavailableWordOnlyLogs()
        {
            Lines lines = new Lines();
            Tweener.lineDrawer = lines;
            try
            {
                Vector3[] two = { Vector3.zero, new Vector3(4f, 0f, 0f) };
                object[][] cases =
                {
                    new object[] { (System.Action)(() => Tweener.DrawPolyline(two)), 1, 0 },
                    new object[] { (System.Action)(() => Tweener.DrawPolylineGizmo(two, Color.red)), 1, 0 },
                    new object[] { (System.Action)(() => Tweener.DrawPolylineUnavailable(two)), 0, 1 },
                    new object[] { (System.Action)(() => Tweener.DrawPolyline(new[] { Vector3.one })), 0, 0 },
                    new object[] { (System.Action)(() => Tweener.DrawCurvedPath(two)), 40, 0 },
                    new object[] { (System.Action)(() => Tweener.DrawCurvedPathGizmo(new Transform[0])), 0, 0 },
                    new object[] { (System.Action)(() => Tweener.DrawCurvedPathUnavailable(two)), 0, 40 },
                };
                for (int i = 0; i < cases.Length; i++)
                {
                    lines.drawn.Clear();
                    TestLog.Clear();
                    ((System.Action)cases[i][0])();
                    Assert.AreEqual((int)cases[i][1], lines.drawn.Count, "lines of case " + i);
                    Assert.AreEqual((int)cases[i][2], Logged(TestLog.Error), "errors of case " + i);
                }

                lines.drawn.Clear();
                Tweener.DrawCurvedPath(two);
                foreach (Vector3[] chord in lines.drawn)
                {
                    Assert.AreEqual(0f, chord[0].y, 1e-5f, "a straight line");
                    Assert.AreEqual(0.1f, chord[0].x - chord[1].x, 1e-4f, "from current back to previous");
                }
                Assert.Throws<System.IndexOutOfRangeException>(() => Tweener.DrawCurvedPath(new[] { Vector3.one }));
            }
            finally
            {
                Tweener.lineDrawer = null;
            }

            // Without a drawer of its own the lines go to the engine's gizmos, which take them silently.
            TestLog.Clear();
            Assert.DoesNotThrow(() => Tweener.DrawCurvedPath(new[] { Vector3.zero, Vector3.one }, Color.red));
            Assert.DoesNotThrow(() => Tweener.DrawPolyline(new[] { Vector3.zero, Vector3.one }));
            Assert.AreEqual(0, TestLog.Count(), "nothing logged");
        }
    }
}
