/*
 * Sets options through the VNSetOption macro and reads them back through the VNGetOption export,
 * to check how keywords and values are treated. The fixture clears the registry settings before
 * the add-in opens and again after it has closed, so that no test starts with the options of
 * another.
 */
#include <gtest/gtest.h>

#include "sheet/api/macro_api.h"
#include "standins/spreadsheet/spreadsheet.h"
#include "support/ole_values.h"
#include "tests/harness/files.h"

namespace
{
using spreadsheet::Value;

class Options : public testing::Test
{
protected:
    Options()
    {
        Forget();
        excel.OpenAddIn(BinaryPath("VNSHEET.XLL"));
    }
    ~Options() override
    {
        excel.CloseAddIn();
        EXPECT_EQ(excel.Problems(), spreadsheet::Texts{});
        Forget();
    }

    static void Forget() { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin"); }

    // The BSTR's bytes, and whether there was one at all.
    std::optional<std::string> GetOption(const char* keyword) const
    {
        const Bstr text(excel.Export<decltype(&VNGetOption)>("VNGetOption")(keyword));
        if (!text)
            return std::nullopt;
        // The length is counted in bytes because the text is single-byte: "n/v" has three bytes,
        // which SysStringLen would report as one wide character.
        return std::string(reinterpret_cast<const char*>(text.Get()), SysStringByteLen(text.Get()));
    }

    spreadsheet::Spreadsheet excel{{.automation = false}};
};

TEST_F(Options, AreSetByMacroInAnyCaseAndReadBackAsBytes)
{
    // The value "n/v" keeps its case, while "ro" comes back as "RO". An empty text for
    // WRITEPERMANENT reads back as "1".
    EXPECT_EQ(excel.Run("VNSetOption", "naspell", "n/v"), Value(true));
    EXPECT_EQ(GetOption("NASPELL"), "n/v");
    EXPECT_EQ(excel.Run("VNSetOption", "DefaultAttachMode", "ro"), Value(true));
    EXPECT_EQ(GetOption("defaultattachmode"), "RO");
    EXPECT_EQ(excel.Run("VNSetOption", "WRITEPERMANENT", ""), Value(true));
    EXPECT_EQ(GetOption("WRITEPERMANENT"), "1");
    EXPECT_EQ(excel.Run("VNSetOption", "WRITEPERMANENT", "0"), Value(true));
    EXPECT_EQ(GetOption("WRITEPERMANENT"), "0");
}

TEST_F(Options, AnUnknownKeywordIsRefusedAndReadsEmpty)
{
    // A refused keyword reads as a BSTR without bytes, not as a null one: nullopt would not equal
    // "".
    EXPECT_EQ(excel.Run("VNSetOption", "GAUGETHRESHOLD", "1"), Value(false));
    EXPECT_EQ(GetOption("GAUGETHRESHOLD"), "");
    EXPECT_EQ(GetOption(""), "");
}
} // namespace
