using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using NexilEngine;

// The screen as the explorer reads it: the windows a person has up (top
// first), the window a person is in (the topmost), what of it takes taps,
// the way back out of it, the floating tip and the message box. The state
// of a window is its name and the set of the things of it that take taps
// (a tab that shows other buttons is another state); rows of a list that
// differ only in their number are one thing.
//
//   screen <busy> <names, top first> <types, top first> <top> <state>
//   target <path> <key> <caption> <x> <y> tap|covered|off|tie <other> <handler|-> <skip reason|->
//   back <window> <path> <x> <y> <caption>   (a line each, the best way out first)
//   tip <text>
//   box <text>
//
// <busy> is empty when the screen stands still and takes taps, else why
// not ("empty: ..." for a window up that draws nothing yet, which may stay
// so). A path names a like-named sibling by its number ("Cell(Clone)#2"),
// as a road's path does; the key is the path without numbers and the
// caption. Every part is separated by tabs, a line each.
public static class ExploreScreen
{
    public const string WaitingForServer = "the game waits for the server";
    public const string InputHeld = "the game holds its input";
    public const string NoWindow = "no window is up";
    // A window is up that draws nothing yet (its widgets come with its data).
    public const string DrawsNothing = "empty: ";

    public static string Describe()
    {
        ScreenReading screen = ScreenReading.Take();
        List<ScreenWindow> stack = Stack(screen);
        ScreenWindow top = stack.Count > 0 ? stack[0] : null;
        StringBuilder answer = new StringBuilder();
        List<string> names = new List<string>();
        List<string> types = new List<string>();
        foreach (ScreenWindow window in stack)
        {
            names.Add(window.Name);
            types.Add(window.Type.ToString(CultureInfo.InvariantCulture));
        }
        List<string> keys = new List<string>();
        StringBuilder targets = new StringBuilder();
        if (top != null)
        {
            foreach (ScreenTarget target in top.Targets)
            {
                if (!target.Shown)
                    continue;
                string path = NumberedPath(target.Object.transform, top.Root.transform);
                string plain = ScreenReading.PathOf(target.Object.transform, top.Root.transform);
                if (!keys.Contains(plain))
                    keys.Add(plain);
                string handler = ExploreRules.Handler(target.Object);
                string skip = ExploreRules.SkipReason(top, target);
                Line(targets, "target", path, plain + "|" + target.Caption, target.Caption, Number(target.Place.x),
                     Number(target.Place.y), Reach(screen, target), handler ?? "-", skip ?? "-");
            }
        }
        keys.Sort(StringComparer.Ordinal);
        string state = top != null ? top.Name + ":" + keys.Count.ToString(CultureInfo.InvariantCulture) + ":" +
                                         Hash(string.Join(";", keys.ToArray()))
                                   : string.Empty;
        Line(answer, "screen", Busy(screen, stack), string.Join(",", names.ToArray()), string.Join(",", types.ToArray()),
             top != null ? top.Name : string.Empty, state);
        if (targets.Length > 0)
            answer.Append('\n').Append(targets);
        string back = WayBack(screen, stack);
        if (back != null)
            answer.Append('\n').Append(back);
        GameObject tip = UIManager.Instance.tip;
        if (tip != null && tip.activeInHierarchy)
            answer.Append("\ntip\t").Append(Clean(TextOf(tip)));
        GameObject box = UIManager.Instance.messageBox;
        if (box != null && box.activeInHierarchy)
            answer.Append("\nbox\t").Append(Clean(TextOf(box)));
        return answer.ToString();
    }

    // The window types of the window catalog the player's data holds, a
    // line each: "<type number><TAB><class>".
    public static string Catalog()
    {
        StringBuilder answer = new StringBuilder();
        foreach (EnumUIType type in Enum.GetValues(typeof(EnumUIType)))
        {
            string path = UIManager.Instance.GetWindowPath(type);
            if (string.IsNullOrEmpty(path))
                continue;
            GameObject prefab = Resources.Load(path) as GameObject;
            BaseWindow window = prefab != null ? prefab.GetComponent<BaseWindow>() : null;
            if (window == null)
                continue;
            Line(answer, ((int)type).ToString(CultureInfo.InvariantCulture), window.GetType().Name);
        }
        return answer.ToString();
    }

    // The last way out when no tap leads back: every window but the main
    // city closed through the window manager, and the message box.
    public static string Reset()
    {
        UIManager ui = UIManager.Instance;
        if (ui.GetWindowObject(EnumUIType.Window8) == null)
            return RoadProbe.No + "\tno main city is open to go back to";
        ui.CloseMessageBox();
        ui.CloseWindowsExcept(new EnumUIType[] { EnumUIType.Window8 });
        return RoadProbe.Yes;
    }

    // The windows a person sees, top first: those of the window manager and
    // the message box and the items popup that draw anything; the waiting
    // overlays and the tips are none.
    private static List<ScreenWindow> Stack(ScreenReading screen)
    {
        List<ScreenWindow> stack = new List<ScreenWindow>();
        for (int i = screen.Windows.Count - 1; i >= 0; i--)
        {
            ScreenWindow window = screen.Windows[i];
            if (window.Kind == ScreenWindowKind.Tip || window.Kind == ScreenWindowKind.Scene || IsWaiting(window) ||
                window.Widgets.Count == 0)
                continue;
            stack.Add(window);
        }
        return stack;
    }

    private static bool IsWaiting(ScreenWindow window)
    {
        return window.Script is DelayedRevealWindow || window.Type == (int)UIManager.SecondWaitingType;
    }

