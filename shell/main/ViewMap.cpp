/*
 * Turns a caption of the view list and the kind of the selected object into a view class, in two
 * steps. ClassName searches the fixed table for a name, and ClassOf looks that name up among the
 * registered classes. The caption must have gone through ViewCaptionKey first, because the table
 * is compared exactly and knows no counts. Only the second step depends on what has been
 * registered.
 */
#include "shell/main/ViewMap.h"

namespace {

// One row of the view map. Kinds lists the kinds the row applies to; an
// empty list applies to every kind.
struct TViewMapRow
{
    const char* Caption;
    // A set of one-character codes, not a word: "AF" applies to the kind 'A' and to the kind 'F'.
    const char* Kinds;
    // Only a key into the registered classes, so a row may name a class that is not registered.
    const char* ClassName;
};

// Captions that this edition's view lists do not offer are kept for the
// editions whose lists offer them.
constexpr TViewMapRow ViewMapRows[] = {
    {"Allocation", "", "TFrameAllocation"},
    {"Cover", "FP", "TFrameCover"},
    {"Cover ", "", "TFrameCoverReport"},
    {"Crops", "", "TFrameCrops"},
    {"Crops & Feeds", "", "TFrameFeeds"},
    {"Demand", "", "TFrameDemand"},
    {"Dressing Out", "", "TFrameDressingOut"},
    {"Events", "", "TFrameAllEventsDisplay"},
    {"Exclusions", "F", "TFrameFarmExclusions"},
    {"Farm", "", "TFrameFarmSummary"},
    {"Growth Rate", "", "TFramePastureGrowth"},
    {"Intake", "", "TFrameIntake"},
    {"Land Use", "", "TFrameLandUse"},
    {"Live Weights", "", "TFrameLiveWeights"},
    {"Min. Cover", "", "TFrameMinCover"},
    {"Net Growth", "", "TFrameNetGrowth"},
    {"Nitrogen", "", "TFrameNitrogen"},
    {"Numbers", "E", "TFrameMobRec"},
    {"Numbers", "M", "TFrameNumbers"},
    {"Operating Expenses", "A", "TFrameCompareOpex"},
    {"Operating Expenses", "F", "TFrameFarmOpex"},
    {"Operating Expenses", "P", "TFrameOpex"},
    {"Pasture", "AF", "TFrameFarmPasture"},
    {"Pasture Rec.", "", "TFramePastureRec"},
    {"Pasture Types", "", "TFramePastureTypes"},
    {"Plan Properties", "", "TFramePlanProperties"},
    {"Prices", "", "TFramePrices"},
    {"Profile", "", "TFrameMobProfile"},
    {"Profitability", "AP", "TFrameProfitability"},
    {"Profitability", "F", "TFrameFarmProfitability"},
    {"Profitability ", "", "TFrameCompareProfitability"},
    {"Properties", "B", "TFrameBlockProperties"},
    {"Properties", "E", "TFrameEnterpriseProperties"},
    {"Properties", "F", "TFrameFarmProperties"},
    {"Properties", "M", "TFrameMobProperties"},
    {"Properties", "N", "TFrameNitrogenProperties"},
    {"Properties", "P", "TFramePlanProperties"},
    {"Properties", "X", "TFrameFeed"},
    {"Properties", "Y", "TFramePastureType"},
    {"Purchases", "", "TFramePurchases"},
    {"Quality", "", "TFrameQuality"},
    {"Sales", "P", "TFrameTransactions"},
    {"Report", "", "TFrameFeeds"},
    {"Shearing", "", "TFrameShearing"},
    {"Stock", "", "TFrameFarmStock"},
    {"Stock by Class", "", "TFrameFarmStock"},
    {"Stock by Mob", "", "TFrameFarmStockByMob"},
    {"Stock Rec.", "", "TFrameStockRec"},
    {"Supplements", "", "TFrameSupplements"},
    {"Supply/Demand", "", "TFrameSupplyDemand"},
    {"Supply/Demand ", "", "TFrameFarmSupplyDemand"},
    {"Target Cover", "", "TFrameTargetCover"},
    {"Utilisation Patterns", "", "TFrameUtilisations"},
};

} // namespace

QString TViewMap::ClassName(const QString& Caption, QChar Kind, bool MixedAgeLongTerm)
{
    // Decided ahead of the table, since the choice depends on the flag and not on the kind.
    if (Caption == QLatin1String("Mating"))
        return MixedAgeLongTerm ? QStringLiteral("TFrameMating") : QStringLiteral("TFrameMatings");
    // The first row that fits both caption and kind wins. "Profitability" for 'F' passes over the
    // "AP" row and stops at the next, giving TFrameFarmProfitability. A row with empty Kinds
    // placed above others of the same caption would hide them.
    for (const TViewMapRow& row : ViewMapRows) {
        if (Caption != QLatin1String(row.Caption))
            continue;
        const QLatin1String kinds(row.Kinds);
        // A null kind, as for an empty selection, fits only the rows that apply to every kind.
        if (kinds.isEmpty() || (!Kind.isNull() && kinds.contains(Kind)))
            return QLatin1String(row.ClassName);
    }
    return QString();
}

TViewFrameClass TViewMap::ClassOf(const QString& Caption, QChar Kind, bool MixedAgeLongTerm) const
{
    const QString name = ClassName(Caption, Kind, MixedAgeLongTerm);
    // An unknown caption and an unregistered name both come back as an empty class, so a caller
    // can't tell them apart here.
    return name.isEmpty() ? TViewFrameClass{} : FClasses.value(name);
}

QString ViewCaptionKey(const QString& Caption)
{
    QString key = Caption;
    // The cut comes before the renaming below, so "Gross Margin (2)" first becomes "Gross Margin"
    // and then "Financial". Blanks at the end of a caption without a bracket are kept, because
    // they tell similar captions apart.
    if (const qsizetype bracket = key.indexOf(QLatin1String(" (")); bracket >= 0)
        key.truncate(bracket);
    // Each round compares the whole key, so "Gross Margin " matches only the one-blank round and
    // becomes "Financial ".
    for (const char* blanks : {"  ", " ", ""}) {
        if (key == QLatin1String("Gross Margin") + QLatin1String(blanks))
            return QStringLiteral("Financial") + QLatin1String(blanks);
    }
    return key;
}
