#pragma once

#include <QString>

#include <array>

class TBlock;
class TEnterprise;
class TFarm;

// The show-day question: what happens to a farm's margin when its stock
// numbers change. RunModel builds the standard farm into a farm with up to
// five standard enterprises at their base numbers, gives its block the
// region's growth scaled to the stock's demand, reads the margin, changes the
// numbers and reads it again; it answers a small JSON text for a client to
// draw.
class TShowdayProModel
{
public:
    static constexpr int SlotCount = 5;
    static constexpr int RegionCount = 27;
    using TSlots = std::array<int, SlotCount>;

    // AEnt holds each slot's standard enterprise (0 to 14, -1 for none),
    // ABase its base head and AModified its modified head (negative: the
    // base). A negative Area counts as 100 ha. The visitor's details are
    // given when one of them, trimmed, is neither empty nor "-1": the result
    // and the details then become the farm's notes, and the farm is archived
    // as a file in the archive folder unless the name is "LOCAL_TEST"; a
    // failed save is reported as an error and the result kept. The farm's
    // undo history is purged, and its SHDollars holds the change in margin.
    QString RunModel(TFarm& AFarm, const TSlots& AEnt, const TSlots& ABase, const TSlots& AModified,
                     double Area, int Region, const QString& AName, const QString& AEmail,
                     const QString& APhone);

    // Every paddock's area, every crop's area and map position and every
    // nitrogen application's area times Factor.
    static void ScaleBlock(TBlock& Block, float Factor);
    static void ScaleEnterprise(TEnterprise& Enterprise, float Factor);

    // The region's twelve growth rates from July, kg DM per ha a day, as
    // text ("013,020,..."); empty outside 0 to 26.
    static QString GetRegionPGR(int Region);
    // "3 Waikato (dairy)"; "27 ?" outside 0 to 26.
    static QString GetRegionName(int Region);
    // "9 Steers - Weaners to 2 year old"; the index and a blank outside 0 to
    // 14.
    static QString GetEnterpriseName(int Index);
    // The name in the result text; empty outside 0 to 14.
    static QString GetEnterpriseShortName(int Index);

    // The folder the farms of visitors are archived in: the setting
    // "ShowdayArchiveDir", else "Showday Archive" in the data folder.
    static QString ArchiveFolder();
    // A head count typed by a visitor; text that is not a number shows the
    // message that quotes it and reads 0.
    static int TypedNumber(const QString& Text);
    static double TypedArea(const QString& Text);
};
