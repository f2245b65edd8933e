using System.Globalization;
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
    }
}
