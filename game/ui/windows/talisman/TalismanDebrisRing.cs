using System;
using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// One page of the talisman compose window: the talisman's name and icon with
// one cell per debris piece on a circle around it, greyed where none is
// held. The page swipes the window's pages, a tap opens the talisman's
// window, and it plays the compose animation: the pieces flash, fly into the
// icon and a last effect ends it.
public class TalismanDebrisRing : MonoBehaviour
{
    public const int PageEffect = 109424;
    public const float PieceNearer = 1f;
    public const int PieceEffect = 109417;
    public const int ComposedEffect = 109418;
    public const int ComposedSound = 1031374;
    public const float DefaultRadius = 180f;
    public const float GatherDuration = 0.5f;
    public const float GatherLift = 5f;
    public const int DepthRaise = 3;
    public const float LeastDrag = 1f;
    public const string DragReleased = "TalismanPagesReleased";
    public const string MissingPieceText = "A talisman names a debris piece that has no record: ";
    public const string OpenedPushPrefix = "talisman:";

    public UITextWidget nameLabel;
    public UISpriteWidget icon;
    public GameObject cellPrefab;
    public List<GameObject> cells;
    public TalismanPrototype talisman;
    public Transform pageContainer;
    public Dictionary<int, TreasureDebrisItemData> debrisTable;
    public List<int> effects;
    public Action doneCallback;
    public bool draggedRight;
    public bool draggedLeft;
    public bool moved;
    public float radius = DefaultRadius;
    public float angleStep;
    public bool busy;
    public bool stopped;

    private Action m_Gather;
    private Tweener.DoneCallback m_Finish;
    private Action m_Composed;

    void Awake()
    {
        cells = new List<GameObject>();
        effects = new List<int>();
        m_Gather = GatherPieces;
        m_Finish = Finish;
        m_Composed = OnComposed;
    }

    void Start()
    {
        effects.Clear();
        pageContainer = transform.parent;
        effects.Add(EffectManager.Instance.PlayEffectOn(PageEffect, gameObject, null));
    }

    void OnDestroy()
    {
        StopEffects();
    }

    public void SetData(GameObject prefab, int talismanId, Dictionary<int, TreasureDebrisItemData> table)
    {
        cellPrefab = prefab;
        talisman = PrototypeManager.Instance.GetPrototype<BasePrototype>(talismanId) as TalismanPrototype;
        debrisTable = table;
        Redraw();
    }

    // The talisman's pieces in their order on the circle: index 0 at the
    // top, clockwise, half the radius from the centre.
    public void Redraw()
    {
        ClearCells();
        if (talisman == null)
            return;
        WindowText.SetText(nameLabel, WindowText.GradeName(talisman.Grade, talisman.Name));
        if (icon != null)
            AtlasHelper.SetSprite(icon, talisman.Icon);
        List<int> pieces = TalismanComposeWindow.PiecesOf(talisman.Id);
        for (int i = 0; i < pieces.Count; i++)
        {
            TreasureDebrisPrototype piece = PrototypeManager.Instance.GetPrototype<BasePrototype>(pieces[i]) as TreasureDebrisPrototype;
            if (piece == null)
            {
                LogUtil.LogError(MissingPieceText + pieces[i]);
                continue;
            }
            if (i == 0)
                angleStep = 2f * (float)Math.PI / Math.Max(1, pieces.Count);
            TreasureDebrisItemData held;
            int count = debrisTable != null && debrisTable.TryGetValue(piece.Id, out held) && held != null ? held.count : 0;
            float a = piece.Position * angleStep;
            // A piece stands a step nearer the camera than the page, whose
            // box takes the swipes: a tap on the piece finds the piece.
            Vector3 position = new Vector3((float)Math.Sin(a) * radius * 0.5f, (float)Math.Cos(a) * radius * 0.5f,
                                           -PieceNearer);
            GameObject cell = UITools.AddChild(gameObject, cellPrefab);
            if (cell == null)
                continue;
            cell.transform.localPosition = position;
            ItemSlotView slot = cell.GetComponent<ItemSlotView>();
            string frame = null;
            if (count < 1)
            {
                if (slot != null && slot.icon != null)
                    slot.icon.color = Color.grey;
            }
            else
            {
                frame = piece.SecondIcon;
            }
            if (slot != null)
                slot.SetItem(piece.Id, frame, piece.Icon, WindowText.Number(count), string.Empty, ItemSlotView.ThirdCount,
                             false, false, -1, false);
            cells.Add(cell);
        }
    }

