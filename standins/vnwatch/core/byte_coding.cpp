/*
 * Values and blocks become one run of bytes in a ByteWriter, and a ByteReader takes them apart in
 * the same order, so each Put needs its matching Get. A VARIANT goes out as its type followed by
 * its payload, with arrays and texts carrying their own counts. WriteFrame wraps a finished run
 * with a mark, a check sum and a length, and ReadFrame hands the content back only when all three
 * agree. The stream helpers treat a short read or write as a failure.
 */
#include "standins/vnwatch/core/byte_coding.h"

#include <algorithm>

namespace
{
// "V" and the format's version.
constexpr WORD FRAME_MARK = 0x0156;
// Mark, check sum and content length, 2 + 4 + 4 = 10 bytes. WriteFrame puts them one by one, so
// there is no padding to count.
constexpr size_t FRAME_HEAD_SIZE = sizeof(WORD) + 2 * sizeof(DWORD);

// Nothing for a type that is not plain bytes.
std::optional<size_t> PlainSize(VARTYPE type)
{
    switch (type)
    {
    case VT_EMPTY:
    case VT_NULL:
        return 0;
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_R4:
    case VT_ERROR:
        return 4;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
        return 8;
    default:
        return {};
    }
}

bool IsElementType(VARTYPE type)
{
    // Types of size 0 are refused along with unknown ones: GetArray relies on every element taking
    // at least one byte.
    return type == VT_BSTR || type == VT_VARIANT || PlainSize(type).value_or(0) > 0;
}

void* ElementAt(SAFEARRAY* array, ULONG index)
{
    return static_cast<char*>(array->pvData) + size_t{index} * array->cbElements;
}

DWORD Crc32(std::string_view bytes)
{
    // This is the usual reflected CRC-32, lowest bit first, starting from all ones and inverted at
    // the end. Empty content therefore gives 0.
    constexpr DWORD POLYNOMIAL = 0xEDB88320;
    DWORD crc = MAXDWORD;
    for (const char byte : bytes)
    {
        crc ^= static_cast<BYTE>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1 ? POLYNOMIAL : 0);
    }
    return ~crc;
}

bool WriteAll(IStream* stream, std::string_view bytes)
{
    ULONG written = 0;
    return bytes.empty() || (SUCCEEDED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) &&
                             written == bytes.size());
}

// In pieces, so that a damaged size asks for no more memory than the stream has bytes.
std::optional<std::string> ReadExactly(IStream* stream, size_t size)
{
    // A size of 150000 is read as 65536, 65536 and 18928 bytes. If the stream ends earlier, at
    // most one piece too much has been allocated.
    constexpr size_t PIECE_SIZE = 0x10000;
    std::string bytes;
    while (bytes.size() < size)
    {
        const size_t start = bytes.size();
        const auto wanted = static_cast<ULONG>(std::min(PIECE_SIZE, size - start));
        bytes.resize(start + wanted);
        ULONG read = 0;
        if (FAILED(stream->Read(&bytes[start], wanted, &read)) || read != wanted)
            return {};
    }
    return bytes;
}

bool Rewind(IStream* stream)
{
    return SUCCEEDED(stream->Seek({}, STREAM_SEEK_SET, nullptr));
}
} // namespace

void ByteWriter::PutBlock(std::string_view block)
{
    Put(static_cast<DWORD>(block.size()));
    m_bytes += block;
}

bool ByteWriter::PutValue(const VARIANT& value)
{
    // The type is written before the payload is checked, so after a false result the writer holds
    // a half-written value and its bytes must not be used.
    Put(value.vt);
    if (value.vt & VT_ARRAY)
        return PutArray(value.vt & ~VT_ARRAY, value.parray);
    // All members of the VARIANT's union start at the same address, so llVal's address serves for
    // every plain type and for a BSTR.
    return value.vt != VT_VARIANT && PutElement(value.vt, &value.llVal);
}

bool ByteWriter::PutElement(VARTYPE type, const void* element)
{
    if (type == VT_VARIANT)
    {
        const VARIANT& value = *static_cast<const VARIANT*>(element);
        // A VARIANT inside an array may not hold an array itself. The reader enforces the same
        // limit through m_inArray, which also bounds the recursion.
        return !(value.vt & VT_ARRAY) && PutValue(value);
    }
    // All texts of the components are single-byte, and a workbook keeps every byte as two characters.
    if (type == VT_BSTR)
        PutBlock(BstrText(*static_cast<const BSTR*>(element)));
    else if (const auto size = PlainSize(type))
        m_bytes.append(static_cast<const char*>(element), *size);
    else
        return false;
    return true;
}

