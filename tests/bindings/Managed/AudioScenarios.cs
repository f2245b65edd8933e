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

        // Create checks the name, then the length, channels and frequency in turn.
        public static string CreateChecks()
        {
            return Probe.Join(Probe.Catch(() => AudioClip.Create("x", 0, 0, 0, false, false)),
                              Probe.Catch(() => AudioClip.Create("x", 10, 0, 44100, false, false)),
                              Probe.Catch(() => AudioClip.Create("x", 10, 1, -1, false, false)),
                              Probe.Catch(() => AudioClip.Create(null, 10, 1, 44100, false, false)));
        }

        // A clip read all at once when made: the reader numbers the samples it
        // is asked for, so the pieces must join up in order.
        public static string ScriptMadeSample()
        {
            int calls = 0;
            float next = 0f;
            AudioClip clip = AudioClip.Create("ramp", 5000, 2, 22050, false, false, data =>
            {
                calls++;
                for (int i = 0; i < data.Length; i++)
                    data[i] = next++;
            });
            float[] back = new float[10000];
            clip.GetData(back, 0);
            bool inOrder = true;
            for (int i = 0; i < back.Length; i++)
                inOrder &= back[i] == i;
            AudioClip silent = AudioClip.Create("silent", 100, 1, 44100, true, false);
            float[] zeros = new float[100];
            silent.GetData(zeros, 0);
            return Probe.Join(clip.name, clip.samples, clip.channels, clip.frequency, Text(clip.length), calls, inOrder,
                              Text(zeros[50]), silent.samples);
        }

        // A reader that throws leaves the samples silent; the error is logged.
        public static string ThrowingReader()
        {
            AudioClip clip = AudioClip.Create("broken", 100, 1, 44100, false, false,
                                              data => { throw new System.InvalidOperationException("no samples"); });
            float[] back = { 1f };
            clip.GetData(back, 10);
            return Text(back[0]);
        }

        public static int streamReads;
        public static string streamPositions = "";
        static AudioSource s_StreamSource;

        // A streamed clip playing on a new source: read as it plays.
        public static string PlayScriptMadeStream()
        {
            streamReads = 0;
            streamPositions = "";
            AudioClip clip = AudioClip.Create("hum", 44100, 1, 44100, false, true, data =>
            {
                streamReads++;
                for (int i = 0; i < data.Length; i++)
                    data[i] = 0.5f;
            }, position => streamPositions += position + " ");
            s_StreamSource = NewSource();
            s_StreamSource.clip = clip;
            s_StreamSource.Play();
            return Probe.Join(clip.samples, s_StreamSource.isPlaying);
        }

        public static string StreamReads()
        {
            // Each start of the stream (taking its channel, playing) rewinds it to 0.
            string[] positions = streamPositions.Trim().Split(' ');
            bool allAtStart = true;
            foreach (string position in positions)
                allAtStart &= position == "0";
            return Probe.Join(streamReads > 0, allAtStart);
        }
    }
}
