// What the services, the grid and the add-in send.

#include "tests/standins/server/demo_fixture.h"

namespace
{
using Language = DemoTest;

TEST_F(Language, ListsAndRegistersObjects)
{
    const auto names = [](const std::string& limit) {
        return "_V4W_TEXT=CHARLIST(NAME)\nLMT NAME TO OBJ(TYPE) EQ " + limit + "\nFETCH NAME\nLMT NAME TO &_V4W_TEXT";
    };
    Converse({
        {names("'DIMENSION' "), "TIME PRODUCT GEOG SUPPLIER"},
        {names("'VARIABLE' AND INLIST('ID\\nDATE', OBJ(DATA))"), "LAUNCH SKU"},
        {names("'FORMULA' OR OBJ(TYPE) EQ 'RELATION'"), "PROFIT PRODUCT.SUPPLIER"},
        {names("'DIMENSION'AND NUMLINES(OBJ(DATA)) GT 1\n"), ""},
        {"show statlen (NAME)", "23"},
        {"FETCH OBJ(CLASS,'SALES') EQ 'TEMPORARY'; FETCH _DMVDMPROG3('PRICE')", "0 | 154"},
        {"CALL _DMVARREGISTER ('price')", "0 2 3072 " + server.DemoPath() + " NA NA NA TIME\nPRODUCT"},
        {"CALL _DMVARREGISTER ('NOTHING')", "0 0 31744 NA NA NA NA NA"},
        {"ERRORTEXT=''; VN_ERRORBUFFER=NA; lmt time to all; fetch VN_ERRORBUFFER", "NA"},
    });
}

TEST_F(Language, RunsATextSentInChunks)
{
    Converse({
        {"CALL _DMPGMOPEN('_DMVARTMP_','_DMPGMTMP_')", ""},
        {"CALL _DMPGMAPPEND('_DMVARTMP_','lmt product to --\n\\'KID\\\\\\'S PACKS\\'')", ""},
        {"CALL _DMPGMAPPEND('_DMVARTMP_','fetch product-\nshow 1')", ""},
        {"CALL _DMPGMEXEC('_DMVARTMP_','_DMPGMTMP_')", "KID'S PACKS | 1"},
    });
}

TEST_F(Language, FetchesCursorPagesAndAggregates)
{
    const auto page = [](const std::string& arguments) { return "CALL _DMCURFETCH(" + arguments + ')'; };
    Converse({
        {"LIMIT TIME TO 3, 4; LIMIT PRODUCT TO 3, 2; LIMIT GEOG TO 5; CALL _DMSTATPRG ('PRODUCT', '', 0)",
         "\x1B\x01 2 3 2"},
        {page("'UNITS\\nPRICE', '*\\nTIME', 'PRODUCT'"), "\x1B\x01 | NA NA 420 420 27 29 150 150"},
        {page("'LAUNCH\\nSKU', 'PRODUCT', '*'"), "\x1B\x01 | 1991-05-15 1988-03-01 CN-220 TN-100"},
        {"LIMIT GEOG TO 'BOSTON'; fetch PROFIT", "1450 1305 1260 1620"},
        {"LIMIT PRODUCT TO 2; LIMIT TIME TO 3 4 5; fetch TOTAL(UNITS ) AVERAGE(UNITS) SMALLEST(UNITS) LARGEST(UNITS) "
         "MEDIAN(UNITS) STDDEV(UNITS)",
         "81 27 21 33 27 6"},
        {"LIMIT PRODUCT TO ALL; LIMIT TIME TO 3; fetch TOTAL(PRICE TIME PRODUCT.SUPPLIER)", "174.5 420 110.5"},
        {"limit SUPPLIER to 'ALPINE'; limit PRODUCT to PRODUCT.SUPPLIER; fetch PRODUCT", "TENTS KID'S PACKS"},
        {"limit PRODUCT to 7 3; limit SUPPLIER to PRODUCT.SUPPLIER; fetch SUPPLIER", "HARBOR STRIDE"},
    });
}

TEST_F(Language, DrillsAndSorts)
{
    const auto step = [](const std::string& arguments) {
        return "CALL VN_SLLIMIT('TIME', " + arguments + ");fetch TIME";
    };
    const auto drill = [&](const std::string& arguments) { return step("'VIEWDRILL', 'STANDARD', " + arguments); };
    Converse({
        {"call VN_SELEVALUATE( 'TIME', NA );;;fetch TIME TIME.DRILL", "FY96 1 FY97 1"},
        {drill("'FY96', '1', 'ADD', '1', 'N'"), "FY96 Q1.96 Q2.96 Q3.96 Q4.96 FY97"},
        {drill("'Q4.96', '1', 'ADD', '1', 'N'"), "FY96 Q1.96 Q2.96 Q3.96 Q4.96 OCT96 NOV96 DEC96 FY97"},
        {"fetch TIME.DRILL(TIME 'FY96') TIME.DRILL(TIME 'OCT96')", "2 0"},
        {step("'SORT', 'TIME', 'D', 'STANDARD'"), "FY97 FY96 Q4.96 DEC96 NOV96 OCT96 Q3.96 Q2.96 Q1.96"},
        {drill("'FY96', '9999', 'REMOVE', '2', 'N'"), "FY97 FY96"},
        {drill("'FY97', '9999', 'SELECT', '1', 'Y'"), "FY97 JAN97 FEB97 MAR97"},
        {drill("'JAN96', '-1', 'SELECT', '1', 'N'"), "Q1.96"},
        {step("'SELECT', 'MAR96\\nJAN96-\nFEB96'"), "MAR96 JAN96 FEB96"},
        {step("'SORT', 'NAME', 'A', 'LONG'"), "FEB96 JAN96 MAR96"},
        {step("'SORTVALS', 'D', 'SALES', 'PRODUCT\\nGEOG', 'TENTS\\nBOSTON'"), "MAR96 FEB96 JAN96"},
        {step("'ADDANCESTORS', 'STANDARD'"), "FY96 Q1.96 MAR96 FEB96 JAN96"},
        {step("'SORT', 'LEVEL', 'D', 'STANDARD'"), "MAR96 FEB96 JAN96 Q1.96 FY96"},
        {"CALL VN_SLLIMIT('GEOG','ROOT','CLIMATE'); fetch GEOG.LABEL", "Northern stores Southern stores"},
        {"CALL VN_SELEVALUATE('GEOG', 'NA', 'CLIMATE', 4); fetch GEOG", "NORTH BOSTON SEATTLE SOUTH"},
        {"CALL VN_SLLIMIT('VN_MEASUREDIM', 'CUBE','UNITS\\nSALES'); fetch VN_MEASUREDESC labeled", "Units sold Sales"},
    });
}

TEST_F(Language, KeepsANodesContextsOverADetach)
{
    Converse({
        {"LIMIT GEOG TO 5 2; CALL VN_SLLIMIT.POST('VN_1.SEL', 'GEOG')", ""},
        {"Call VN_EdgeNodeCopy('VN_1.SEL','VN_2.SEL','','','x','y'); call VN_EdgeNodeDest('VN_1.SEL','z',)", ""},
        {"DTB DETACH NOQ DEMO; DTB ATTACH DEMO; CALL VN_SLLIMIT.PRE('VN_2.SEL', 'IGNORE'); fetch GEOG",
         "DENVER BOSTON"},
        {"context 'VN_1.SEL' apply", "error: The context VN_1.SEL does not exist."},
    });
}

TEST_F(Language, EditsStatusContexts)
{
    const std::string list = ";CALL _VDCSTATUSGETRNG('c','TIME',1,";
    Converse({
        {"CONTEXT 'c' CREATE\nCALL _VDCNULLSTATUS ('c', 'TIME')\nCALL _VDCSTATUSINSERT('c','TIME',1,'5,6,7')", ""},
        {"CALL _VDCSTATUSINSERT('c','TIME',2,'9'); CALL _VDCSTATUSRPLCE('c','TIME',1,2)" + list + "4)", "2 9 6 7"},
        {"CALL _VDCSTSEXTRCTSV('c','TIME',2,3,'t'); CALL _VDCLOOKUPSUBSET('t','c','TIME',1,2)", "2"},
        {"CALL _VDCSTATUSDELETE ('c','TIME',1,2)" + list + "2)", "6 7"},
        {"CALL _VDCCONTEXTANDOR('c','TIME','t','u', 0); CALL _VDCCONTEXTANDOR('c','TIME','t','u', 1)", "3 | 1"},
        {"CALL _VDCSTATUSLOOKUP('c','TIME',7); CALL _VDCSTATUSLOOKUP('c','TIME',1)", "2 | 0"},
        {"CALL _VDCSTATUSGETNTH('c','TIME',3)", "error: The status has no position 3."},
    });
}

TEST_F(Language, RunsAndRecordsHooks)
{
    Converse({
        {"CALL HOOK_REFUSE('DEMO')", "0 The books are closed."},
        {"CALL HOOK_WRITE('DEMO',-\n'PRICE(TIME 1 PRODUCT 1 )=1-\nPRICE(TIME 2 PRODUCT 1 )=2')", "1 "},
        {"fetch PRICE(TIME 2 PRODUCT 1); show HOOK_LOG",
         "2 | HOOK_REFUSE('DEMO')\nHOOK_WRITE('DEMO', 'PRICE(TIME 1 PRODUCT 1 )=1\\nPRICE(TIME 2 PRODUCT 1 )=2')"},
    });
}
} // namespace
