using System.Runtime.CompilerServices;
using NexilEngine;

// Sound for the game's tests: clips made in code, and what the audio
// manager's sources mix, heard on the kit's manual output.
internal static class TestAudio
{
    // A 440 Hz sine at full scale, of the seconds.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern AudioClip NewTone(float seconds);

    // The loudest sample of the next frames of the mix, after the audio
    // manager's frame update.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float MixPeak(int frames);
}
