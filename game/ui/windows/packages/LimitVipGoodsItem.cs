using NexilEngine;

// One goods entry of a VIP tier's row; marked equipment runs its mark effect.
public class LimitVipGoodsItem : LimitGoodsView
{
    public UIWidget markEffect;

    public override void Redraw()
    {
        base.Redraw();
        if (markEffect != null && Marked)
            SetMark(true);
    }

    public void HideMark()
    {
        if (markEffect != null)
            SetMark(false);
    }

    private void SetMark(bool shown)
    {
        markEffect.enabled = shown;
        GameUtil.SetActive(markEffect.gameObject, shown);
    }
}
