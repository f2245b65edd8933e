// The text properties of battle units, the keys of their table from property
// to text. The unit records name the properties.
public enum EnumBaseProperties
{
}
