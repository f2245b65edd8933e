using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using NexilEngine;

// The road runner's eyes: the player's native road runner asks it what is
// on the screen, one question at a time, as a line of words separated by
// tabs, and gets the answer as text ("yes", "no<TAB>why", or lines). It
// reads the objects themselves, never pixels. Main thread only.
//
//   open <window>                          yes once the window is up and still
//   closed <window> [path:<p>|caption:<c>] yes once no window of the class is up,
//                                          or (with a widget) that widget is not drawn
//   place <window> tap|drag path:<p>|caption:<c>
//                                          yes <x> <y> <path>: where a finger goes
//   texts <window> <text>...               yes when each text is on a visible label, or on
//                                          a line read across labels side by side
//   server <file> <path> <counted> <op> <number>
//                                          yes|no <what the player has>
//   check <1 after a tap, else 0> <windows of the last check, comma-separated>
//         <the tip then up> <when it was first seen> [seen]
//                                          ok <faults> <windows, top first> <tip>
//                                          <first seen>, then a line a fault:
//                                          check, window, where, text; with
//                                          "seen", a line "seen <window> <path>"
//                                          for each label the checks read
//   windows | widgets | labels | tips      a line each, for a reader of the screen
//   raycast <x> <y>                        <window> <path> a tap there reaches, or none
//   explore                                the screen as the explorer reads it (ExploreScreen.cs)
//   catalog                                the window catalog: <type> <class> a line each
//   reset                                  every window but the main city closed: yes, or no <why>
public static class RoadProbe
{
    public const string Yes = "yes";
    public const string No = "no";
    public const string Error = "error";
    public const string PathTarget = "path:";
    public const string CaptionTarget = "caption:";

    private static readonly System.Text.RegularExpressions.Regex s_LineBreak =
        new System.Text.RegularExpressions.Regex(@"[ \t]*\n[ \t]*",
                                                 System.Text.RegularExpressions.RegexOptions.CultureInvariant);

    public static string Ask(string question)
    {
        try
        {
            string[] words = (question ?? string.Empty).Split('\t');
            switch (words[0])
            {
                case "open":
                    return Open(Word(words, 1));
                case "closed":
                    return Closed(Word(words, 1), Word(words, 2));
                case "place":
                    return Place(Word(words, 1), Word(words, 2) == "tap", Word(words, 3));
                case "texts":
                    return Texts(Word(words, 1), words);
                case "server":
                    return Server(words);
                case "check":
                    return Check(Word(words, 1) == "1", Word(words, 2), Word(words, 3), Word(words, 4),
                                 Word(words, 5) == "seen");
                case "windows":
                    return Windows();
                case "widgets":
                    return Widgets();
                case "labels":
                    return Labels();
                case "tips":
                    return Tips();
                case "raycast":
                    return Raycast(Word(words, 1), Word(words, 2));
                case "explore":
                    return ExploreScreen.Describe();
                case "catalog":
                    return ExploreScreen.Catalog();
                case "reset":
                    return ExploreScreen.Reset();
                default:
                    return Error + "\tthe probe has no question " + Quote(words[0]);
            }
        }
        catch (Exception e)
        {
            return Error + "\t" + e.GetType().Name + ": " + e.Message;
        }
    }

    private static string Open(string name)
    {
        ScreenReading screen = ScreenReading.Take();
        ScreenWindow window = screen.Find(name);
        if (window == null)
            return No + "\tno " + name + " is open (" + Names(screen) + ")";
        if (!window.Settled)
            return No + "\t" + name + " is still opening (" + window.State + ")";
        return Yes;
    }

    private static string Closed(string name, string target)
    {
        ScreenReading screen = ScreenReading.Take();
        ScreenWindow window = screen.Find(name);
        if (window == null)
            return Yes;
        if (target.Length == 0)
            return No + "\t" + name + " is still open";
        string why;
        GameObject found = Find(window, target, out why);
        if (found == null || !found.activeInHierarchy)
            return Yes;
        foreach (ScreenWidget widget in window.Widgets)
        {
            Transform t = widget.Widget.cachedTransform;
            if (t == found.transform || t.IsChildOf(found.transform))
                return No + "\t" + ScreenReading.PathOf(found.transform, window.Root.transform) + " is still drawn";
        }
        return Yes;
    }

