using System.Collections.Generic;

// The talismans' texts: what the compose window's numbers are, and what
// a snatch target's number is.
public static partial class SampleGameContent
{
    public static List<string> TalismanCaptionRecords()
    {
        return new List<string>
        {
            Record(ConfigAttributes.Id, SnatchTargetRow.InfoRecord, ConfigAttributes.Name, "Power",
                   ConfigAttributes.ExtraText, ": "),
        };
    }

    private static void AddTalismanShareTexts(Dictionary<int, string> texts)
    {
        int[] captions = TalismanComposeWindow.AttributeCaptionTexts;
        Add(texts, captions[0], "Gold");
        Add(texts, captions[1], "Gems");
        Add(texts, captions[2], "Energy");
        Add(texts, captions[3], "Power");
        Add(texts, captions[5], "Energy cap");
        Add(texts, TalismanComposeWindow.PropCaptionText, "Tokens");
        Add(texts, NoCardResultWindow.ExperienceCaptionText, "Experience");
        Add(texts, CardFlipRewardWindow.ShardCountCaptionText, "Hero shards");
        Add(texts, QuickSnatchResultWindow.FightsCaptionText, "Fights");
        Add(texts, QuickSnatchResultWindow.FightCaptionText, "Fight");
        Add(texts, QuickSnatchResultWindow.ExperienceCaptionText, "XP");
    }
}
