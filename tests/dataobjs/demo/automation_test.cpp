/*
 * Calls the automation methods of the dictionary, databases, iterators, dimensions, measures and
 * selections as a script would, with variants for arguments and BSTR or IDispatch results. The
 * methods are asked of a class object, and the object to work on goes in as the first argument.
 * Argument builds the variants, and the two Taken functions take over what a call returns, so that
 * nothing leaks. The probe shows which commands reached the server, which is why several tests
 * reset it just before the calls they check.
 */
#include "include/dataobjs/automation.h"

#include <algorithm>

#include "include/dataobjs/iterator.h"
#include "include/dataobjs/measure.h"
#include "include/dataobjs/selection.h"
#include "tests/dataobjs/demo/demo_objects.h"
#include "tests/harness/dialogs.h"

namespace
{
// Lives until the end of the call that it is written in.
class Argument
{
public:
    // Stands for an optional argument that the caller left out, which is not the same as a null
    // pointer.
    Argument() { MissingVariant(&m_value); }
    explicit Argument(int number) : m_value(Variant::Long(number)) {}
    explicit Argument(const char* text) : m_value(Variant::Text(text)) {}
    explicit Argument(IComponent* object)
    {
        m_value.vt = VT_DISPATCH;
        // Detach hands the reference from the query over to the variant.
        m_value.pdispVal = ComPtr<IDispatch>::Query(object, IID_IDispatch).Detach();
    }

    operator VARIANT*() { return &m_value; }
    // Reads the text without a look at the type, so it is valid just for an Argument made from
    // text.
    operator BSTR() const { return m_value.bstrVal; }

private:
    Variant m_value;
};

// The same interface id is asked for whatever Interface is, so the template argument must fit the
// class id; a wrong pair would compile and call through the wrong table.
template <class Interface>
ComPtr<Interface> MethodsOf(ClassId classId)
{
    return ComPtr<Interface>::Query(HostFindClass(classId), IID_IAutomationMethods);
}

// Owns and frees the returned text. A null answer becomes "(none)", which keeps it apart from an
// empty string.
std::string Taken(BSTR text)
{
    return text ? BstrText(Bstr(text).Get()) : "(none)";
}

// Adopts the reference that the call returned, without adding one, and goes on with the component
// interface. A null result stays null, so tests can check for it.
ComPtr<IComponent> Taken(IDispatch* object)
{
    return QueryAs<IComponent>(ComPtr<IDispatch>::Adopt(object).Get());
}

// A bridge that leaves a trace: it writes the name of an announced database into its own
// description, where the test can read it.
class Bridge : public CComponent
{
public:
    Bridge(IUnknown* outer, IUnknown** mapOut, DWORD flags) : CComponent(outer, mapOut, flags)
    {
        AddPart<Part>(*this, IID_IBridge);
    }

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override
    {
        return CreateInstanceAs<Bridge>(0, flags, object);
    }

private:
    struct Part : InterfacePart<IBridge, Bridge>
    {
        using InterfacePart::InterfacePart;

        BOOL STDMETHODCALLTYPE AddDatabase(IComponent* database, BOOL flag) override
        {
            // With a false flag the description stays as it was and the answer is FALSE, so the
            // test also notices a wrong flag.
            return flag && CompSetString(&Owner(), OBJPROP_DESCRIPTION, NameOf(database));
        }
    };
};

class Automation : public DemoObjects
{
protected:
    // Takes over the iterator and joins its names with commas. Index -1 asks for all items at
    // once.
    std::string NamesIn(IDispatch* iterator) const
    {
        return Taken(iterators->GetNames(Taken(iterator).Get(), Argument(-1), Argument(",")));
    }

