#include "standins/spreadsheet/host/application.h"

#include "standins/spreadsheet/api/call.h"
#include "standins/spreadsheet/model/workbook_file.h"
#include "standins/spreadsheet/xlcall32/host.h"

namespace spreadsheet
{
Application::Application(Options startOptions) : options(std::move(startOptions))
{
    settings.r1c1 = options.notation.r1c1;
    NewBook();
    XLCallSetHost(Dispatch, this);
}

Application::~Application()
{
    XLCallSetHost(nullptr, nullptr);
}

Workbook& Application::BookOf(const Sheet& sheet) const
{
    for (const auto& book : m_books)
        if (book->FindSheet(sheet.Id()))
            return *book;
    throw Refusal("the sheet " + sheet.name + " is gone");
}

void Application::NewBook()
{
    m_books.push_back(std::make_shared<Workbook>("Book" + std::to_string(++m_lastBookNumber)));
    Book().InsertSheet();
}

void Application::CloseBook()
{
    if (m_books.size() == 1)
        throw NotModelled("the last workbook cannot be closed");
    m_books.pop_back();
}

void Application::SaveBook(const std::string& path)
{
    SaveWorkbook(Book(), path, options.notation);
}

void Application::OpenBook(const std::string& path)
{
    m_books.back() = LoadWorkbook(path, options.notation);
}

Sheet& Application::SheetWithId(IDSHEET id) const
{
    for (const auto& book : m_books)
        if (Sheet* sheet = book->FindSheet(id))
            return *sheet;
    throw Refusal("there is no sheet with the id " + std::to_string(id));
}

FunctionCaller Application::Functions()
{
    return [this](const std::string& name, std::span<const Value> arguments, Sheet& sheet, Position cell) -> Value {
        const Procedure* procedure = addIn.Find(name);
        if (!procedure)
            return Error{xlerrName};
        const ScopedValue calling(caller, Caller{&sheet, cell});
        return addIn.Invoke(*procedure, arguments);
    };
}

void Application::Calculate(const Workbook::SheetList& sheets)
{
    const std::shared_ptr<Workbook> book = m_books.back();
    spreadsheet::Calculate(*book, sheets, Functions());
}

Value Application::Run(std::string_view name, std::span<const Value> arguments, Caller from)
{
    const ScopedValue calling(caller, std::move(from));
    return addIn.Invoke(addIn.Registered(name), arguments);
}

Value Application::Pick(int controlId, int item)
{
    Control* control = ActiveSheet().FindControl(controlId);
    if (!control || item < 0 || item >= std::ssize(control->items))
        throw Refusal("there is no such item");
    control->chosen = item;
    if (control->macro.empty())
        return {};
    return Run(control->macro, {}, {.control = control->name});
}

Value Application::DoubleClick(Position cell)
{
    Sheet& sheet = ActiveSheet();
    sheet.Select(Area::Of(cell));
    return sheet.doubleClickMacro.empty() ? Value() : Run(sheet.doubleClickMacro);
}

void Application::RedrawLater()
{
    // This follows every call of the C interface, and asking Windows costs more than most of those.
    if (window && !std::exchange(redrawPending, true))
        InvalidateRect(window, nullptr, FALSE);
}
} // namespace spreadsheet
