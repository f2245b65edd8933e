using System;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using System.Text.RegularExpressions;
using NexilEngine;

// The player's-eye checks of a screen reading: what a person would see
// wrong with the windows on the screen. Each check gives the faults it
// finds; none gives none. The road runner calls them after every step; the
// window gallery can call them on a window it opened alone.
//
//   ScreenReading screen = ScreenReading.Take();
//   List<EyeFault> faults = PlayerEyeChecks.CheckLabels(screen);
//   faults.AddRange(PlayerEyeChecks.CheckOpened(screen, new[] { "RenameWindow" }));
//   faults.AddRange(PlayerEyeChecks.CheckWayBack(screen));
public static class PlayerEyeChecks
{
    public const string Placeholder = "placeholder";
    public const string ObjectName = "object-name";
    public const string Overlap = "overlap";
    public const string Fit = "fit";
    public const string Size = "size";
    public const string Fraction = "fraction";
    public const string DrawOrder = "draw-order";
    public const string TapThrough = "tap-through";
    public const string WayBack = "way-back";
    public const string TipTime = "tip";

    // What the text table shows for a text it does not hold.
    public const string PlaceholderMark = "Text#";
    // A line shorter than this on a screen 800 pixels high is too small to read.
    public const float SmallestLinePixels = 10f;
    public const float DesignScreenHeight = 800f;
    // Two labels whose rectangles share less than this in either direction
    // only touch.
    public const float OverlapMargin = 2f;
    // A floating tip says one short thing: a person has read it by then.
    public const float TipMostSeconds = 4f;
    // Where a tap inside a newly opened window is tried.
    public const int TapColumns = 12;
    public const int TapRows = 20;

    // Words that name a widget's part rather than say anything to a person.
    // A caption made only of one (with a number or not) is a name left
    // standing; an object's own name spelt out is one when it holds one.
    public static readonly string[] PartWords =
    {
        "Anchor", "Backdrop", "Background", "Bar", "Box", "Btn", "Button", "Cell", "Clone", "Column", "Container",
        "Content", "Face", "Fill", "Frame", "Grid", "Group", "Holder", "Icon", "Item", "Label", "List", "Mark", "Mask",
        "Mode", "Node", "Object", "Page", "Pair", "Panel", "Root", "Row", "Shade", "Slot", "Sprite", "Tab", "Text",
        "Thumb", "Toggle", "Widget",
    };

    // Part words that are a fault as a caption even without a number.
    public static readonly string[] BarePartWords =
    {
        "Backdrop", "Background", "Btn", "Button", "Fill", "Label", "Mask", "Shade", "Sprite", "Text", "Thumb",
        "Toggle", "Widget",
    };

    // The words of a widget, its caption or the window's field holding it
    // that make it a way back.
    public static readonly string[] WayBackWords =
    {
        "back", "cancel", "city", "close", "continue", "done", "exit", "home", "leave", "ok", "quit", "return", "town",
    };

    // The windows that cover the screen and need no way back, and why.
    public static readonly Dictionary<string, string> NeedNoWayBack = new Dictionary<string, string>
    {
        { "MainCityWindow", "the hub: every way back leads to it" },
        { "LoginWindow", "the first screen: the log-in goes on from it" },
        { "AccountLoginWindow", "the log-in's account choice: the log-in goes on from it" },
        { "RoleCreateWindow", "a new player's role is made before anything else" },
        { "BattleWindow", "the fight's overlay: the fight ends by itself" },
    };

    private static readonly Regex s_Fraction =
        new Regex(@"(?<![\w.])(-?\d+)\s*/\s*(-?\d+)(?![\w.])", RegexOptions.CultureInvariant);
    private static readonly Regex s_Word = new Regex("[A-Z]?[a-z]+|[A-Z]+(?![a-z])|[0-9]+", RegexOptions.CultureInvariant);

