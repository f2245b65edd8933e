using System;
using System.Collections.Generic;
using NexilEngine;

// Chooses, from a tween's kind and method words, the preparation that reads
// its start and end values and the step that applies them every frame, and
// prepares the value kind's numbers, vectors, colours and rectangles.
public partial class Tweener
{
    private const string kBadSpeedMessage = "Tween speed must be above 0; the duration is kept.";

    // One row of the dispatch: the preparation, run once, and the step bound
    // to the tween for every frame. A move to a position has a path variant,
    // chosen when the table holds a path.
    public sealed class DispatchRow
    {
        public readonly Action<Tweener> prepare;
        public readonly Func<Tweener, ApplyStep> step;
        public DispatchRow pathVariant;

        public DispatchRow(Action<Tweener> prepare, Func<Tweener, ApplyStep> step)
        {
            this.prepare = prepare;
            this.step = step;
        }
    }

    // Rows by kind word, then by method word; the one-shot sound kind is
    // looked up by its kind word alone. Built once, shared by every tween.
    private static readonly Dictionary<string, Dictionary<string, DispatchRow>> s_Dispatch = BuildDispatch();
    private static DispatchRow s_SoundRow;

    private static Dictionary<string, Dictionary<string, DispatchRow>> BuildDispatch()
    {
        Dictionary<string, Dictionary<string, DispatchRow>> rows =
            new Dictionary<string, Dictionary<string, DispatchRow>>(StringComparer.Ordinal);
        AddDispatchRow(rows, Kind.Value, Method.Float, t => t.PrepareFloat(), t => t.StepFloat);
        AddDispatchRow(rows, Kind.Value, Method.Vector2, t => t.PrepareVector2(), t => t.StepVector2);
        AddDispatchRow(rows, Kind.Value, Method.Vector3, t => t.PrepareVector3(), t => t.StepVector3);
        AddDispatchRow(rows, Kind.Value, Method.Color, t => t.PrepareColorValue(), t => t.StepColorValue);
        AddDispatchRow(rows, Kind.Value, Method.Rect, t => t.PrepareRect(), t => t.StepRect);
        AddTransformRows(rows);
        AddColorAndAudioRows(rows);
        return rows;
    }

    // The move, scale, rotate, shake, punch and look rows, which come with the
    // transform tweens' preparations and steps.
    static partial void AddTransformRows(Dictionary<string, Dictionary<string, DispatchRow>> rows);

    // The colour, audio and one-shot sound rows (the last through SetSoundRow),
    // which come with their preparations.
    static partial void AddColorAndAudioRows(Dictionary<string, Dictionary<string, DispatchRow>> rows);

    public static DispatchRow AddDispatchRow(Dictionary<string, Dictionary<string, DispatchRow>> rows, string kind,
                                             string method, Action<Tweener> prepare, Func<Tweener, ApplyStep> step)
    {
        Dictionary<string, DispatchRow> methods;
        if (!rows.TryGetValue(kind, out methods))
        {
            methods = new Dictionary<string, DispatchRow>(StringComparer.Ordinal);
            rows.Add(kind, methods);
        }
        DispatchRow row = new DispatchRow(prepare, step);
        methods.Add(method, row);
        return row;
    }

    public static void SetSoundRow(Action<Tweener> prepare, Func<Tweener, ApplyStep> step)
    {
        s_SoundRow = new DispatchRow(prepare, step);
    }

    // Words that name no row leave the tween as it is: no preparation, and
    // applyStep keeps its value. Matching is exact.
    public void PrepareTargets()
    {
        DispatchRow row = FindDispatchRow();
        if (row == null)
            return;
        if (row.pathVariant != null && argTable.Contains(Key.Path))
            row = row.pathVariant;
        row.prepare(this);
        applyStep = row.step(this);
    }

    private DispatchRow FindDispatchRow()
    {
        if (string.IsNullOrEmpty(kindWord))
            return null;
        if (kindWord == Kind.Sound)
            return s_SoundRow;
        Dictionary<string, DispatchRow> methods;
        DispatchRow row;
        if (!s_Dispatch.TryGetValue(kindWord, out methods) || string.IsNullOrEmpty(methodWord) ||
            !methods.TryGetValue(methodWord, out row))
            return null;
        return row;
    }

    public void PrepareFloat()
    {
        workFloats = new float[3];
        workFloats[0] = (float)argTable[Key.From];
        workFloats[1] = (float)argTable[Key.To];
        DurationFromSpeed(Math.Abs(workFloats[0] - workFloats[1]));
    }

    public void PrepareVector2()
    {
        workVec2 = new Vector2[3];
        workVec2[0] = (Vector2)argTable[Key.From];
        workVec2[1] = (Vector2)argTable[Key.To];
        Vector3 from = new Vector3(workVec2[0].x, workVec2[0].y, 0f);
        Vector3 to = new Vector3(workVec2[1].x, workVec2[1].y, 0f);
        DurationFromSpeed(Math.Abs(Vector3.Distance(from, to)));
    }

    public void PrepareVector3()
    {
        workVec3 = new Vector3[3];
        workVec3[0] = (Vector3)argTable[Key.From];
        workVec3[1] = (Vector3)argTable[Key.To];
        DurationFromSpeed(Math.Abs(Vector3.Distance(workVec3[0], workVec3[1])));
    }

    public void PrepareColorValue()
    {
        workColors = new Color[1, 3];
        workColors[0, 0] = (Color)argTable[Key.From];
        workColors[0, 1] = (Color)argTable[Key.To];
    }

    public void PrepareRect()
    {
        workRects = new Rect[3];
        workRects[0] = (Rect)argTable[Key.From];
        workRects[1] = (Rect)argTable[Key.To];
    }

    // With a speed in the table the duration is the distance over the speed.
    // A speed of 0 or below would never finish (or finish on a progress that
    // is not a number): it is refused with a warning and the duration kept.
    private void DurationFromSpeed(float distance)
    {
        if (!argTable.Contains(Key.Speed))
            return;
        float speed = (float)argTable[Key.Speed];
        if (speed > 0f)
            duration = distance / speed;
        else
            TweenGame.LogWarning(kBadSpeedMessage);
    }
}
