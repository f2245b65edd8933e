using System.Collections.Generic;
using NexilEngine;

namespace GameTests.UIKit
{
    // An animation component of the tests: named clips with speed, time,
    // length and layer, which clips play, which were faded in and when (game
    // time), and how often it was sampled.
    public class ClipAnimation : MonoBehaviour
    {
        public class Clip
        {
            public string name;
            public float speed = 1f;
            public float time;
            public float length;
            public bool playing;
            public int layer;
        }

        public readonly List<Clip> clips = new List<Clip>();
        public readonly List<string> crossFades = new List<string>();
        public readonly List<float> crossFadeTimes = new List<float>();
        public int samples;

        public Clip Add(string name, float length)
        {
            Clip clip = new Clip();
            clip.name = name;
            clip.length = length;
            clips.Add(clip);
            return clip;
        }
    }

    // The animation hook over ClipAnimation: the first clip is the default.
    internal sealed class ClipAnimations : IUIAnimations
    {
        private static ClipAnimation.Clip At(Behaviour animation, int state)
        {
            return ((ClipAnimation)animation).clips[state];
        }

        public Behaviour Find(GameObject go)
        {
            return go.GetComponent<ClipAnimation>();
        }

        public int StateCount(Behaviour animation)
        {
            return ((ClipAnimation)animation).clips.Count;
        }

        public string StateName(Behaviour animation, int state)
        {
            return At(animation, state).name;
        }

        public float GetSpeed(Behaviour animation, int state)
        {
            return At(animation, state).speed;
        }

        public void SetSpeed(Behaviour animation, int state, float speed)
        {
            At(animation, state).speed = speed;
        }

        public float GetTime(Behaviour animation, int state)
        {
            return At(animation, state).time;
        }

        public void SetTime(Behaviour animation, int state, float time)
        {
            At(animation, state).time = time;
        }

        public float GetLength(Behaviour animation, int state)
        {
            return At(animation, state).length;
        }

        public bool IsPlaying(Behaviour animation, string clip)
        {
            foreach (ClipAnimation.Clip c in ((ClipAnimation)animation).clips)
            {
                if (c.playing && (clip == null || c.name == clip))
                    return true;
            }
            return false;
        }

        public void Play(Behaviour animation, string clip)
        {
            List<ClipAnimation.Clip> clips = ((ClipAnimation)animation).clips;
            foreach (ClipAnimation.Clip c in clips)
                c.playing = clip == null ? c == clips[0] : c.name == clip;
        }

        public void CrossFade(Behaviour animation, string clip)
        {
            ClipAnimation a = (ClipAnimation)animation;
            a.crossFades.Add(clip);
            a.crossFadeTimes.Add(Time.time);
        }

        public void SetLayer(Behaviour animation, int state, int layer)
        {
            At(animation, state).layer = layer;
        }

        public void Sample(Behaviour animation)
        {
            ((ClipAnimation)animation).samples++;
        }
    }
}
