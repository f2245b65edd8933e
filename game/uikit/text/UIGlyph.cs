using System.Collections.Generic;

// One glyph of a bitmap font, in pixels of the font's texture area: its
// rectangle (y down from the top), where it is drawn relative to the pen,
// the pen's advance after it, the colour channel of the texture that holds
// it (0 or 15 all channels, 1 blue, 2 green, 4 red, 8 alpha) and the extra
// advance after particular previous characters.
[System.Serializable]
public class UIGlyph
{
    public int index;
    public int x;
    public int y;
    public int width;
    public int height;
    public int offsetX;
    public int offsetY;
    public int advance;
    public int channel;
    // Pairs stored flat: the previous character at even positions, the extra
    // advance after it at odd ones. Null without kerning.
    public List<int> kerning;

    // The extra advance of the first pair for the previous character; 0
    // without one.
    public int KerningAfter(int previousChar)
    {
        if (kerning == null)
            return 0;
        for (int i = 0, n = kerning.Count - 1; i < n; i += 2)
        {
            if (kerning[i] == previousChar)
                return kerning[i + 1];
        }
        return 0;
    }

    // Replaces the amount of the pair for the previous character, or adds
    // the pair.
    public void StoreKerning(int previousChar, int amount)
    {
        if (kerning == null)
            kerning = new List<int>();
        for (int i = 0, n = kerning.Count - 1; i < n; i += 2)
        {
            if (kerning[i] == previousChar)
            {
                kerning[i + 1] = amount;
                return;
            }
        }
        kerning.Add(previousChar);
        kerning.Add(amount);
    }

    // Cuts the rectangle to the pixel area; a cut at the left or top moves
    // the drawing offset with it, so that the glyph stays where it was.
    public void Trim(int xMin, int yMin, int xMax, int yMax)
    {
        int x1 = x + width;
        int y1 = y + height;
        if (x < xMin)
        {
            int cut = xMin - x;
            x = xMin;
            width -= cut;
            offsetX += cut;
        }
        if (y < yMin)
        {
            int cut = yMin - y;
            y = yMin;
            height -= cut;
            offsetY += cut;
        }
        if (x1 > xMax)
            width -= x1 - xMax;
        if (y1 > yMax)
            height -= y1 - yMax;
    }
}
