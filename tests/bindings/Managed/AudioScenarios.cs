using System.Globalization;
using NexilEngine;

namespace BindingsFixtures
{
    public static class AudioScenarios
    {
        static AudioSource NewSource()
        {
            return (AudioSource)new GameObject("Source").AddComponent(typeof(AudioSource));
        }

        static string Text(float value)
        {
            return value.ToString("0.###", CultureInfo.InvariantCulture);
        }

        // Volume and priority are clamped; pitch refuses infinities and NaN;
        // the rest reads back as set.
        public static string SourceSettings(AudioClip clip)
        {
            AudioSource source = NewSource();
            source.clip = clip;
            source.volume = 2f;
            float high = source.volume;
            source.volume = -1f;
            float low = source.volume;
            source.priority = 300;
            int priority = source.priority;
            source.pitch = 1.5f;
            source.pitch = float.PositiveInfinity;
            source.pitch = float.NegativeInfinity;
            source.pitch = float.NaN;
            source.loop = true;
            source.playOnAwake = false;
            source.mute = true;
            return Probe.Join(Text(high), Text(low), priority, Text(source.pitch), source.loop, source.clip == clip);
        }

        // The clip's format, its samples copied out and back in, and the
        // copy's argument checks.
        public static string ClipData(AudioClip clip)
        {
            float[] start = new float[4];
            clip.GetData(start, 0);
            float[] written = { 0.5f, -0.25f };
            clip.SetData(written, 1);
            float[] back = new float[3];
            clip.GetData(back, 0);
            string copies = Probe.Join(clip.samples, clip.channels, clip.frequency, Text(clip.length), clip.isReadyToPlay,
                                       Text(back[1]), Text(back[2]));
            return Probe.Join(copies, Probe.Catch(() => clip.SetData(written, clip.samples)),
                              Probe.Catch(() => clip.SetData(new float[0], 0)),
                              Probe.Catch(() => clip.SetData(null, -1)));
        }

        // Play, one-shots (a null one does nothing), pause and stop.
        public static string Playback(AudioClip clip)
        {
            AudioSource source = NewSource();
            source.clip = clip;
            source.Play();
            bool playing = source.isPlaying;
            source.PlayOneShot(null);
            source.PlayOneShot(clip);
            source.Pause();
            bool paused = source.isPlaying;
            source.Stop();
            bool stopped = source.isPlaying;
            source.Play(44100);
            return Probe.Join(playing, paused, stopped, source.isPlaying);
        }

        public static string ADestroyedSource()
        {
            AudioSource source = NewSource();
            Object.DestroyImmediate(source);
            return Probe.Catch(() => source.volume = 0.5f);
        }
    }
}
