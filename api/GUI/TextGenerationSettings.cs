namespace NexilEngine
{
    // How a text generator sizes the text in its box.
    public enum TextFitMode
    {
        Wrap = 0,
        Unbounded = 1,
        Shrink = 2,
        Grow = 3,
        BestFit = 4,
    }

    // One request of a text generator.
    public struct TextGenerationSettings
    {
        public Color textColour;
        // 0: the font's own size.
        public int pixelSize;
        public int styleBits;
        // Rich-text markup is read.
        public bool markup;
        // 0 upper left ... 8 lower right.
        public int anchorKind;
        public TextFitMode fitMode;
        public Vector2 boxExtents;
        public Vector2 pivotPoint;
        public Font textFont;

        // Equal when the colours are the same in 8 bits a channel, the sizes,
        // style, markup, anchor and fit are the same, the box and pivot nearly
        // so, and the font is the same engine object.
        public bool Equals(TextGenerationSettings other)
        {
            Color32 colour = textColour;
            Color32 otherColour = other.textColour;
            if (colour.r != otherColour.r || colour.g != otherColour.g || colour.b != otherColour.b ||
                colour.a != otherColour.a)
                return false;
            if (pixelSize != other.pixelSize || styleBits != other.styleBits || markup != other.markup ||
                anchorKind != other.anchorKind || fitMode != other.fitMode)
                return false;
            if (!NearlyEqual(boxExtents, other.boxExtents) || !NearlyEqual(pivotPoint, other.pivotPoint))
                return false;
            return textFont == other.textFont;
        }

        private static bool NearlyEqual(Vector2 a, Vector2 b)
        {
            return Mathf.Approximately(a.x, b.x) && Mathf.Approximately(a.y, b.y);
        }
    }
}
