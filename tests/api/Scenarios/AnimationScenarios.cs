using System.Globalization;
using System.Reflection;
using NexilEngine;

namespace ApiScenarios
{
    // The managed Animation API over clips made by scripts.
    public static class AnimationScenarios
    {
        private static string Of(float value)
        {
            return value.ToString("0.###", CultureInfo.InvariantCulture);
        }

        // A clip that moves x from 0 to 2 over two seconds.
        private static AnimationClip Ramp()
        {
            AnimationClip clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.Linear(0f, 0f, 2f, 2f));
            return clip;
        }

        // Adds a ramp clip as "walk" to the object's new component and plays it.
        public static string PlayRamp(GameObject go)
        {
            Animation animation = go.AddComponent<Animation>();
            AnimationClip clip = Ramp();
            clip.wrapMode = WrapMode.Loop;
            animation.AddClip(clip, "walk");
            bool played = animation.Play("walk");
            AnimationState state = animation["walk"];
            return "played " + played + " playing " + animation.isPlaying + " " + animation.IsPlaying("walk") +
                   " length " + Of(state.length) + " wrap " + state.wrapMode + " clips " + animation.GetClipCount();
        }

        public static string ReadWalk(GameObject go)
        {
            AnimationState state = go.GetComponent<Animation>()["walk"];
            return "time " + Of(state.time) + " x " + Of(go.transform.localPosition.x);
        }

        // Sets the time and samples without advancing.
        public static string SampleAt(GameObject go, float time)
        {
            Animation animation = go.animation;
            animation["walk"].time = time;
            animation.Sample();
            return "x " + Of(go.transform.localPosition.x);
        }

        // The state object forgets its state when the clip goes.
        public static string RemoveAndRead(GameObject go)
        {
            Animation animation = go.animation;
            AnimationState state = animation["walk"];
            animation.RemoveClip("walk");
            int count = 0;
            foreach (AnimationState s in animation)
                count++;
            return "length " + Of(state.length) + " name '" + state.name + "' states " + count + " found " +
                   (animation["walk"] != null);
        }

        // Poses a fresh object with a script-made clip at a time past its end.
        public static string SampleAnimation(GameObject go)
        {
            AnimationClip clip = Ramp();
            clip.wrapMode = WrapMode.Loop;
            go.SampleAnimation(clip, 2.5f);
            return "x " + Of(go.transform.localPosition.x);
        }

        // A curve of a script field, by the script's type.
        public static string SampleField(GameObject go)
        {
            AnimationClip clip = new AnimationClip();
            clip.SetCurve("", typeof(FieldHolder), "level", AnimationCurve.Linear(0f, 0f, 1f, 4f));
            clip.SetCurve("", typeof(FieldHolder), "lit", AnimationCurve.Linear(0f, 1f, 1f, 1f));
            go.SampleAnimation(clip, 0.5f);
            return go.GetComponent<FieldHolder>().Describe();
        }

        private static string Of(Vector3 v)
        {
            return Of(v.x) + "," + Of(v.y) + "," + Of(v.z);
        }

        private static string Raised(System.Action action)
        {
            try
            {
                action();
                return "none";
            }
            catch (System.Exception e)
            {
                return e.GetType().Name + " '" + e.Message + "'";
            }
        }

        // States by index and by enumeration, clips by state name, and the
        // two kinds of bounds: the component's always zero, the clip's stored.
        public static string StatesClipsAndBounds(GameObject go)
        {
            Animation animation = go.AddComponent<Animation>();
            AnimationClip clip = Ramp();
            clip.name = "walk"; // added whole under its own name: the state plays the clip itself
            animation.AddClip(clip, "walk");
            animation.AddClip(Ramp(), "run", 0, 30);
            AnimationInfo info = new AnimationInfo();
            typeof(AnimationInfo).GetField("m_ClipInstanceID", BindingFlags.NonPublic | BindingFlags.Instance)
                .SetValueDirect(__makeref(info), clip.GetInstanceID());
            int walked = 0;
            foreach (AnimationState state in animation)
                walked++;
            string bounds = "";
            animation.localBounds = new Bounds(new Vector3(1f, 2f, 3f), new Vector3(2f, 2f, 2f));
            bounds += Of(animation.localBounds.center) + " " + Of(animation.localBounds.extents);
            clip.localBounds = new Bounds(new Vector3(1f, 2f, 3f), new Vector3(2f, 4f, 6f));
            bounds += " clip " + Of(clip.localBounds.center) + " " + Of(clip.localBounds.extents);
            return "states " + walked + " below " +
                   Raised(() => animation.GetStateAtIndex(-1)) + " at count " +
                   Raised(() => animation.GetStateAtIndex(animation.GetStateCount())) + " first " +
                   animation.GetStateAtIndex(0).name + " clip " + (animation.GetClip("walk") == clip) + " none " +
                   (animation.GetClip("none") == null) + " range " + Of(clip.startTime) + "-" + Of(clip.stopTime) +
                   " bounds " + bounds + " no type " + Raised(() => clip.SetCurve("", null, "x", null)) + " info " + (info.clip == clip) + " " + (new AnimationInfo().clip == null);
        }

        // Walks, then cross-fades to run with the default fade.
        public static string CrossFadeToRun(GameObject go)
        {
            Animation animation = go.AddComponent<Animation>();
            animation.AddClip(Ramp(), "walk");
            animation.AddClip(Ramp(), "run");
            animation.Play("walk");
            animation.CrossFade("run");
            return "fading";
        }

        public static string Weights(GameObject go)
        {
            Animation animation = go.animation;
            return "walk " + Of(animation["walk"].weight) + " run " + Of(animation["run"].weight);
        }

        // An event made by the script, added to a clip that the object plays;
        // the clip keeps a copy, so later changes to the script's event stay its own.
        public static string PlayScriptEvent(GameObject go)
        {
            AnimationClip clip = Ramp();
            AnimationEvent made = new AnimationEvent();
            made.time = 0.5f;
            made.functionName = "Described";
            made.stringParameter = "hello";
            made.floatParameter = 0.5f;
            made.intParameter = 7;
            made.objectReferenceParameter = clip;
            made.messageOptions = 1;
            string read = made.functionName + " " + Of(made.time) + " " + made.stringParameter + " " +
                          made.intParameter + " " + (made.objectReferenceParameter == clip) + " " +
                          made.messageOptions + " state " + (made.animationState == null);
            clip.AddEvent(made);
            made.functionName = "Mark";
            made.time = 1.5f;
            string nullEvent = Raised(() => clip.AddEvent(null));
            Animation animation = go.AddComponent<Animation>();
            animation.AddClip(clip, "walk");
            animation.Play("walk");
            return read + " null " + nullEvent;
        }
    }
}
