using System.Collections.Generic;
using System.Text;
using NexilEngine;

// A growing list of text entries (a log, a chat) shown in one label: each
// entry is wrapped into the label's box with the label's font, and only the
// lines that fit are written into the label, from the top (Text) or from
// the bottom (Chat). The mouse wheel scrolls through older lines while the
// list is selected. Whether colour codes in the entries take effect is the
// label's interpretCodes: lists of text from players or the server show it
// plain. Main thread only.
public class UITextList : MonoBehaviour
{
    public enum UITextListStyle
    {
        // The first lines show; scrolling moves down.
        Text,
        // The latest lines show at the bottom; scrolling moves up.
        Chat,
    }

    // Lines shown when the list has no height limit.
    public const int UnlimitedVisibleLines = 100000;
    // Lines scrolled per unit of the wheel.
    public const float LinesPerWheelUnit = 10f;
    // Between the visible lines.
    public const string LineSeparator = "\n";

    public UITextWidget label;
    // Where wrapped text splits into lines.
    public char[] separators = { '\n' };
    public UITextListStyle style = UITextListStyle.Text;
    // Pixels; measured from the collider at start when not positive.
    public float maxWidth;
    public float maxHeight;
    // At most this many entries are kept (at least one).
    public int maxEntries = 50;
    public bool supportScrollWheel = true;

    // Oldest first.
    public List<UITextListEntry> entries = new List<UITextListEntry>();
    // Lines scrolled away.
    public float scroll;
    // Set by the UI camera's selection message.
    public bool selected;
    // The lines of all entries together.
    public int totalLines;

    // The label is found on this object or below; the box comes from the
    // collider (in the object's own units) where it is not set.
    protected virtual void Start()
    {
        if (label == null)
            label = GetComponentInChildren<UITextWidget>();
        if (label != null)
            label.lineWidth = 0;
        Collider box = GetComponent<Collider>();
        if (box == null)
            return;
        Bounds bounds = box.bounds;
        Vector3 world = transform.lossyScale;
        if (!(maxHeight > 0f))
            maxHeight = Ratio(bounds.size.y, world.y);
        if (!(maxWidth > 0f))
            maxWidth = Ratio(bounds.size.x, world.x);
    }

    // a / b; 0 when b is 0 or the result is not finite.
    private static float Ratio(float a, float b)
    {
        float r = b != 0f ? a / b : 0f;
        return float.IsNaN(r) || float.IsInfinity(r) ? 0f : r;
    }

    public void Clear()
    {
        entries.Clear();
        totalLines = 0;
        UpdateVisibleText();
    }

    public void Add(string text)
    {
        Add(text, true);
    }

    // A further entry beyond maxEntries reuses the oldest one.
    public void Add(string text, bool updateVisible)
    {
        UITextListEntry e;
        if (entries.Count < Mathf.Max(1, maxEntries))
        {
            e = new UITextListEntry();
        }
        else
        {
            e = entries[0];
            entries.RemoveAt(0);
        }
        e.text = text;
        e.lines = null;
        entries.Add(e);
        if (label != null && label.font != null)
        {
            Vector3 s = label.transform.localScale;
            string wrapped;
            label.font.WrapToLines(text, out wrapped, Ratio(maxWidth, s.x), Ratio(maxHeight, s.y), label.maxLines,
                                   label.interpretCodes, label.symbolMode);
            e.lines = wrapped.Split(separators);
            int total = 0;
            for (int i = 0; i < entries.Count; ++i)
                total += entries[i].lines != null ? entries[i].lines.Length : 0;
            totalLines = total;
        }
        if (updateVisible)
            UpdateVisibleText();
    }

    // Writes into the label the lines of the visible window: maxHeight over
    // the label's line height of them, after the lines scrolled away (Text)
    // or before the latest ones (Chat). A scroll past the end is pulled back
    // to the last full page.
    protected void UpdateVisibleText()
    {
        if (label == null || label.font == null)
            return;
        int maxLines = UnlimitedVisibleLines;
        if (maxHeight > 0f)
        {
            float lines = Ratio(maxHeight, label.transform.localScale.y);
            maxLines = lines > UnlimitedVisibleLines ? UnlimitedVisibleLines : Mathf.Max(0, Mathf.FloorToInt(lines));
        }
        int offset = Mathf.RoundToInt(scroll);
        if (totalLines < offset + maxLines)
        {
            offset = Mathf.Max(0, totalLines - maxLines);
            scroll = offset;
        }
        if (style == UITextListStyle.Chat)
            offset = Mathf.Max(0, totalLines - maxLines - offset);

        StringBuilder shown = new StringBuilder();
        int skipped = 0;
        int count = 0;
        for (int i = 0; i < entries.Count && count < maxLines; ++i)
        {
            string[] lines = entries[i].lines;
            if (lines == null)
                continue;
            for (int j = 0; j < lines.Length && count < maxLines; ++j)
            {
                if (skipped < offset)
                {
                    ++skipped;
                    continue;
                }
                if (count > 0)
                    shown.Append(LineSeparator);
                shown.Append(lines[j]);
                ++count;
            }
        }
        label.text = shown.ToString();
    }

    // The UI camera's selection message.
    protected virtual void OnSelect(bool isSelected)
    {
        selected = isSelected;
    }

    // The UI camera's wheel message, while the list is selected; a delta that
    // is not a finite number is ignored.
    protected virtual void OnScroll(float delta)
    {
        if (!selected || !supportScrollWheel || float.IsNaN(delta) || float.IsInfinity(delta))
            return;
        float lines = style == UITextListStyle.Chat ? delta * LinesPerWheelUnit : delta * -LinesPerWheelUnit;
        scroll = Mathf.Max(0f, scroll + lines);
        UpdateVisibleText();
    }
}
