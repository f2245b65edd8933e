using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Tween
{
    // Transform tweens launched on test objects: the first frame prepares and
    // steps at progress 0, then each quarter-second frame adds a quarter.
    [TestFixture]
    public class TweenTransformTests : TweenFixture
    {
        private static void Near(Vector3 expected, Vector3 actual, string what, float tolerance = 1e-3f)
        {
            Assert.Less(Vector3.Distance(expected, actual), tolerance, what + ": " + actual);
        }

        private Tweener LaunchOn(GameObject target, string kind, string method, params object[] items)
        {
            List<object> all = new List<object> { Tweener.Key.Easing, Tweener.EaseKind.Linear };
            all.AddRange(items);
            return Launch(target, Args(kind, method, all.ToArray()));
        }

        [Test]
        public void RotateTo_TurnsTheShorterWay_ByOneWholeTurnAtMost()
        {
            object[][] cases =
            {
                new object[] { 10f, 350f, -10f },
                new object[] { 10f, 190f, 190f },
                new object[] { 0f, 600f, 240f },
                new object[] { 350f, 10f, 370f },
            };
            foreach (object[] c in cases)
            {
                GameObject target = NewObject("turned");
                target.transform.eulerAngles = new Vector3(0f, (float)c[0], 0f);
                Tweener tween = LaunchOn(target, Tweener.Kind.Rotate, Tweener.Method.To, Tweener.Key.Y, (float)c[1]);
                TestFrames.Run(Quarter);
                Assert.AreEqual((float)c[2], tween.workVec3[1].y, 1e-3f, c[0] + " to " + c[1]);
            }
        }

        [Test]
        public void Preparations_ReadVectorsBeforeAxes_AndTurnSpeedIntoDuration()
        {
            GameObject mover = NewObject("mover");
            Tweener by = LaunchOn(mover, Tweener.Kind.Move, Tweener.Method.Add, Tweener.Key.Amount,
                                  new Vector3(3f, 4f, 0f), Tweener.Key.Speed, 5f);
            GameObject placed = NewObject("placed");
            Tweener to = LaunchOn(placed, Tweener.Kind.Move, Tweener.Method.To, Tweener.Key.Position,
                                  new Vector3(1f, 2f, 3f), Tweener.Key.X, 9f);
            GameObject flat = NewObject("flat");
            flat.transform.localScale = new Vector3(1f, 1f, 3f);
            Tweener flatten = LaunchOn(flat, Tweener.Kind.Scale, Tweener.Method.By, Tweener.Key.Y, 0f);
            GameObject grown = NewObject("grown");
            grown.transform.localScale = new Vector3(1f, 1f, 3f);
            Tweener grow = LaunchOn(grown, Tweener.Kind.Scale, Tweener.Method.By, Tweener.Key.Amount,
                                    new Vector3(2f, 2f, 2f));
            Tweener turns = LaunchOn(NewObject("turns"), Tweener.Kind.Rotate, Tweener.Method.By, Tweener.Key.Y, 0.5f);
            Tweener degrees = LaunchOn(NewObject("degrees"), Tweener.Kind.Rotate, Tweener.Method.Add, Tweener.Key.Y,
                                       0.5f);
            Tweener shake = LaunchOn(NewObject("shake"), Tweener.Kind.Shake, Tweener.Method.Position, Tweener.Key.X,
                                     1f, Tweener.Key.Speed, 100f, Tweener.Key.Duration, 2f);
            TestFrames.Run(Quarter);

            Assert.AreEqual(1f, by.duration, 1e-5f, "move add at speed 5");
            Assert.AreEqual(new Vector3(3f, 4f, 0f), by.workVec3[1]);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), to.workVec3[1], "the x key is ignored beside a position");
            Assert.AreEqual(new Vector3(1f, 0f, 3f), flatten.workVec3[1]);
            Assert.AreEqual(new Vector3(2f, 2f, 6f), grow.workVec3[1]);
            Assert.AreEqual(180f, turns.workVec3[1].y, 1e-3f, "rotate by counts whole turns");
            Assert.AreEqual(0.5f, degrees.workVec3[1].y, 1e-3f, "rotate add counts degrees");
            Assert.AreEqual(2f, shake.duration, "shakes keep their duration");
            Assert.AreEqual(new Vector3(1f, 0f, 0f), shake.workVec3[1]);
        }

        [Test]
        public void MoveTo_InLocalSpace_StartsLocally_ButATransformTargetGivesItsWorldPosition()
        {
            GameObject parent = NewObject("parent");
            parent.transform.position = new Vector3(10f, 0f, 0f);
            GameObject vectorTarget = NewChild("vector", parent);
            Tweener toVector = LaunchOn(vectorTarget, Tweener.Kind.Move, Tweener.Method.To, Tweener.Key.Local, true,
                                        Tweener.Key.Position, new Vector3(0f, 2f, 0f), Tweener.Key.Duration, 0.5f);
            GameObject marker = NewObject("marker");
            marker.transform.position = new Vector3(1f, 1f, 1f);
            GameObject transformTarget = NewChild("transform", parent);
            Tweener toTransform = LaunchOn(transformTarget, Tweener.Kind.Move, Tweener.Method.To, Tweener.Key.Local,
                                           true, Tweener.Key.Position, marker.transform);
            TestFrames.Run(Quarter);
            Assert.AreEqual(new Vector3(-10f, 0f, 0f), toVector.workVec3[0], "the local start");
            Assert.AreEqual(new Vector3(1f, 1f, 1f), toTransform.workVec3[1], "a transform's world position");
            TestFrames.Run(Quarter, 2);
            Near(new Vector3(0f, 2f, 0f), vectorTarget.transform.localPosition, "ends on the local target");
        }

        [Test]
        public void MoveTo_WithAnOvershootingEasing_LandsOnTheEnd_ButALookDoesNot()
        {
            GameObject mover = NewObject("mover");
            Tweener move = Launch(mover, Args(Tweener.Kind.Move, Tweener.Method.To, Tweener.Key.X, 4f,
                                              Tweener.Key.Easing, Tweener.EaseKind.ExponentialOut));
            TestFrames.Run(Quarter, 5);
            Assert.IsFalse(move.running);
            Assert.AreEqual(new Vector3(4f, 0f, 0f), mover.transform.position);

            GameObject looker = NewObject("looker");
            Launch(looker, Args(Tweener.Kind.Look, Tweener.Method.To, Tweener.Key.LookTarget, new Vector3(1f, 0f, 0f),
                                Tweener.Key.Easing, Tweener.EaseKind.ExponentialOut));
            TestFrames.Run(Quarter, 5);
            float y = looker.transform.eulerAngles.y;
            Assert.AreNotEqual(90f, y, "no end snap");
            Assert.AreEqual(90f * (1f - 1f / 1024f), y, 1e-2f);
        }

        [Test]
        public void Look_TurnsAboutTheLockedAxisOnly_AndWithoutATargetDisposesItself()
        {
            GameObject looker = NewObject("looker");
            Tweener look = LaunchOn(looker, Tweener.Kind.Look, Tweener.Method.To, Tweener.Key.LookTarget,
                                    new Vector3(1f, 1f, 1f), Tweener.Key.Axis, Tweener.Key.Y, Tweener.Key.Duration, 0.5f);
            TestFrames.Run(Quarter);
            Assert.AreEqual(Vector3.zero, looker.transform.eulerAngles, "not turned before the step");
            Assert.AreEqual(0f, look.workVec3[1].x);
            Assert.AreEqual(45f, look.workVec3[1].y, 1e-3f);
            Assert.AreEqual(0f, look.workVec3[1].z);
            TestFrames.Run(Quarter, 2);
            Near(new Vector3(0f, 45f, 0f), looker.transform.eulerAngles, "about y only");

            TestLog.Clear();
            GameObject lost = NewObject("lost");
            LaunchOn(lost, Tweener.Kind.Look, Tweener.Method.To);
            TestFrames.Run(Quarter, 2);
            Assert.AreEqual(1, Logged(TestLog.Error));
            Assert.AreEqual(0, lost.GetComponents<Tweener>().Length);
            Assert.AreEqual(Vector3.zero, lost.transform.eulerAngles);
        }

        [Test]
        public void MovePath_JoinsFromWhereTheObjectStands_UnlessToldNotTo()
        {
            Vector3 a = new Vector3(1f, 0f, 0f), b = new Vector3(2f, 1f, 0f), c = new Vector3(3f, 0f, 0f);
            Vector3 p = new Vector3(0f, 5f, 0f);
            object[][] cases =
            {
                new object[] { a, null, new[] { a + (a - b), a, b, c, c + (c - b) } },
                new object[] { p, null, new[] { p + (p - a), p, a, b, c, c + (c - b) } },
                new object[] { p, true, new[] { p + (p - a), p, a, b, c, c + (c - b) } },
                new object[] { p, false, new[] { a + (a - b), a, b, c, c + (c - b) } },
            };
            foreach (object[] row in cases)
            {
                GameObject mover = NewObject("mover");
                mover.transform.position = (Vector3)row[0];
                List<object> items = new List<object> { Tweener.Key.Path, new[] { a, b, c } };
                if (row[1] != null)
                    items.AddRange(new object[] { Tweener.Key.TravelToPath, row[1] });
                Tweener tween = LaunchOn(mover, Tweener.Kind.Move, Tweener.Method.To, items.ToArray());
                TestFrames.Run(Quarter);
                CollectionAssert.AreEqual((Vector3[])row[2], tween.workVec3, row[0] + " / " + row[1]);
                Assert.AreEqual(((Vector3[])row[2])[1], mover.transform.position, "progress 0 is the curve's start");
                TestFrames.Run(Quarter, 4);
                Near(c, mover.transform.position, "ends on the last point");
            }

            GameObject looped = NewObject("looped");
            looped.transform.position = a;
            Tweener loop = LaunchOn(looped, Tweener.Kind.Move, Tweener.Method.To, Tweener.Key.Path,
                                    new[] { a, b, c, a });
            TestFrames.Run(Quarter);
            CollectionAssert.AreEqual(new[] { c, a, b, c, a, b }, loop.workVec3);
        }

        [Test]
        public void MovePath_WithSpeed_TakesThePathLength_AndOrientsAhead()
        {
            Vector3[] path = { Vector3.zero, new Vector3(8f, 0f, 0f) };
            GameObject mover = NewObject("mover");
            Tweener tween = LaunchOn(mover, Tweener.Kind.Move, Tweener.Method.To, Tweener.Key.Path, path,
                                     Tweener.Key.Speed, 4f, Tweener.Key.OrientToPath, true);
            TestFrames.Run(Quarter);
            Assert.AreEqual(2f, tween.duration, 1e-4f);
            Near(new Vector3(0.4f, 0f, 0f), (Vector3)tween.argTable[Tweener.Key.LookTarget], "0.05 ahead");
            TestFrames.Run(Quarter, 8);
            Near(new Vector3(8f, 0f, 0f), (Vector3)tween.argTable[Tweener.Key.LookTarget], "clamped at the end");

            foreach (Vector3[] tooShort in new[] { new[] { new Vector3(3f, 3f, 3f) }, new Vector3[0] })
            {
                TestLog.Clear();
                GameObject single = NewObject("single");
                Tweener refused = LaunchOn(single, Tweener.Kind.Move, Tweener.Method.To, Tweener.Key.Path, tooShort);
                TestFrames.Run(Quarter, 2);
                Assert.AreEqual(1, Logged(TestLog.Error), tooShort.Length + " points");
                Assert.AreEqual(0, Logged(TestLog.Exception));
                Assert.IsNull(refused.applyStep, "no step bound");
                Assert.AreEqual(Vector3.zero, single.transform.position, "never moved");
                Assert.AreEqual(0, single.GetComponents<Tweener>().Length);
            }
        }

        // Orienting is asked every frame: a path tween whose table gains the
        // key starts publishing its look target, which the late update then
        // turns toward; without both keys again it stops turning.
        [Test]
        public void MovePath_OrientKeyAddedAndRemovedWhileRunning_StartsAndStopsTheTurn()
        {
            Vector3[] path = { Vector3.zero, new Vector3(0f, 0f, 8f), new Vector3(8f, 0f, 8f) };
            GameObject mover = NewObject("mover");
            Tweener tween = LaunchOn(mover, Tweener.Kind.Move, Tweener.Method.To, Tweener.Key.Path, path,
                                     Tweener.Key.Duration, 4f);
            TestFrames.Run(Quarter);
            Assert.IsFalse(tween.argTable.Contains(Tweener.Key.LookTarget), "no look target before the key");
            Assert.AreEqual(Quaternion.identity, mover.transform.rotation, "not turned before the key");

            tween.argTable[Tweener.Key.OrientToPath] = true;
            TestFrames.Run(Quarter);
            Assert.IsTrue(tween.argTable.Contains(Tweener.Key.LookTarget), "the step published its look target");
            Quaternion turned = mover.transform.rotation;
            Assert.AreNotEqual(Quaternion.identity, turned, "the late update turned toward it");

            tween.argTable.Remove(Tweener.Key.OrientToPath);
            tween.argTable.Remove(Tweener.Key.LookTarget);
            TestFrames.Run(Quarter, 2);
            Assert.AreEqual(turned, mover.transform.rotation, "no turn without the keys");
            Assert.AreEqual(0, Logged(TestLog.Error) + Logged(TestLog.Exception), "nothing asked of absent keys");
        }

        // Each frame a path tween runs whatever its applyStep holds: another
        // step, none, a new delegate of its own path step, the one it was
        // bound, or another tween's bound step, which moves that tween's
        // object at that tween's progress.
        [Test]
        public void MovePath_RunsWhateverApplyStepHoldsEachFrame()
        {
            Vector3[] path = { Vector3.zero, new Vector3(8f, 0f, 0f) };
            GameObject mover = NewObject("mover");
            Tweener tween = LaunchOn(mover, Tweener.Kind.Move, Tweener.Method.To, Tweener.Key.Path, path,
                                     Tweener.Key.Duration, 2f);
            GameObject other = NewObject("other");
            other.transform.position = new Vector3(0f, 3f, 0f);
            Tweener otherTween = LaunchOn(other, Tweener.Kind.Move, Tweener.Method.To, Tweener.Key.Path,
                                          new[] { new Vector3(0f, 3f, 0f), new Vector3(0f, 3f, 8f) },
                                          Tweener.Key.Duration, 2f);
            TestFrames.Run(Quarter);
            Tweener.ApplyStep bound = tween.applyStep;
            int replacementCalls = 0;
            // step put in place, x of the mover after the next frame (1/8 of the path a frame)
            object[][] steps =
            {
                new object[] { (Tweener.ApplyStep)(() => replacementCalls++), 0f },
                new object[] { null, 0f },
                new object[] { (Tweener.ApplyStep)tween.StepMovePath, 3f },
                new object[] { bound, 4f },
            };
            foreach (object[] row in steps)
            {
                tween.applyStep = (Tweener.ApplyStep)row[0];
                TestFrames.Run(Quarter);
                Assert.AreEqual((float)row[1], mover.transform.position.x, 1e-5f, "x after a frame of " + row[0]);
            }
            Assert.AreEqual(1, replacementCalls, "the replacement ran in its frame only");

            // The mover's own tween stands still, so that only the other one steps it.
            tween.running = false;
            Vector3 otherBefore = other.transform.position;
            otherTween.applyStep = bound;
            TestFrames.Run(Quarter);
            Assert.AreEqual(otherBefore, other.transform.position, "the other tween stepped the mover instead");
            Assert.AreEqual(5f, mover.transform.position.x, 1e-5f, "the mover at its own tween's progress");
        }

        [Test]
        public void MoveBy_InSelfSpace_FollowsTheObjectsAxes_AndAddsUpToTheAmount()
        {
            GameObject mover = NewObject("mover");
            mover.transform.eulerAngles = new Vector3(0f, 90f, 0f);
            LaunchOn(mover, Tweener.Kind.Move, Tweener.Method.By, Tweener.Key.Amount, new Vector3(0f, 0f, 2f));
            TestFrames.Run(Quarter, 5);
            Near(new Vector3(2f, 0f, 0f), mover.transform.position, "forward of a turned object is +x");

            GameObject inWorld = NewObject("world");
            inWorld.transform.eulerAngles = new Vector3(0f, 90f, 0f);
            LaunchOn(inWorld, Tweener.Kind.Move, Tweener.Method.By, Tweener.Key.Z, 2f, Tweener.Key.Space, Space.World);
            TestFrames.Run(Quarter, 5);
            Near(new Vector3(0f, 0f, 2f), inWorld.transform.position, "world axes");

            // The look target turns the object toward +z while it moves; the
            // translation keeps to the orientation it started with.
            GameObject looking = NewObject("looking");
            looking.transform.eulerAngles = new Vector3(0f, 90f, 0f);
            LaunchOn(looking, Tweener.Kind.Move, Tweener.Method.By, Tweener.Key.Z, 2f, Tweener.Key.LookTarget,
                     new Vector3(0f, 0f, 100f));
            TestFrames.Run(Quarter, 5);
            Near(new Vector3(2f, 0f, 0f), looking.transform.position, "along the stored orientation", 1e-2f);
            float facing = Mathf.DeltaAngle(looking.transform.eulerAngles.y, 0f);
            Assert.Less(System.Math.Abs(facing), 5f, "keeps the look-at rotation toward +z");
        }

        // A game object with a body (left in place: no physics step runs in
        // these frames) and a unit box collider that shows where the body is.
        private GameObject NewBody(string name)
        {
            GameObject made = NewObject(name);
            made.AddComponent(typeof(Rigidbody));
            made.AddComponent(typeof(BoxCollider));
            return made;
        }

        private static Vector3 BodyPosition(GameObject target)
        {
            return ((Collider)target.collider).bounds.center;
        }

        [Test]
        public void WithARigidBody_TheTransformStaysAndTheBodyGetsThePose()
        {
            GameObject moved = NewBody("moved");
            Tweener move = LaunchOn(moved, Tweener.Kind.Move, Tweener.Method.To, Tweener.Key.X, 4f);
            GameObject turned = NewBody("turned");
            Tweener turn = LaunchOn(turned, Tweener.Kind.Rotate, Tweener.Method.To, Tweener.Key.Y, 40f);
            TestFrames.Run(Quarter, 2);
            Assert.IsTrue(move.hasRigidbody && turn.hasRigidbody, "stepped at the fixed rate");
            Assert.AreEqual(Vector3.zero, moved.transform.position, "the transform stays on preUpdate");
            Assert.AreEqual(Vector3.zero, turned.transform.eulerAngles);
            Assert.Greater(move.postUpdate.x, 0f);
            Assert.Greater(turn.postUpdate.y, 0f);
            Near(move.postUpdate, BodyPosition(moved), "the body gets postUpdate");
            Quaternion bodyRotation = ((Rigidbody)turned.rigidbody).rotation;
            Assert.Less(Quaternion.Angle(Quaternion.Euler(turn.postUpdate), bodyRotation), 0.01f,
                        "the body turns to postUpdate");

            // The one-call updates hand the body their step the same way.
            GameObject followed = NewBody("followed");
            TestFrames.Run(Eighth);
            Tweener.MoveUpdate(followed, Tweener.MakeArgs(Tweener.Key.Position, new Vector3(10f, 0f, 0f),
                                                          Tweener.Key.Duration, 1f));
            Assert.AreEqual(Vector3.zero, followed.transform.position);
            Assert.Greater(BodyPosition(followed).x, 0f);
            Tweener.RotateUpdate(followed, Tweener.MakeArgs(Tweener.Key.Rotation, new Vector3(0f, 90f, 0f),
                                                            Tweener.Key.Duration, 1f));
            Assert.AreEqual(Vector3.zero, followed.transform.eulerAngles);
            Assert.Greater(Quaternion.Angle(Quaternion.identity, ((Rigidbody)followed.rigidbody).rotation), 1f);
        }

        [Test]
        public void Shake_StaysWithinTheFadingAmount_AndRestsOnTheStart()
        {
            GameObject shaken = NewObject("shaken");
            Vector3 start = new Vector3(1f, 2f, 3f);
            shaken.transform.position = start;
            Tweener tween = LaunchOn(shaken, Tweener.Kind.Shake, Tweener.Method.Position, Tweener.Key.Amount,
                                     new Vector3(1f, 0f, 0f), Tweener.Key.Duration, 2f);
            for (int frame = 0; frame < 8; frame++)
            {
                float p = tween.progress;
                TestFrames.Run(Quarter);
                Vector3 at = shaken.transform.position;
                Assert.AreEqual(start.y, at.y);
                Assert.AreEqual(start.z, at.z);
                Assert.LessOrEqual(System.Math.Abs(at.x - start.x), 1f - p + 1e-5f, "frame " + frame);
            }
            TestFrames.Run(Quarter);
            Assert.IsFalse(tween.running);
            Assert.AreEqual(start, shaken.transform.position);
        }

        [Test]
        public void Punch_FollowsTheCurvePerAxis_MirroredForANegativeAmount()
        {
            GameObject punched = NewObject("punched");
            punched.transform.localScale = Vector3.one;
            Tweener tween = LaunchOn(punched, Tweener.Kind.Punch, Tweener.Method.Scale, Tweener.Key.Amount,
                                     new Vector3(0f, 2f, -2f), Tweener.Key.Duration, 2f);
            TestFrames.Run(Quarter);
            for (int frame = 1; frame < 8; frame++)
            {
                float p = tween.progress;
                TestFrames.Run(Quarter);
                float curve = Tweener.PunchCurve(2f, p);
                Vector3 at = punched.transform.localScale;
                Assert.AreEqual(1f, at.x, "x untouched");
                Assert.AreEqual(1f + curve, at.y, 1e-5f, "frame " + frame);
                Assert.AreEqual(1f - curve, at.z, 1e-5f, "frame " + frame);
            }
        }

        [Test]
        public void PunchPosition_TranslatesByTheDifferenceEachFrame()
        {
            GameObject punched = NewObject("punched");
            Tweener tween = LaunchOn(punched, Tweener.Kind.Punch, Tweener.Method.Position, Tweener.Key.X, 3f,
                                     Tweener.Key.Duration, 2f, Tweener.Key.Space, Space.World);
            for (int frame = 0; frame < 8; frame++)
            {
                float p = tween.progress;
                TestFrames.Run(Quarter);
                Assert.AreEqual(Tweener.PunchCurve(3f, p), punched.transform.position.x, 1e-4f, "frame " + frame);
            }
        }
    }
}
