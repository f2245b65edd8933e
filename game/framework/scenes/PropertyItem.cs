// One keyed, observable value of a sprite or a scene. Changes are compared by
// object identity, not by value: storing a freshly boxed value equal to the
// old one notifies the owner.
public class PropertyItem
{
    private object m_Value;
    private IPropertyOwner m_Owner;
    private readonly int m_Key;

    public PropertyItem(int key, object value)
    {
        m_Key = key;
        m_Value = value;
    }

    public int Key
    {
        get { return m_Key; }
    }

    public object Value
    {
        get { return m_Value; }
    }

    // Set when the item enters an owner's table.
    public IPropertyOwner Owner
    {
        get { return m_Owner; }
        set { m_Owner = value; }
    }

    public void SetValue(object value)
    {
        if (ReferenceEquals(value, m_Value))
            return;
        object oldValue = m_Value;
        m_Value = value;
        if (m_Owner != null)
            m_Owner.NotifyPropertyChanged(m_Key, oldValue, value);
    }

    public void SetValueSilently(object value)
    {
        m_Value = value;
    }
}
