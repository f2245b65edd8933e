// Where the lineup view's models and reserve lead: the unit's detail, which
// comes back to the view.
public static class LineupViews
{
    public static void OpenUnitDetail(EnemyItemData unit, int position)
    {
        UIManager.Instance.OpenWindow(true, Window860.WindowType, new object[0]);
        Window860 detail = UIManager.Instance.GetWindow<Window860>(Window860.WindowType);
        if (detail != null && unit != null)
            detail.OpenEnemy(unit, (int)GreatSoldierWindow.WindowType, 1, position);
    }
}