    // What the target names in the window; null with why not.
    private static GameObject Find(ScreenWindow window, string target, out string why)
    {
        if (target.StartsWith(CaptionTarget, StringComparison.Ordinal))
        {
            ScreenTarget captioned = WidgetLookup.ByCaption(window, target.Substring(CaptionTarget.Length), out why);
            return captioned != null ? captioned.Object : null;
        }
        string path = target.StartsWith(PathTarget, StringComparison.Ordinal) ? target.Substring(PathTarget.Length) : target;
        return WidgetLookup.ByPath(window.Root, path, out why);
    }

    private static string Place(string name, bool tap, string target)
    {
        ScreenReading screen = ScreenReading.Take();
        ScreenWindow window = screen.Find(name);
        if (window == null)
            return No + "\tno " + name + " is open (" + Names(screen) + ")";
        if (!window.Settled)
            return No + "\t" + name + " is still opening (" + window.State + ")";
        string why;
        GameObject found = Find(window, target, out why);
        if (found == null)
            return No + "\t" + why;
        string where = ScreenReading.PathOf(found.transform, window.Root.transform);
        if (!found.activeInHierarchy)
            return No + "\t" + where + " is not active";
        ScreenTarget taken = window.TargetOf(found);
        Vector2 place;
        if (taken != null)
        {
            if (!taken.Shown)
                return No + "\t" + where + " is not drawn";
            place = taken.Place;
        }
        else if (tap)
        {
            return No + "\t" + where + " takes no taps (no enabled collider)";
        }
        else if (!DrawnCentre(window, found, out place))
        {
            return No + "\t" + where + " draws nothing";
        }
        if (place.x < 0f || place.y < 0f || place.x >= screen.Width || place.y >= screen.Height)
            return No + "\t" + where + " is off the screen at " + Point(place);
        if (tap)
        {
            // A tap now would be dropped: the game holds its input, or the
            // click throttle has not let the last click pass long enough.
            GameMain main = GameMain.Instance;
            if ((object)main != null && main.inputLocked)
                return No + "\tthe game holds its input";
            UIManager ui = UIManager.Instance;
            if ((double)ui.clickClock - (double)ui.lastClickTime < (double)UIManager.ClickInterval)
                return No + "\tthe click throttle holds the next click";
        }
        if (tap && ScreenReading.TakesTaps)
        {
            GameObject hit = screen.Raycast(place.x, place.y);
            if (hit == null || (hit != found && !hit.transform.IsChildOf(found.transform)))
            {
                ScreenWindow owner = screen.OwnerOf(hit);
                return No + "\t" + where + " at " + Point(place) + " is covered by " +
                       (hit == null ? "nothing that takes the tap"
                                    : (owner != null ? owner.Name + "/" + ScreenReading.PathOf(hit.transform, owner.Root.transform)
                                                     : hit.name));
            }
        }
        return Yes + "\t" + Number(place.x) + "\t" + Number(place.y) + "\t" + where;
    }

    private static bool DrawnCentre(ScreenWindow window, GameObject found, out Vector2 place)
    {
        bool any = false;
        Rect area = new Rect();
        foreach (ScreenWidget widget in window.Widgets)
        {
            Transform t = widget.Widget.cachedTransform;
            if (t != found.transform && !t.IsChildOf(found.transform))
                continue;
            area = any ? Rect.MinMaxRect(Mathf.Min(area.xMin, widget.Rect.xMin), Mathf.Min(area.yMin, widget.Rect.yMin),
                                         Mathf.Max(area.xMax, widget.Rect.xMax), Mathf.Max(area.yMax, widget.Rect.yMax))
                       : widget.Rect;
            any = true;
        }
        place = any ? ScreenReading.Centre(area) : Vector2.zero;
        return any;
    }

