// The numeric properties of battle units (attribute ids), the keys of the
// units' tables from property to value, also grouped by where a value comes
// from. The unit records name the properties.
public enum EnumSpriteProperties
{
}
