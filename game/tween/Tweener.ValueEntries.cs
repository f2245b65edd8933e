using System.Collections;
using NexilEngine;

// How game code starts the tweens that are not motions: colour and fade (of
// the object and, unless told otherwise, every object below it), volume and
// pitch, a one-shot sound after a delay, a free value handed to a callback,
// and the screen fade. Each family takes plain values or a table; the table
// form works on a normalised copy, does the family's immediate work, names
// the family's kind and method over whatever the caller wrote, and launches.
public partial class Tweener
{
    private const string kNoFadeMessage = "There is no screen fade to tween; create it first.";
    private const string kValueKeysMessage = "A value tween needs an update callback, a from value and a to value.";
    private const string kValueTypeMessage = "A value tween runs between numbers, 2- or 3-vectors, colours or rectangles.";
    private const string kNoAudioSourceFromMessage = "An audio tween needs an audio source; nothing is launched.";

    public static void ColorTo(GameObject target, Color color, float time)
    {
        ColorTo(target, MakeArgs(Key.Color, color, Key.Duration, time));
    }

    // The children's tweens are launched first, on copies that never call back.
    public static void ColorTo(GameObject target, Hashtable args)
    {
        Hashtable t = NormalizeArgs(args);
        ColorChildren(target, t, false);
        DefaultToLinear(t);
        LaunchAs(target, t, Kind.Color, Method.To);
    }

    public static void ColorFrom(GameObject target, Color color, float time)
    {
        ColorFrom(target, MakeArgs(Key.Color, color, Key.Duration, time));
    }

    // The object takes the start colour at once and tweens back to the colour
    // it had. The amount, else the alpha, is the start alpha and leaves the
    // table; an alpha left behind by an amount still ends the tween.
    public static void ColorFrom(GameObject target, Hashtable args)
    {
        Hashtable t = NormalizeArgs(args);
        ColorChildren(target, t, true);
        DefaultToLinear(t);
        ColorTarget colorTarget = FindColorTarget(target);
        Color prior = ReadColor(colorTarget);
        Color start = t.Contains(Key.Color) ? (Color)t[Key.Color] : ChannelsOf(t, prior);
        if (t.Contains(Key.Amount))
        {
            start.a = (float)t[Key.Amount];
            t.Remove(Key.Amount);
        }
        else if (t.Contains(Key.Alpha))
        {
            start.a = (float)t[Key.Alpha];
            t.Remove(Key.Alpha);
        }
        WriteColor(colorTarget, start);
        t[Key.Color] = prior;
        LaunchAs(target, t, Kind.Color, Method.To);
    }

    public static void FadeTo(GameObject target, float alpha, float time)
    {
        ColorTo(target, MakeArgs(Key.Alpha, alpha, Key.Duration, time));
    }

    public static void FadeTo(GameObject target, Hashtable args)
    {
        ColorTo(target, args);
    }

    public static void FadeFrom(GameObject target, float alpha, float time)
    {
        ColorFrom(target, MakeArgs(Key.Alpha, alpha, Key.Duration, time));
    }

    public static void FadeFrom(GameObject target, Hashtable args)
    {
        ColorFrom(target, args);
    }

    public static void AudioTo(GameObject target, float volume, float pitch, float time)
    {
        AudioTo(target, MakeArgs(Key.Volume, volume, Key.Pitch, pitch, Key.Duration, time));
    }

    // A missing source is found out when the tween begins.
    public static void AudioTo(GameObject target, Hashtable args)
    {
        Hashtable t = NormalizeArgs(args);
        DefaultToLinear(t);
        LaunchAs(target, t, Kind.Audio, Method.To);
    }

    public static void AudioFrom(GameObject target, float volume, float pitch, float time)
    {
        AudioFrom(target, MakeArgs(Key.Volume, volume, Key.Pitch, pitch, Key.Duration, time));
    }

