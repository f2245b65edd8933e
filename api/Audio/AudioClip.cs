using System;
using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // A sound asset: its length and format, and copies of its samples
    // (interleaved channels; offsets count sample frames). A clip made with
    // Create takes its samples from the script's reader: all at once when it
    // is made, or as it plays when it streams, on the thread that reads them.
    public sealed class AudioClip : Object
    {
        // Fills the array (interleaved channels) with the next samples.
        public delegate void PCMReaderCallback(float[] data);

        // Told the sample frame playback moves to.
        public delegate void PCMSetPositionCallback(int position);

        private PCMReaderCallback m_PCMReaderCallback;
        private PCMSetPositionCallback m_PCMSetPositionCallback;

        public event PCMReaderCallback pcmReaderCallback
        {
            add { m_PCMReaderCallback = (PCMReaderCallback)Delegate.Combine(m_PCMReaderCallback, value); }
            remove { m_PCMReaderCallback = (PCMReaderCallback)Delegate.Remove(m_PCMReaderCallback, value); }
        }

        public event PCMSetPositionCallback pcmSetPositionCallback
        {
            add { m_PCMSetPositionCallback = (PCMSetPositionCallback)Delegate.Combine(m_PCMSetPositionCallback, value); }
            remove { m_PCMSetPositionCallback = (PCMSetPositionCallback)Delegate.Remove(m_PCMSetPositionCallback, value); }
        }

        public static AudioClip Create(string name, int lengthSamples, int channels, int frequency, bool is3D,
                                       bool stream)
        {
            return Create(name, lengthSamples, channels, frequency, is3D, stream, null, null);
        }

        public static AudioClip Create(string name, int lengthSamples, int channels, int frequency, bool is3D,
                                       bool stream, PCMReaderCallback pcmreadercallback)
        {
            return Create(name, lengthSamples, channels, frequency, is3D, stream, pcmreadercallback, null);
        }

        public static AudioClip Create(string name, int lengthSamples, int channels, int frequency, bool is3D,
                                       bool stream, PCMReaderCallback pcmreadercallback,
                                       PCMSetPositionCallback pcmsetpositioncallback)
        {
            if (name == null)
                throw new NullReferenceException();
            if (lengthSamples <= 0)
                throw new ArgumentException("Length of created clip must be larger than 0");
            if (channels <= 0)
                throw new ArgumentException("Number of channels in created clip must be greater than 0");
            if (frequency <= 0)
                throw new ArgumentException("Frequency in created clip must be greater than 0");
            AudioClip clip = Construct_Internal();
            if (pcmreadercallback != null)
                clip.pcmReaderCallback += pcmreadercallback;
            if (pcmsetpositioncallback != null)
                clip.pcmSetPositionCallback += pcmsetpositioncallback;
            clip.Init_Internal(name, lengthSamples, channels, frequency, is3D, stream);
            return clip;
        }

        // Called by the engine, by name, when the clip's sound needs samples.
        private void InvokePCMReaderCallback_Internal(float[] data)
        {
            PCMReaderCallback callback = m_PCMReaderCallback;
            if (callback != null)
                callback(data);
        }

        // Called by the engine, by name, when the play position is set.
        private void InvokePCMSetPositionCallback_Internal(int position)
        {
            PCMSetPositionCallback callback = m_PCMSetPositionCallback;
            if (callback != null)
                callback(position);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern AudioClip Construct_Internal();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init_Internal(string name, int lengthSamples, int channels, int frequency, bool is3D,
                                          bool stream);

        public extern float length { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int samples { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int channels { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int frequency { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern bool isReadyToPlay { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void GetData(float[] data, int offsetSamples);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetData(float[] data, int offsetSamples);
    }
}
