using System.Collections.Generic;

// The talismans' texts: what the compose window's numbers are.
public static partial class SampleGameContent
{
    private static void AddTalismanShareTexts(Dictionary<int, string> texts)
    {
        int[] captions = TalismanComposeWindow.AttributeCaptionTexts;
        Add(texts, captions[0], "Gold");
        Add(texts, captions[1], "Gems");
        Add(texts, captions[2], "Energy");
        Add(texts, captions[3], "Power");
        Add(texts, captions[5], "Energy cap");
        Add(texts, TalismanComposeWindow.PropCaptionText, "Tokens");
    }
}
