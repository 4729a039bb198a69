/*
 * A definition text becomes a table of properties that is searched by id or by name. Parse cuts
 * the text into lines and words; the first line with any words must be the heading, and each later
 * one adds a property. The constructor has already put in the common properties, so these have the
 * same indexes in every class. The definition also numbers new instances, and since objects share
 * it, they share that count too.
 */
#include "standins/vnwatch/core/class_definition.h"

#include <algorithm>
#include <charconv>

#include "framework/objects.h"
#include "support/text.h"

namespace
{
// Several words may share a storage type: "long", "color" and "handle" are all VT_I4, and only the
// value kind tells them apart.
constexpr struct TypeWord
{
    std::string_view word;
    VARTYPE type;
    WORD valueKind;
} TYPE_WORDS[] = {
    {"short", VT_I2, VALUEKIND_PLAIN},  {"long", VT_I4, VALUEKIND_PLAIN},         {"bool", VT_BOOL, VALUEKIND_PLAIN},
    {"float", VT_R4, VALUEKIND_PLAIN},  {"double", VT_R8, VALUEKIND_PLAIN},       {"text", VT_BSTR, VALUEKIND_PLAIN},
    {"color", VT_I4, VALUEKIND_COLOR},  {"object", VT_UNKNOWN, VALUEKIND_OBJECT}, {"handle", VT_I4, VALUEKIND_HANDLE},
    {"any", VT_EMPTY, VALUEKIND_PLAIN},
};

template <class Number>
bool ParseWhole(std::string_view text, Number& number, int base = 10)
{
    const char* end = text.data() + text.size();
    // The whole text must be used up, so "12a" fails, as do an empty text and a number too large
    // for the type.
    const auto [stop, error] = std::from_chars(text.data(), end, number, base);
    return error == std::errc() && stop == end;
}

// Blanks separate words and '#' starts a comment, except between double quotes.
std::vector<std::string> SplitWords(std::string_view line)
{
    // Quotes are dropped but may open in the middle of a word: default="a # b" becomes the one
    // word default=a # b. Runs of blanks leave empty words behind, which are erased at the end,
    // and so is a lone pair of quotes.
    std::vector<std::string> words(1);
    bool quoted = false;
    for (const char c : line)
    {
        if (c == '#' && !quoted)
            break;
        if (c == '"')
            quoted = !quoted;
        else if (quoted || (c != ' ' && c != '\t' && c != '\r'))
            words.back() += c;
        else
            words.emplace_back();
    }
    std::erase(words, "");
    return words;
}

Variant ZeroOf(VARTYPE type)
{
    Variant zero;
    zero.vt = type;
    return zero;
}

bool ApplyOption(std::string_view option, PropertyDefinition& property)
{
    // Options apply from left to right, so a later one overrides an earlier one. A default that
    // does not fit the type fails the whole line, just as an unknown option does.
    constexpr std::string_view DEFAULT_PREFIX = "default=";
    if (option.starts_with(DEFAULT_PREFIX))
    {
        property.defaultValue = ValueFromText(option.substr(DEFAULT_PREFIX.size()), property.type);
        return property.defaultValue.has_value();
    }
    if (option == "nodefault")
        property.defaultValue.reset();
    else if (option == "unsaved")
        property.saved = false;
    else
        return false;
    return true;
}

std::optional<PropertyDefinition> ParseProperty(const std::vector<std::string>& words)
{
    constexpr size_t FIRST_OPTION = 3;
    if (words.size() < FIRST_OPTION || !words[0].starts_with("0x"))
        return {};
    // from_chars knows no "0x" prefix, so it is required above and cut off here.
    PropId id = 0;
    const auto type = std::ranges::find(TYPE_WORDS, words[2], &TypeWord::word);
    if (!ParseWhole(std::string_view(words[0]).substr(2), id, 16) || type == std::end(TYPE_WORDS))
        return {};

    // Without any option the default is the type's zero; only "nodefault" leaves a property with
    // no default at all.
    PropertyDefinition property{id, words[1], type->type, type->valueKind, ZeroOf(type->type)};
    for (size_t i = FIRST_OPTION; i < words.size(); ++i)
    {
        if (!ApplyOption(words[i], property))
            return {};
    }
    return property;
}
} // namespace

