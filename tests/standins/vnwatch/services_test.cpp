// The run time's services. Its core object is tested with the framework, through the sample library.
#include "standins/vnfault/vnfault.h"
#include "tests/framework/box_test.h"
#include "tests/harness/dialogs.h"

namespace
{
using RunTime = BoxTest;

TEST_F(RunTime, ReportsTheFaultyLineOfAClassDefinition)
{
    const std::pair<const char*, int> cases[] = {
        {"", 1},
        {"class 4000", 1},
        {"0x20000001 A long", 1},
        {"class 4000 Odd\n\n0x20000001 A number", 3},
        {"class 4000 Odd\r\n20000001 A long", 2},
        {"class 4000 Odd\n0x20000001 A short default=70000", 2},
        {"class 4000 Odd\n0x20000001 A long shiny", 2},
        {"class 4000 Odd\n0x30000001 A text", 2},
    };
    for (const auto& [definition, line] : cases)
    {
        const ComPtr<IComponent> classObject = NewComponent<CComponent>(OBJFLAG_CLASS);
        EXPECT_FALSE(host.Control().DefineClass(classObject.Get(), definition)) << definition;
        EXPECT_FALSE(HostEnvironment()->RegisterClassObject(classObject.Get()));
        const std::string text = "Line " + std::to_string(line) + " of a class definition cannot be read.";
        // The whole list is compared: the refused registration may not add an error of its own,
        // nor may one be left from the case before.
        EXPECT_EQ(TakeErrors(), (Errors{{text, 100, 16, 768}})) << definition;
    }
}

TEST_F(RunTime, KnowsEachClassOnceByIdAndByName)
{
    // The definition gives an id but no name, yet the lookup below finds the class by name, in any
    // case. A # outside quotes begins a remark, while the one inside the default is text, so a new
    // object reads # 1.
    IComponent* added = host.AddClass("class 1040 # named by the host\r\n0x20000001 Note text default=\"# 1\"");
    IComponent* found = nullptr;
    EXPECT_TRUE(HostEnvironment()->FindClassByName("globalmodule", &found));
    EXPECT_EQ(found, added);
    EXPECT_FALSE(HostEnvironment()->RegisterClassObject(added));
    EXPECT_FALSE(HostEnvironment()->FindClass(CLASSID_CUBE, &found));

    const ComPtr<IComponent> module = CompCreate(CLASSID_GLOBAL_MODULE);
    EXPECT_EQ(NameOf(module.Get()), "GlobalModule");
    EXPECT_EQ(CompString(module.Get(), 0x20000001), "# 1");

    EXPECT_TRUE(HostEnvironment()->LoadModule(SAMPLES_LIBRARY));
    EXPECT_FALSE(HostEnvironment()->LoadModule("VNFAULT.DLL"));
    host.SetProfileValue("More", "First", "MISSING.DLL");
    EXPECT_FALSE(HostEnvironment()->PreloadRarizad("More"));
}

TEST_F(RunTime, MovesPropertiesToAndFromTheProfileByTheirNames)
{
    // The order here is the order of the lines written below. The password comes last, so a count
    // of 4 leaves it out of the copy.
    const PropId ids[] = {BOXPROP_WIDTH, BOXPROP_LABEL, BOXPROP_SEALED, BOXPROP_WEIGHT, BOXPROP_PASSWORD};
    // A text that is no number does not fail the read; the width stays 5, as the copy shows.
    host.SetProfileValue("Boxes", "Width", "wide");
    host.SetProfileValue("Boxes", "Label", "");
    host.SetProfileValue("Boxes", "SEALED", "1");
    host.SetProfileValue("Boxes", "Weight", "1.5");
    // The section has no entry for the password, so reading must leave this value alone.
    CompSetString(box, BOXPROP_PASSWORD, "kept");
    EXPECT_TRUE(HostServices()->ReadProfileProperties(nullptr, "Boxes", box, ids, 5));
    EXPECT_TRUE(HostServices()->ReadProfileProperties("C:\\MISSING.INI", "Boxes", box, ids, 5));
    EXPECT_FALSE(HostServices()->ReadProfileProperties(nullptr, "Boxes", host.Context(), ids, 1));
    EXPECT_EQ(CompString(box, BOXPROP_PASSWORD), "kept");

    const std::string copy = host.Directory().Path("COPY.INI");
    EXPECT_TRUE(HostServices()->WriteProfileProperties(copy.c_str(), "Copy", box, ids, 4));
    // SEALED was matched without regard to case, and its 1 comes back as -1, the automation value
    // for true.
    EXPECT_EQ(ReadWholeFile(copy), "[Copy]\r\nWidth=5\r\nLabel=\r\nSealed=-1\r\nWeight=1.5\r\n");
}

TEST_F(RunTime, ShowsTheErrorStackInOneBoxAndIsSilentWithoutErrors)
{
    host.showsErrorBoxes = true;
    DialogScript script;
    // One answer is scripted for two calls: the first takes the errors off the stack, so the
    // second has nothing to show.
    script.Answer(IDOK);
    EH_StackPush(nullptr, "No such measure.", "TEST", 1, 16, 768);
    EH_StackPush(nullptr, "The cube cannot be defined.", "TEST", 2, 16, 768);
    HostServices()->ShowErrors();
    HostServices()->ShowErrors();

    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].caption, "Vantrel");
    EXPECT_EQ(script.Shown()[0].text, "No such measure.\nThe cube cannot be defined.");
    EXPECT_EQ(host.TakeShownErrors().size(), 2u);
}

