using NexilEngine;

// Holds one attribute of its unit at the buff's value while it lasts and
// puts back what the attribute held when it was attached, whatever changed
// it in between.
public class AttributeOverrideBuff : Buff
{
    public const string MissingAttributeText = "The unit has no attribute the buff overrides: ";

    public GameObject effectObject;
    public int savedInt;
    public float savedFloat;

    public AttributeOverrideBuff(EffectPrototype prototype) : base(prototype)
    {
    }

    protected override void OnAttach()
    {
        effectObject = ShowEffectAndAdjustRounds();
        PropertyItem item = OwnerProperty(attributeId);
        if (item == null)
        {
            LogUtil.LogWarning(MissingAttributeText + attributeId);
            return;
        }
        if (IsFloatAttribute(attributeId))
        {
            savedFloat = FloatOf(item.Value);
            item.SetValue(InItemsKind(item, floatValue));
        }
        else
        {
            savedInt = (int)FloatOf(item.Value);
            item.SetValue(InItemsKind(item, intValue));
        }
    }

    protected override void OnRemove()
    {
        Despawn(effectObject);
        effectObject = null;
        PropertyItem item = OwnerProperty(attributeId);
        if (item == null)
            return;
        if (IsFloatAttribute(attributeId))
            item.SetValue(InItemsKind(item, savedFloat));
        else
            item.SetValue(InItemsKind(item, savedInt));
    }

    private static float FloatOf(object value)
    {
        if (value is float)
            return (float)value;
        return value is int ? (int)value : 0f;
    }

    // The value boxed as the kind the item holds: a unit's hit points are a
    // float even where the record names them as a whole number, and an item
    // of the wrong kind would break every later read of it.
    private static object InItemsKind(PropertyItem item, float value)
    {
        if (item.Value is int)
            return (int)value;
        return value;
    }
}
