// What a server answers to one command text. Shared by the network layer, the server, and tests that script replies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wire
{
// The numbers are the layer's column types.
enum class Type : std::int8_t
{
    Invalid = -1,
    Boolean,
    Date,
    Id,
    None,
    Integer,
    Float,
    Decimal,
    Text,
    Fill,
};

struct Cell
{
    Type type = Type::None;
    bool present = false;
    double number = 0;
    std::string text;

    static Cell Missing(Type type) { return {type, false}; }
    static Cell Number(Type type, double value) { return {type, true, value}; }
    static Cell Boolean(bool value) { return Number(Type::Boolean, value); }
    static Cell Integer(double value) { return Number(Type::Integer, value); }
    static Cell Decimal(double value) { return Number(Type::Decimal, value); }
    static Cell Text(std::string_view value) { return {Type::Text, true, 0, std::string(value)}; }

    bool IsText() const { return type == Type::Text || type == Type::Id; }
    bool operator==(const Cell&) const = default;
};

struct Axis
{
    std::string name;
    std::uint32_t size = 0;
    std::vector<std::string> members; // only in a labeled result
};

// A table of at least one row, stored row by row. With axes, the first one runs fastest down the rows.
struct Result
{
    std::uint32_t columns = 1;
    std::vector<Cell> cells;
    std::vector<Axis> axes;
    bool labeled = false;
};

struct Reply
{
    std::vector<Result> results;
    std::string message;
    bool failed = false;
};

std::string Encode(const Reply& reply);

// False when the bytes are no whole reply.
bool Decode(std::string_view bytes, Reply& reply);
} // namespace wire
