using NexilEngine;

// The behaviour base of the game's list cells. A cell class adds its widget
// fields and overrides SetData, which stores the data through the Data
// setter and fills the widgets; the list that owns the cell keeps its row.
public class ListItemBase : MonoBehaviour, IListItem
{
    private object m_Data;
    private int m_Index;

    public virtual object Data
    {
        get { return m_Data; }
        set { m_Data = value; }
    }

    public virtual bool IsActive
    {
        get { return gameObject.activeInHierarchy; }
    }

    public virtual void SetActive(bool active)
    {
        gameObject.SetActive(active);
    }

    public virtual int Index
    {
        get { return m_Index; }
        set { m_Index = value; }
    }

    public virtual float Width
    {
        get { return UIMathUtil.CalculateRelativeBoundsTo(transform, transform).size.x; }
    }

    public virtual float Height
    {
        get { return UIMathUtil.CalculateRelativeBoundsTo(transform, transform).size.y; }
    }

    public virtual Vector3 LocalPosition
    {
        get { return transform.localPosition; }
        set { transform.localPosition = value; }
    }

    public virtual void SetData(object data)
    {
        Data = data;
    }
}
