using NexilEngine;

// One row of a ranking page: the place (a medal for the first three, the
// number on the plain background below them), the player's name, the
// page's values, and on pages 1 and 2 the lead hero's icon with a mark for
// the best grades; rows of pages 4 and 5 are buttons.
public class RankingRowCell : MonoBehaviour
{
    public const int MedalPlaces = 3;
    // Heroes above this grade carry the mark.
    public const int MarkedGrade = 4;
    public static readonly Vector3 FirstPageRankScale = new Vector3(20f, 20f, 1f);

    public UISpriteWidget icon;
    public UISpriteWidget frame;
    public UISpriteWidget medal;
    public UISpriteWidget secondMedal;
    public UISpriteWidget rankBackground;
    public UITextWidget rankLabel;
    public UITextWidget nameLabel;
    public UITextWidget secondNameLabel;
    public UITextWidget valueLabelA;
    public UITextWidget valueLabelB;
    public UITextWidget valueLabelC;
    public GameObject marker;
    public GameObject button;

    public void SetData(RankingEntryKind1 entry, int rank)
    {
        ShowPlace(rank, true);
        ShowPlain(nameLabel, entry.Name);
        ShowHero(entry.Record, entry.OptionalSecondNumber);
        WindowText.SetText(valueLabelA, WindowText.Number(entry.Level));
        WindowText.SetText(valueLabelB, WindowText.Number(entry.Number));
        WindowText.SetText(valueLabelC, WindowText.Number(entry.ThirdNumber));
    }

    public void SetData(RankingEntryKind2 entry, int rank)
    {
        ShowPlace(rank, false);
        ShowPlain(nameLabel, entry.Name);
        ShowHero(null, entry.OptionalNumber);
        WindowText.SetText(valueLabelA, WindowText.Number(entry.Level));
        WindowText.SetText(valueLabelB, WindowText.Number(entry.OwnNumber));
    }

    public void SetData(RankingEntryKind4 entry, int rank)
    {
        ShowPlace(rank, false);
        ShowPlain(nameLabel, entry.Name);
        ShowSecondName(entry.OptionalText);
        WindowText.SetText(valueLabelA, WindowText.Number(entry.Level));
        WindowText.SetText(valueLabelB, WindowText.Number(entry.Score));
    }

    public void SetData(FightValueTopInfo entry)
    {
        ShowPlace(entry.RankingValue, false);
        ShowPlain(nameLabel, entry.Name);
        ShowSecondName(entry.OptionalText);
        WindowText.SetText(valueLabelA, WindowText.Number(entry.Level));
        WindowText.SetText(valueLabelB, WindowText.Number(entry.Score));
    }

    private void ShowPlace(long rank, bool firstPage)
    {
        WindowText.SetText(rankLabel, WindowText.Number(rank));
        string[] backgrounds = TextConst.rankSprites;
        if (rank > MedalPlaces || rank < 1)
        {
            GameUtil.SetActive(medal != null ? medal.gameObject : null, false);
            if (firstPage)
            {
                GameUtil.SetActive(secondMedal != null ? secondMedal.gameObject : null, false);
                if (rankLabel != null)
                    rankLabel.transform.localScale = FirstPageRankScale;
            }
            AtlasHelper.SetSprite(rankBackground, backgrounds[backgrounds.Length - 1]);
            return;
        }
        int place = (int)rank - 1;
        GameUtil.SetActive(rankLabel != null ? rankLabel.gameObject : null, false);
        if (firstPage)
            GameUtil.SetActive(secondMedal != null ? secondMedal.gameObject : null, true);
        AtlasHelper.SetSprite(medal, TextConst.medalSprites[place]);
        AtlasHelper.SetSprite(rankBackground, backgrounds[place]);
    }

    // The entry's hero record by its configuration id, when the tables have it.
    private void ShowHero(BasePrototype record, int grade)
    {
        if (record != null)
        {
            AtlasHelper.SetSprite(icon, record.Icon);
            AtlasHelper.SetSprite(frame, record.SecondIcon);
        }
        GameUtil.SetActive(marker, grade > MarkedGrade);
    }

    private void ShowSecondName(string secondName)
    {
        bool shown = !string.IsNullOrEmpty(secondName);
        GameUtil.SetActive(secondNameLabel != null ? secondNameLabel.gameObject : null, shown);
        if (shown)
            ShowPlain(secondNameLabel, secondName);
    }

    // Players choose their names: a colour code in one shows as typed.
    private static void ShowPlain(UITextWidget label, string text)
    {
        if (label != null)
            label.interpretCodes = false;
        WindowText.SetText(label, text);
    }
}
