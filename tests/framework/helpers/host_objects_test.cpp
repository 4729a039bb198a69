/*
 * Runs the framework's host functions against a running host in which Recorder plays the window,
 * view and module classes. Each HostObjects test starts with a host of its own and an empty call
 * list, defines the classes it needs from short texts through AddClass, and then checks the
 * returned objects or the recorded calls. All recorders append to the one list, so its order is
 * the order in which the host functions reached them. The tests of files work on empty files in a
 * temporary directory.
 */
#include <gtest/gtest.h>

#include "framework/object_path.h"
#include "framework/projects.h"
#include "support/ole_values.h"
#include "support/text.h"
#include "tests/host_fixture/running_host.h"
#include "tests/harness/files.h"

namespace
{
using Texts = std::vector<std::string>;

Texts calls;

// Plays those of the host's classes that the stand-in run time lacks, and records what is asked of them.
class Recorder : public CComponent
{
public:
    Recorder(IUnknown* outer, IUnknown** mapOut, DWORD flags) : CComponent(outer, mapOut, flags)
    {
        // One recorder answers for all four interfaces, so the same C++ class can serve any
        // definition passed to AddClass.
        AddPart<WindowPart>(*this, IID_IWindowObject);
        AddPart<ContentPart>(*this, IID_IViewContent);
        AddPart<ModulePart>(*this, IID_IGlobalModule);
        AddPart<ModuleClassPart>(*this, IID_IGlobalModuleClass);
        CreateDispatchPart();
    }

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override
    {
        return CreateInstanceAs<Recorder>(0, flags, object);
    }

    BOOL STDMETHODCALLTYPE Edit() override { return Record("Edit"); }

    BOOL STDMETHODCALLTYPE Open(ULONG_PTR placement) override
    {
        // The argument is an address read as an array of DWORDs, so it must point to at least five
        // of them. The fourth and fifth are recorded in hexadecimal.
        const auto* words = reinterpret_cast<const DWORD*>(placement);
        return Record(Format("Open %lx %lx", words[3], words[4]));
    }

private:
    static BOOL Record(std::string call)
    {
        calls.push_back(std::move(call));
        return TRUE;
    }

    struct WindowPart : InterfacePart<IWindowObject, Recorder>
    {
        using InterfacePart::InterfacePart;
        BOOL STDMETHODCALLTYPE CreateView(IComponent* viewClass, IComponent** view, DWORD a, DWORD b, DWORD c) override
        {
            *view = &Owner();
            return Record(Format("%s %lu %lu %lu", CompString(viewClass, OBJPROP_NAME).c_str(), a, b, c));
        }
    };

    struct ContentPart : InterfacePart<IViewContent, Recorder>
    {
        using InterfacePart::InterfacePart;
        // Only the argument 1 is recorded and accepted. Any other is refused without a record,
        // which lets a test fail the opening of a view at this step.
        BOOL STDMETHODCALLTYPE Op7(ULONG_PTR argument) override { return argument == 1 && Record("Content"); }
    };

    struct ModulePart : InterfacePart<IGlobalModule, Recorder>
    {
        using InterfacePart::InterfacePart;
        BOOL STDMETHODCALLTYPE Op3(IComponent* object, ULONG_PTR argument, BOOL initialize) override
        {
            return Record(Format("Module '%s' %d %d", CompString(object, OBJPROP_NAME).c_str(),
                                 static_cast<int>(argument), initialize));
        }
    };

    struct ModuleClassPart : InterfacePart<IGlobalModuleClass, Recorder>
    {
        using InterfacePart::InterfacePart;
        // The result carries both the operation and its argument: 5 gives 305 here and 705 from
        // Op7, so a mixed-up call shows in the number.
        BOOL STDMETHODCALLTYPE Op3(ULONG_PTR argument) override { return static_cast<BOOL>(300 + argument); }
        BOOL STDMETHODCALLTYPE Op7(ULONG_PTR argument) override { return static_cast<BOOL>(700 + argument); }
    };
};

constexpr char WINDOW_CLASS[] = R"(class 1006 Window
0x30000120 Rect any
0x30000121 X short
0x30000122 Y short
0x30000123 Width short
0x30000124 Height short
0x20000074 Flag short)";

class HostObjects : public testing::Test
{
protected:
    void SetUp() override
    {
        calls.clear();
        // A fatal failure in SetUp keeps Google Test from running the test body, so no test works
        // with a null application.
        ASSERT_TRUE(HostGetApplicationObject(&application));
    }