    // A text shows on one visible label, or on a line a person reads across
    // labels side by side ("2", "/", "3" read "2/3").
    private static string Texts(string name, string[] words)
    {
        ScreenReading screen = ScreenReading.Take();
        ScreenWindow window = screen.Find(name);
        if (window == null)
            return No + "\tno " + name + " is open (" + Names(screen) + ")";
        List<ScreenWidget> visible = new List<ScreenWidget>();
        foreach (ScreenWidget label in window.Labels)
        {
            if (!screen.IsHidden(label, window))
                visible.Add(label);
        }
        List<ReadingLine> lines = ReadingLine.Read(visible);
        for (int i = 2; i < words.Length; i++)
        {
            bool shown = false;
            foreach (ScreenWidget label in visible)
                shown |= label.Text.Contains(words[i]) || Unwrapped(label.Text).Contains(words[i]);
            foreach (ReadingLine line in lines)
                shown = shown || line.Shows(words[i]);
            if (shown)
                continue;
            List<string> texts = new List<string>();
            foreach (ReadingLine line in lines)
            {
                if (texts.Count < 16)
                    texts.Add(Quote(line.Text));
            }
            return No + "\tno visible label of " + name + " shows " + Quote(words[i]) + " (it reads " +
                   (texts.Count > 0 ? string.Join(", ", texts.ToArray()) : "nothing") + ")";
        }
        return Yes;
    }

    // A label wrapped over lines reads on as one text: the layout breaks a
    // line where a space stood.
    private static string Unwrapped(string text)
    {
        return text.IndexOf('\n') < 0 ? text : s_LineBreak.Replace(text, " ");
    }

    private static string Server(string[] words)
    {
        double number;
        if (!double.TryParse(Word(words, 5), NumberStyles.Float, CultureInfo.InvariantCulture, out number))
            return Error + "\tthe condition's number " + Quote(Word(words, 5)) + " is no number";
        ServerStateCondition condition = new ServerStateCondition(Word(words, 2), Word(words, 3), Word(words, 4), number);
        string found;
        return (condition.Holds(Word(words, 1), out found) ? Yes : No) + "\t" + found;
    }

    // The runner keeps what the checks remember between steps: the windows
    // of the last check (a window not among them is new) and the tip that
    // was up then (its instance id), with the real time it was first seen.
    private static string Check(bool afterTap, string lastWindows, string lastTip, string tipSince, bool labelsRead)
    {
        ScreenReading screen = ScreenReading.TakeWithScene();
        List<string> before = new List<string>(lastWindows.Split(new char[] { ',' }, StringSplitOptions.RemoveEmptyEntries));
        List<string> opened = new List<string>();
        foreach (ScreenWindow window in screen.Windows)
        {
            if (!before.Contains(window.Name))
                opened.Add(window.Name);
        }
        List<EyeFault> faults = PlayerEyeChecks.CheckLabels(screen);
        if (afterTap && before.Count > 0)
            faults.AddRange(PlayerEyeChecks.CheckOpened(screen, opened));
        faults.AddRange(PlayerEyeChecks.CheckWayBack(screen));
        GameObject tip = UIManager.Instance.tip;
        float now = Time.realtimeSinceStartup;
        float since = now;
        string tipId = tip != null ? tip.GetInstanceID().ToString(CultureInfo.InvariantCulture) : string.Empty;
        float seen;
        if (tip != null && tipId == lastTip && float.TryParse(tipSince, NumberStyles.Float, CultureInfo.InvariantCulture, out seen))
            since = seen;
        EyeFault tipFault = tip != null ? PlayerEyeChecks.CheckTip(TipText(), now - since) : null;
        if (tipFault != null)
            faults.Add(tipFault);
        StringBuilder answer = new StringBuilder();
        answer.Append("ok\t").Append(faults.Count.ToString(CultureInfo.InvariantCulture)).Append('\t');
        answer.Append(screen.Names());
        answer.Append('\t').Append(tipId).Append('\t').Append(since.ToString("R", CultureInfo.InvariantCulture));
        foreach (EyeFault fault in faults)
            answer.Append('\n').Append(fault.Line);
        if (labelsRead)
        {
            foreach (ScreenWindow window in screen.Windows)
            {
                foreach (ScreenWidget label in window.Labels)
                {
                    if (!screen.IsHidden(label, window))
                        answer.Append("\nseen\t").Append(window.Name).Append('\t').Append(label.Path);
                }
            }
        }
        return answer.ToString();
    }

