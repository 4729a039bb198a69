/*
 * Works out the formulas on a list of sheets so that precedents come before the formulas that need
 * them. Calculate starts a Pass, which visits the formulas and keeps an explicit stack of waiting
 * ones, with precedents above their dependents. Evaluate then runs one formula's postfix program
 * on a stack of values. It reads references as the values stored in their cells, so it relies on
 * the Pass having written those first.
 */
#include "standins/spreadsheet/model/calculation.h"

namespace spreadsheet
{
namespace
{
Value Compute(char sign, const Value& left, const Value& right)
{
    // The left operand's error wins over the right's, and both win over the #VALUE! for an operand
    // that is no number.
    for (const Value* operand : {&left, &right})
        if (std::holds_alternative<Error>(*operand))
            return *operand;
    const std::optional<double> a = ToNumber(left);
    const std::optional<double> b = ToNumber(right);
    if (!a || !b)
        return Error{xlerrValue};

    switch (sign)
    {
    case '+':
        return *a + *b;
    case '-':
        return *a - *b;
    case '*':
        return *a * *b;
    default:
        return *b == 0 ? Value(Error{xlerrDiv0}) : Value(*a / *b);
    }
}

Value Read(const Reference& reference, const Workbook& book)
{
    const Sheet* sheet = book.FindSheet(reference.sheet);
    if (!sheet || reference.deleted)
        return Error{xlerrRef};
    return sheet->At(reference.address.cell).value;
}

// Holds on to all it works with, because a function that it calls may delete cells and sheets.
class Pass
{
public:
    Pass(const Workbook& book, Workbook::SheetList sheets, const FunctionCaller& call)
        : m_book(book), m_sheets(std::move(sheets)), m_call(call), m_number(++s_lastNumber)
    {
    }

    void Run()
    {
        for (const auto& sheet : m_sheets)
        {
            // Positions are gathered first because a function called in WorkOff may add or remove
            // cells, which ForEachUsed forbids during a visit. Schedule looks at the cell afresh,
            // so a formula that is gone by then is skipped.
            std::vector<Position> formulas;
            sheet->ForEachUsed([&](Position position, const Cell& cell) {
                if (cell.formula)
                    formulas.push_back(position);
            });
            for (const Position position : formulas)
                if (Schedule(*sheet, position))
                    WorkOff();
        }
    }

private:
    struct Task
    {
        Sheet* sheet;
        Position position;
        std::shared_ptr<Formula> formula;
    };

    bool Schedule(Sheet& sheet, Position position)
    {
        const std::shared_ptr<Formula>& formula = sheet.At(position).formula;
        if (!formula || formula->pass == m_number)
            return false;
        // Marked when scheduled, not when finished, so that circles end. With A1 =B1+1 and B1
        // =A1*2, B1 finds A1 marked and uses its old value, then A1 uses the new B1.
        formula->pass = m_number;
        m_waiting.push_back({&sheet, position, formula});
        return true;
    }

    bool SchedulePrecedent(const Formula& formula)
    {
        for (const Reference& reference : formula.references)
            for (const auto& sheet : m_sheets)
                if (sheet->Id() == reference.sheet && !reference.deleted && Schedule(*sheet, reference.address.cell))
                    return true;
        return false;
    }

    // A chain of references can be as long as the sheet, which is too deep for recursion.
    void WorkOff()
    {
        while (!m_waiting.empty())
        {
            // The formula stays on the stack while a precedent goes above it, and is looked at
            // again until it has none left to schedule.
            if (SchedulePrecedent(*m_waiting.back().formula))
                continue;
            const Task task = std::move(m_waiting.back());
            m_waiting.pop_back();
            Value value = Evaluate(*task.formula, m_book, *task.sheet, task.position, m_call);
            // A called function may have replaced or removed this cell's formula. The result then
            // belongs to no cell and is dropped.
            if (task.sheet->At(task.position).formula == task.formula)
                task.sheet->Edit(task.position).value = std::move(value);
        }
    }

    static inline unsigned s_lastNumber = 0;

    const Workbook& m_book;
    const Workbook::SheetList m_sheets;
    const FunctionCaller& m_call;
    const unsigned m_number;
    std::vector<Task> m_waiting;
};
} // namespace

Value Evaluate(const Formula& formula, const Workbook& book, Sheet& sheet, Position cell, const FunctionCaller& call)
{
    std::vector<Value> stack;
    stack.reserve(formula.expression->program.size());
    // The result is complete before the operands are dropped, so a call can read its arguments in
    // place on the stack.
    const auto replace = [&stack](size_t operands, Value result) {
        stack.resize(stack.size() - operands);
        stack.push_back(std::move(result));
    };

    // Reference instructions carry no index: the references are used up in the order in which the
    // program meets them.
    auto reference = formula.references.begin();
    for (const Instruction& instruction : formula.expression->program)
    {
        switch (instruction.kind)
        {
        case Instruction::Kind::Constant:
            stack.push_back(instruction.constant);
            break;
        case Instruction::Kind::Reference:
            stack.push_back(Read(*reference++, book));
            break;
        case Instruction::Kind::Negate:
            replace(1, Compute('-', 0.0, stack.back()));
            break;
        case Instruction::Kind::Arithmetic:
            replace(2, Compute(instruction.name.front(), stack[stack.size() - 2], stack.back()));
            break;
        case Instruction::Kind::Call:
            replace(instruction.arguments,
                    call(instruction.name, std::span(stack).last(instruction.arguments), sheet, cell));
            break;
        }
    }
    // A formula never gives an empty value: =A1 shows 0 when A1 is blank.
    return IsEmpty(stack.back()) ? Value(0.0) : std::move(stack.back());
}

void Calculate(const Workbook& book, const Workbook::SheetList& sheets, const FunctionCaller& call)
{
    Pass(book, sheets, call).Run();
}
} // namespace spreadsheet