    IComponent* AddClass(const char* definition) { return host.AddClass<Recorder>(definition); }

    static IComponent* AddChild(IComponent* owner, ClassId classId, const char* name = nullptr)
    {
        // The local reference ends with this function, so the returned pointer is only borrowed.
        // The owner's list of children keeps the object alive.
        const ComPtr<IComponent> child = CompCreate(classId, name);
        EXPECT_TRUE(CompAddChild(owner, child.Get()));
        return child.Get();
    }

    // What the buffer holds afterwards; "-" when the file is not found.
    static std::string Find(const std::string& name)
    {
        // FindProjectFile writes the path it found over the name it was given, so it needs a
        // buffer with room for a full path and not just for the name.
        char path[MAX_PATH];
        CopyText(name, path, sizeof path);
        return FindProjectFile(path) ? path : "-";
    }

    RunningHost host;
    IComponent* application = nullptr;
};
} // namespace

TEST_F(HostObjects, VariantsLendComponentsAndFindThemByName)
{
    AddClass("class 1013 Thing");
    AddChild(application, CLASSID_FOLDER, "First");
    IComponent* thing = AddChild(application, CLASSID_1013, "Second");
    // Release returns the count that is left, so adding and dropping one reference reads the count
    // without changing it.
    const auto countReferences = [thing] {
        thing->AddRef();
        return thing->Release();
    };
    const ULONG references = countReferences();

    VARIANT value{};
    ASSERT_TRUE(ComponentToVariant(thing, &value));
    VARIANT reference{};
    reference.vt = VT_BYREF | VT_DISPATCH;
    reference.ppdispVal = &value.pdispVal;
    EXPECT_EQ(VarToComponent(&value), thing);
    EXPECT_EQ(VarToComponent(&reference), thing);
    // An unchanged count shows that neither filling the variant nor reading it back took a
    // reference. The variants only lend the pointer and must not outlive the object.
    EXPECT_EQ(countReferences(), references);

    // A text is compared with the names of the children, counted from 0, so "Second" is 1. A long
    // is cut to a short without a range check: 70000 - 65536 = 4464. An unknown name and an
    // unsuitable type both give -1.
    const std::pair<Variant, short> indexes[] = {{Variant::Text("Second"), 1},
                                                 {Variant::Text("Third"), -1},
                                                 {Variant::Long(70000), 4464},
                                                 {Variant::Bool(false), -1}};
    for (const auto& [argument, index] : indexes)
        EXPECT_EQ(VarToIndex(application, ITEM_CHILD, &argument), index);
}

TEST_F(HostObjects, ClassesAndOwnersAreFollowed)
{
    IComponent* project = AddChild(application, CLASSID_PROJECT);
    IComponent* folder = AddChild(project, CLASSID_FOLDER);
    IComponent* inner = AddChild(folder, CLASSID_FOLDER);

    EXPECT_TRUE(CompIsOwnedBy(inner, application));
    EXPECT_FALSE(CompIsOwnedBy(project, inner));
    // Ownership goes by the tree of objects, ancestry by the classes: inner descends from the
    // folder class, but not from the folder that merely owns it.
    EXPECT_TRUE(CompHasAncestor(inner, HostFindClass(CLASSID_FOLDER)));
    EXPECT_FALSE(CompHasAncestor(inner, folder));
    EXPECT_TRUE(CompFindProject(inner));
    // The flag hides the project from the search, although the owners of inner still lead to it.
    project->SetFlags(OBJFLAG_PRIVATE, TRUE);
    EXPECT_FALSE(CompFindProject(inner));

    // The list of allowed classes ends with 0. Not every class in it has to occur.
    const DWORD onlyFolders[] = {CLASSID_WINDOW, CLASSID_FOLDER, 0};
    EXPECT_TRUE(CompIsOfClasses(folder, onlyFolders));
    // The project is added two levels below folder, so the second answer shows that the check goes
    // down the whole branch and not just through the direct children.
    AddChild(inner, CLASSID_PROJECT);
    EXPECT_FALSE(CompIsOfClasses(folder, onlyFolders));

    // The application now owns the project as child 0 and this folder as child 1. A search for a
    // project that starts at 1 therefore misses it and sets the index to -1.
    AddChild(application, CLASSID_FOLDER);
    short index = 0;
    EXPECT_TRUE(CompFindChildOfClass(application, CLASSID_FOLDER, 0, &index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(CompFindChildOfClass(application, CLASSID_PROJECT, 1, &index));
    EXPECT_EQ(index, -1);
}

TEST_F(HostObjects, AWindowObjectGetsAnOwnerAndARectangleUnlessItHasOne)
{
    IComponent* windowClass = AddClass(WINDOW_CLASS);
    IComponent* window = nullptr;
    RECT rect{};
    ASSERT_TRUE(HostCreateWindowObject(&window));
    EXPECT_TRUE(CompIsClass1006Unflagged(window));
    EXPECT_TRUE(CompIsOwnedBy(window, application));
    CompGetQuad16(window, OBJPROP_WINDOW_RECT, &rect);
    // With no rectangle stored, the position is derived from the screen: a width of 1920 gives
    // left 640 and right 960.
    EXPECT_EQ(rect.left, GetSystemMetrics(SM_CXSCREEN) / 3);
    EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN) / 2);

    AddClass("class 1020 WindowOwner");
    IComponent* owner = AddChild(application, CLASSID_WINDOW_OWNER);
    // The owner is used once it exists and this property of the application is set; the first
    // window above went directly below the application.
    CompWriteLong(application, APPPROP_HAS_WINDOW_OWNER, 1);
    const RECT stored{1, 2, 30, 40};
    // The rectangle is stored with the class and not with a window. The new window has to show it
    // unchanged, so the default from the screen may not be written over it.
    CompSetRect(windowClass, OBJPROP_WINDOW_RECT, &stored);
    ASSERT_TRUE(HostCreateWindowObject(&window));
    EXPECT_TRUE(CompIsOwnedBy(window, owner));
    CompGetRect(window, OBJPROP_WINDOW_RECT, &rect);
    EXPECT_TRUE(EqualRect(&rect, &stored));
}

