using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

namespace GameTests.UIKit
{
    // A tween of the tests: its group, the direction it last ran in, and
    // what it was told, written into the control journal.
    public class StepTween : MonoBehaviour
    {
        public int group;
        public int runDirection = 1;
        public System.Action<Behaviour> finished;
        public GameObject finishedTarget;
        public string finishedMessage;
    }

    // The tween hook of the tests: the fades, moves and scales are written
    // down (and not applied), objects in `moving` count as still moving, and
    // the tweens are StepTweens, which play by staying enabled until a test
    // ends them.
    internal sealed class ControlTweens : TweensStandIn
    {
        public readonly List<string> started = new List<string>();
        public readonly HashSet<GameObject> moving = new HashSet<GameObject>();

        private static string Text(float v)
        {
            return v.ToString(CultureInfo.InvariantCulture);
        }

        public override void FadeTo(GameObject go, float duration, Color to)
        {
            started.Add(go.name + " fade " + Text(duration) + " alpha " + Text(to.a));
        }

        public override void MoveTo(GameObject go, float duration, Vector3 p)
        {
            started.Add(go.name + " move " + Text(duration) + " to " + Text(p.x) + "," + Text(p.y));
        }

        public override void ScaleTo(GameObject go, float duration, Vector3 s)
        {
            started.Add(go.name + " scale " + Text(duration) + " to " + Text(s.x) + "," + Text(s.y));
        }

        public override bool IsMoving(GameObject go)
        {
            return moving.Contains(go);
        }

        public override Behaviour[] FindTweens(GameObject go, bool includeChildren)
        {
            return includeChildren ? go.GetComponentsInChildren<StepTween>(true) : go.GetComponents<StepTween>();
        }

        public override int GetGroup(Behaviour tween)
        {
            return ((StepTween)tween).group;
        }

        public override void Play(Behaviour tween, bool forward)
        {
            StepTween t = (StepTween)tween;
            t.runDirection = forward ? 1 : -1;
            t.enabled = true;
            ControlJournal.Write(tween.name, forward ? "PlayForward" : "PlayBackward", t.group);
        }

        public override void Reverse(Behaviour tween)
        {
            StepTween t = (StepTween)tween;
            t.runDirection = -t.runDirection;
            t.enabled = true;
            ControlJournal.Write(tween.name, "Reverse", t.runDirection);
        }

        public override void Reset(Behaviour tween)
        {
            ControlJournal.Write(tween.name, "Reset", ((StepTween)tween).runDirection);
        }

        public override int GetRunDirection(Behaviour tween)
        {
            return ((StepTween)tween).runDirection;
        }

        public override void SetFinished(Behaviour tween, System.Action<Behaviour> finished, GameObject target, string message)
        {
            StepTween t = (StepTween)tween;
            t.finished = finished;
            t.finishedTarget = target;
            t.finishedMessage = message;
        }
    }
}
