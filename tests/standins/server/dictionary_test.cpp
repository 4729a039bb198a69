// What the data objects component sends. An answer reads as tag, count, items.

#include <algorithm>

#include "support/text.h"
#include "tests/standins/server/demo_fixture.h"

namespace
{
using Dictionary = DemoTest;

std::string AddDatabase(const std::string& name, const std::string& mode, const std::string& password = "")
{
    return "call VN_DDADDDB('',-\n'" + name + "',-\n'" + name + "',-\n'" + mode + "',-\n'',-\nNA,-\n'" + password +
           "',-\nFALSE)";
}

TEST_F(Dictionary, OpensAttachesAndSavesOnRemovalOnlyWhenAsked)
{
    const std::string write = "PRICE(TIME 1 PRODUCT 2)=9; call VN_DBCHANGED('Demo'); call VN_DDREMOVEDB('Demo',";
    const std::string attached = "5 6 Demo " + server.DemoPath() + " DEMO 0 1 Outdoor equipment sales 6 1 0 29 2 0 0";
    Converse({
        {"dtb detach DEMO\ndtb attach C:\\No such\\VNDDCODE.DB RO\ncall VN_DDINIT('a','RO','b','','c','ENU')", "17 0"},
        {"VN_UPG2.0\nshow dtb (attached, 'vndddata.db')\nshow statlen (VN_MEASUREDIM)", "yes\n0"},
        {AddDatabase("Demo", "RW"), attached},
        {write + "FALSE)", "7 1 1"},
        {AddDatabase("Demo", "RW") + "; fetch PRICE(TIME 1 PRODUCT 2)", attached + " | 150"},
        {write + "TRUE)", "7 1 1"},
        {AddDatabase("Demo", "RW") + "; fetch PRICE(TIME 1 PRODUCT 2)", attached + " | 9"},
        {AddDatabase("NONE", ""), "8 2 1000 The database " + ToUpper(server.Path("NONE.DB")) + " cannot be found."},
        {"call VN_DDTERM( 'name',yes)\ncall VN_DDCLOSEPROC\ndtb detach noq VNDDCODE", "22 3 0 0 1"},
    });
}

TEST_F(Dictionary, AsksWhatASpecialDatabaseNeeds)
{
    const std::string path =
        server.AddDatabase("OLD", "database 'Old'\nproperty UPGRADE 'CONFIRM'\nproperty BRIDGE 'YES'\n"
                                  "property LOGIN 'Who?'\ndimension D text ''");
    server.AddLogin("OLD", "sesame", server::Realm::Database);
    server.AddLogin("ann", "pw", server::Realm::Gateway);
    Converse({
        {AddDatabase("OLD", "", "wrong"), "21 0"},
        {"DTB ATTACH OLD", "error: The database " + path + " needs its password."},
        {AddDatabase("OLD", "", "sesame"), "5 6 OLD " + path + " OLD 1 1 Old 6 1 1 29 2 1 1 18 4 1 Who? 0 "},
        {"call VN_UPGMAIN('UPGRADE' 'OLD'); call VN_BRDBADD('OLD')", ""},
        {"ifcopy=n;call VN_DDADDDBPOST('OLD','0','','ann','pw','0','','')", "20 4 0  0 "},
        {"call VN_DDADDDBPOST('OLD','0','','ann','no','0','','')", "20 4 4 The login is refused. 0 "},
        {"CONNECT SERVER 's' id 'ann' password 'no' command ''", "error: The remote server refuses the login."},
        {"COMSET TYPE SOCKET\nCONNECT SERVER 's' id 'ann' password 'pw' command "
         "''\nXOPEN\nCOMSYSTEM=RETRIEVE('system')\n"
         "EXECUTE 'call DS.STARTUP(\\'a\\',-\n\\'4\\',-\n\\'W\\',-\n\\'W\\',-\n\\'\\',-\n\\'\\',-\n)'\n"
         "fetch VN_GETTGWDATADB('2'); XCLOSE; SEND 'EXIT NOQ'; DISCONNECT",
         "W"},
    });
}

TEST_F(Dictionary, DescribesAndListsObjects)
{
    Converse({
        {"call VN_OBJGETNTHMEAS('DEMO',4)", "4 33 13 2 2 13 2 2 0 8 PRICE 1 8 List price 5 8 List price 3 8 DEMO 4 2 3 "
                                            "16 8  15 2 2 14 0 TIME 14 1 PRODUCT"},
        {"call VN_OBJGETDESC('NOTHING')", "8 2 1000 NOTHING does not exist in any attached database."},
        {"call VN_DBGETDIMMEAS('DEMO',0,2)", "SALES\nCOST\nUNITS\nPROFIT"},
        {"call VN_DBGETITER('DEMO',-\n'limit NAME to NULL-\nlimit NAME add obj(type) eq \\'FORMULA\\'-\n"
         "limit NAME add obj(type) eq \\'VARIABLE\\'-\nlimit NAME keep obj(numdims) gt 2-\n"
         "limit NAME keep obj(property \\'USERDATA\\') ne NO-\n"
         "sort NAME a convert( nafill( obj( property \\'LONGNAME\\' ), NAME ), text ) a NAME ')",
         "27 4 COST Cost of goods 64 PROFIT Profit 2 SALES Sales 64 UNITS Units sold 64"},
        {"call VN_DBGETITER('DEMO','limit NAME keep obj(property \\'USERDATA\\') ne NO; show statlen(NAME); lmt name "
         "to null')",
         "27 0 | 14"},
        {"call VN_DBGETITER('DEMO','limit name to obj(dims, \\'STOCKED\\')')",
         "27 2 PRODUCT Product 1 GEOG Geography 1"},
        {"call VN_DIMGETHIERS('GEOG')", "9 1 STANDARD\nSales regions\n1\nCLIMATE\nClimate zones\n2"},
        {"call VN_DIMGETLEVELS('GEOG','CLIMATE')", "10 1 ZONE\nZone\nCITY\nCity"},
        {"call VN_HRGETLEVELS( 'TIME', 'STANDARD', 'Q1.96', NA, NA, NA, 1)", "25 1 2"},
        {"call VN_DIMGETVALLBL( 'TIME', 0, 'JAN96', 0 ); call VN_DIMGETVALLBL( 'TIME', 1, '', 4 )",
         "15 1 January 1996 | 15 1 Feb 96"},
        {"call VN_DIMGETRELDIMS('PRODUCT')", "11 1 SUPPLIER\nPRODUCT.SUPPLIER\nSupplier"},
    });
}

TEST_F(Dictionary, DescribesDimensionsAndKnowsTheMeasureDimensionWithoutADatabase)
{
    const std::string geography = Ask("call VN_OBJGETPROPS('GEOG')");
    for (const char* triple :
         {" 8 8 GEOG.LABEL ", " 18 3 2 ", " 21 8 STANDARD ", " 30 8 GEOG.DRILL ", " 37 2 8 36 0 EAST "})
        EXPECT_NE(geography.find(triple), std::string::npos) << triple;

    const std::string measures = Ask("DTB DETACH DEMO; call VN_OBJGETPROPS('VN_MEASUREDIM')");
    EXPECT_NE(measures.find(" 8 8 VN_MEASUREDESC 9 2 2 "), std::string::npos) << measures;
    EXPECT_EQ(Ask("fetch VN_DDFORMATVAR; fetch VN_MSNUMFORMAT"), "NA | ");
}

TEST_F(Dictionary, SavesEvaluatesAndDeletesSelections)
{
    Converse({
        {"call VN_SELEVALUATE( 'PRODUCT', 'BIG_TICKET' )\ncall VN_VALFROMSCRIPT('PRODUCT',2, 0, 0)",
         "15 2 TENTS CANOES"},
        {"call VN_SELGETVALUE('PRODUCT', 2); call VN_SELGETINDEX('PRODUCT','SPORTS')", "24 1 CANOES | 23 1 0"},
        {"call VN_SELUPDATE('',TRUE,'GEOG','DEMO','Mine',FALSE,'SCRIPT','lmt geog to 2','text','NONE',TRUE)",
         "14 1 VN_SEL1"},
        {"UPDATE; DTB DETACH DEMO; DTB ATTACH DEMO RW; call VN_DIMGETSELS('GEOG','DEMO')",
         "12 6 VN_SEL1 Mine 0 NONE lmt geog to 2 text"},
        {"call VN_SELDELETE('VN_SEL1'); call VN_SELEVALUATE( 'GEOG', 'VN_SEL1' )",
         "error: VN_SEL1 is not a saved selection of GEOG."},
    });
}

TEST_F(Dictionary, KeepsACustomMeasureOfAReadOnlyDatabaseForTheConnection)
{
    const std::string fetch = "fetch Margin(TIME 'JAN96' PRODUCT 'TENTS' GEOG 'BOSTON')";
    Ask("DTB DETACH DEMO; DTB ATTACH DEMO RO");
    EXPECT_TRUE(
        Ask("call VN_CMSDEFINE('DEMO','Margin','In %','(SALES - COST) / SALES * 100',FALSE)").starts_with("4 "));
    Converse({
        {"call VN_CMSDEFINE('DEMO','MARGIN','','SALES',FALSE)", "8 2 1000 Margin already exists."},
        {"call VN_CMSDEFINE('DEMO','SALES','','COST',TRUE)", "8 2 1000 SALES is not a custom measure."},
        {"call VN_CMSDEFINE('DEMO','X','','SALES +',FALSE)", "8 2 1000 A name was expected, not the end."},
        {"call VN_CMSDEFINE('DEMO','Margin','','Margin + 1',TRUE)",
         "8 2 1000 A formula or script refers to itself, or is nested too deeply."},
        {"DTB DETACH DEMO; DTB ATTACH DEMO RW; PRICE(TIME 1 PRODUCT 1)=1; UPDATE;" + fetch, "40"},
        {"call VN_CMSDELETE('Margin');" + fetch, "error: Margin does not exist in any attached database."},
    });
    EXPECT_EQ(ReadWholeFile(server.DemoPath()).find("Margin"), std::string::npos);
}

TEST_F(Dictionary, ListsTheServersFiles)
{
    server.AddDatabase("sub\\deep\\A", "");
    server.AddDatabase("sub\\b", "");
    std::string directory = server.Path("sub");
    std::ranges::replace(directory, '\\', '/');
    Converse({
        {"call VN_GETFILELIST('" + directory + "/','*.DB, *.db')", "13 5 1 b.DB 0 0 0"},
        {"call VN_GETFILELIST('C:/nowhere','')", "8 2 1000 The directory C:/nowhere cannot be found."},
    });
    const std::string tree = Ask("call VN_GETFILELIST('" + directory + "','DIRECTORY')");
    const int depth = static_cast<int>(std::ranges::count(directory, '/'));
    EXPECT_NE(tree.find(" 1 " + directory.substr(0, 2) + "\\ 0 0 1 "), std::string::npos) << tree;
    EXPECT_TRUE(tree.ends_with(Format("SUB %d %d 2 %d deep %d %d 0", depth, depth, depth + 2, depth + 1, depth + 1)))
        << tree;
}
} // namespace
