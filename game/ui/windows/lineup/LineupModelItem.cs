// A unit's model in the lineup view's carousel: a tap opens its detail.
public class LineupModelItem : CarouselModelItem
{
    public EnemyItemData unit;

    protected override CarouselAccess State
    {
        get { return CarouselAccess.Lineup; }
    }

    public void Init(EnemyItemData shown, int position)
    {
        unit = shown;
        index = position;
    }

    protected override void OnTapped()
    {
        LineupViews.OpenUnitDetail(unit, index);
    }
}
