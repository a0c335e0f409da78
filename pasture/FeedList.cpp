/*
 * Fills the farm's list of feeds from a built-in table, finds, adds, sorts and colours feeds, and
 * streams the list. Feeds made here start in AddItem, which gives them a free name and reports the
 * change; AddFeed, FindOrCreateMatch and GenericFeed then overwrite their values. The look-ups
 * scan from the front and return the first hit, so list order decides between duplicates. That
 * order is also a feed's index, so after a sort an index may mean another feed.
 */
#include "pasture/FeedList.h"

#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"

#include <array>

namespace {

// One row of the default feed table. Units: size kg per unit, DM %, MD MJ
// ME per kg DM, utilisation %, yield units per ha, price and cost per unit $
// per unit, cost per ha $ per ha, residual kg DM per ha.
struct TDefaultFeed
{
    const char* Name;
    TFeedClass Class;
    const char* Unit;
    float Size;
    float DM;
    float MD;
    float Util;
    float Yield;
    float Price;
    float CostHa;
    float CostUnit;
    float Residual;
    int AutoBuy;
};

// Rows fill TDefaultFeed by position, so its fields and these columns must keep the same order. A
// bale of Baleage holds 525 * 38 % = 199.5 kg DM, or 1995 MJ ME at 10 MJ per kg. The size must
// equal the number of rows: spare places would be zeroed rows with a null name, and LoadDefaults
// would add them as feeds.
constexpr std::array<TDefaultFeed, 28> DefaultFeeds{{
    {"Baleage", fcConserved, "big bales", 525, 38, 10, 100, 15, 95, 0, 39, 1500, 0},
    {"Hay big", fcConserved, "big bales", 270, 85, 9.7f, 100, 7, 90, 0, 24, 1500, 1},
    {"Hay small", fcConserved, "bales", 25, 85, 9.7f, 100, 100, 8, 0, 3.8f, 1500, 1},
    {"Lucerne Hay big", fcConserved, "big bales", 270, 85, 9.7f, 100, 7, 100, 0, 24, 0, 1},
    {"Lucerne Hay small", fcConserved, "bales", 25, 85, 9.7f, 100, 100, 10, 0, 3.8f, 0, 1},
    {"Pasture Silage", fcConserved, "tonnes DM", 1000, 100, 10, 85, 3, 210, 0, 110, 1500, 0},
    {"Barley Grain", fcCashCrop, "tonnes", 1000, 100, 12.5f, 100, 5.5f, 340, 1800, 0, 0, 0},
    {"Maize Grain", fcCashCrop, "tonnes", 1000, 100, 14, 100, 12.5f, 500, 2150, 0, 0, 0},
    {"Oats Grain", fcCashCrop, "tonnes", 1000, 100, 11.5f, 100, 5, 350, 1500, 0, 0, 0},
    {"Wheat Grain", fcCashCrop, "tonnes", 1000, 100, 13.5f, 100, 7, 360, 1700, 0, 0, 0},
    {"Whole Crop Cereal", fcFeed, "tonnes DM", 1000, 100, 9.8f, 75, 10, 170, 1500, 0, 0, 1},
    {"Whole Crop Maize", fcFeed, "tonnes DM", 1000, 100, 10.8f, 75, 22, 220, 2400, 0, 0, 1},
    {"Annual Ryegrass", fcForage, "tonnes DM", 1000, 100, 12.5f, 75, 4.5f, 170, 800, 0, 0, 0},
    {"Barley Green Feed", fcForage, "tonnes DM", 1000, 100, 10, 75, 7, 0, 1200, 0, 0, 0},
    {"Kale", fcForage, "tonnes DM", 1000, 100, 11, 75, 12, 0, 1500, 0, 0, 0},
    {"Greenfeed Oats", fcForage, "tonnes DM", 1000, 100, 10, 75, 7, 0, 1200, 0, 0, 0},
    {"Leafy turnip", fcForage, "tonnes DM", 1000, 100, 12.5f, 82, 6, 0, 1500, 0, 0, 0},
    {"Rape", fcForage, "tonnes DM", 1000, 100, 12, 80, 9, 0, 1500, 0, 0, 0},
    {"Ryecorn Green Feed", fcForage, "tonnes DM", 1000, 100, 10, 75, 6.5f, 0, 1200, 0, 0, 0},
    {"Swedes", fcForage, "tonnes DM", 1000, 100, 12.8f, 80, 10.5f, 0, 1500, 0, 0, 0},
    {"Fodder beet", fcForage, "tonnes DM", 1000, 100, 12.8f, 100, 0, 0, 0, 0, 0, 0},
    {"Triticale Green Feed", fcForage, "tonnes DM", 1000, 100, 10, 75, 7, 0, 1200, 0, 0, 0},
    {"Bulb turnip", fcForage, "tonnes DM", 1000, 100, 12, 85, 5.5f, 0, 1500, 0, 0, 0},
    {"Chicory", fcForage, "tonnes DM", 1000, 100, 12.5f, 80, 14, 0, 1300, 0, 0, 0},
    {"Plantain", fcForage, "tonnes DM", 1000, 100, 12.5f, 80, 14, 0, 1300, 0, 0, 0},
    {"Palm Kernel", fcBuyOnly, "tonnes", 1000, 90, 11, 75, 0, 250, 0, 0, 0, 1},
    {"Sheep Nuts", fcBuyOnly, "tonnes DM", 1000, 100, 13, 90, 0, 665, 0, 0, 0, 1},
    {"Straw", fcBuyOnly, "big bales", 215, 85, 7.5f, 65, 0, 60, 0, 0, 0, 1},
}};

// Indexed by the value of TFeedClass, so the entries must follow the order of the enum.
constexpr std::array<std::int32_t, FeedClassCount> ClassColors{{
    FeedColor(255, 255, 187), // conserved
    FeedColor(255, 223, 125), // cash crop
    FeedColor(197, 255, 145), // feed crop
    FeedColor(200, 145, 145), // buy-only
    FeedColor(138, 193, 198), // forage
    FeedColor(173, 146, 175), // calf feed
}};

struct TNameColor
{
    // In lower case, as SetColorForName lowers only the feed's name before it compares.
    const char* Word;
    std::int32_t Color;
};

// Applied in order, so a later word wins.
constexpr std::array<TNameColor, 10> NameColors{{
    {"pea", FeedColor(32, 187, 4)},
    {"hay", FeedColor(255, 255, 187)},
    {"silage", FeedColor(189, 182, 132)},
    {"balage", FeedColor(189, 182, 132)},
    {"baleage", FeedColor(189, 182, 132)},
    {"greenfeed", FeedColor(194, 241, 7)},
    {"green feed", FeedColor(194, 241, 7)},
    {"rape", FeedColor(255, 255, 0)},
    {"swede", FeedColor(201, 129, 196)},
    {"turnip", FeedColor(201, 129, 196)},
}};

// The display order of the classes; calf feed is not shown.
constexpr std::array<TFeedClass, 5> DisplayClasses{{fcConserved, fcCashCrop, fcFeed, fcForage, fcBuyOnly}};

// GenericFeed looks for exactly this text; after a change of it, feeds saved under the old name
// are no longer found and a second one is added.
const QString GenericFeedName = QStringLiteral("Generic Crop");

} // namespace

