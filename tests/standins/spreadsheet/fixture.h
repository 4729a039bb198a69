#pragma once

#include <gtest/gtest.h>

#include "standins/spreadsheet/spreadsheet.h"
#include "tests/harness/files.h"
#include "tests/standins/spreadsheet/excel_call.h"

using spreadsheet::Error;
using spreadsheet::Refusal;
using spreadsheet::Texts;
using spreadsheet::Value;

// No test leaves a complaint or an unfreed value behind.
class RunningSpreadsheet : public testing::Test
{
protected:
    explicit RunningSpreadsheet(spreadsheet::Options options = {.automation = false}) : excel(std::move(options)) {}

    void TearDown() override { EXPECT_EQ(excel.Problems(), Texts{}); }
    void OpenSample() { excel.OpenAddIn(BinaryPath("SAMPLE.XLL")); }

    void BuildSampleTable()
    {
        excel.Set("B2", 10);
        excel.Set("C2", 100);
        excel.Set("A3", 2);
        excel.Set("A4", 3);
        ASSERT_EQ(excel.ChooseMenuItem("Sample", "Build Table"), Value(true));
    }

    spreadsheet::Spreadsheet excel;
};
