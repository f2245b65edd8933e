/*
 * Reads an Info.plist into four maps, one per supported value kind, and answers lookups from them.
 * PlistReader moves a single position through the text; Parse asks it for tags in turn and expects
 * plist, dict and then pairs of key and value. Values of other kinds are walked over so that the
 * position lands on the next key. Results are collected in local maps and swapped in at the very
 * end, so a failed parse leaves the object empty. The getters report a key of another kind as
 * absent.
 */
#include "Runtime/PlatformIOS/PropertyListBundleInfo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
// A reader of the small XML subset a property list is written in: elements,
// their text with the five predefined entities, and the prolog, doctype and
// comments skipped.
class PlistReader
{
public:
    explicit PlistReader(const std::string& text) : m_Text(text) {}

    // The next tag's name ("dict", "/dict", "true/"); false at the end or on
    // a malformed tag. Declarations, doctypes and comments are passed over.
    bool NextTag(std::string* name)
    {
        while (true)
        {
            const size_t open = m_Text.find('<', m_At);
            if (open == std::string::npos)
                return false;
            // Comments are tested before other declarations because they may contain ">", which
            // would end the general skip too early.
            if (m_Text.compare(open, 4, "<!--") == 0)
            {
                const size_t end = m_Text.find("-->", open + 4);
                if (end == std::string::npos)
                    return false;
                m_At = end + 3;
                continue;
            }
            const size_t close = m_Text.find('>', open);
            if (close == std::string::npos)
                return false;
            m_At = close + 1;
            if (m_Text[open + 1] == '?' || m_Text[open + 1] == '!')
                continue;
            std::string tag = m_Text.substr(open + 1, close - open - 1);
            // Attributes (the plist's version) say nothing here.
            const size_t space = tag.find_first_of(" \t\r\n");
            // Taken before the attributes are cut off, as the slash stands at the end: "true /"
            // becomes "true/", while a plist tag with a version becomes plain "plist".
            const bool selfClosing = !tag.empty() && tag.back() == '/';
            if (space != std::string::npos)
                tag = tag.substr(0, space) + (selfClosing ? "/" : "");
            *name = tag;
            return !tag.empty();
        }
    }

    // The text up to the element's end tag, entities decoded; false when the
    // end tag is missing or the text holds another element.
    bool ElementText(const std::string& name, std::string* text)
    {
        const std::string end = "</" + name + ">";
        const size_t at = m_Text.find(end, m_At);
        if (at == std::string::npos)
            return false;
        const std::string raw = m_Text.substr(m_At, at - m_At);
        // A "<" before the end tag means a nested element or a comment, and both fail.
        if (raw.find('<') != std::string::npos)
            return false;
        m_At = at + end.size();
        return Decode(raw, text);
    }

    // Passes over an element whose start tag was just read, nested ones and all.
    bool SkipElement(const std::string& name)
    {
        if (!name.empty() && name.back() == '/')
            return true;
        // Counts open elements without matching their names: for a dict holding one key and a
        // "true/", the depth goes 1, 2, 1, 1, 0.
        int depth = 1;
        std::string tag;
        while (depth > 0)
        {
            if (!NextTag(&tag))
                return false;
            if (tag[0] == '/')
                --depth;
            else if (tag.back() != '/')
                ++depth;
        }
        return true;
    }

private:
    static bool Decode(const std::string& raw, std::string* text)
    {
        text->clear();
        for (size_t i = 0; i < raw.size(); ++i)
        {
            if (raw[i] != '&')
            {
                text->push_back(raw[i]);
                continue;
            }
            const size_t semicolon = raw.find(';', i);
            if (semicolon == std::string::npos)
                return false;
            // Decoding takes one pass, so "&amp;lt;" gives "&lt;" and not "<". Numeric references
            // are not among the known names and make the parse fail.
            const std::string entity = raw.substr(i + 1, semicolon - i - 1);
            if (entity == "amp")
                text->push_back('&');
            else if (entity == "lt")
                text->push_back('<');
            else if (entity == "gt")
                text->push_back('>');
            else if (entity == "quot")
                text->push_back('"');
            else if (entity == "apos")
                text->push_back('\'');
            else
                return false;
            i = semicolon;
        }
        return true;
    }

    // A reference, not a copy: the text must outlive the reader.
    const std::string& m_Text;
    size_t m_At = 0;
};

