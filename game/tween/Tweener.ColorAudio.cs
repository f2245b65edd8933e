using System;
using System.Collections.Generic;
using NexilEngine;

// The colour, audio and one-shot sound kinds. A colour tween eases the colour
// of the object's first colour target (its GUI texture, GUI text, the
// renderer's materials, or its light) from what it was on the first pass to
// the table's colour; an audio tween eases an audio source's volume and pitch;
// a one-shot sound sets up a source and its clip, plays the clip once when the
// run begins and lasts as long as the clip plays.
public partial class Tweener
{
    private const string kNoAudioSourceMessage = "An audio tween needs an audio source; the tween is disposed.";

    static partial void AddColorAndAudioRows(Dictionary<string, Dictionary<string, DispatchRow>> rows)
    {
        AddDispatchRow(rows, Kind.Color, Method.To, t => t.PrepareColor(), t => t.StepColor);
        // A tween refused for want of a source binds no step.
        AddDispatchRow(rows, Kind.Audio, Method.To, t => t.PrepareAudio(),
                       t => t.soundSource != null ? t.StepAudio : (ApplyStep)null);
        SetSoundRow(t => t.PrepareAudioClip(), t => t.StepAudioClip);
    }

    // One row per colour target, or one per material of a renderer, each
    // starting from that target's own colour and ending on the table's colour,
    // or on the start with the table's channels; the amount, else the alpha,
    // gives the end alpha.
    public void PrepareColor()
    {
        ColorTarget target = FindColorTarget(gameObject);
        if (target.kind == ColorTargetKind.Renderer)
        {
            Material[] list = ((Renderer)target.component).materials;
            string property = PropertyName(colorProperty);
            workColors = new Color[list.Length, 3];
            for (int i = 0; i < list.Length; i++)
            {
                Color start = list[i].GetColor(property);
                workColors[i, 0] = start;
                workColors[i, 1] = start;
            }
        }
        else
        {
            Color start = ReadColor(target);
            workColors = new Color[1, 3];
            workColors[0, 0] = start;
            workColors[0, 1] = start;
        }

        int rowCount = workColors.GetLength(0);
        for (int i = 0; i < rowCount; i++)
        {
            workColors[i, 1] = argTable.Contains(Key.Color) ? (Color)argTable[Key.Color]
                                                            : ChannelsOf(argTable, workColors[i, 1]);
            if (argTable.Contains(Key.Amount))
                workColors[i, 1].a = (float)argTable[Key.Amount];
            else if (argTable.Contains(Key.Alpha))
                workColors[i, 1].a = (float)argTable[Key.Alpha];
        }
    }

    // Without a source the tween logs, disposes itself and is never stepped.
    public void PrepareAudio()
    {
        workVec2 = new Vector2[3];
        object source = AudioSourceOf(gameObject, argTable);
        if (source == null)
        {
            TweenGame.LogError(kNoAudioSourceMessage);
            Dispose();
            return;
        }
        soundSource = source;
        Vector2 start = new Vector2(audioSources.GetVolume(source), audioSources.GetPitch(source));
        workVec2[0] = start;
        workVec2[1] = start;
        if (argTable.Contains(Key.Volume))
            workVec2[1].x = (float)argTable[Key.Volume];
        if (argTable.Contains(Key.Pitch))
            workVec2[1].y = (float)argTable[Key.Pitch];
    }

    // An object without a source gets one that does not play on its own. The
    // tween lasts as long as the clip plays at the source's pitch.
    public void PrepareAudioClip()
    {
        object source = AudioSourceOf(gameObject, argTable);
        if (source == null && audioSources != null)
        {
            source = audioSources.Add(gameObject);
            audioSources.SetPlayOnAwake(source, false);
        }
        if (source == null)
        {
            TweenGame.LogError(kNoAudioSourceMessage);
            Dispose();
            return;
        }
        soundSource = source;
        object clip = argTable[Key.Clip];
        audioSources.SetClip(source, clip);
        if (argTable.Contains(Key.Pitch))
            audioSources.SetPitch(source, (float)argTable[Key.Pitch]);
        if (argTable.Contains(Key.Volume))
            audioSources.SetVolume(source, (float)argTable[Key.Volume]);
        // A negative pitch plays the clip backwards, as long as forwards; at
        // pitch 0 the clip never moves, so the tween ends at once instead of
        // running for ever.
        float pitch = Math.Abs(audioSources.GetPitch(source));
        duration = pitch > 0f ? audioSources.GetClipLength(clip) / pitch : 0f;
    }

    static partial void PlayOneShot(object source)
    {
        if (source != null && audioSources != null)
            audioSources.PlayOneShot(source, audioSources.GetClip(source));
    }

    // The eased colours go to the object's first colour target as it is now,
    // and at exactly the end of a forward pass the end colours follow.
    public void StepColor()
    {
        int rowCount = workColors.GetLength(0);
        for (int i = 0; i < rowCount; i++)
            workColors[i, 2] = EaseColor(workColors[i, 0], workColors[i, 1], progress);
        ColorTarget target = FindColorTarget(gameObject);
        DeliverColors(target, 2);
        if (progress == 1f)
            DeliverColors(target, 1);
    }

    // A renderer's list of its own materials is fetched again for every row
    // (each fetch is a new array), and a row past the end of the list (the
    // renderer lost materials since the tween began) is skipped. The other
    // targets take row 0.
    private void DeliverColors(ColorTarget target, int column)
    {
        int rowCount = workColors.GetLength(0);
        if (rowCount == 0)
            return;
        if (target.kind != ColorTargetKind.Renderer)
        {
            WriteColor(target, workColors[0, column]);
            return;
        }
        Renderer renderer = (Renderer)target.component;
        string property = PropertyName(colorProperty);
        for (int i = 0; i < rowCount; i++)
        {
            Material[] list = renderer.materials;
            if (i < list.Length)
                list[i].SetColor(property, workColors[i, column]);
        }
    }

    private static readonly string[] s_PropertyNames =
    {
        ColorProperty._Color.ToString(), ColorProperty._SpecColor.ToString(), ColorProperty._Emission.ToString(),
        ColorProperty._ReflectColor.ToString(),
    };

    // The member's name, without a new text every frame for the named members.
    private static string PropertyName(ColorProperty property)
    {
        int index = (int)property;
        return index >= 0 && index < s_PropertyNames.Length ? s_PropertyNames[index] : property.ToString();
    }

    public void StepAudio()
    {
        workVec2[2] = new Vector2(easingFn(workVec2[0].x, workVec2[1].x, progress),
                                  easingFn(workVec2[0].y, workVec2[1].y, progress));
        audioSources.SetVolume(soundSource, workVec2[2].x);
        audioSources.SetPitch(soundSource, workVec2[2].y);
        if (progress == 1f)
        {
            audioSources.SetVolume(soundSource, workVec2[1].x);
            audioSources.SetPitch(soundSource, workVec2[1].y);
        }
    }
}
