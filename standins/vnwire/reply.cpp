#include "standins/vnwire/reply.h"

#include <algorithm>

#include "standins/vnwire/bytes.h"

namespace wire
{
namespace
{
void PutResult(std::string& bytes, const Result& result)
{
    Put(bytes, result.columns);
    Put(bytes, result.labeled);
    PutCount(bytes, result.axes.size());
    for (const Axis& axis : result.axes)
    {
        PutText(bytes, axis.name);
        Put(bytes, axis.size);
        PutCount(bytes, axis.members.size());
        for (const std::string& member : axis.members)
            PutText(bytes, member);
    }
    PutCount(bytes, result.cells.size());
    for (const Cell& cell : result.cells)
    {
        Put(bytes, cell.type);
        Put(bytes, cell.present);
        if (cell.IsText())
            PutText(bytes, cell.text);
        else
            Put(bytes, cell.number);
    }
}

void GetResult(ByteReader& reader, Result& result)
{
    result.columns = reader.Get<std::uint32_t>();
    result.labeled = reader.Flag();
    result.axes.resize(reader.Count());
    for (Axis& axis : result.axes)
    {
        axis.name = reader.Text();
        axis.size = reader.Get<std::uint32_t>();
        axis.members.resize(reader.Count());
        for (std::string& member : axis.members)
            member = reader.Text();
    }
    result.cells.resize(reader.Count());
    for (Cell& cell : result.cells)
    {
        cell.type = reader.Get<Type>();
        cell.present = reader.Flag();
        if (cell.IsText())
            cell.text = reader.Text();
        else
            cell.number = reader.Get<double>();
    }
}
} // namespace

std::string Encode(const Reply& reply)
{
    constexpr size_t NUMBER_CELL_SIZE = sizeof(Type) + sizeof(bool) + sizeof(double);
    constexpr size_t ROOM_FOR_HEADINGS = 256;
    size_t estimate = reply.message.size();
    for (const Result& result : reply.results)
        estimate += ROOM_FOR_HEADINGS + result.cells.size() * NUMBER_CELL_SIZE;

    std::string bytes;
    bytes.reserve(estimate);
    Put(bytes, reply.failed);
    PutText(bytes, reply.message);
    PutCount(bytes, reply.results.size());
    for (const Result& result : reply.results)
        PutResult(bytes, result);
    return bytes;
}

bool Decode(std::string_view bytes, Reply& reply)
{
    ByteReader reader(bytes);
    reply.failed = reader.Flag();
    reply.message = reader.Text();
    reply.results.resize(reader.Count());
    for (Result& result : reply.results)
        GetResult(reader, result);

    const auto hasWholeRows = [](const Result& result) {
        return result.columns == 0 || (!result.cells.empty() && result.cells.size() % result.columns == 0);
    };
    return reader.IsWhole() && std::ranges::all_of(reply.results, hasWholeRows);
}
} // namespace wire
