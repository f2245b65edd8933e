using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The lineup hero picker (type 15) with every row placed by the window: the
// first ten slide in from the right, the others follow one every tenth of a
// second. Requests, answers and buttons are the list view form's.
public class LineupHeroPickerTweenWindow : LineupHeroPickerBase
{
    public const int SlidingRows = 10;
    public const float RowInterval = 0.1f;

    public UIWidgetPanel listPanel;
    public GameObject cellPrefab;
    public float rowStep = -70f;

    protected override void PrepareList()
    {
        cellPrefab = ResourceLoader.Instance.Load(LineupHeroPickerWindow.CellPath) as GameObject;
    }

    public void Open(int window, int slot)
    {
        returnWindow = window;
        slotIndex = slot;
        StopAllCoroutines();
        if (listPanel == null)
            return;
        foreach (LineupHeroCell old in listPanel.GetComponentsInChildren<LineupHeroCell>(true))
            DestroyImmediate(old.gameObject);
        UIDragScrollPanel drag = listPanel.GetComponent<UIDragScrollPanel>();
        if (drag != null)
            drag.SetDragAmount(0f, 0f, false);
        if (cellPrefab == null)
            return;
        float y = ScreenAdapter.GetEdgeOffset(listPanel, drag, cellPrefab);
        List<HeroItemData> heroes = Candidates();
        int sliding = heroes.Count < SlidingRows ? heroes.Count : SlidingRows;
        for (int i = 0; i < sliding; i++)
        {
            WindowList.SlideIn(AddRow(heroes[i], new Vector3(0f, y, 0f)), i);
            y += rowStep;
        }
        if (heroes.Count > sliding)
            StartCoroutine(AddRemainingRows(heroes, sliding, y));
    }

    private IEnumerator AddRemainingRows(List<HeroItemData> heroes, int first, float y)
    {
        yield return new WaitForSeconds(RowInterval);
        for (int i = first; i < heroes.Count; i++)
        {
            AddRow(heroes[i], new Vector3(0f, y, 0f));
            y += rowStep;
            yield return new WaitForSeconds(RowInterval);
        }
    }

    private GameObject AddRow(HeroItemData hero, Vector3 position)
    {
        GameObject row = UITools.AddChild(listPanel.gameObject, cellPrefab);
        if (row == null)
            return null;
        LineupHeroCell cell = row.GetComponent<LineupHeroCell>();
        if (cell != null)
        {
            cell.SetData(hero);
            cell.slotIndex = slotIndex;
        }
        row.transform.localPosition = position;
        return row;
    }

    protected override void StoreAnswer(Dictionary<string, object> data)
    {
        StoreUnits(data);
        ReadLineup(data);
    }
}