std::optional<Variant> ValueFromText(std::string_view text, VARTYPE type)
{
    const Variant source = Variant::Text(text);
    Variant value = ZeroOf(type);
    // A property of any type has nothing to convert to, so it keeps the text as it is.
    if (type == VT_EMPTY)
        return source;
    // The invariant locale makes "1.5" mean the same on every machine. Text that does not fit is
    // refused, such as "70000" for a VT_I2.
    if (FAILED(VariantChangeTypeEx(&value, const_cast<Variant*>(&source), LOCALE_INVARIANT, 0, type)))
        return {};
    return value;
}

ClassDefinition::ClassDefinition()
{
    const std::pair<PropId, const char*> common[] = {{OBJPROP_NAME, "Name"},
                                                     {OBJPROP_DESCRIPTION, "Description"},
                                                     {OBJPROP_TEXT, "Text"},
                                                     {OBJPROP_PATH, "ObjectPath"}};
    // These take indexes 0 to 3. A definition text that uses one of their ids again is refused by
    // Add.
    for (const auto& [id, name] : common)
        Add({id, name, VT_BSTR, VALUEKIND_PLAIN, ZeroOf(VT_BSTR)});
}

std::shared_ptr<ClassDefinition> ClassDefinition::Parse(std::string_view text, int& faultyLine)
{
    auto definition = std::make_shared<ClassDefinition>();
    faultyLine = 0;
    for (const std::string_view line : Split(text, '\n'))
    {
        // Counted before anything can fail, and for blank and comment lines too, so the number
        // matches what an editor shows.
        ++faultyLine;
        const std::vector<std::string> words = SplitWords(line);
        if (words.empty())
            continue;
        // An id of 0 means that the heading is still to come. This works because ParseHeading
        // accepts no class with id 0.
        if (definition->m_id == 0)
        {
            if (!definition->ParseHeading(words))
                return nullptr;
        }
        else if (auto property = ParseProperty(words); !property || !definition->Add(std::move(*property)))
            return nullptr;
    }
    return definition->m_id ? definition : nullptr;
}

bool ClassDefinition::ParseHeading(const std::vector<std::string>& words)
{
    if (words.size() < 2 || words.size() > 3 || words[0] != "class" || !ParseWhole(words[1], m_id))
        return false;
    // The name may be left out of the heading; the host's text with the class's id then takes its
    // place.
    m_name = words.size() == 3 ? words[2] : TextOrEmpty(HostLoadText(m_id));
    return m_id != 0 && !m_name.empty();
}

bool ClassDefinition::Add(PropertyDefinition property)
{
    // The index is the size before the push, which is where the property will land. An id already
    // present leaves both containers unchanged, so they stay in step.
    if (!m_indexById.emplace(property.id, static_cast<WORD>(m_properties.size())).second)
        return false;
    m_properties.push_back(std::move(property));
    return true;
}

WORD ClassDefinition::IndexOf(ULONG_PTR id) const
{
    const auto found = m_indexById.find(id);
    return found == m_indexById.end() ? INDEX_END : found->second;
}

WORD ClassDefinition::IndexOfName(std::string_view name) const
{
    // Names are not checked for duplicates when added, so the first match in table order wins.
    const auto found =
        std::ranges::find_if(m_properties, [&](const auto& property) { return EqualsNoCase(property.name, name); });
    return found == m_properties.end() ? INDEX_END : static_cast<WORD>(found - m_properties.begin());
}

std::string ClassDefinition::MakeInstanceName()
{
    // A project finds its one global module by the class's name.
    if (m_id == CLASSID_GLOBAL_MODULE)
        return m_name;
    return m_name + std::to_string(++m_lastInstanceNumber);
}

void ClassDefinition::ReserveInstanceName(std::string_view name)
{
    unsigned long number = 0;
    // With a class named Box, "Box7" makes the next instance at least Box8. "Box" alone and
    // "Box7a" have no whole number after the name and reserve nothing.
    if (name.starts_with(m_name) && ParseWhole(name.substr(m_name.size()), number))
        m_lastInstanceNumber = std::max<unsigned long long>(m_lastInstanceNumber, number);
}