TEST_F(RunTime, MakesTheSessionOnFirstUseAndThenCallsItTheCurrentDatabase)
{
    IComponent* current = nullptr;
    EXPECT_FALSE(HostEnvironment()->GetCurrentDatabase(&current));
    IComponent* session = host.Session();
    EXPECT_TRUE(HostEnvironment()->GetCurrentDatabase(&current));
    EXPECT_EQ(current, session);
    EXPECT_FALSE(HostApplication()->HasDataDictionary());
    EXPECT_EQ(host.Dictionary(), nullptr);

    // Clearing the current database does not end the session; the host hands out the same one
    // afterwards.
    HostEnvironment()->SetCurrentDatabase(nullptr);
    EXPECT_FALSE(HostEnvironment()->GetCurrentDatabase(&current));
    EXPECT_EQ(host.Session(), session);
}

TEST_F(RunTime, KeepsAProjectOnceItHasAFile)
{
    const std::string path = host.Directory().Path("Plan.VNJ");
    auto file = QueryAs<IProjectFile>(CompCreate(CLASSID_PROJECT, "The plan").Get());
    EXPECT_FALSE(file->Load(PROJECT_QUIET, path.c_str()));
    EXPECT_FALSE(file->IsOpen(path.c_str()));
    EXPECT_FALSE(file->SaveAs(PROJECT_QUIET, host.Directory().Path("Missing\\Plan.VNJ").c_str()));
    EXPECT_TRUE(file->SaveAs(PROJECT_QUIET, path.c_str()));
    EXPECT_TRUE(file->Load(PROJECT_QUIET, path.c_str()));
    EXPECT_TRUE(file->IsOpen(path.c_str()));
    // This drops the test's last reference, so the project is found below only if the run time
    // holds it.
    file.Reset();

    IComponent* project = nullptr;
    // The file's base name is enough, in any case and without its extension; the project keeps the
    // name given at creation.
    EXPECT_TRUE(HostEnvironment()->FindProject("PLAN", 0, &project));
    EXPECT_EQ(NameOf(project), "The plan");
}

TEST_F(RunTime, LetsAScriptVetoAnEvent)
{
    const auto dispatch = ComPtr<IDispatch>::Query(box, IID_IDispatch);
    // Vetoes only this event with this very argument, compared by pointer; the bool is stored in
    // the short as 1.
    host.onScriptEvent = [&](IComponent*, DWORD event, IDispatch* argument, short* result) {
        *result = event == EVT_DATABASE_DETACHING && argument == dispatch.Get();
    };
    short vetoed = 0;
    EXPECT_TRUE(HostEventServices()->FireEvent(box, EVT_DATABASE_DETACHING, "\tK", dispatch.Get(), &vetoed));
    EXPECT_EQ(vetoed, 1);
    EXPECT_FALSE(HostEventServices()->FireEvent(box, EVT_DISCONNECTING, "?", &vetoed));
}
} // namespace
