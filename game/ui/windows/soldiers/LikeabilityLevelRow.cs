using NexilEngine;

// One likeability level's bonus on the great-soldier detail: the level, the
// bonus's text (green once the soldier has reached the level) and its value.
public class LikeabilityLevelRow : MonoBehaviour
{
    public const string ValuePrefix = "+";

    public UITextWidget levelLabel;
    public UITextWidget bonusTextLabel;
    public UITextWidget valueLabel;
    public int level;
    public int grade;
    public int textId;
    public int currentLevel;

    public void SetData(int soldierGrade, int rowLevel, int text, int reached)
    {
        grade = soldierGrade;
        level = rowLevel;
        textId = text;
        currentLevel = reached;
        WindowText.SetText(levelLabel, WindowText.Number(level));
        WindowText.SetText(bonusTextLabel, WindowText.Text(textId));
        if (bonusTextLabel != null && level <= currentLevel)
            bonusTextLabel.color = Color.green;
        WindowText.SetText(valueLabel, ValuePrefix + WindowText.Number(LevelBonusPrototype.BonusValue(level, textId, grade)));
    }
}
