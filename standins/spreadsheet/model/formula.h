// Formulas: numbers, texts, + - * /, parentheses, references to single cells, and calls of registered functions.
// A reference keeps its target cell, and is printed from wherever its formula now stands.
#pragma once

#include <memory>
#include <vector>

#include "standins/spreadsheet/model/address.h"
#include "standins/spreadsheet/model/value.h"

namespace spreadsheet
{
class Workbook;

struct Reference
{
    IDSHEET sheet = 0;
    Address address;
    bool namesSheet = false;
    bool deleted = false;
};

struct Instruction
{
    enum class Kind
    {
        Constant,
        Reference, // the formula's next one
        Negate,
        Arithmetic,
        Call,
    };

    Kind kind = Kind::Constant;
    Value constant;
    std::string name; // the operator or the function
    size_t arguments = 0;
};

// What all the cells of one fill share.
struct Expression
{
    std::vector<std::string> texts;   // as written before, between and after the references
    std::vector<Instruction> program; // in postfix order
};

struct Formula
{
    std::shared_ptr<const Expression> expression;
    std::vector<Reference> references;
    unsigned pass = 0; // the calculation that reached it last

    // The same formula, filled into a cell that lies so far away.
    Formula Filled(int rows, int columns) const;

    std::string Text(const Workbook& book, const Notation& notation, Position cell) const;
};

// Reads a formula that stands in `cell` of the sheet `home`; the "=" is optional. Refuses one that is malformed.
Formula ParseFormula(std::string_view text, const Workbook& book, const Notation& notation, IDSHEET home,
                     Position cell);

// In apostrophes where a reference needs them.
std::string QuoteSheetName(std::string_view name, std::string_view bookPrefix = {});
} // namespace spreadsheet
