// Numbers and counted texts as they travel through the pipe. Both ends run on one machine, so in its byte order.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace wire
{
template <class T>
void Put(std::string& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

inline void PutCount(std::string& bytes, size_t count)
{
    Put(bytes, static_cast<std::uint32_t>(count));
}

inline void PutText(std::string& bytes, std::string_view text)
{
    PutCount(bytes, text.size());
    bytes += text;
}

// Reading past the end gives zeros and empty texts, and is remembered.
class ByteReader
{
public:
    explicit ByteReader(std::string_view bytes) : m_rest(bytes) {}

    template <class T>
    T Get()
    {
        T value{};
        if (const std::string_view bytes = Take(sizeof value); !bytes.empty())
            std::memcpy(&value, bytes.data(), sizeof value);
        return value;
    }

    bool Flag() { return Get<std::uint8_t>() != 0; }
    std::string_view Text() { return Take(Get<std::uint32_t>()); }

    // The number of things that follow. Each takes a byte at least, which bounds what a caller allocates.
    size_t Count()
    {
        const size_t count = Get<std::uint32_t>();
        m_overrun = m_overrun || count > m_rest.size();
        return m_overrun ? 0 : count;
    }

    bool IsWhole() const { return !m_overrun && m_rest.empty(); }

private:
    std::string_view Take(size_t size)
    {
        m_overrun = m_overrun || size > m_rest.size();
        if (m_overrun)
            return {};
        const std::string_view taken = m_rest.substr(0, size);
        m_rest.remove_prefix(size);
        return taken;
    }

    std::string_view m_rest;
    bool m_overrun = false;
};
} // namespace wire
