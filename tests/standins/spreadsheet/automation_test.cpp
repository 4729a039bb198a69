#include "support/com_ptr.h"
#include "support/ole_values.h"
#include "support/text.h"
#include "tests/standins/spreadsheet/fixture.h"

namespace
{
// A failure comes back as an error value with its HRESULT.
Variant Invoke(IDispatch* object, const char* name, std::vector<Variant> arguments = {})
{
    constexpr LCID ENGLISH = 9;
    std::wstring wide = ToWide(name);
    wchar_t* names = wide.data();
    std::ranges::reverse(arguments);
    DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};

    DISPID id = 0;
    Variant result;
    HRESULT status = object->GetIDsOfNames(IID_NULL, &names, 1, ENGLISH, &id);
    if (SUCCEEDED(status))
        status = object->Invoke(id, IID_NULL, ENGLISH, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &parameters, &result,
                                nullptr, nullptr);
    if (FAILED(status))
    {
        result.vt = VT_ERROR;
        result.scode = status;
    }
    return result;
}

Variant Invoke(const Variant& object, const char* name, const char* argument = nullptr)
{
    if (object.vt != VT_DISPATCH)
        return object;
    return Invoke(object.pdispVal, name, argument ? std::vector{Variant::Text(argument)} : std::vector<Variant>());
}

class ActiveObject : public RunningSpreadsheet
{
protected:
    ActiveObject() : RunningSpreadsheet(spreadsheet::Options()) {}

    void SetUp() override
    {
        OpenSample();
        CLSID id{};
        ComPtr<IUnknown> active;
        ASSERT_EQ(CLSIDFromProgID(L"Excel.Application", &id), S_OK);
        ASSERT_EQ(GetActiveObject(id, nullptr, active.Put()), S_OK);
        application = Invoke(ComPtr<IDispatch>::Query(active.Get(), IID_IDispatch).Get(), "application");
        ASSERT_EQ(application.vt, VT_DISPATCH);
    }

    Variant application;
};

TEST_F(ActiveObject, RunsTheAddInsFunctions)
{
    const Variant text = Invoke(application.pdispVal, "Run",
                                {Variant::Text("Describe"), Variant::Bool(true), Variant::Short(2),
                                 Variant::Long(70000), Variant::Text("a"), Variant::Text("b")});
    ASSERT_EQ(text.vt, VT_BSTR);
    EXPECT_EQ(BstrText(text.bstrVal), "1 2 70000 a b");
    EXPECT_EQ(Invoke(application, "Run", "MarkCell").vt, VT_BOOL);
    EXPECT_EQ(excel.Shown("A1"), "marked");
    EXPECT_EQ(Invoke(application, "Run", "Absent").scode, DISP_E_EXCEPTION);
    EXPECT_EQ(Invoke(application, "Quit").scode, DISP_E_UNKNOWNNAME);

    const std::string macro = "cALL(\"" + BinaryPath("SAMPLE.XLL") + "\",\"Narrow\",\"j\")";
    const Variant number = Invoke(application, "ExecuteExcel4Macro", macro.c_str());
    EXPECT_EQ(number.vt, VT_R8);
    EXPECT_EQ(number.dblVal, 0x7777FFFE);
}

TEST_F(ActiveObject, ReadsRanges)
{
    BuildSampleTable();
    const Variant sheets = Invoke(Invoke(Invoke(application, "Workbooks"), "Item", "Book1"), "Worksheets");
    const Variant image = Invoke(sheets, "Item", "Image");
    EXPECT_EQ(Invoke(Invoke(image, "Range", "b3:b3"), "Value").dblVal, 20);
    EXPECT_EQ(Invoke(sheets, "Item", "Absent").scode, DISP_E_EXCEPTION);

    const Variant block = Invoke(Invoke(image, "Range", "a3:c4"), "Value");
    ASSERT_EQ(block.vt, VT_ARRAY | VT_VARIANT);
    LONG firstRowThirdColumn[] = {1, 3};
    Variant element;
    ASSERT_EQ(SafeArrayGetElement(block.parray, firstRowThirdColumn, &element), S_OK);
    EXPECT_EQ(element.dblVal, 200);
}

TEST_F(ActiveObject, IsAlsoFoundByBindingTheRunningObjects)
{
    ComPtr<IBindCtx> context;
    ComPtr<IRunningObjectTable> table;
    ComPtr<IEnumMoniker> monikers;
    ASSERT_EQ(CreateBindCtx(0, context.Put()), S_OK);
    ASSERT_EQ(context->GetRunningObjectTable(table.Put()), S_OK);
    ASSERT_EQ(table->EnumRunning(monikers.Put()), S_OK);

    bool found = false;
    for (ComPtr<IMoniker> moniker; !found && monikers->Next(1, moniker.Put(), nullptr) == S_OK;)
    {
        ComPtr<IDispatch> object;
        moniker->BindToObject(context.Get(), nullptr, IID_IDispatch, object.PutVoid());
        found = object.Get() == &excel.AutomationObject();
    }
    EXPECT_TRUE(found);
}
} // namespace
