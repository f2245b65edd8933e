using System.Collections.Generic;
using System.Text;
using NexilEngine;

// A line of text as a person reads it off a window: the printed lines of
// the labels that stand side by side at one height, left to right. A window
// often writes one reading in several labels ("2", "/", "3"; a caption and
// its value), and a person reads them as one line.
//
// Where one label ends and the next begins a person may read a space or
// none ("2/3" and "Attempts 5/5" both read off separate labels), so a text
// shows on a line when it matches the pieces in order with a space, or
// nothing, where they meet; inside a piece it must match as printed, runs
// of spaces counting as one.
//
//   foreach (ReadingLine line in ReadingLine.Read(labels))
//       if (line.Shows("2/3")) ...
public sealed class ReadingLine
{
    // Stands in the joined text where two pieces meet.
    private const char kJoint = '\u0001';

    private readonly List<string> m_Pieces = new List<string>();
    private readonly List<Rect> m_Places = new List<Rect>();
    private string m_Joined;

    // The line's pieces, left to right, each trimmed.
    public IList<string> Pieces
    {
        get { return m_Pieces.AsReadOnly(); }
    }

    // The pieces joined by a space, for a report.
    public string Text
    {
        get { return string.Join(" ", m_Pieces.ToArray()); }
    }

    // The labels' printed lines grouped into reading lines, top to bottom;
    // a label of several lines gives a piece per line, each a line's height
    // of its box.
    public static List<ReadingLine> Read(IEnumerable<ScreenWidget> labels)
    {
        List<ReadingLine> lines = new List<ReadingLine>();
        List<string> texts = new List<string>();
        List<Rect> places = new List<Rect>();
        foreach (ScreenWidget label in labels)
        {
            string[] printed = label.Text.Split('\n');
            float height = printed.Length > 0 ? label.Rect.height / printed.Length : label.Rect.height;
            for (int i = 0; i < printed.Length; i++)
            {
                string text = printed[i].Trim();
                if (text.Length == 0)
                    continue;
                texts.Add(text);
                places.Add(new Rect(label.Rect.xMin, label.Rect.yMin + height * i, label.Rect.width, height));
            }
        }
        // Top to bottom, so that a line is started by its highest piece;
        // the index keeps equal heights in the labels' order.
        List<int> order = new List<int>();
        for (int i = 0; i < texts.Count; i++)
            order.Add(i);
        order.Sort(delegate(int a, int b)
        {
            int c = Middle(places[a]).CompareTo(Middle(places[b]));
            return c != 0 ? c : a.CompareTo(b);
        });
        List<Rect> anchors = new List<Rect>();
        foreach (int i in order)
        {
            int found = -1;
            for (int l = 0; l < lines.Count && found < 0; l++)
            {
                if (SideBySide(anchors[l], places[i]))
                    found = l;
            }
            if (found < 0)
            {
                lines.Add(new ReadingLine());
                anchors.Add(places[i]);
                found = lines.Count - 1;
            }
            lines[found].Add(texts[i], places[i]);
        }
        return lines;
    }

    // Whether the text reads on this line.
    public bool Shows(string text)
    {
        string wanted = Squeezed(text);
        if (wanted.Length == 0)
            return true;
        string joined = Joined();
        for (int start = 0; start < joined.Length; start++)
        {
            if (joined[start] != kJoint && MatchesAt(joined, start, wanted))
                return true;
        }
        return false;
    }

    // Two pieces read on one line when each one's middle lies within the
    // other's height: a caption and a larger number beside it do, a label
    // half a line lower does not.
    private static bool SideBySide(Rect a, Rect b)
    {
        float ma = Middle(a);
        float mb = Middle(b);
        return ma >= b.yMin && ma <= b.yMax && mb >= a.yMin && mb <= a.yMax;
    }

    private static float Middle(Rect r)
    {
        return r.yMin + r.height * 0.5f;
    }

    private void Add(string text, Rect place)
    {
        // Left to right; a piece starting where another does goes after it.
        int at = m_Places.Count;
        while (at > 0 && m_Places[at - 1].xMin > place.xMin)
            at--;
        m_Pieces.Insert(at, text);
        m_Places.Insert(at, place);
        m_Joined = null;
    }

    private string Joined()
    {
        if (m_Joined != null)
            return m_Joined;
        StringBuilder joined = new StringBuilder();
        for (int i = 0; i < m_Pieces.Count; i++)
        {
            if (i > 0)
                joined.Append(kJoint);
            joined.Append(Squeezed(m_Pieces[i]));
        }
        m_Joined = joined.ToString();
        return m_Joined;
    }

    // A joint takes the wanted text's space, or stands for nothing.
    private static bool MatchesAt(string joined, int start, string wanted)
    {
        int j = start;
        int w = 0;
        while (w < wanted.Length)
        {
            if (j >= joined.Length)
                return false;
            if (joined[j] == kJoint)
            {
                j++;
                if (wanted[w] == ' ')
                    w++;
                continue;
            }
            if (joined[j] != wanted[w])
                return false;
            j++;
            w++;
        }
        return true;
    }

    // Every run of white space as one space, none at the ends.
    private static string Squeezed(string text)
    {
        StringBuilder squeezed = new StringBuilder(text.Length);
        bool space = false;
        foreach (char c in text.Trim())
        {
            if (char.IsWhiteSpace(c))
            {
                space = true;
                continue;
            }
            if (space)
                squeezed.Append(' ');
            space = false;
            squeezed.Append(c);
        }
        return squeezed.ToString();
    }
}