    public void ClearCells()
    {
        if (cells == null)
            return;
        foreach (GameObject cell in cells)
            if (cell != null)
                NexilEngine.Object.DestroyImmediate(cell);
        cells.Clear();
    }

    public void PlayCompose(GameObject prefab, int talismanId, Dictionary<int, TreasureDebrisItemData> table, Action done)
    {
        cellPrefab = prefab;
        talisman = PrototypeManager.Instance.GetPrototype<BasePrototype>(talismanId) as TalismanPrototype;
        debrisTable = table;
        doneCallback = done;
        busy = true;
        for (int i = 0; i < transform.childCount; i++)
            transform.GetChild(i).gameObject.SetActive(false);
        Redraw();
        for (int i = 0; i < cells.Count; i++)
        {
            ItemSlotView slot = cells[i].GetComponent<ItemSlotView>();
            if (slot != null)
            {
                Hide(slot.countLabelC);
                Hide(slot.nameLabel);
                if (slot.frame != null)
                    slot.frame.depth += DepthRaise;
                if (slot.icon != null)
                    slot.icon.depth += DepthRaise;
            }
            effects.Add(EffectManager.Instance.PlayEffectOn(PieceEffect, cells[i], i == cells.Count - 1 ? m_Gather : null));
        }
    }

    public void GatherPieces()
    {
        Vector3 target = (icon != null ? icon.transform.localPosition : Vector3.zero) + new Vector3(0f, GatherLift, 0f);
        for (int i = 0; i < cells.Count; i++)
        {
            Hashtable args = Tweener.MakeArgs(Tweener.Key.Position, target, Tweener.Key.Local, true, Tweener.Key.Delay, 0f,
                                              Tweener.Key.Duration, GatherDuration);
            if (i == cells.Count - 1)
                args[Tweener.Key.Complete] = m_Finish;
            Tweener.MoveTo(cells[i], args);
        }
    }

    // A stopped page calls nobody back. The page played on goes once done:
    // left in front, busy, it would take the swipes and taps of the pages
    // behind it.
    public void Finish()
    {
        ClearCells();
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(ComposedSound);
        if (stopped)
        {
            NexilEngine.Object.Destroy(gameObject);
            return;
        }
        effects.Add(EffectManager.Instance.PlayEffectOn(ComposedEffect, gameObject, m_Composed));
    }

    private void OnComposed()
    {
        if (doneCallback != null)
            doneCallback();
        NexilEngine.Object.Destroy(gameObject);
    }

    public void StopEffects()
    {
        if (effects != null)
            foreach (int handle in effects)
                EffectManager.Instance.StopEffect(handle);
        stopped = true;
        if (effects != null)
            effects.Clear();
        ClearCells();
    }

    private static void Hide(Component part)
    {
        if (part != null)
            part.gameObject.SetActive(false);
    }

    void OnDrag(Vector2 delta)
    {
        if (busy)
            return;
        float scale = GameHost.Current != null ? GameHost.Current.UiScale : 1f;
        float dx = delta.x * scale;
        if (dx > LeastDrag)
            draggedRight = true;
        else if (dx < -LeastDrag)
            draggedLeft = true;
        else
            return;
        moved = true;
        if (pageContainer != null)
        {
            Vector3 at = pageContainer.localPosition;
            pageContainer.localPosition = new Vector3(at.x + dx, at.y, at.z);
        }
    }

    void OnPress(bool pressed)
    {
        if (busy)
            return;
        if (draggedLeft && TalismanComposeWindow.currentPage < TalismanComposeWindow.builtIconCount - 1)
            TalismanComposeWindow.currentPage++;
        if (draggedRight && TalismanComposeWindow.currentPage > 0)
            TalismanComposeWindow.currentPage--;
        if (!pressed)
            NotificationCenter.Instance.PostNotification(DragReleased, this, null, false);
        draggedLeft = false;
        draggedRight = false;
    }

    void OnClick()
    {
        if (busy)
            return;
        if (moved)
        {
            moved = false;
            return;
        }
        if (talisman == null)
            return;
        UIManager.Instance.OpenWindow(true, TreasureViews.DetailTypeOf(talisman),
                                      new object[] { TalismanComposeWindow.WindowType, talisman });
        LocalPushScheduler.Instance.Register(OpenedPushPrefix + talisman.Id);
    }
}