    // Every visible label that no window above hides: no placeholder, no
    // object's name for a caption, no negative "value/maximum", lines at
    // least 10 pixels high (at 800 pixels), the label inside the screen, its
    // box and the button it captions, and no label over another.
    public static List<EyeFault> CheckLabels(ScreenReading screen)
    {
        List<EyeFault> faults = new List<EyeFault>();
        List<ScreenWidget> seen = new List<ScreenWidget>();
        List<ScreenWindow> owners = new List<ScreenWindow>();
        foreach (ScreenWindow window in screen.Windows)
        {
            foreach (ScreenWidget label in window.Labels)
            {
                if (screen.IsHidden(label, window))
                    continue;
                CheckLabel(screen, window, label, faults);
                if (window.Kind == ScreenWindowKind.Tip)
                    continue;
                seen.Add(label);
                owners.Add(window);
            }
        }
        for (int i = 0; i < seen.Count; i++)
        {
            for (int j = i + 1; j < seen.Count; j++)
            {
                Rect common;
                if (!owners[i].Settled || !owners[j].Settled)
                    continue;
                if (!ScreenReading.Overlap(seen[i].Rect, seen[j].Rect, OverlapMargin, out common))
                    continue;
                // A label partly under another window's plate meets that
                // window's label only under the plate, where it is not seen.
                if (owners[i] != owners[j] && (screen.IsHidden(common, seen[i], owners[i]) ||
                                               screen.IsHidden(common, seen[j], owners[j])))
                    continue;
                faults.Add(new EyeFault(Overlap, owners[i].Name, seen[i].Path,
                                        Quote(seen[i].Text) + " overlaps " + owners[j].Name + "/" + seen[j].Path + " " +
                                            Quote(seen[j].Text) + " over " + Size2(common.width, common.height)));
            }
        }
        return faults;
    }

    // The windows newly opened (by their names) against every window under
    // them: each draws over every window that was there before wherever
    // they meet, and a tap inside it never reaches a window under it.
    public static List<EyeFault> CheckOpened(ScreenReading screen, ICollection<string> opened)
    {
        List<EyeFault> faults = new List<EyeFault>();
        foreach (ScreenWindow window in screen.Windows)
        {
            if (!opened.Contains(window.Name) || window.Kind == ScreenWindowKind.Tip || window.Kind == ScreenWindowKind.Scene)
                continue;
            foreach (ScreenWindow before in screen.Windows)
            {
                if (before == window || opened.Contains(before.Name) || before.Kind != ScreenWindowKind.Window)
                    continue;
                EyeFault under = DrawsUnder(window, before);
                if (under != null)
                    faults.Add(under);
            }
            if (ScreenReading.TakesTaps)
                faults.AddRange(TapsThrough(screen, window));
        }
        return faults;
    }

    // The window a person is in (the topmost that covers the screen) has a
    // way back: something drawn that takes taps and reads or is named Close,
    // Back, City or the like, which a tap reaches unless another window is
    // up over it.
    public static List<EyeFault> CheckWayBack(ScreenReading screen)
    {
        List<EyeFault> faults = new List<EyeFault>();
        int top = screen.Windows.Count - 1;
        while (top >= 0 && (screen.Windows[top].Kind != ScreenWindowKind.Window || !screen.Windows[top].CoversScreen))
            top--;
        if (top < 0)
            return faults;
        ScreenWindow window = screen.Windows[top];
        if (NeedNoWayBack.ContainsKey(window.Name))
            return faults;
        List<ScreenTarget> ways = new List<ScreenTarget>();
        foreach (ScreenTarget target in window.Targets)
        {
            if (IsWayBack(window, target))
                ways.Add(target);
        }
        if (ways.Count == 0)
        {
            faults.Add(new EyeFault(WayBack, window.Name, string.Empty,
                                    "covers the screen and has no way back: nothing of it that takes taps reads or is named Close, Back, City or the like"));
            return faults;
        }
        List<ScreenTarget> shown = ways.FindAll(delegate(ScreenTarget target) { return target.Shown; });
        if (shown.Count == 0)
        {
            faults.Add(new EyeFault(WayBack, window.Name, ways[0].Path, "its way back is not drawn"));
            return faults;
        }
        bool popupAbove = false;
        for (int i = top + 1; i < screen.Windows.Count; i++)
            popupAbove |= screen.Windows[i].Kind != ScreenWindowKind.Tip && screen.Windows[i].Widgets.Count > 0;
        if (popupAbove || !ScreenReading.TakesTaps)
            return faults;
        string blocked = null;
        foreach (ScreenTarget target in shown)
        {
            GameObject hit = screen.Raycast(target.Place.x, target.Place.y);
            if (hit != null && (hit == target.Object || hit.transform.IsChildOf(target.Object.transform)))
                return faults;
            if (blocked == null)
            {
                ScreenWindow owner = screen.OwnerOf(hit);
                blocked = target.Path + " at " + Point(target.Place.x, target.Place.y) + " is covered by " +
                          (hit == null ? "nothing that takes the tap"
                                       : (owner != null ? owner.Name : "an object of no window") + "/" +
                                             (owner != null ? ScreenReading.PathOf(hit.transform, owner.Root.transform) : hit.name));
            }
        }
        faults.Add(new EyeFault(WayBack, window.Name, shown[0].Path, "no tap reaches its way back: " + blocked));
        return faults;
    }

