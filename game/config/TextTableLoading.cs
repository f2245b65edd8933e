using System;
using System.Xml;

// The text table of the configuration set read into the text service: each
// record's id and its content attribute.
public static class TextTableLoading
{
    // Adds the table's texts, replacing those of the same ids and keeping the
    // others. A fault stops the reading, logged; the texts before it stay.
    public static void Load(this TextManager texts)
    {
        string fileName = ConfigVersionManager.TextTableName;
        try
        {
            string text = ConfigVersionManager.Instance.GetConfigText(fileName);
            if (string.IsNullOrEmpty(text))
            {
                LogUtil.Log(PrototypeManager.EmptyTableMessage + fileName);
                return;
            }
            XmlNode root = ConfigXml.TableRoot(ConfigXml.Parse(text));
            foreach (XmlNode node in root.ChildNodes)
            {
                string value = BasePrototype.GetAttribute(node, ConfigAttributes.Id);
                int id = value != null ? BasePrototype.ParseInt(value) : 0;
                string entry = BasePrototype.GetAttribute(node, ConfigAttributes.Content);
                texts.Texts[id] = entry != null ? entry : string.Empty;
            }
        }
        catch (Exception exception)
        {
            LogUtil.LogError(PrototypeManager.LoadFailedMessage + fileName + ": " + exception.Message);
        }
    }
}