    private static string Windows()
    {
        ScreenReading screen = ScreenReading.Take();
        StringBuilder answer = new StringBuilder();
        foreach (ScreenWindow window in screen.Windows)
            Line(answer, window.Name, window.Kind.ToString(), window.State, window.Settled ? "settled" : "moving",
                 window.CoversScreen ? "covers" : "part", Area(window.Area));
        return answer.ToString();
    }

    private static string Widgets()
    {
        ScreenReading screen = ScreenReading.Take();
        StringBuilder answer = new StringBuilder();
        foreach (ScreenWindow window in screen.Windows)
        {
            foreach (ScreenTarget target in window.Targets)
            {
                GameObject hit = ScreenReading.TakesTaps ? screen.Raycast(target.Place.x, target.Place.y) : null;
                bool reached = hit != null && (hit == target.Object || hit.transform.IsChildOf(target.Object.transform));
                Line(answer, window.Name, target.Path, target.Caption, Number(target.Place.x), Number(target.Place.y),
                     target.Shown ? "shown" : "hidden", reached ? "reached" : "covered");
            }
        }
        return answer.ToString();
    }

    private static string Labels()
    {
        ScreenReading screen = ScreenReading.TakeWithScene();
        StringBuilder answer = new StringBuilder();
        foreach (ScreenWindow window in screen.Windows)
        {
            foreach (ScreenWidget label in window.Labels)
                Line(answer, window.Name, label.Path, Area(label.Rect), Number(label.LineHeight),
                     screen.IsHidden(label, window) ? "hidden" : "seen", label.Text.Replace('\n', ' ').Replace('\t', ' '));
        }
        return answer.ToString();
    }

    private static string Tips()
    {
        GameObject tip = UIManager.Instance.tip;
        if (tip == null)
            return string.Empty;
        return TipText();
    }

    private static string Raycast(string x, string y)
    {
        float px;
        float py;
        if (!float.TryParse(x, NumberStyles.Float, CultureInfo.InvariantCulture, out px) ||
            !float.TryParse(y, NumberStyles.Float, CultureInfo.InvariantCulture, out py))
            return Error + "\ta place is two numbers";
        ScreenReading screen = ScreenReading.Take();
        GameObject hit = screen.Raycast(px, py);
        if (hit == null)
            return "none";
        ScreenWindow owner = screen.OwnerOf(hit);
        return owner != null ? owner.Name + "\t" + ScreenReading.PathOf(hit.transform, owner.Root.transform) : "-\t" + hit.name;
    }

    private static string TipText()
    {
        GameObject tip = UIManager.Instance.tip;
        if (tip == null)
            return string.Empty;
        UITextWidget label = tip.GetComponentInChildren<UITextWidget>();
        return label != null ? label.text : string.Empty;
    }

    private static string Names(ScreenReading screen)
    {
        if (screen.Windows.Count == 0)
            return "no window is up";
        List<string> names = new List<string>();
        for (int i = screen.Windows.Count - 1; i >= 0; i--)
            names.Add(screen.Windows[i].Name);
        return "up: " + string.Join(", ", names.ToArray());
    }

    private static void Line(StringBuilder answer, params string[] words)
    {
        if (answer.Length > 0)
            answer.Append('\n');
        answer.Append(string.Join("\t", words));
    }

    private static string Word(string[] words, int index)
    {
        return index < words.Length ? words[index] : string.Empty;
    }

    private static string Number(float value)
    {
        return value.ToString("0.#", CultureInfo.InvariantCulture);
    }

    private static string Point(Vector2 place)
    {
        return "(" + Number(place.x) + ", " + Number(place.y) + ")";
    }

    private static string Area(Rect r)
    {
        return Number(r.xMin) + " " + Number(r.yMin) + " " + Number(r.xMax) + " " + Number(r.yMax);
    }

    private static string Quote(string text)
    {
        return "\"" + text + "\"";
    }
}