    // The source takes the start volume and pitch at once and tweens back. An
    // audio-source entry that holds nothing counts as absent.
    public static void AudioFrom(GameObject target, Hashtable args)
    {
        Hashtable t = NormalizeArgs(args);
        object source = AudioSourceOf(target, t);
        if (source == null)
        {
            TweenGame.LogError(kNoAudioSourceFromMessage);
            return;
        }
        float priorVolume = audioSources.GetVolume(source);
        float priorPitch = audioSources.GetPitch(source);
        float startVolume = t.Contains(Key.Volume) ? (float)t[Key.Volume] : priorVolume;
        float startPitch = t.Contains(Key.Pitch) ? (float)t[Key.Pitch] : priorPitch;
        audioSources.SetVolume(source, startVolume);
        audioSources.SetPitch(source, startPitch);
        t[Key.Volume] = priorVolume;
        t[Key.Pitch] = priorPitch;
        DefaultToLinear(t);
        LaunchAs(target, t, Kind.Audio, Method.To);
    }

    public static void PlayClip(GameObject target, object clip, float delay)
    {
        PlayClip(target, MakeArgs(Key.Clip, clip, Key.Delay, delay));
    }

    // The sound has no method and no easing of its own.
    public static void PlayClip(GameObject target, Hashtable args)
    {
        Hashtable t = NormalizeArgs(args);
        t[Key.Kind] = Kind.Sound;
        Launch(target, t);
    }

    // The method follows the from value's exact type; numbers given as
    // integers or doubles are floats by now.
    public static void ValueTo(GameObject target, Hashtable args)
    {
        Hashtable t = NormalizeArgs(args);
        if (!t.Contains(Key.UpdateCallback) || !t.Contains(Key.From) || !t.Contains(Key.To))
        {
            TweenGame.LogError(kValueKeysMessage);
            return;
        }
        string method = ValueMethodFor(t[Key.From]);
        if (method == null)
        {
            TweenGame.LogError(kValueTypeMessage);
            return;
        }
        DefaultToLinear(t);
        LaunchAs(target, t, Kind.Value, method);
    }

    public static void ScreenFadeFrom(float amount, float time)
    {
        if (!FadeExists())
            return;
        ScreenFadeFrom(MakeArgs(Key.Amount, amount, Key.Duration, time));
    }

    // The amount is the fade texture's alpha: set at once and faded back.
    public static void ScreenFadeFrom(Hashtable args)
    {
        if (FadeExists())
            ColorFrom(screenFade, args);
    }

    public static void ScreenFadeTo(float amount, float time)
    {
        if (!FadeExists())
            return;
        ScreenFadeTo(MakeArgs(Key.Amount, amount, Key.Duration, time));
    }

    // The amount is the alpha the fade texture goes to.
    public static void ScreenFadeTo(Hashtable args)
    {
        if (FadeExists())
            ColorTo(screenFade, args);
    }

    private static bool FadeExists()
    {
        if (screenFade)
            return true;
        TweenGame.LogError(kNoFadeMessage);
        return false;
    }

    // Every direct child, in child order, gets the same call with a copy of
    // the table that carries the child-copy marker; each child call covers its
    // own children in turn. An include-children entry of false stops it.
    private static void ColorChildren(GameObject target, Hashtable t, bool from)
    {
        if (!IncludesChildren(t))
            return;
        Transform own = target.transform;
        int count = own.childCount;
        for (int i = 0; i < count; i++)
        {
            Hashtable copy = (Hashtable)t.Clone();
            copy[Key.ChildCopy] = true;
            GameObject child = own.GetChild(i).gameObject;
            if (from)
                ColorFrom(child, copy);
            else
                ColorTo(child, copy);
        }
    }

    private static void DefaultToLinear(Hashtable t)
    {
        if (!t.Contains(Key.Easing))
            t[Key.Easing] = EaseKind.Linear;
    }

    // Tested in this order; none for any other type.
    private static string ValueMethodFor(object from)
    {
        if (from == null)
            return null;
        System.Type type = from.GetType();
        if (type == typeof(Vector2))
            return Method.Vector2;
        if (type == typeof(Vector3))
            return Method.Vector3;
        if (type == typeof(Rect))
            return Method.Rect;
        if (type == typeof(float))
            return Method.Float;
        if (type == typeof(Color))
            return Method.Color;
        return null;
    }
}
