// Attaching, writing, committing, and the database file.

#include "standins/server/generator.h"
#include "tests/standins/server/demo_fixture.h"

namespace
{
using Storage = DemoTest;

const std::string CELL = "SALES(TIME 'JAN96' PRODUCT 'TENTS' GEOG 'BOSTON' )";

TEST_F(Storage, ConnectsAsTheServicesDo)
{
    const std::string directory = server.DemoPath().substr(0, server.DemoPath().rfind('\\') + 1);
    Converse({
        {"DTB ATTACH vndb.db AFTER VANTREL RO\nV4W.INIT", directory + "VNDB.DB 21 6000"},
        {"FETCH DATABASE(LIST)", "VANTREL\nVNDB\nDEMO"},
        {"DTB DETACH NOQ vndb.db\nDTB LIST", "RO " + directory + "VANTREL.DB\nRW " + server.DemoPath()},
        {"show dtb (attached, 'demo.db'); show dtb (attached, 'other')", "yes\nno"},
    });
}

TEST_F(Storage, KeepsWritesPendingUntilACommitThatOutlivesTheServer)
{
    const std::string fetch = "LIMIT TIME TO 'JAN96' 'FEB96'; LMT PRODUCT TO 2, 3; limit geog to 'BOSTON' 'DENVER'\n"
                              "fetch SALES using < TIME PRODUCT GEOG>;";
    Converse({
        {fetch, "3150 4050 4200 3780 4050 4350 NA NA"},
        {CELL + "=42.5\n\n" + fetch, "42.5 4050 4200 3780 4050 4350 NA NA"},
        {"FETCH DATABASE( CHANGED 'DEMO')", "1"},
        {"DTB DETACH NOQ DEMO; DTB ATTACH DEMO RW;" + fetch, "3150 4050 4200 3780 4050 4350 NA NA"},
        {CELL + "=-7.25\nUPDATE DEMO\nFETCH DATABASE( CHANGED 'DEMO')", "0"},
        {CELL + "=1", ""},
    });
    server.Kill();
    server.Start();
    EXPECT_EQ(ServerConnection(server.Binding()).Ask("DTB ATTACH DEMO;" + fetch),
              "-7.25 4050 4200 3780 4050 4350 NA NA");
}

TEST_F(Storage, SavesEveryKindOfValueAndDefinition)
{
    const std::string everything =
        "fetch SALES UNITS PROFIT PRICE NOTE LAUNCH STOCKED SKU PRODUCT.SUPPLIER TIME.SHORT;"
        "call VN_OBJGETRARIZAD('TIME\\nGEOG\\nPROFIT'); call VN_DIMGETSELS('PRODUCT','DEMO');"
        "push GEOG; call VN_SLLIMIT('GEOG', 'ALL', 'SELECT', 'CLIMATE'); fetch GEOG; pop GEOG";
    Converse({
        {"NOTE(TIME 'FY97' PRODUCT 'KID\\'S PACKS')='a\\\\b \\'c\\';-\n#d'; fetch NOTE(TIME 'FY97' PRODUCT 4)",
         "a\\b 'c';\n#d"},
        {"LAUNCH(PRODUCT 'SPORTS')=35064; show LAUNCH(PRODUCT 'SPORTS')", "1996-01-01"},
        {"STOCKED(PRODUCT 'SPORTS' GEOG 'WEST')=TRUE; SKU(PRODUCT 'TENTS')=NA; " + CELL + "=1.25e+020", ""},
        {"PRODUCT.SUPPLIER(PRODUCT 'TENTS')='HARBOR'", ""},
    });
    const std::string before = Ask(everything);
    ASSERT_FALSE(before.starts_with("error")) << before;
    EXPECT_EQ(Ask("UPDATE \nDTB DETACH NOQ DEMO\nDTB ATTACH DEMO\n" + everything), before);
}

TEST_F(Storage, RefusesWritesThatWouldBeWrong)
{
    Converse({
        {"PROFIT(TIME 1 PRODUCT 1 GEOG 1)=1", "error: PROFIT cannot be written."},
        {"PRICE(TIME 'JAN95' PRODUCT 1)=1", "error: 'JAN95' is not a value of TIME."},
        {"PRICE(TIME 1)=1", "error: A value of PRODUCT is needed to write PRICE."},
        {CELL + "='much'", "error: 'much' is not a number."},
        {"UNITS(TIME 1 PRODUCT 1 GEOG 1)=3e9", "error: 3000000000 is out of range."},
        {"FETCH DATABASE( CHANGED 'DEMO')", "0"},
    });
}

TEST_F(Storage, NeverSavesReadOnlyWritesNorOverwritesAnothersCommit)
{
    const std::string original = ReadWholeFile(server.DemoPath());
    const ServerConnection other(server.Binding());
    EXPECT_EQ(other.Ask("DTB ATTACH DEMO RO;" + CELL + "=1; UPDATE; fetch " + CELL), "1");
    EXPECT_EQ(other.Ask("UPDATE DEMO"), "error: The database DEMO is attached read-only.");
    EXPECT_EQ(ReadWholeFile(server.DemoPath()), original);
    EXPECT_EQ(Ask("fetch " + CELL), "3150");

    EXPECT_EQ(other.Ask("DTB DETACH NOQ DEMO; DTB ATTACH DEMO RW;" + CELL + "=2; UPDATE"), "");
    EXPECT_EQ(Ask(CELL + "=3; UPDATE"), "error: The database DEMO was changed by somebody else after it was attached.");
}

TEST_F(Storage, FindsDatabasesByPathsWithBlanksAndApostrophes)
{
    const std::string path = server.AddDatabase("Bob's files\\BIG", server::GenerateDatabase({3, 2}, 2, 2));
    server.AddDatabase("BIG", "database ''");
    Converse({
        {"DTB ATTACH " + path + " FIRST RW\nFETCH DATABASE(PATHNAME 'x/big.db RW')", path},
        {"fetch M2", "2 4 6 8 10 12"},
        {"DTB ATTACH " + server.Path("BIG.DB"), "error: Another database named BIG is attached."},
        {"DELETE M2 DATABASE " + path + "\nFETCH OBJLIST('BIG')", "D1\nD1.LABEL\nD1.DRILL\nD2\nD2.LABEL\nD2.DRILL\nM1"},
        {"DELETE D1 DATABASE BIG", "error: D1 is in use and cannot be deleted."},
    });
}

TEST_F(Storage, RefusesAMalformedFileWithItsLineNumber)
{
    const std::string start = "database 'x'\ndimension D text ''\nmember 'A'\nmember 'B'\n";
    const Exchange files[] = {
        {"", "1: The database line is missing."},
        {start + "member 'a'", "5: 'a' cannot be a new value of D."},
        {start + "member 'C", "5: A quoted text is not closed."},
        {start + "hierarchy H ''\nchildren 'A' 'B'\nchildren 'B' 'A'", "7: 'A' would be its own ancestor."},
        {start + "variable V decimal '' E", "5: E is not a dimension."},
        {start + "variable V decimal '' D\n\nrow 1", "7: A value was expected, not the end."},
        {start + "row 1 2", "5: This line belongs below a variable."},
    };
    for (const auto& [text, fault] : files)
    {
        const std::string path = server.AddDatabase("BAD", text);
        EXPECT_EQ(Ask("DTB ATTACH BAD"), "error: " + path + ", line " + fault);
    }
    EXPECT_EQ(Ask("FETCH DATABASE(LIST)"), "VANTREL\nDEMO");
}
} // namespace
