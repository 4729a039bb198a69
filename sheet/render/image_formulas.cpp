// The formulas of the image sheet: a label in the first cell of each span, and the data cells' formulas, one filled
// over the block or one for each cell.
#include "sheet/render/image_formulas.h"

#include "sheet/base/excel/workspace.h"
#include "sheet/base/settings/settings.h"
#include "sheet/query/query_doc.h"
#include "sheet/render/progress_dlg.h"
#include "support/text.h"

namespace
{

constexpr int PROGRESS_STEPS = 10;

int MemberCount(const CQueryDoc& document, int d)
{
    return d < std::ssize(document.Members()) ? document.Members()[d].memberCount : 0;
}

bool WriteFormula(IDSHEET sheet, int row, int column, const std::string& formula)
{
    return TellExcel(xlcFormula, formula, SheetArea(sheet, {row, row, column, column}));
}

std::string LabelFormula(int dimension, int member, std::string_view queryName)
{
    const char separator = ListSeparator();
    return Format("=vnGetDimLabel(%d%c %d%c \"%.*s\")", dimension, separator, member, separator,
                  static_cast<int>(queryName.size()), queryName.data());
}

// Each label stands in the first row or column of its span.
void WriteLabelFormulas(const CQueryDoc& document, IDSHEET image)
{
    const AreaGeometry layout = document.Geometry();
    for (int d = document.Edges().AcrossCount() - 1; d >= 0; --d)
    {
        long span = 1;
        for (int i = 0; i < d; ++i)
            span *= MemberCount(document, i);
        const int count = MemberCount(document, d);
        for (long n = 0; count > 0 && span > 0 && n * span < document.Layout().DataColumns(); ++n)
            WriteFormula(image, layout.AcrossLabelRow(d), layout.FirstDataColumn() + static_cast<int>(n * span),
                         LabelFormula(d, static_cast<int>(n % count), document.Sheets().name));
    }
    for (int d = document.Edges().FirstPageIndex() - 1; d >= document.Edges().AcrossCount(); --d)
    {
        long span = 1;
        for (int i = document.Edges().AcrossCount(); i < d; ++i)
            span *= MemberCount(document, i);
        const int count = MemberCount(document, d);
        for (long n = 0; count > 0 && span > 0 && n * span < document.Layout().DataRows(); ++n)
        {
            const long row = layout.FirstDataRow() + n * span;
            if (row >= xlSheetRows)
                break;
            WriteFormula(image, static_cast<int>(row), layout.DownLabelColumn(d),
                         LabelFormula(d, static_cast<int>(n % count), document.Sheets().name));
        }
    }
}

// One formula over the whole block: each cell works out its index from the numbering of the definition sheet.
void FillDataFormula(const CQueryDoc& document, IDSHEET image)
{
    const AreaGeometry layout = document.Geometry();
    const char* const name = document.Sheets().name.c_str();
    const char row = RowLetter(), column = ColumnLetter();
    const std::string formula = Format("=vnGetDataCell(((%s!%c%c1-%d)*%ld)+(%s!%c1%c-%d)%c \"%s\")", name, row, column,
                                       layout.FirstDataRow() - 1, document.Layout().DataColumnsFull(), name, row,
                                       column, layout.FirstDataColumn() - 1, ListSeparator(), name);
    TellExcel(xlcFormulaFill, formula, SheetArea(image, layout.DataBlock()));
}

// A formula for each cell, which names its index. The indexes follow the data block's rows, also where the columns
// were cut at the sheet's edge.
void WriteDataFormulas(const CQueryDoc& document, IDSHEET image)
{
    const AreaGeometry layout = document.Geometry();
    const CellArea block = layout.DataBlock();
    const long cells = document.Layout().DataColumns() * document.Layout().DataRows();
    const std::optional<long> threshold = CSettings::GetGaugeThreshold();
    std::optional<CProgressDlg> gauge;
    long step = 0, counter = 0;
    int percent = 0;
    if (threshold && *threshold >= 0 && *threshold <= cells)
    {
        gauge.emplace(GetActiveWindow());
        gauge->Create();
        step = cells / PROGRESS_STEPS;
    }

    const char separator = ListSeparator();
    for (int row = block.firstRow; row <= block.lastRow; ++row)
    {
        for (int column = block.firstColumn; column <= block.lastColumn; ++column)
        {
            const long index =
                (row - block.firstRow) * document.Layout().DataColumnsFull() + (column - block.firstColumn);
            WriteFormula(image, row, column,
                         Format("=vnGetDataCell(%010ld%c \"%s\")", index, separator, document.Sheets().name.c_str()));
            if (gauge && ++counter == step)
            {
                counter = 0;
                gauge->SetPercent(percent += PROGRESS_STEPS);
            }
        }
    }
}

} // namespace

void WriteImageFormulas(const CQueryDoc& query, IDSHEET image)
{
    WriteLabelFormulas(query, image);
    if (CSettings::UsesOneFormula())
        FillDataFormula(query, image);
    else
        WriteDataFormulas(query, image);
}