TEST_F(HostObjects, AViewIsOpenedInANewWindowAndAFailureLeavesNothing)
{
    AddClass(WINDOW_CLASS);
    CompSetName(AddClass("class 1024 Flagged"), "Flagged");
    ComPtr<IComponent> window;
    EXPECT_TRUE(HostCreateView(1, VIEWFLAG_CLASS_1024, window.Put()));
    // The window is opened first, then the view is created from the class that the flag selects,
    // and the content comes last. "Flagged" is the name given to class 1024 above, which proves
    // the choice.
    EXPECT_EQ(calls, (Texts{"Open 80000000 80000000", "Flagged 0 8 2", "Content"}));

    window.Reset();
    // Counted after the first window has been let go, so an object left behind by either failure
    // below changes the number.
    const long objects = host.Control().CountObjects();
    // The content refuses 2, so this call fails late, when the window and the view have already
    // been made and must be taken back.
    EXPECT_FALSE(HostCreateView(2, VIEWFLAG_CLASS_1024, window.Put()));
    EXPECT_FALSE(HostCreateView(0, 0, window.Put()));
    EXPECT_FALSE(window);
    EXPECT_EQ(host.Control().CountObjects(), objects);
}

TEST_F(HostObjects, ModulesAreMadeOnceAndThenReused)
{
    // Without a class 1040 the answer is a plain TRUE. Once the class is defined, the call reaches
    // the recorder and its number comes back.
    EXPECT_EQ(HostGlobalModuleClassOp3(5), TRUE);
    AddClass("class 1040");
    EXPECT_EQ(HostGlobalModuleClassOp3(5), 305);
    EXPECT_EQ(HostGlobalModuleClassOp7(5), 705);

    IComponent* project = AddChild(application, CLASSID_PROJECT);
    IComponent* folder = AddChild(project, CLASSID_FOLDER, "Reports");
    // Starting from a folder, the function finds the project above it. The application has no
    // project above it and is refused.
    EXPECT_TRUE(ProjectInitGlobalModule(folder));
    EXPECT_TRUE(ProjectInitGlobalModule(project));
    EXPECT_FALSE(ProjectInitGlobalModule(application));
    // The folder and a single module: the second call added none. The check is fatal because child
    // 1 is read below.
    ASSERT_EQ(project->GetCount(ITEM_CHILD), 2);

    IComponent* module = nullptr;
    EXPECT_TRUE(CompEditModule(CompChildren(project)[1], 0));
    EXPECT_TRUE(CompEditModule(folder, 4));
    EXPECT_TRUE(folder->GetModuleObject(&module));
    // Each module record holds the object's name, the argument and the initialize flag. An object
    // without a name gives '', and the edited folder gives 'Reports' with its argument 4 and no
    // initializing.
    EXPECT_EQ(calls, (Texts{"Module '' 0 1", "Module '' 0 1", "Edit", "Module 'Reports' 4 0"}));
}