// Class rank decides first. Names are compared only within a rank, both in upper case, so "Kale"
// and "kale" compare as equal.
int CompareFeeds(const TFeed& A, const TFeed& B)
{
    const int rank = A.FeedClassSortInt() - B.FeedClassSortInt();
    if (rank != 0)
        return rank;
    return QString::compare(A.Name().toUpper(), B.Name().toUpper());
}

TFeedList::TFeedList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TFeed>()), FDefaultFeed(this) {}

TFeed* TFeedList::AddItem()
{
    // Chosen before the new feed joins the list, so only the feeds already there limit the choice.
    const QString name = UniqueName(QStringLiteral("Feed"), true);
    TFeed* feed = TTypedList::AddItem();
    feed->SetName(name);
    NotifyChange();
    return feed;
}

// The name from AddItem is only a start: AName replaces it without a test for duplicates. A
// residual of 1500 also sets HasResidual, one of 0 clears it.
TFeed* TFeedList::AddFeed(const QString& AName, TFeedClass AClass, const QString& AUnits, float ASize,
                          float ADM, float AMD, float AUtil, float AYield, float APrice, float ACostHa,
                          float ACostUnit, float AResid, int AAutoBuy)
{
    TFeed* feed = AddItem();
    feed->SetName(AName);
    feed->SetFeedClass(AClass);
    feed->SetUnitName(AUnits);
    feed->SetUnitSize(ASize);
    feed->SetDM(ADM);
    feed->SetMD(AMD);
    feed->SetUtilisation(AUtil);
    feed->SetDefYield(AYield);
    feed->SetCashPrice(APrice);
    feed->SetCostHa(ACostHa);
    feed->SetCostUnit(ACostUnit);
    feed->SetResidual(AResid);
    feed->SetHasResidual(AResid > 0);
    feed->SetAutoBuy(AAutoBuy == 1);
    return feed;
}

TFeed* TFeedList::FindByName(const QString& Name) const
{
    return static_cast<TFeed*>(TFarmList::FindByName(Name));
}

