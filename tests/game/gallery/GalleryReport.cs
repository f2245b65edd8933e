using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;

// What a gallery run drew, written beside its images: index.html shows every
// window at every size with its name (and its faults), report.txt has the
// figures: windows drawn and failed, skipped with the reasons, the slowest
// ten to open against an empty window, the object counts before and after.
internal sealed class GalleryReport
{
    public readonly List<WindowGallery.Result> Drawn = new List<WindowGallery.Result>();
    public readonly SortedDictionary<string, string> Skipped = new SortedDictionary<string, string>();
    public readonly List<string> Sizes = new List<string>();
    public double EmptyMilliseconds;
    public int EmptyFrames;
    public string Leaks;

    public void Add(WindowGallery.Result result)
    {
        result.Pixels = null;
        Drawn.Add(result);
    }

    public void Write(string folder)
    {
        Directory.CreateDirectory(folder);
        File.WriteAllText(Path.Combine(folder, "index.html"), Html(), Encoding.UTF8);
        File.WriteAllText(Path.Combine(folder, "report.txt"), Text(), Encoding.UTF8);
    }

    // The slowest to open at the first size, slowest first.
    public List<WindowGallery.Result> Slowest(int count)
    {
        List<WindowGallery.Result> first = Drawn.FindAll(r => Sizes.Count > 0 && r.Size == Sizes[0]);
        first.Sort((a, b) => b.Milliseconds.CompareTo(a.Milliseconds));
        return first.GetRange(0, Math.Min(count, first.Count));
    }

    public string Text()
    {
        StringBuilder text = new StringBuilder();
        CultureInfo c = CultureInfo.InvariantCulture;
        foreach (string size in Sizes)
        {
            List<WindowGallery.Result> at = Drawn.FindAll(r => r.Size == size);
            text.AppendFormat(c, "{0}: {1} windows drawn, {2} with faults\n", size, at.Count,
                              at.FindAll(r => r.Faults.Count > 0).Count);
        }
        text.AppendFormat(c, "skipped: {0}\n", Skipped.Count);
        foreach (KeyValuePair<string, string> skip in Skipped)
            text.AppendFormat(c, "  {0}: {1}\n", skip.Key, skip.Value);
        foreach (WindowGallery.Result failed in Drawn.FindAll(r => r.Faults.Count > 0))
            text.AppendFormat(c, "fault: {0} at {1}: {2}\n", failed.Name, failed.Size, string.Join("; ", failed.Faults));
        text.AppendFormat(c, "empty window: {0} frames, {1:0.0} ms\n", EmptyFrames, EmptyMilliseconds);
        text.Append("slowest ten to open (frames, ms, times the empty window's ms):\n");
        foreach (WindowGallery.Result slow in Slowest(10))
            text.AppendFormat(c, "  {0}: {1} frames, {2:0.0} ms, {3:0.0}x\n", slow.Name, slow.Frames, slow.Milliseconds,
                              EmptyMilliseconds > 0 ? slow.Milliseconds / EmptyMilliseconds : 0);
        if (Leaks != null)
            text.Append("objects before and after opening and closing every window: ").Append(Leaks).Append('\n');
        return text.ToString();
    }

    private static string Escape(string text)
    {
        return text.Replace("&", "&amp;").Replace("<", "&lt;").Replace(">", "&gt;").Replace("\"", "&quot;");
    }

    private string Html()
    {
        StringBuilder html = new StringBuilder();
        html.Append("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Window gallery</title>\n");
        html.Append("<style>body{font-family:sans-serif;background:#222;color:#eee}figure{display:inline-block;");
        html.Append("margin:8px;vertical-align:top}img{width:240px;border:1px solid #555}figcaption{max-width:240px;");
        html.Append("font-size:12px}.fault{color:#f77}</style></head><body>\n<h1>Window gallery</h1>\n");
        html.Append("<pre>").Append(Escape(Text())).Append("</pre>\n");
        foreach (string size in Sizes)
        {
            html.Append("<h2>").Append(size).Append("</h2>\n");
            foreach (WindowGallery.Result r in Drawn.FindAll(d => d.Size == size))
            {
                string image = size + "/" + r.FileName;
                html.AppendFormat(CultureInfo.InvariantCulture,
                                  "<figure><a href=\"{0}\"><img src=\"{0}\" alt=\"{1}\"></a><figcaption>{1}", image,
                                  Escape(r.Name));
                foreach (string fault in r.Faults)
                    html.Append("<br><span class=\"fault\">").Append(Escape(fault)).Append("</span>");
                html.Append("</figcaption></figure>\n");
            }
        }
        html.Append("</body></html>\n");
        return html.ToString();
    }
}