    // A floating tip that has been up for the seconds.
    public static EyeFault CheckTip(string text, float secondsUp)
    {
        if (secondsUp <= TipMostSeconds)
            return null;
        return new EyeFault(TipTime, ScreenReading.TipName, string.Empty,
                            "the tip " + Quote(text) + " has been up " + Seconds(secondsUp) + "; a tip leaves within " +
                                Seconds(TipMostSeconds));
    }

    // ---- Labels.

    private static void CheckLabel(ScreenReading screen, ScreenWindow window, ScreenWidget label, List<EyeFault> faults)
    {
        string text = label.Text.Trim();
        if (text.Contains(PlaceholderMark))
            faults.Add(new EyeFault(Placeholder, window.Name, label.Path, "shows " + Quote(text) + " where a text belongs"));
        string name = NameShown(label);
        if (name != null)
            faults.Add(new EyeFault(ObjectName, window.Name, label.Path,
                                    "shows " + Quote(text) + ", " + name + ", where a caption belongs"));
        foreach (Match match in s_Fraction.Matches(text))
        {
            long value;
            long maximum;
            if (!long.TryParse(match.Groups[1].Value, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out value) ||
                !long.TryParse(match.Groups[2].Value, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out maximum))
                continue;
            if (value < 0 || maximum < 0)
                faults.Add(new EyeFault(Fraction, window.Name, label.Path,
                                        "shows " + Quote(match.Value) + ": a value or a maximum below zero"));
        }
        float smallest = SmallestLinePixels * screen.Height / DesignScreenHeight;
        if (label.LineHeight < smallest)
            faults.Add(new EyeFault(Size, window.Name, label.Path,
                                    Quote(text) + " is " + Pixels(label.LineHeight) + " a line, under " + Pixels(smallest)));
        Rect r = label.Rect;
        float edge = ScreenReading.EdgeTolerance;
        // A window on its way in (sliding home, still opening) shows its
        // labels in passing; where they come to rest is checked once it has.
        if (window.Settled &&
            (r.xMin < -edge || r.yMin < -edge || r.xMax > screen.Width + edge || r.yMax > screen.Height + edge))
            faults.Add(new EyeFault(Fit, window.Name, label.Path,
                                    Quote(text) + " reaches past the screen's edge: " + Area(r) + " on a screen of " +
                                        Size2(screen.Width, screen.Height)));
        UITextWidget widget = (UITextWidget)label.Widget;
        Vector3 scale = widget.cachedTransform.localScale;
        Vector2 printed = new Vector2(widget.relativeSize.x * scale.x, widget.relativeSize.y * scale.y);
        if (widget.lineWidth > 0 && printed.x > widget.lineWidth + 1f)
            faults.Add(new EyeFault(Fit, window.Name, label.Path,
                                    Quote(text) + " is " + Pixels(printed.x) + " wide in a box " + widget.lineWidth +
                                        " px wide"));
        if (widget.maxHeight > 0 && printed.y > widget.maxHeight + 1f)
            faults.Add(new EyeFault(Fit, window.Name, label.Path,
                                    Quote(text) + " is " + Pixels(printed.y) + " high in a box " + widget.maxHeight +
                                        " px high"));
        ScreenTarget button = ButtonOf(window, label);
        if (button != null && !ScreenReading.Holds(button.Rect, r))
            faults.Add(new EyeFault(Fit, window.Name, label.Path,
                                    Quote(text) + " runs out of its button " + button.Path + ": " + Area(r) + " in " +
                                        Area(button.Rect)));
    }