TEST_F(HostObjects, ABareProjectNameIsSoughtBesideTheApplicationThenAlongThePath)
{
    const TemporaryDirectory root;
    for (const char* file : {"app\\both.VNJ", "two\\both.VNJ", "two\\far.VNJ"})
        WriteWholeFile(root.Path(file), "");
    // The search has to pass over a directory without the file and an empty entry, and must cope
    // with a directory that already ends in a backslash.
    CompSetString(HostContext(), CTXPROP_PROJECT_PATH, root.Path("one") + ";;" + root.Path("two\\"));
    EXPECT_EQ(Find("both"), root.Path("two\\both.VNJ"));

    // From here on the directory of the application's own file comes before the path, so "both" is
    // now found in app, while "far" still comes from two.
    CompSetString(application, APPPROP_FILE, root.Path("app\\main.VNJ"));
    EXPECT_EQ(Find("both"), root.Path("app\\both.VNJ"));
    EXPECT_EQ(Find("far"), root.Path("two\\far.VNJ"));
    EXPECT_EQ(Find("far.txt"), "-");
    // A name with a directory is accepted because far.VNJ exists, but the buffer stays as it was
    // given. For app\far the path is not searched, although the file lies in two.
    EXPECT_EQ(Find(root.Path("two\\far")), root.Path("two\\far"));
    EXPECT_EQ(Find(root.Path("app\\far")), "-");
}

TEST_F(HostObjects, AProjectIsLoadedOnceFromTheFileThatWasFound)
{
    const TemporaryDirectory root;
    WriteWholeFile(root.Path("sales.VNJ"), "");
    BOOL isNew = FALSE;
    IComponent* project = HostOpenProjectFile(root.Path("sales").c_str(), &isNew);
    EXPECT_TRUE(CompIsClass(project, CLASSID_PROJECT));
    EXPECT_TRUE(isNew);

    // With or without the extension the name leads to the same file, so the project already loaded
    // is returned and isNew is cleared. A file that does not exist gives null.
    EXPECT_EQ(HostOpenProjectFile(root.Path("sales.VNJ").c_str(), &isNew), project);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(HostOpenProjectFile(root.Path("costs").c_str(), &isNew), nullptr);
}

TEST(ObjectPath, SplitsAtTheFirstAndLastSemicolon)
{
    // The comma and the library stay inside the class part; only the semicolons divide the text.
    CObjectPath path("Sales;Cube,vnprism.dll;Project1");
    EXPECT_EQ((Texts{path.GetName(), path.GetClass(), path.GetParent()}),
              (Texts{"Sales", "Cube,vnprism.dll", "Project1"}));
    path.SetClass("Edge");
    EXPECT_EQ(path.GetText(), "Sales;Edge;Project1");

    // A text without a semicolon yields no name, so setting the parent leaves the first two parts
    // empty.
    path.SetText("Sales");
    path.SetParent("P");
    EXPECT_EQ(path.GetText(), ";;P");
}

TEST_F(HostObjects, AnObjectPathCreatesTheObjectThatItNames)
{
    AddClass("class 1004");
    ComPtr<IComponent> node;
    ASSERT_TRUE(CObjectPath("Time;EdgeComponent;Cube1").Resolve(node.Put()));
    EXPECT_TRUE(CompIsClass(node.Get(), CLASSID_EDGE_NODE));
    EXPECT_EQ(CompString(node.Get(), OBJPROP_NAME), "Time");
    // The path is stored as it was written, with "EdgeComponent", whereas FromObject below writes
    // the class as "EdgeNode".
    EXPECT_EQ(CompString(node.Get(), OBJPROP_PATH), "Time;EdgeComponent;Cube1");

    // The entry supplies the library that FromObject puts behind the class name. The parent part
    // comes out empty, although the stored path still says Cube1.
    host.SetProfileValue("Modules", "EdgeNode", "vnprism.dll");
    CObjectPath path;
    path.FromObject(node.Get());
    EXPECT_EQ(path.GetText(), "Time;EdgeNode,vnprism.dll;");

    // Both the text without semicolons and the unknown library must leave node empty. It still
    // holds the object from above when the loop begins, so a failure has to clear it as well.
    for (const char* text : {"EdgeNode", "Time;Unknown,NOWHERE.DLL;"})
    {
        EXPECT_FALSE(CObjectPath(text).Resolve(node.Put())) << text;
        EXPECT_FALSE(node);
    }
}