    // These members are set up after the DemoObjects base, so the libraries are loaded by the time
    // their class objects are looked up.
    const ComPtr<IDataDictionaryAutomation> dictionaries =
        MethodsOf<IDataDictionaryAutomation>(CLASSID_DATA_DICTIONARY);
    const ComPtr<IDatabaseAutomation> databases = MethodsOf<IDatabaseAutomation>(CLASSID_DATABASE);
    const ComPtr<IObjectIteratorAutomation> iterators = MethodsOf<IObjectIteratorAutomation>(CLASSID_OBJECTITERATOR);
};

TEST_F(Automation, AttachesADatabaseOrMakesItCurrentAndDetachesIt)
{
    IComponent* dictionary = host.Dictionary();
    client.Server().AddDatabase("OTHER", "database 'Other'\n");
    const auto other =
        Taken(dictionaries->AttachDatabase(dictionary, Argument("other.db"), Argument(ATTACH_READ_WRITE)));
    ASSERT_TRUE(other);
    // The folder and the extension do not matter: c:\any\other.db is found as OTHER.
    EXPECT_EQ(Taken(dictionaries->GetDatabase(dictionary, Argument("c:\\any\\other.db"))), other);

    probe.Reset();
    // DEMO is attached already, so this finds it whatever the case, makes it current and sends the
    // server nothing.
    EXPECT_EQ(Taken(dictionaries->AttachDatabase(dictionary, Argument("demo"), Argument())).Get(), Demo());
    EXPECT_EQ(probe.Sent(), Texts{});

    // The argument holds an object and no name, so the current database goes, which is DEMO since
    // the call above. OTHER stays attached and is detached further down.
    EXPECT_EQ(dictionaries->DetachDatabase(dictionary, Argument(other.Get()), Argument(DETACH_DISCARD)), 1);
    EXPECT_FALSE(Taken(dictionaries->GetDatabase(dictionary, Argument("DEMO")))) << "it was the current one";
    host.TakeShownErrors();
    EXPECT_EQ(dictionaries->DetachDatabase(dictionary, Argument("DEMO"), Argument(DETACH_DISCARD)), 0);
    EXPECT_EQ(host.TakeShownErrors(), (Errors{{"The database is not available.", 230, 16, 768}}));

    DialogScript dialogs;
    dialogs.Answer(IDCANCEL);
    // The scripted reply makes the server report changes; without them there would be nothing to
    // ask about.
    probe.ScriptItems("VN_DBCHANGED", Items(7, 1, 1));
    // Cancelling the question gives 2 and leaves OTHER attached, so the next call can still detach
    // it and give 1. A failure gives 0, as above.
    EXPECT_EQ(databases->Detach(other.Get(), Argument(DETACH_ASK)), 2);
    EXPECT_EQ(databases->Detach(other.Get(), Argument(DETACH_DISCARD)), 1);
}

TEST_F(Automation, FindsObjectsThroughTheDictionary)
{
    IComponent* dictionary = host.Dictionary();
    EXPECT_EQ(NameOf(Taken(dictionaries->GetObject(dictionary, Argument("SALES"))).Get()), "SALES");
    EXPECT_EQ(Taken(databases->GetObject(Demo(), Argument("GEOG"))).Get(), Object("GEOG"));
    EXPECT_EQ(Taken(dictionaries->GetObjectDescription(dictionary, Argument("COST"))), "Cost of goods");
    EXPECT_TRUE(
        Taken(dictionaries->GetSavedSelection(dictionary, Argument("PRODUCT"), Argument("BIG_TICKET"), Argument(1))));
    // BIG_TICKET is a selection of PRODUCT, so the same name under SALES finds nothing.
    EXPECT_FALSE(
        Taken(dictionaries->GetSavedSelection(dictionary, Argument("SALES"), Argument("BIG_TICKET"), Argument(1))));

    probe.Reset();
    // Neither a null argument nor an unknown object may cause a command: the list checked below
    // holds the BridgeCache call alone.
    EXPECT_EQ(Taken(dictionaries->GetObjectDescription(dictionary, nullptr)), "(none)");
    EXPECT_EQ(Taken(dictionaries->GetDatabaseNames(dictionary, Argument("no object"))), "(none)");
    EXPECT_TRUE(dictionaries->BridgeCache(dictionary, Argument("SALES"), Argument("COST")));
    EXPECT_EQ(probe.Sent(), Texts{"call VN_BridgeCache( 'SALES', 'COST' )"});
}

TEST_F(Automation, AnnouncesADatabaseToTheBridges)
{
    // The class has to be registered before CompCreate can make a bridge of it.
    host.AddClass<Bridge>("class 1033 Bridge");
    IComponent* folder = nullptr;
    ASSERT_TRUE(HostApplication()->GetObjectFolder(CLASSID_BRIDGE_FOLDER, &folder));
    const ComPtr<IComponent> bridge = CompCreate(CLASSID_BRIDGE);
    CompAddChild(folder, bridge.Get());

    EXPECT_FALSE(dictionaries->BridgeAddDatabase(host.Dictionary(), Argument("absent")));
    // The file name is reduced to DEMO, both in the command for the server and in what the bridge
    // is told.
    EXPECT_TRUE(dictionaries->BridgeAddDatabase(host.Dictionary(), Argument("demo.db")));
    EXPECT_EQ(std::ranges::count(probe.Sent(), "call VN_BRDBADD('DEMO')"), 1);
    EXPECT_EQ(CompString(bridge.Get(), OBJPROP_DESCRIPTION), "DEMO");
}

TEST_F(Automation, MakesAndWalksIterators)
{
    const auto dimensionsBy = [&](int key1, int key2) {
        return databases->CreateIterator(Demo(), Argument(ITERTYPE_DIMENSION), Argument(ITERFILTER_USER_DATA),
                                         Argument(key1), Argument(key2));
    };
    // A first key of 0 means no sorting, and the second key is then not used: the names are not in
    // alphabetical order.
    EXPECT_EQ(NamesIn(dimensionsBy(0, ITERSORT_NAME)), "TIME,PRODUCT,GEOG,SUPPLIER");
    // All four are dimensions, so the first key ties and the name decides.
    EXPECT_EQ(NamesIn(dimensionsBy(ITERSORT_OBJECT_TYPE, ITERSORT_NAME)), "GEOG,PRODUCT,SUPPLIER,TIME");

    const auto iterator =
        Taken(databases->CreateIteratorFromScript(Demo(), Argument("limit name to obj(dims, 'PRICE')")));
    IComponent* it = iterator.Get();
    // A left-out separator means a line break.
    EXPECT_EQ(Taken(iterators->GetDescriptions(it, Argument(-1), Argument())), "Time\r\nProduct");
    EXPECT_TRUE(iterators->First(it) && iterators->Next(it) && !iterators->IsDone(it));
    // A left-out index means the current item: First goes to TIME, Next to PRODUCT.
    EXPECT_EQ(Taken(iterators->GetNames(it, Argument(), Argument())), "PRODUCT");
    EXPECT_EQ(iterators->GetType(it, Argument(0)), ITERTYPE_DIMENSION);
    // There are two items, at 0 and 1, so index 2 is already past the end.
    EXPECT_EQ(iterators->GetType(it, Argument(2)), 0);
    // Cut to 16 bits, 65536 would become 0 and wrongly name TIME.
    EXPECT_EQ(Taken(iterators->GetNames(it, Argument(65536), Argument())), "(none)");
    EXPECT_FALSE(Taken(databases->CreateIteratorFromScript(Demo(), Argument("nonsense"))));
}

TEST_F(Automation, DescribesDimensionsAndMeasures)
{
    const auto dimensions = MethodsOf<IDimensionAutomation>(CLASSID_DIMENSION);
    IComponent* geog = Object("GEOG");
    EXPECT_EQ(Taken(dimensions->GetHierarchyName(geog, 1)), "CLIMATE");
    EXPECT_EQ(Taken(dimensions->GetHierarchyLabel(geog, 1)), "Climate zones");
    EXPECT_EQ(dimensions->GetLevelCount(geog, Argument("CLIMATE")), 2);
    // An unknown hierarchy counts as one without levels.
    EXPECT_EQ(dimensions->GetLevelCount(geog, Argument("OTHER")), 0);
    EXPECT_EQ(Taken(dimensions->GetLevelName(geog, Argument("STANDARD"), 0)), "REGION");
    EXPECT_EQ(Taken(dimensions->GetLevelLabel(geog, Argument("OTHER"), 0)), "(none)");
    EXPECT_EQ(Taken(dimensions->GetValueLabel(geog, Argument("EAST"), Argument(LABEL_KIND_LONG))), "Eastern region");
    EXPECT_EQ(NamesIn(dimensions->GetRelationIterator(Object("PRODUCT"), nullptr)), "PRODUCT.SUPPLIER");

    EXPECT_EQ(NamesIn(MethodsOf<IMeasureAutomation>(CLASSID_MEASURE)->GetDimensions(Object("PRICE"))), "TIME,PRODUCT");
    EXPECT_EQ(NamesIn(MethodsOf<IFormulaAutomation>(CLASSID_FORMULA)->GetDimensions(Object("PROFIT"))),
              "TIME,PRODUCT,GEOG");
    // Relations have a class object of their own, which offers the same interface as measures.
    EXPECT_EQ(
        NamesIn(MethodsOf<IMeasureAutomation>(CLASSID_RELATION_MEASURE)->GetDimensions(Object("PRODUCT.SUPPLIER"))),
        "PRODUCT");
}

TEST_F(Automation, ChoosesSavesAndDeletesASelection)
{
    const auto selections = MethodsOf<ISelectionAutomation>(CLASSID_SELECTION);
    const ComPtr<IComponent> object = CompCreate(CLASSID_SELECTION);
    IComponent* selection = object.Get();
    const auto values = [&](Argument separator) {
        return Taken(selections->GetValuesFromScript(selection, Argument(LABEL_KIND_VALUE), Argument(0), Argument(0),
                                                     separator));
    };

    // A plain number is neither a dimension object nor a name, so it is refused.
    EXPECT_FALSE(selections->Evaluate(selection, Argument(3)));
    EXPECT_TRUE(selections->Evaluate(selection, Argument(Object("TIME"))));
    EXPECT_EQ(values(Argument()), "FY96\r\nFY97");
    EXPECT_TRUE(selections->Evaluate(selection, Argument("GEOG")));
    // The separator is the whole text "; ", so no blank is left in front of BOSTON.
    EXPECT_TRUE(selections->LimitAdd(selection, Argument("DENVER; BOSTON"), Argument("; ")));
    EXPECT_EQ(values(Argument("+")), "DENVER+BOSTON");

    // The first child of a dimension is the folder of its saved selections.
    IComponent* folder = CompChildren(Object("GEOG")).at(0);
    EXPECT_TRUE(selections->Rebuild(selection));
    // Run on a selection in the folder, Reset takes it out of there. The at(0) also proves that
    // Rebuild left one to find.
    EXPECT_TRUE(selections->Reset(CompChildren(folder).at(0)));
    EXPECT_EQ(ChildNames(folder), Texts{});
}
} // namespace