bool ByteWriter::PutArray(VARTYPE elementType, SAFEARRAY* array)
{
    if (!IsElementType(elementType) || (array && array->cDims != 1))
        return false;
    // A null array is written as one of no elements, so it comes back as an empty array and not as
    // null.
    const SAFEARRAYBOUND bound = array ? array->rgsabound[0] : SAFEARRAYBOUND{};
    Put(bound);
    for (ULONG index = 0; index < bound.cElements; ++index)
    {
        if (!PutElement(elementType, ElementAt(array, index)))
            return false;
    }
    return true;
}

std::string_view ByteReader::Take(size_t size)
{
    // Failure is sticky: once one read has gone too far, later ones give nothing, even if they
    // would fit. Callers can thus read several fields and test Failed once.
    m_failed = m_failed || size > m_rest.size();
    if (m_failed)
        return {};
    const std::string_view taken = m_rest.substr(0, size);
    m_rest.remove_prefix(size);
    return taken;
}

Variant ByteReader::GetValue()
{
    Variant value;
    const auto type = Get<VARTYPE>();
    if (type == VT_VARIANT || ((type & VT_ARRAY) && m_inArray))
        m_failed = true;
    else if (type & VT_ARRAY)
        value.parray = GetArray(type & ~VT_ARRAY).Detach();
    else
        GetElement(type, &value.llVal);

    // The type is set last. After a failure the value does not claim a payload that was never
    // completely read.
    if (!m_failed)
        value.vt = type;
    return value;
}

void ByteReader::GetElement(VARTYPE type, void* element)
{
    if (type == VT_VARIANT)
        *static_cast<VARIANT*>(element) = GetValue().Detach();
    else if (type == VT_BSTR)
    {
        // A null BSTR counts as an empty text in COM, so a block of length 0 needs no allocation.
        const std::string_view text = GetBlock();
        *static_cast<BSTR*>(element) = text.empty() ? nullptr : MakeBstr(text).Detach();
    }
    else if (const auto size = PlainSize(type))
        Take(*size).copy(static_cast<char*>(element), *size);
    else
        m_failed = true;
}

SafeArray ByteReader::GetArray(VARTYPE elementType)
{
    const ScopedValue inArray(m_inArray, true);
    auto bound = Get<SAFEARRAYBOUND>();
    SafeArray array;
    // Each element takes at least one byte, so with 8 bytes left a count of 9 must be wrong.
    // Testing this first keeps a damaged count from causing a huge allocation.
    if (!m_failed && IsElementType(elementType) && bound.cElements <= m_rest.size())
        array.Reset(SafeArrayCreate(elementType, 1, &bound));
    // This also keeps an earlier failure, because the array was then never created.
    m_failed = !array;

    for (ULONG index = 0; index < bound.cElements && !m_failed; ++index)
        GetElement(elementType, ElementAt(array.Get(), index));
    return m_failed ? SafeArray() : std::move(array);
}

bool WriteFrame(IStream* stream, std::string_view content)
{
    ByteWriter frame;
    frame.Put(FRAME_MARK);
    frame.Put(Crc32(content));
    frame.PutBlock(content);
    return WriteAll(stream, frame.Bytes());
}

std::optional<std::string> ReadFrame(IStream* stream)
{
    const auto headBytes = ReadExactly(stream, FRAME_HEAD_SIZE);
    if (!headBytes)
        return {};
    ByteReader head(*headBytes);
    if (head.Get<WORD>() != FRAME_MARK)
        return {};
    const auto checkSum = head.Get<DWORD>();
    // The length is read only after the check sum, in the order in which WriteFrame put them. On
    // success the stream stands just behind the frame, ready for whatever follows.
    const auto content = ReadExactly(stream, head.Get<DWORD>());
    return content && Crc32(*content) == checkSum ? content : std::nullopt;
}

ComPtr<IStream> MemoryStream(std::string_view content)
{
    ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())))
        return nullptr;
    // Writing leaves the position at the end, so without the rewind a reader would find nothing.
    return WriteAll(stream.Get(), content) && Rewind(stream.Get()) ? stream : nullptr;
}

std::optional<std::string> WrittenBytes(IStream* stream)
{
    // Moving by zero from the current position only reports it. Reading that many bytes from the
    // start brings the stream back to where it stood.
    ULARGE_INTEGER position{};
    if (FAILED(stream->Seek({}, STREAM_SEEK_CUR, &position)) || !Rewind(stream))
        return {};
    return ReadExactly(stream, position.LowPart);
}
