using System.Collections.Generic;
using NexilEngine;

// The bar over a unit's head: its name with the grade in front, a health bar
// with a trailing bar that catches up with it in half a second, one segment
// for every four points of energy and one rank mark. The unit feeds it
// through its property items and shows or hides it. Its two modes show the
// bar with or without the name. Main thread only.
public class SpriteHeadBar : MonoBehaviour
{
    public const string PrefabPath = "Prefabs/Battle/HeadBar";
    public const int MaxEnergy = 12;
    public const int EnergyPerSegment = 4;
    // The trailing bar covers the change in 1 / TrailRate seconds.
    public const float TrailRate = 2f;

    public FightSprite sprite;
    // The unit's model, which the bar follows.
    public GameObject model;
    public UISpriteWidget healthBar;
    public UISpriteWidget trailBar;
    public List<UISpriteWidget> energySegments = new List<UISpriteWidget>();
    public UISpriteWidget extraBar;
    public UITextWidget nameLabel;
    public PropertyItem healthItem;
    public PropertyItem maxHealthItem;
    public PropertyItem energyItem;
    public List<GameObject> rankMarks = new List<GameObject>();
    public bool trailing;
    public float trailTarget;
    public float trailStart;
    public float trailTime;

    public void Init(FightSprite unit)
    {
        sprite = unit;
        model = unit.GameObject;
        HudFollower follower = GetComponent<HudFollower>();
        if (follower != null)
        {
            follower.SetTarget(model);
            follower.Refresh();
        }
        SetFill(healthBar, 1f);
        SetFill(trailBar, 1f);
        ClearSegments();
        SetFill(extraBar, 0f);
        healthItem = unit.GetPropertyItem(BattleUnitKeys.Health);
        maxHealthItem = unit.GetPropertyItem(BattleUnitKeys.MaxHealth);
        energyItem = unit.GetPropertyItem(BattleUnitKeys.Energy);
        if (nameLabel != null)
            nameLabel.text = GameUtil.GetGradeString(IntOf(unit, BattleUnitKeys.Grade)) + NameOf(unit);
        trailTarget = 1f;
        ShowRankMark(IntOf(unit, BattleUnitKeys.RankMark));
        RefreshEnergy();
    }

    // A unit with a side bonus carries its side's name.
    private static string NameOf(FightSprite unit)
    {
        if (unit.hasSideBonus && unit.battleScene != null)
            return unit.battleScene.GetSideName(unit.Side);
        PropertyItem name = unit.GetPropertyItem(BaseSprite.NameKey);
        return name != null ? name.Value as string : null;
    }

    private static int IntOf(FightSprite unit, int key)
    {
        PropertyItem item = unit.GetPropertyItem(key);
        return item != null && item.Value is int ? (int)item.Value : 0;
    }

    private void ShowRankMark(int index)
    {
        for (int i = 0; i < rankMarks.Count; i++)
            if (rankMarks[i] != null)
                rankMarks[i].SetActive(i == index);
    }

    private static void SetFill(UISpriteWidget bar, float fill)
    {
        if (bar != null)
            bar.fillAmount = fill;
    }

    private void ClearSegments()
    {
        for (int i = 0; i < energySegments.Count; i++)
            SetFill(energySegments[i], 0f);
        if (energySegments.Count > 0)
            SetFill(energySegments[0], 0.5f);
    }

    public void Tick(float deltaTime)
    {
        if (!trailing || trailBar == null)
            return;
        trailTime += TrailRate * deltaTime;
        trailBar.fillAmount = Mathf.Lerp(trailStart, trailTarget, trailTime);
        if (Mathf.Approximately(trailTarget, trailBar.fillAmount))
            trailing = false;
    }

    // Health above the maximum shows a full bar; a maximum of 0 an empty one.
    public void RefreshHealth()
    {
        if (healthBar == null || trailBar == null || healthItem == null)
            return;
        float health = (float)healthItem.Value;
        float max = maxHealthItem != null ? (float)maxHealthItem.Value : 0f;
        trailStart = trailBar.fillAmount;
        trailTarget = health > 0f && max > 0f ? Mathf.Min(health / max, 1f) : 0f;
        trailing = true;
        trailTime = 0f;
        healthBar.fillAmount = trailTarget;
    }

    public void RefreshEnergy()
    {
        if (energyItem == null || !(energyItem.Value is int))
            return;
        int energy = Mathf.Min((int)energyItem.Value, MaxEnergy);
        int full = energy / EnergyPerSegment;
        int count = energySegments.Count;
        if (full < count)
        {
            if (energy > 0)
            {
                for (int i = full; i < count; i++)
                    SetFill(energySegments[i], 0f);
                for (int i = 0; i < full; i++)
                    SetFill(energySegments[i], 1f);
                SetFill(energySegments[full], (energy % EnergyPerSegment) / (float)EnergyPerSegment);
            }
            else
            {
                for (int i = 0; i < count; i++)
                    SetFill(energySegments[i], 0f);
            }
        }
        else
        {
            // Full energy fills every segment, however the bar stood before.
            for (int i = 0; i < count; i++)
                SetFill(energySegments[i], 1f);
        }
    }

    public void Show()
    {
        gameObject.SetActive(true);
    }

    public void Hide()
    {
        gameObject.SetActive(false);
    }

    public void ShowLabel()
    {
        if (nameLabel != null)
            nameLabel.gameObject.SetActive(true);
    }

    public void HideLabel()
    {
        if (nameLabel != null)
            nameLabel.gameObject.SetActive(false);
    }

    // The first mode shows the name over the bars, the second the bars alone.
    public void SetMode(bool first)
    {
        if (first)
            ShowLabel();
        else
            HideLabel();
    }

    // Not named Reset: the engine sends that message to a behaviour it
    // makes outside a running game.
    public void ResetBar()
    {
        gameObject.SetActive(true);
        SetFill(healthBar, 1f);
        SetFill(trailBar, 1f);
        SetFill(extraBar, 1f);
        ClearSegments();
        RefreshEnergy();
    }

    public void Clear()
    {
        sprite = null;
        gameObject.SetActive(false);
        model = null;
        healthItem = null;
        maxHealthItem = null;
        energyItem = null;
    }
}
