using System;
using System.Collections.Generic;
using NexilEngine;

// The hero card's name and its grade as a row of stars. A ten-draw's card
// shows its stars at once; any other card pops them one after another, each
// behind the star effect, until the grade is reached or the row is stopped.
public class GradeStarRow : MonoBehaviour
{
    public const int StarEffect = 109423;
    public const int StarSound = 1031206;
    // The gap the centring takes off per hidden star, beside the star's width.
    public const float StarGap = 2.5f;

    public UITextWidget nameLabel;
    public UISpriteWidget icon;
    public UISpriteWidget frame;
    public UISpriteWidget[] stars = new UISpriteWidget[0];
    public List<int> effects;
    public List<Vector3> starPositions = new List<Vector3>();
    public Vector3 rowPosition = Vector3.zero;
    public int shownCount;
    public int grade;
    public Vector3 starScale = Vector3.one;
    public bool stopped;

    private Action m_PopNext;

    private void Awake()
    {
        effects = new List<int>();
        m_PopNext = PopNextStar;
        Transform row = RowObject();
        if (row != null)
            rowPosition = row.localPosition;
        if (stars.Length > 0 && stars[0] != null)
            starScale = stars[0].transform.localScale;
        starPositions.Clear();
        foreach (UISpriteWidget star in stars)
            starPositions.Add(star != null ? star.transform.localPosition : Vector3.zero);
    }

    // The card's picture: the hero's icon in its frame.
    public void ShowPicture(string iconName, string frameName)
    {
        if (icon != null && !string.IsNullOrEmpty(iconName))
            AtlasHelper.SetSprite(icon, iconName);
        if (frame != null && !string.IsNullOrEmpty(frameName))
            AtlasHelper.SetSprite(frame, frameName);
    }

    public void Show(int buyType, string text, int shownGrade)
    {
        WindowText.SetText(nameLabel, text);
        for (int i = 0; i < stars.Length; i++)
        {
            UISpriteWidget star = stars[i];
            if (star == null)
                continue;
            // A pop cut short leaves its effect object under the star.
            foreach (UIEffectAI leftover in star.GetComponentsInChildren<UIEffectAI>(true))
                NexilEngine.Object.DestroyImmediate(leftover.gameObject);
            if (i < starPositions.Count)
                star.transform.localPosition = starPositions[i];
        }
        if (effects == null)
            effects = new List<int>();
        foreach (int handle in effects)
            EffectManager.Instance.StopEffect(handle);
        effects.Clear();
        StartRow(buyType, shownGrade);
    }

    private void StartRow(int buyType, int shownGrade)
    {
        shownCount = 0;
        grade = shownGrade;
        Transform row = RowObject();
        if (row != null)
            row.localPosition = rowPosition;
        bool allAtOnce = buyType == (int)EnumBuyHeroType.Kind4;
        for (int i = 0; i < stars.Length; i++)
        {
            if (stars[i] == null)
                continue;
            bool lit = allAtOnce && i < grade;
            stars[i].gameObject.SetActive(lit);
            if (lit)
                stars[i].enabled = true;
        }
        int n = stars.Length;
        if (n > 0 && row != null)
        {
            float hidden = n - grade;
            Vector3 at = row.localPosition;
            at.x += 0.5f * hidden * starScale.x - 0.5f * hidden * StarGap;
            row.localPosition = at;
        }
        if (!allAtOnce)
            PopNextStar();
    }

    // Also the star effect's end: the star it covered lights up, and the
    // next one starts.
    public void PopNextStar()
    {
        if (stopped)
            return;
        if (shownCount > 0 && shownCount <= grade && shownCount - 1 < stars.Length && stars[shownCount - 1] != null)
            stars[shownCount - 1].enabled = true;
        if (shownCount >= grade || shownCount >= stars.Length)
            return;
        UISpriteWidget star = stars[shownCount];
        shownCount++;
        if (star == null)
            return;
        star.gameObject.SetActive(true);
        star.enabled = false;
        effects.Add(EffectManager.Instance.PlayEffectOn(StarEffect, star.gameObject, m_PopNext));
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(StarSound);
    }

    private Transform RowObject()
    {
        return stars.Length > 0 && stars[0] != null ? stars[0].transform.parent : null;
    }
}