bool ParseInteger(const std::string& text, int* value)
{
    if (text.empty())
        return false;
    // strtol sets errno on overflow but does not clear it, so an old error would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // long may be wider than int, so 2147483648 can parse and must still be refused; "12px" fails
    // at the leftover text.
    if (errno != 0 || end == text.c_str() || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    *value = int(parsed);
    return true;
}

PropertyListBundleInfo s_BundleInfo;
} // namespace

bool PropertyListBundleInfo::Load(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        // Parsing an empty text fails after clearing the maps, so values of an earlier load do not
        // survive.
        Parse(std::string());
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str());
}

bool PropertyListBundleInfo::Parse(const std::string& text)
{
    m_Bools.clear();
    m_Strings.clear();
    m_Ints.clear();
    m_Arrays.clear();

    PlistReader reader(text);
    std::string tag;
    if (!reader.NextTag(&tag) || tag != "plist" || !reader.NextTag(&tag) || tag != "dict")
        return false;

    std::map<std::string, bool> bools;
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    std::map<std::string, std::vector<std::string>> arrays;
    while (true)
    {
        if (!reader.NextTag(&tag))
            return false;
        if (tag == "/dict")
            break;
        std::string key;
        if (tag != "key" || !reader.ElementText("key", &key) || !reader.NextTag(&tag))
            return false;
        // A repeated key keeps its last value within a kind; repeated with another kind, it is
        // found in both maps.
        if (tag == "true/" || tag == "false/")
        {
            bools[key] = tag == "true/";
        }
        else if (tag == "string")
        {
            std::string value;
            if (!reader.ElementText("string", &value))
                return false;
            strings[key] = value;
        }
        else if (tag == "integer")
        {
            std::string value;
            int number = 0;
            if (!reader.ElementText("integer", &value))
                return false;
            // A text that is not a whole number in int range leaves the key out, and the rest is
            // still read.
            if (ParseInteger(value, &number))
                ints[key] = number;
        }
        else if (tag == "array")
        {
            std::vector<std::string> values;
            bool onlyStrings = true;
            while (true)
            {
                if (!reader.NextTag(&tag))
                    return false;
                if (tag == "/array")
                    break;
                if (tag == "string")
                {
                    std::string value;
                    if (!reader.ElementText("string", &value))
                        return false;
                    values.push_back(value);
                    continue;
                }
                // One element of another kind rejects the whole array, yet the walk goes on to
                // "/array" so that the next key is found.
                onlyStrings = false;
                if (!reader.SkipElement(tag))
                    return false;
            }
            if (onlyStrings)
                arrays[key] = values;
        }
        else if (tag[0] == '/' || !reader.SkipElement(tag))
        {
            // Reached when an end tag stands where a value should, or a skipped element is not
            // closed; other kinds, such as a nested dict, are passed over unstored.
            return false;
        }
    }
    m_Bools.swap(bools);
    m_Strings.swap(strings);
    m_Ints.swap(ints);
    m_Arrays.swap(arrays);
    return true;
}

bool PropertyListBundleInfo::getBool(const char* key, bool* value)
{
    // *value is left untouched when the key is absent, so a caller's preset value survives; the
    // other getters do the same.
    const auto found = m_Bools.find(key);
    if (found == m_Bools.end())
        return false;
    *value = found->second;
    return true;
}

bool PropertyListBundleInfo::getString(const char* key, std::string* value)
{
    const auto found = m_Strings.find(key);
    if (found == m_Strings.end())
        return false;
    *value = found->second;
    return true;
}

bool PropertyListBundleInfo::getInt(const char* key, int* value)
{
    const auto found = m_Ints.find(key);
    if (found == m_Ints.end())
        return false;
    *value = found->second;
    return true;
}

bool PropertyListBundleInfo::getStrings(const char* key, std::vector<std::string>* values)
{
    const auto found = m_Arrays.find(key);
    if (found == m_Arrays.end())
        return false;
    *values = found->second;
    return true;
}

void InstallBundleInfoFromBundle(const std::string& bundlePath)
{
    // Registered only after a successful load; on failure the registration stays as it was.
    if (s_BundleInfo.Load(bundlePath + "/Info.plist"))
        SetBundleInfo(&s_BundleInfo);
}