    // The object name a label shows, in words ("its object's name"), or
    // null when its text is no name.
    private static string NameShown(ScreenWidget label)
    {
        string text = label.Text.Trim();
        string joined = text.Replace(" ", string.Empty);
        List<string> words = Words(text);
        Transform t = label.Widget.cachedTransform;
        for (int up = 0; up < 2 && t != null; up++, t = t.parent)
        {
            string name = WithoutClone(t.name);
            if (joined != name)
                continue;
            bool spelt = text.IndexOf(' ') >= 0;
            if (spelt ? HasPartWord(words) : IsIdentifier(name) || HasPartWord(words))
                return up == 0 ? "its own object's name" : "its parent's object name";
        }
        if (words.Count == 2 && IsPartWord(words[0]) && IsNumber(words[1]) && text == words[0] + words[1])
            return "a name-like fallback";
        if (words.Count == 1 && Array.IndexOf(BarePartWords, text) >= 0)
            return "a name-like fallback";
        return null;
    }

    // A name written as one word of several capitals or with a number
    // ("OkPair", "Tab0"): no caption a person reads.
    private static bool IsIdentifier(string name)
    {
        bool lower = false;
        for (int i = 0; i < name.Length; i++)
        {
            char c = name[i];
            if (char.IsWhiteSpace(c))
                return false;
            if (char.IsDigit(c) && i > 0)
                return true;
            if (char.IsUpper(c) && lower)
                return true;
            lower = char.IsLower(c);
        }
        return false;
    }

    private static bool HasPartWord(List<string> words)
    {
        foreach (string word in words)
        {
            if (IsPartWord(word))
                return true;
        }
        return false;
    }

    private static bool IsPartWord(string word)
    {
        return Array.IndexOf(PartWords, word) >= 0;
    }

    private static bool IsNumber(string word)
    {
        return word.Length > 0 && char.IsDigit(word[0]);
    }

    private static List<string> Words(string text)
    {
        List<string> words = new List<string>();
        foreach (Match match in s_Word.Matches(text))
            words.Add(match.Value);
        return words;
    }

    private static string WithoutClone(string name)
    {
        const string clone = "(Clone)";
        return name.EndsWith(clone, StringComparison.Ordinal) ? name.Substring(0, name.Length - clone.Length) : name;
    }

    // The button a label captions: the thing that takes taps on the label
    // itself or one or two objects up, when it does not cover the screen.
    private static ScreenTarget ButtonOf(ScreenWindow window, ScreenWidget label)
    {
        Transform t = label.Widget.cachedTransform;
        Transform top = window.Root != null ? window.Root.transform : null;
        for (int up = 0; up < 3 && t != null && t != top; up++, t = t.parent)
        {
            ScreenTarget target = window.TargetOf(t.gameObject);
            if (target != null)
                return target.Rect.width < window.Area.width - 1f || target.Rect.height < window.Area.height - 1f
                           ? target
                           : null;
        }
        return null;
    }

    // ---- Opened windows.

    private static EyeFault DrawsUnder(ScreenWindow window, ScreenWindow before)
    {
        int places = 0;
        ScreenWidget firstOver = null;
        ScreenWidget firstUnder = null;
        int firstOrder = 0;
        Rect firstCommon = new Rect();
        foreach (ScreenWidget mine in window.Widgets)
        {
            foreach (ScreenWidget theirs in before.Widgets)
            {
                Rect common;
                if (!ScreenReading.Overlap(mine.Rect, theirs.Rect, 0.5f, out common))
                    continue;
                int order = DrawKey.Compare(mine.Key, theirs.Key);
                if (order > 0)
                    continue;
                if (places++ == 0)
                {
                    firstOver = theirs;
                    firstUnder = mine;
                    firstOrder = order;
                    firstCommon = common;
                }
            }
        }
        if (places == 0)
            return null;
        return new EyeFault(DrawOrder, window.Name, firstUnder.Path,
                            "draws under " + before.Name + ", which was there before: " + firstUnder.Path + " is " +
                                (firstOrder < 0 ? "drawn under " : "in no decided order with ") + before.Name + "/" +
                                firstOver.Path + " at " + Point(firstCommon.xMin + firstCommon.width * 0.5f, firstCommon.yMin + firstCommon.height * 0.5f) + " (" +
                                places.ToString(CultureInfo.InvariantCulture) + (places == 1 ? " pair" : " pairs") + ")");
    }

