// The bytes of a saved object: little-endian numbers, counted blocks and VARIANTs, in a frame with a check sum.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "support/com_ptr.h"
#include "support/ole_values.h"

class ByteWriter
{
public:
    template <class Number>
    void Put(Number number)
    {
        m_bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
    }

    void PutBlock(std::string_view block);

    // False for what cannot be saved: interfaces, references, nested arrays and those of several dimensions.
    bool PutValue(const VARIANT& value);

    const std::string& Bytes() const { return m_bytes; }

private:
    bool PutElement(VARTYPE type, const void* element);
    bool PutArray(VARTYPE elementType, SAFEARRAY* array);

    std::string m_bytes;
};

// A read past the end gives zeros and leaves the reader failed.
class ByteReader
{
public:
    explicit ByteReader(std::string_view bytes) : m_rest(bytes) {}

    template <class Number>
    Number Get()
    {
        Number number{};
        Take(sizeof number).copy(reinterpret_cast<char*>(&number), sizeof number);
        return number;
    }

    std::string_view GetBlock() { return Take(Get<DWORD>()); }
    Variant GetValue();

    bool Failed() const { return m_failed; }
    bool AtEnd() const { return m_rest.empty(); }

private:
    std::string_view Take(size_t size);
    void GetElement(VARTYPE type, void* element);
    SafeArray GetArray(VARTYPE elementType);

    std::string_view m_rest;
    bool m_failed = false;
    bool m_inArray = false;
};

// Reading takes exactly the bytes that writing made, and gives nothing when they are cut short or altered.
bool WriteFrame(IStream* stream, std::string_view content);
std::optional<std::string> ReadFrame(IStream* stream);

// A stream in memory, positioned at its start; null on failure.
ComPtr<IStream> MemoryStream(std::string_view content = {});

// The bytes before the stream's position.
std::optional<std::string> WrittenBytes(IStream* stream);
