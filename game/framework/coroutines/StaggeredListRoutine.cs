using System;
using System.Collections;
using NexilEngine;

// Builds a long list a few cells per frame once the window has shown its
// first screenful: the leading items the window built itself are passed
// over, every further item gets its cell under the grid, one row lower each
// time, with a wait after each. Each window list sets its own constants.
public class StaggeredListRoutine
{
    // The slide-in variant builds this many leading cells itself, at once.
    public const int SlideInCount = 4;

    // The member's constants.
    public float firstWait;
    public int skipCount;
    // Negative: rows go down.
    public float spacing;
    public bool advanceSkipped;
    public float cellWait;
    public bool closeWaitingWindow;
    public bool slideIn;

    // The list, its grid and its cell prefab, set by the window.
    public IList items;
    public GameObject grid;
    public GameObject cellPrefab;
    public float y;
    public int index;
    public int skipped;
    public GameObject cell;

    // Items it refuses get no cell, no row and no wait. Null takes every item.
    public Predicate<object> accepts;
    // Makes the cell of an item under the grid; null makes a child of the
    // grid from the cell prefab.
    public Func<object, GameObject> createCell;
    // Hands the item to the new cell; null hands it to the cell's list item.
    public Action<GameObject, object> setUpCell;

    public IEnumerator Run()
    {
        if (firstWait > 0f)
            yield return new WaitForSeconds(firstWait);
        if (slideIn)
            SlideInLeadingCells();
        while (true)
        {
            if (items == null || index >= items.Count)
            {
                Finish();
                yield break;
            }
            if (!slideIn && skipped < skipCount)
            {
                skipped++;
                index++;
                if (advanceSkipped)
                    y += spacing;
                continue;
            }
            object item = items[index];
            if (accepts != null && !accepts(item))
            {
                index++;
                skipped++;
                continue;
            }
            AddCell(item);
            yield return new WaitForSeconds(cellWait);
            index++;
            skipped++;
        }
    }

    // The first cells go at once, each starting to the right of its row and
    // moving in a little after the one above it.
    private void SlideInLeadingCells()
    {
        int leading = items != null ? Math.Min(SlideInCount, items.Count) : 0;
        for (int i = 0; i < leading; i++)
        {
            AddCell(items[i]);
            WindowList.SlideIn(cell, i);
        }
        index = leading;
        skipped = leading;
    }

    private void AddCell(object item)
    {
        cell = createCell != null ? createCell(item) : UITools.AddChild(grid, cellPrefab);
        if (cell == null)
            return;
        if (setUpCell != null)
        {
            setUpCell(cell, item);
        }
        else
        {
            ListItemBase listItem = cell.GetComponent<ListItemBase>();
            if (listItem != null)
                listItem.SetData(item);
        }
        cell.transform.localPosition = new Vector3(0f, y, 0f);
        y += spacing;
    }

    // The window opened the waiting window before it started the list.
    private void Finish()
    {
        if (closeWaitingWindow)
            UIManager.Instance.CloseSecondWaitingWindow();
    }
}
