using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// Finds what a road names in a window: an object by its path under the
// window's object ("Root/Bottom/City"; "Cell(Clone)#2" is the second of
// that name, counted from 1; the first part is looked for at any depth,
// breadth first, the others among the children of the part before), or
// the thing that takes taps by the caption a person reads on it.
public static class WidgetLookup
{
    public const char NumberMark = '#';

    // The object, or null with why not.
    public static GameObject ByPath(GameObject window, string path, out string why)
    {
        why = null;
        string[] parts = path.Split('/');
        Transform at = null;
        for (int i = 0; i < parts.Length; i++)
        {
            string name;
            int number;
            if (!Part(parts[i], out name, out number))
            {
                why = "the path part " + Quote(parts[i]) + " is no name";
                return null;
            }
            at = i == 0 ? FindBelow(window.transform, name, number) : FindChild(at, name, number);
            if (at == null)
            {
                why = "nothing is at " + Quote(string.Join("/", parts, 0, i + 1)) + " in it";
                return null;
            }
        }
        return at.gameObject;
    }

    // The first target in hierarchy order with the caption; null with why not.
    public static ScreenTarget ByCaption(ScreenWindow window, string caption, out string why)
    {
        why = null;
        List<string> captions = new List<string>();
        foreach (ScreenTarget target in window.Targets)
        {
            if (target.Caption == caption)
                return target;
            if (target.Caption.Length > 0 && captions.Count < 12)
                captions.Add(Quote(target.Caption));
        }
        why = "nothing that takes taps reads " + Quote(caption) +
              (captions.Count > 0 ? " (it has " + string.Join(", ", captions.ToArray()) + ")" : " (nothing of it has a caption)");
        return null;
    }

    private static bool Part(string part, out string name, out int number)
    {
        number = 1;
        name = part;
        int mark = part.LastIndexOf(NumberMark);
        if (mark > 0 && mark < part.Length - 1 &&
            int.TryParse(part.Substring(mark + 1), NumberStyles.None, CultureInfo.InvariantCulture, out number))
            name = part.Substring(0, mark);
        return name.Length > 0 && number > 0;
    }

    private static Transform FindChild(Transform parent, string name, int number)
    {
        int seen = 0;
        foreach (Transform child in parent)
        {
            if (child.name == name && ++seen == number)
                return child;
        }
        return null;
    }

    private static Transform FindBelow(Transform root, string name, int number)
    {
        Queue<Transform> next = new Queue<Transform>();
        next.Enqueue(root);
        int seen = 0;
        while (next.Count > 0)
        {
            Transform at = next.Dequeue();
            foreach (Transform child in at)
            {
                if (child.name == name && ++seen == number)
                    return child;
                next.Enqueue(child);
            }
        }
        return null;
    }

    private static string Quote(string text)
    {
        return "\"" + text + "\"";
    }
}
