using System.Collections;
using NexilEngine;

// The immediate updates of colour, fade and audio: one smoothed step of the
// object's colour, alpha, or volume and pitch toward the table's target per
// call, with nothing kept between calls. Like the transform updates they read
// the caller's own table, so keys must be written exactly as the key texts.
public partial class Tweener
{
    private const string kNoAudioSourceUpdateMessage = "An audio update needs an audio source.";

    public static void FadeUpdate(GameObject target, float alpha, float time)
    {
        FadeUpdate(target, MakeArgs(Key.Alpha, alpha, Key.Duration, time));
    }

    // The alpha becomes the alpha channel's target, and stays in the table. A
    // table without an alpha leaves the channel's entry as it is.
    public static void FadeUpdate(GameObject target, Hashtable args)
    {
        if (args.Contains(Key.Alpha))
            args[Key.AlphaChannel] = args[Key.Alpha];
        ColorUpdate(target, args);
    }

    public static void ColorUpdate(GameObject target, Color color, float time)
    {
        ColorUpdate(target, MakeArgs(Key.Color, color, Key.Duration, time));
    }

    // The children first, with the same table, unless the table says otherwise.
    public static void ColorUpdate(GameObject target, Hashtable args)
    {
        NormalizeArgs(args);
        if (IncludesChildren(args))
        {
            Transform own = target.transform;
            int count = own.childCount;
            for (int i = 0; i < count; i++)
                ColorUpdate(own.GetChild(i).gameObject, args);
        }
        float time = SmoothingTime(args);
        ColorTarget colorTarget = FindColorTarget(target);
        Color current = ReadColor(colorTarget);
        Color goal = args.Contains(Key.Color) ? (Color)args[Key.Color] : ChannelsOf(args, current);
        Vector4 velocity = Vector4.zero;
        Color result = new Color(Mathf.SmoothDamp(current.r, goal.r, ref velocity.x, time),
                                 Mathf.SmoothDamp(current.g, goal.g, ref velocity.y, time),
                                 Mathf.SmoothDamp(current.b, goal.b, ref velocity.z, time),
                                 Mathf.SmoothDamp(current.a, goal.a, ref velocity.w, time));
        WriteColor(colorTarget, result);
    }

    public static void AudioUpdate(GameObject target, float volume, float pitch, float time)
    {
        AudioUpdate(target, MakeArgs(Key.Volume, volume, Key.Pitch, pitch, Key.Duration, time));
    }

    // Volume and pitch go through the angle form of the smoothing, which for
    // values less than 180 apart is the plain one.
    public static void AudioUpdate(GameObject target, Hashtable args)
    {
        NormalizeArgs(args);
        object source = AudioSourceOf(target, args);
        if (source == null)
        {
            TweenGame.LogError(kNoAudioSourceUpdateMessage);
            return;
        }
        float time = SmoothingTime(args);
        float volume = audioSources.GetVolume(source);
        float pitch = audioSources.GetPitch(source);
        float goalVolume = args.Contains(Key.Volume) ? (float)args[Key.Volume] : volume;
        float goalPitch = args.Contains(Key.Pitch) ? (float)args[Key.Pitch] : pitch;
        Vector2 velocity = Vector2.zero;
        float newVolume = Mathf.SmoothDampAngle(volume, goalVolume, ref velocity.x, time);
        float newPitch = Mathf.SmoothDampAngle(pitch, goalPitch, ref velocity.y, time);
        audioSources.SetVolume(source, newVolume);
        audioSources.SetPitch(source, newPitch);
    }

    // Absent means true.
    private static bool IncludesChildren(Hashtable args)
    {
        return !args.Contains(Key.IncludeChildren) || (bool)args[Key.IncludeChildren];
    }

    // Each channel key given replaces its channel.
    private static Color ChannelsOf(Hashtable args, Color color)
    {
        if (args.Contains(Key.Red))
            color.r = (float)args[Key.Red];
        if (args.Contains(Key.Green))
            color.g = (float)args[Key.Green];
        if (args.Contains(Key.Blue))
            color.b = (float)args[Key.Blue];
        if (args.Contains(Key.AlphaChannel))
            color.a = (float)args[Key.AlphaChannel];
        return color;
    }
}