// NearEnough ignores prices, costs and utilisation. A feed that differs only in a price of 120
// against 90 therefore matches, and the feed in the list keeps its own 90.
TFeed* TFeedList::FindOrCreateMatch(TFeed& AFeed)
{
    for (int i = 0; i < Count(); ++i)
        if (Feeds(i)->NearEnough(AFeed))
            return Feeds(i);
    TFeed* feed = AddItem();
    feed->Assign(AFeed);
    return feed;
}

// Feeds start with a TmpIndex of -1, so the indexes must be set before the search, and looking for
// -1 finds the first feed without one.
TFeed* TFeedList::FindByTmpIndex(int Index) const
{
    for (int i = 0; i < Count(); ++i)
        if (Feeds(i)->TmpIndex() == Index)
            return Feeds(i);
    return nullptr;
}

// Scans the list once per class shown. The result refers to a member that the next call clears and
// refills, and a position in it is not the feed's index in the list.
const std::vector<TFeed*>& TFeedList::DisplayOrder()
{
    FDisplayOrder.clear();
    for (const TFeedClass feedClass : DisplayClasses)
        for (int i = 0; i < Count(); ++i)
            if (Feeds(i)->FeedClass() == feedClass)
                FDisplayOrder.push_back(Feeds(i));
    return FDisplayOrder;
}

// Both class and name must match, so once the feed is renamed or given another class, the next
// call adds a new one. A unit is a tonne of pure dry matter: 1000 kg * 100 % * 10 MJ = 10000 MJ
// ME.
TFeed* TFeedList::GenericFeed()
{
    for (int i = 0; i < Count(); ++i)
        if (Feeds(i)->FeedClass() == fcCashCrop && Feeds(i)->Name() == GenericFeedName)
            return Feeds(i);
    TFeed* feed = AddItem();
    feed->Set1(GenericFeedName, fcCashCrop, QStringLiteral("tonnes"), 1000);
    feed->Set2(100, 10, 85, 40, 100);
    feed->SetCostUnit(10);
    feed->SetCashPrice(10);
    feed->SetDefYield(10);
    feed->SetSystem(false);
    feed->SetHasResidual(false);
    feed->SetResidual(500);
    return feed;
}

void TFeedList::SortByFeedClass()
{
    // The casts rely on the list holding nothing but TFeed, the item class the constructor hands
    // to the base.
    Sort([](TUndoObject* A, TUndoObject* B) {
        return CompareFeeds(*static_cast<TFeed*>(A), *static_cast<TFeed*>(B));
    });
}

// Adds the rows to whatever the list already holds, so a second call doubles the default feeds.
// The sort and the colours then apply to the whole list.
void TFeedList::LoadDefaults()
{
    for (const TDefaultFeed& row : DefaultFeeds)
        AddFeed(QString::fromLatin1(row.Name), row.Class, QString::fromLatin1(row.Unit), row.Size, row.DM,
                row.MD, row.Util, row.Yield, row.Price, row.CostHa, row.CostUnit, row.Residual, row.AutoBuy);
    SortByFeedClass();
    LoadDefaultColors();
}

// Overwrites the colour of every feed, chosen ones included. The class colours must come first, as
// the words replace them: "Kale" keeps the forage colour, "Leafy turnip" takes that of "turnip".
void TFeedList::LoadDefaultColors()
{
    for (int i = 0; i < Count(); ++i)
        Feeds(i)->SetColor(ClassColors.at(Feeds(i)->FeedClass()));
    for (const TNameColor& entry : NameColors)
        SetColorForName(QString::fromLatin1(entry.Word), entry.Color);
}

// Word may stand anywhere, even inside a longer word: "rape" also colours a feed named "Grape
// marc".
void TFeedList::SetColorForName(const QString& Word, std::int32_t Color)
{
    for (int i = 0; i < Count(); ++i)
        if (Feeds(i)->Name().toLower().contains(Word))
            Feeds(i)->SetColor(Color);
}

void TFeedList::ReadStream(TStream& Stream)
{
    TTypedList::ReadStream(Stream);
    FDefaultFeed.ReadStream(Stream);
    // Must follow the reading of the feeds, whose classes and names decide the colours.
    if (ReadingFileVersion < 6394)
        LoadDefaultColors();
}

void TFeedList::WriteStream(TStream& Stream)
{
    TTypedList::WriteStream(Stream);
    FDefaultFeed.WriteStream(Stream);
}

// Comes to 38 bytes, and must not exceed the smallest record of any layout still read.
qint64 TFeedList::MinItemBytes() const
{
    // Name and unit name (4 bytes each at least), seven floats, the class and
    // the built-in flag: the record of the oldest layout read.
    return 4 + 4 + 7 * 4 + 1 + 1;
}