    private static List<EyeFault> TapsThrough(ScreenReading screen, ScreenWindow window)
    {
        List<EyeFault> faults = new List<EyeFault>();
        Rect area = window.Area;
        if (area.width <= 0f || area.height <= 0f)
            return faults;
        int index = screen.IndexOf(window);
        List<ScreenWindow> reached = new List<ScreenWindow>();
        List<int> counts = new List<int>();
        List<string> firsts = new List<string>();
        int tried = 0;
        for (int row = 0; row < TapRows; row++)
        {
            for (int column = 0; column < TapColumns; column++)
            {
                float x = area.xMin + (column + 0.5f) * area.width / TapColumns;
                float y = area.yMin + (row + 0.5f) * area.height / TapRows;
                if (!DrawsAt(window, x, y))
                    continue;
                tried++;
                GameObject hit = screen.Raycast(x, y);
                ScreenWindow owner = screen.OwnerOf(hit);
                if (owner == null || owner == window || screen.IndexOf(owner) > index)
                    continue;
                int at = reached.IndexOf(owner);
                if (at < 0)
                {
                    reached.Add(owner);
                    counts.Add(0);
                    firsts.Add(Point(x, y) + " reaches " + owner.Name + "/" +
                               ScreenReading.PathOf(hit.transform, owner.Root.transform));
                    at = reached.Count - 1;
                }
                counts[at]++;
            }
        }
        for (int i = 0; i < reached.Count; i++)
            faults.Add(new EyeFault(TapThrough, window.Name, string.Empty,
                                    "a tap inside it at " + firsts[i] + " under it (" +
                                        counts[i].ToString(CultureInfo.InvariantCulture) + " of " +
                                        tried.ToString(CultureInfo.InvariantCulture) + " places tried)"));
        return faults;
    }

    private static bool DrawsAt(ScreenWindow window, float x, float y)
    {
        foreach (ScreenWidget widget in window.Widgets)
        {
            Rect r = widget.Rect;
            if (x >= r.xMin && x <= r.xMax && y >= r.yMin && y <= r.yMax)
                return true;
        }
        return false;
    }

    // ---- Ways back.

    // The target reads or is named Close, Back, City or the like, or the
    // window's field that holds it is so named.
    public static bool IsWayBack(ScreenWindow window, ScreenTarget target)
    {
        return WayBackWord(window, target) != null;
    }

    // The first of the way-back words the target's name, caption or field
    // holds (lower case); null when none does.
    public static string WayBackWord(ScreenWindow window, ScreenTarget target)
    {
        string word = FirstWayBackWord(target.Object.name);
        if (word == null)
            word = FirstWayBackWord(target.Caption);
        if (word != null)
            return word;
        if (window.Script == null)
            return null;
        foreach (FieldInfo field in window.Script.GetType().GetFields(BindingFlags.Instance | BindingFlags.Public |
                                                                         BindingFlags.NonPublic))
        {
            object value = field.GetValue(window.Script);
            GameObject held = value as GameObject;
            Component component = value as Component;
            if (held == null && component != null)
                held = component.gameObject;
            if (held == target.Object && (word = FirstWayBackWord(field.Name)) != null)
                return word;
        }
        return null;
    }

    private static string FirstWayBackWord(string name)
    {
        if (string.IsNullOrEmpty(name))
            return null;
        foreach (string word in Words(name))
        {
            string lower = word.ToLowerInvariant();
            if (Array.IndexOf(WayBackWords, lower) >= 0)
                return lower;
        }
        return null;
    }

    // ---- Words.

    private static string Quote(string text)
    {
        string one = text.Replace("\n", " / ");
        return "\"" + (one.Length > 60 ? one.Substring(0, 57) + "..." : one) + "\"";
    }

    private static string Point(float x, float y)
    {
        return string.Format(CultureInfo.InvariantCulture, "({0:0}, {1:0})", x, y);
    }

    private static string Area(Rect r)
    {
        return string.Format(CultureInfo.InvariantCulture, "({0:0}, {1:0})-({2:0}, {3:0})", r.xMin, r.yMin, r.xMax, r.yMax);
    }

    private static string Size2(float width, float height)
    {
        return string.Format(CultureInfo.InvariantCulture, "{0:0} x {1:0} px", width, height);
    }

    private static string Pixels(float pixels)
    {
        return string.Format(CultureInfo.InvariantCulture, "{0:0.#} px", pixels);
    }

    private static string Seconds(float seconds)
    {
        return string.Format(CultureInfo.InvariantCulture, "{0:0.#} s", seconds);
    }
}
