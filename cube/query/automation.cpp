// The remote query's script methods: IRemoteQuery with optional arguments and numbers that count from 0.

#include "cube/query/query_part.h"
#include "framework/variants.h"
#include "support/ole_values.h"

namespace
{
constexpr short NOT_AVAILABLE = -1;

short FromScript(short number)
{
    return static_cast<short>(number + 1);
}

short SeekArgument(const VARIANT& value)
{
    return IsMissingVariant(&value) ? 0 : FromScript(VarToShort(&value));
}

// Fails for an object that is no query.
template <class Operation, class... Arguments>
BOOL Call(IComponent* object, Operation operation, Arguments... arguments)
{
    const ComPtr<IRemoteQuery> query = QueryAs<IRemoteQuery>(object);
    return query && (query.Get()->*operation)(arguments...);
}

template <class Number, class Operation>
Number ColumnNumber(IComponent* query, Operation operation, short column)
{
    Number number = 0;
    return Call(query, operation, FromScript(column), &number) ? number : NOT_AVAILABLE;
}

class CRemoteQueryAutomation : public InterfacePart<IRemoteQueryAutomation, CRemoteQuery>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE Execute(IComponent* query, VARIANT command) override
    {
        const std::string text = VarToString(&command);
        return text.empty() ? Call(query, &IRemoteQuery::Run) : Call(query, &IRemoteQuery::Execute, text.c_str());
    }

    VARIANT STDMETHODCALLTYPE GetValue(IComponent* query, short column, VARIANT* isNull) override
    {
        Variant value;
        BOOL missing = FALSE;
        const BOOL read = Call(query, &IRemoteQuery::GetValue, FromScript(column), value.Put(), &missing);
        if (isNull)
        {
            isNull->vt = read ? VT_BOOL : VT_EMPTY;
            isNull->boolVal = missing ? 1 : 0;
        }
        return value.Detach();
    }

    short STDMETHODCALLTYPE GetColumnType(IComponent* query, short column) override
    {
        return ColumnNumber<short>(query, &IRemoteQuery::GetColumnType, column);
    }

    short STDMETHODCALLTYPE GetColumnSize(IComponent* query, short column) override
    {
        return ColumnNumber<short>(query, &IRemoteQuery::GetColumnSize, column);
    }

    short STDMETHODCALLTYPE FindColumn(IComponent* query, BSTR name) override
    {
        short column = 0;
        if (!Call(query, &IRemoteQuery::FindColumn, BstrText(name).c_str(), &column))
            return NOT_AVAILABLE;
        return static_cast<short>(column - 1);
    }

    BSTR STDMETHODCALLTYPE GetColumnName(IComponent* query, short column) override
    {
        char name[COLUMN_NAME_SIZE] = {};
        const BOOL read = Call(query, &IRemoteQuery::GetColumnName, FromScript(column), name, COLUMN_NAME_SIZE);
        return MakeBstr(read ? name : "").Detach();
    }

    long STDMETHODCALLTYPE GetColumnAttributeA(IComponent* query, short column) override
    {
        return ColumnNumber<long>(query, &IRemoteQuery::GetColumnAttributeA, column);
    }

    long STDMETHODCALLTYPE GetColumnAttributeB(IComponent* query, short column) override
    {
        return ColumnNumber<long>(query, &IRemoteQuery::GetColumnAttributeB, column);
    }

    BSTR STDMETHODCALLTYPE GetOutputLine(IComponent* query, short line) override
    {
        Bstr text;
        Call(query, &IRemoteQuery::GetOutputLine, FromScript(line), text.Put());
        return text.Detach();
    }

    BSTR STDMETHODCALLTYPE GetMessageBstr(IComponent* query) override
    {
        Bstr text;
        Call(query, &IRemoteQuery::GetMessageBstr, text.Put());
        return text.Detach();
    }

    BOOL STDMETHODCALLTYPE SetOptionA(IComponent* query, VARIANT value) override
    {
        return Call(query, &IRemoteQuery::SetOptionA, SeekArgument(value));
    }

    BOOL STDMETHODCALLTYPE SetOptionB(IComponent* query, VARIANT value) override
    {
        return Call(query, &IRemoteQuery::SetOptionB, SeekArgument(value));
    }

    BOOL STDMETHODCALLTYPE FetchNext(IComponent* query) override { return Call(query, &IRemoteQuery::FetchNext); }
    BOOL STDMETHODCALLTYPE FetchFirst(IComponent* query) override { return Call(query, &IRemoteQuery::FetchFirst); }
};
} // namespace

void CRemoteQuery::AddAutomationPart()
{
    AddPart<CRemoteQueryAutomation>(*this, CLSID_RemoteQuery, IID_IAutomationMethods);
}
