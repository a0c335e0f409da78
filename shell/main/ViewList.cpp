/*
 * Builds the rows of the view list for the selected object: the object's one-character class code
 * picks a builder, which returns views and dividers in display order. Blocks and mobs are also
 * cast to their own type, because their rows depend on the object's data; the other builders need
 * only the code. Captions are more than display text, since the view map later compares them
 * exactly, trailing blanks included, to find the view to open. The rows are built afresh at each
 * call, so counts and enabled states are those of that moment.
 */
#include "shell/main/ViewList.h"

#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "livestock/Mob.h"
#include "pasture/land/Block.h"

namespace {

TViewListItem View(const QString& Caption, int ImageIndex, bool Enabled = true)
{
    // The braces fill TViewListItem by position. Its last two fields are both bool, so swapping
    // them in the struct would still compile and turn views into dividers.
    return {Caption, ImageIndex, false, Enabled};
}

TViewListItem Divider(const QString& Caption = QString())
{
    // Image index -1 stands for no picture; an empty caption gives a plain divider instead of a
    // group heading.
    return {Caption, -1, true, true};
}

// Adds the count only when it is above zero: "Crops" with 3 becomes "Crops (3)", with 0 it stays
// "Crops". ViewCaptionKey cuts at the first " (", so the blank and bracket must keep this form for
// the view still to be found.
QString Counted(const char* Caption, int Count)
{
    const QString caption = QLatin1String(Caption);
    return Count > 0 ? caption + QStringLiteral(" (") + QString::number(Count) + QLatin1Char(')') : caption;
}

std::vector<TViewListItem> BlockViews(TBlock& Block)
{
    return {View(QStringLiteral("Properties"), 3),
            View(QStringLiteral("Growth Rate"), 11),
            View(Counted("Crops", Block.Crops().VisibleCount()), 13),
            View(Counted("Nitrogen", Block.Nitrogen().VisibleCount()), 14),
            Divider(),
            View(QStringLiteral("Land Use"), 1)};
}

std::vector<TViewListItem> EnterpriseViews()
{
    return {View(QStringLiteral("Properties"), 3),   View(QStringLiteral("Numbers"), 0),
            Divider(QStringLiteral("Intake")),       View(QStringLiteral("Allocation"), 1),
            View(QStringLiteral("Intake"), 1),       View(QStringLiteral("Min. Cover"), 1),
            Divider(QStringLiteral("Transactions")), View(QStringLiteral("Stock Rec."), 2)};
}

std::vector<TViewListItem> FarmViews()
{
    std::vector<TViewListItem> items{View(QStringLiteral("Properties"), 3)};
    // Exclusions belongs between Properties and Target Cover, which is why the list is put
    // together in steps and not in one initialiser.
    if (RuveloPersist().AsBool(QStringLiteral("ShowExclusions")))
        items.push_back(View(QStringLiteral("Exclusions"), 0));
    items.insert(items.end(),
                 {View(QStringLiteral("Target Cover"), 19), Divider(QStringLiteral("Databases")),
                  View(QStringLiteral("Crops & Feeds"), 8), View(QStringLiteral("Pasture Types"), 9),
                  View(QStringLiteral("Dressing Out"), 10)});
    return items;
}

std::vector<TViewListItem> MobViews(TMob& Mob)
{
    const TCalendar* calendar = Mob.Cal();
    // Without a calendar the test stops before the date is read, and Mating is listed but
    // disabled. The age is judged at the end of the display range, so moving that range can change
    // the answer.
    const bool canMate = calendar && Mob.CanBeMated(calendar->Display().EndDate());
    std::vector<TViewListItem> items{View(QStringLiteral("Properties"), 3),
                                     View(QStringLiteral("Numbers"), 0),
                                     View(QStringLiteral("Mating"), 22, canMate)};
    if (Mob.Species() == spSheep)
        items.push_back(View(QStringLiteral("Shearing"), 20));
    // All deer mobs get the Velvet row, but only stags can open it; other species do not see it at
    // all.
    if (Mob.Species() == spDeer)
        items.push_back(View(QStringLiteral("Velvet"), 26, Mob.Sex() == sxStag));
    items.push_back(
        View(Mob.Species() == spDairy ? QStringLiteral("Performance") : QStringLiteral("Live Weights"), 21));
    items.insert(items.end(), {View(QStringLiteral("Events"), 23), Divider(QStringLiteral("Intake")),
                               View(QStringLiteral("Demand"), 1), View(QStringLiteral("Intake"), 1),
                               View(QStringLiteral("Min. Cover"), 1)});
    return items;
}

// The whole-farm reports and statements of all open farms together.
std::vector<TViewListItem> AllFarmsViews()
{
    // The trailing blanks are part of the keys. For the kind 'A', "Profitability" opens
    // TFrameProfitability while "Profitability " opens TFrameCompareProfitability, so trimming
    // these captions would open the wrong view.
    return {View(QStringLiteral("Farm"), 1),
            View(QStringLiteral("Stock"), 0),
            View(QStringLiteral("Pasture"), 1),
            View(QStringLiteral("Supply/Demand "), 1),
            View(QStringLiteral("Profitability"), 15),
            View(QStringLiteral("Profitability "), 15),
            View(QStringLiteral("Operating Expenses"), 15)};
}

std::vector<TViewListItem> PlanViews()
{
    // "Cover" and "Cover " differ in the same way: the first opens TFrameCover for a plan, the
    // second TFrameCoverReport.
    return {View(QStringLiteral("Properties"), 3),    View(QStringLiteral("Growth Rate"), 11),
            View(QStringLiteral("Cover"), 1),         View(QStringLiteral("Supplements"), 8),
            Divider(QStringLiteral("Farm")),          View(QStringLiteral("Cover "), 1),
            View(QStringLiteral("Supply/Demand"), 1), View(QStringLiteral("Min. Cover"), 1),
            Divider(QStringLiteral("Pasture")),       View(QStringLiteral("Land Use"), 1),
            View(QStringLiteral("Net Growth"), 1),    View(QStringLiteral("Pasture Rec."), 2),
            View(QStringLiteral("Quality"), 1),       Divider(QStringLiteral("Stock")),
            View(QStringLiteral("Stock Rec."), 2),    View(QStringLiteral("Sales"), 15),
            View(QStringLiteral("Allocation"), 1),    View(QStringLiteral("Intake"), 1),
            View(QStringLiteral("Weight Rec."), 2)};
}

} // namespace

QChar KindOf(TUndoObject* Object)
{
    // A dynamic_cast of a null pointer gives null, so an empty selection and an object that is no
    // TStoreObject both end as the null character.
    const auto* store = dynamic_cast<TStoreObject*>(Object);
    return store ? store->Code() : QChar();
}

std::vector<TViewListItem> ViewListItems(TUndoObject* Selection)
{
    switch (KindOf(Selection).unicode()) {
    case 'A':
        return AllFarmsViews();
    case 'B':
        // The code alone is not relied on: an object that answers 'B' but is no TBlock leaves the
        // switch and gets the empty list. Mobs are handled alike.
        if (auto* block = dynamic_cast<TBlock*>(Selection))
            return BlockViews(*block);
        break;
    case 'E':
        return EnterpriseViews();
    case 'F':
        return FarmViews();
    case 'M':
        if (auto* mob = dynamic_cast<TMob*>(Selection))
            return MobViews(*mob);
        break;
    case 'P':
        return PlanViews();
    default:
        break;
    }
    return {};
}