    private static string Busy(ScreenReading screen, List<ScreenWindow> stack)
    {
        foreach (ScreenWindow window in screen.Windows)
        {
            if (IsWaiting(window))
                return WaitingForServer;
        }
        GameMain main = GameMain.Instance;
        if ((object)main != null && main.inputLocked)
            return InputHeld;
        foreach (ScreenWindow window in screen.Windows)
        {
            if (window.Kind == ScreenWindowKind.Window && window.Widgets.Count == 0 && !IsWaiting(window))
                return DrawsNothing + window.Name + " is up and draws nothing yet";
        }
        if (stack.Count == 0)
            return NoWindow;
        for (int i = 0; i < stack.Count; i++)
        {
            ScreenWindow window = stack[i];
            // Only while nothing stands over it: a window over a fight (its
            // result, the visit's bar after a won fight) waits for the person.
            string plays;
            if (i == 0 && ExploreRules.PlaysByItself.TryGetValue(window.Name, out plays))
                return window.Name + " is up: " + plays;
            if (!window.Settled)
                return window.Name + " is moving (" + window.State + ")";
        }
        return string.Empty;
    }

    // "tap", "covered", "off" (the screen), or "tie <window>/<path>": the
    // tap meets it and another thing first at one distance, and which it
    // reaches is not decided.
    private static string Reach(ScreenReading screen, ScreenTarget target)
    {
        Vector2 place = target.Place;
        if (place.x < 0f || place.y < 0f || place.x >= screen.Width || place.y >= screen.Height)
            return "off";
        if (!ScreenReading.TakesTaps)
            return "tap";
        List<GameObject> tied = screen.Tied(place.x, place.y);
        if (tied != null)
        {
            GameObject other = null;
            bool mine = false;
            foreach (GameObject go in tied)
            {
                if (Related(go, target.Object))
                    mine = true;
                else if (other == null)
                    other = go;
            }
            if (mine && other != null)
            {
                ScreenWindow owner = screen.OwnerOf(other);
                return "tie " + (owner != null ? owner.Name + "/" + ScreenReading.PathOf(other.transform, owner.Root.transform)
                                               : other.name);
            }
        }
        GameObject hit = screen.Raycast(place.x, place.y);
        return hit != null && Related(hit, target.Object) ? "tap" : "covered";
    }

    // The object is the target or one of its children.
    private static bool Related(GameObject go, GameObject target)
    {
        return go == target || go.transform.IsChildOf(target.transform);
    }

    // The ways out of the window a person is in, the best first: its ways
    // back a tap reaches, then those of the windows under it (the city's
    // City closes the windows over its bar), each window's in the order the
    // explorer tries them.
    private static string WayBack(ScreenReading screen, List<ScreenWindow> stack)
    {
        StringBuilder lines = new StringBuilder();
        foreach (ScreenWindow window in stack)
        {
            List<ScreenTarget> ways = new List<ScreenTarget>();
            List<int> ranks = new List<int>();
            foreach (ScreenTarget target in window.Targets)
            {
                if (!target.Shown || Reach(screen, target) != "tap")
                    continue;
                int rank = ExploreRules.WayBackRank(window, target);
                if (rank < 0)
                    continue;
                int at = 0;
                while (at < ranks.Count && ranks[at] <= rank)
                    at++;
                ways.Insert(at, target);
                ranks.Insert(at, rank);
            }
            foreach (ScreenTarget way in ways)
                Line(lines, "back", window.Name, NumberedPath(way.Object.transform, window.Root.transform),
                     Number(way.Place.x), Number(way.Place.y), way.Caption);
        }
        return lines.Length > 0 ? lines.ToString() : null;
    }

    // The path under the window's object, each part numbered among its
    // like-named siblings when it is not the first of them.
    public static string NumberedPath(Transform t, Transform root)
    {
        if (t == root)
            return t.name;
        string path = null;
        for (Transform at = t; at != null && at != root; at = at.parent)
        {
            string part = at.name;
            int number = 1;
            if (at.parent != null)
            {
                foreach (Transform sibling in at.parent)
                {
                    if (sibling == at)
                        break;
                    if (sibling.name == at.name)
                        number++;
                }
            }
            if (number > 1)
                part += WidgetLookup.NumberMark + number.ToString(CultureInfo.InvariantCulture);
            path = path == null ? part : part + "/" + path;
        }
        return path;
    }

    private static string TextOf(GameObject root)
    {
        List<string> texts = new List<string>();
        foreach (UITextWidget label in root.GetComponentsInChildren<UITextWidget>())
        {
            string text = label.text != null ? label.text.Trim() : string.Empty;
            if (text.Length > 0 && label.enabled)
                texts.Add(text);
        }
        return string.Join(" / ", texts.ToArray());
    }

    // FNV-1a over the text's UTF-16 units: the same on every run.
    private static string Hash(string text)
    {
        ulong hash = 14695981039346656037UL;
        foreach (char c in text)
        {
            hash ^= c;
            hash *= 1099511628211UL;
        }
        return hash.ToString("x16", CultureInfo.InvariantCulture);
    }

    private static void Line(StringBuilder answer, params string[] words)
    {
        if (answer.Length > 0)
            answer.Append('\n');
        for (int i = 0; i < words.Length; i++)
        {
            if (i > 0)
                answer.Append('\t');
            answer.Append(Clean(words[i]));
        }
    }

    private static string Clean(string text)
    {
        return (text ?? string.Empty).Replace('\t', ' ').Replace('\n', ' ').Replace('\r', ' ');
    }

    private static string Number(float value)
    {
        return value.ToString("0.#", CultureInfo.InvariantCulture);
    }
}
