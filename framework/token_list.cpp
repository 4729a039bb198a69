#include "framework/token_list.h"

#include <cstring>

void CTokenList::SetText(std::string_view text)
{
    m_position = BEFORE_FIRST;
    m_text = text;
    m_tokens = text;
    for (char& character : m_tokens)
    {
        if (character == '!' || character == '.')
            character = '\0';
    }
}

const char* CTokenList::First()
{
    m_position = BEFORE_FIRST;
    return Current();
}

const char* CTokenList::Next()
{
    if (const char* token = Current())
        m_position += 1 + static_cast<int>(strlen(token));
    return Current();
}

const char* CTokenList::Last()
{
    m_position = Length();
    return Prev();
}

const char* CTokenList::Prev()
{
    if (m_position == BEFORE_FIRST)
        return nullptr;
    --m_position;
    while (m_position != BEFORE_FIRST && m_tokens[m_position] != '\0')
        --m_position;
    return Current();
}

const char* CTokenList::Current() const
{
    return m_position < Length() ? m_tokens.c_str() + (m_position + 1) : nullptr;
}

char CTokenList::Separator() const
{
    return m_position == BEFORE_FIRST ? '\0' : m_text[m_position];
}
