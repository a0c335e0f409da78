/*
 * Keeps each pasture type's monthly split of the sward into green, dead and stem, controlled and
 * uncontrolled, with the energy of each part. Green and dead are stored and stem is worked out as
 * the rest; a write to one share moves the others so that the three still add up to 100. Built-in
 * types are copied from constant tables through those same setters, and older files without an
 * uncontrolled make-up take one from the tables too. A change that reaches the list touches the
 * farm's plans before it travels on.
 */
#include "pasture/Pasture.h"

#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "pasture/BlockList.h"

#include <algorithm>
#include <array>

namespace {

using TRow = std::array<float, 12>;

// The controlled and uncontrolled make-up of a built-in type, January to
// December; dead is what green and stem leave.
struct TComposition
{
    // The tables below fill these rows by position. Green and stem there add up to at most 95 in
    // every month, which leaves dead its minimum of 5, so the setters store the figures unchanged.
    TRow ControlledGreen;
    TRow ControlledStem;
    TRow UncontrolledGreen;
    TRow UncontrolledStem;
};

// Filled by position as green, dead, stem; swapping two fields would swap their figures without a
// compile error.
struct TQualities
{
    TRow Green;
    TRow Dead;
    TRow Stem;
};

const TComposition LowQuality{
    {55, 55, 55, 60, 65, 75, 75, 75, 75, 75, 70, 55},
    {20, 15, 10, 5, 0, 0, 0, 0, 0, 0, 5, 20},
    {40, 40, 40, 45, 50, 65, 70, 75, 75, 75, 70, 50},
    {30, 20, 15, 5, 0, 0, 0, 0, 0, 0, 5, 25},
};

const TComposition MediumQuality{
    {60, 60, 65, 70, 75, 80, 85, 85, 85, 85, 75, 60},
    {10, 5, 0, 0, 0, 0, 0, 0, 0, 0, 5, 20},
    {40, 40, 45, 55, 60, 70, 80, 85, 85, 85, 75, 55},
    {35, 20, 10, 0, 0, 0, 0, 0, 0, 0, 5, 20},
};

// Shared by High Quality, Irrigated, North Island, South Island and the default for older files
// whose type name holds "High", so an edit here reaches all of them.
const TComposition HighQuality{
    {70, 70, 75, 80, 85, 90, 95, 95, 95, 90, 80, 75},
    {10, 5, 0, 0, 0, 0, 0, 0, 0, 0, 10, 15},
    {55, 50, 60, 70, 75, 85, 90, 95, 95, 90, 75, 65},
    {20, 15, 10, 0, 0, 0, 0, 0, 0, 0, 15, 25},
};

const TComposition Kikuyu{
    {60, 60, 70, 75, 85, 90, 95, 95, 95, 90, 75, 65},
    {20, 15, 0, 0, 0, 0, 0, 0, 0, 0, 15, 25},
    {55, 50, 60, 70, 75, 85, 90, 95, 95, 90, 75, 65},
    {20, 15, 10, 0, 0, 0, 0, 0, 0, 0, 15, 25},
};

const TQualities StandardQualities{
    {10.9f, 10.9f, 10.7f, 10.7f, 10.7f, 10.4f, 10.4f, 10.8f, 11.3f, 11.3f, 11.3f, 10.9f},
    {7.9f, 7.9f, 6.3f, 6.3f, 6.3f, 5.4f, 5.4f, 5.4f, 8.1f, 8.1f, 8.1f, 7.9f},
    {9.4f, 9.4f, 5.8f, 5.8f, 5.8f, 5, 5, 5, 10.9f, 10.9f, 10.9f, 9.4f},
};

const TQualities IrrigatedQualities{
    {12.1f, 11.9f, 12.1f, 12.4f, 12.5f, 12.7f, 13, 12.7f, 12.8f, 12.6f, 12.3f, 12.2f},
    {8.8f, 8.6f, 7.1f, 7.3f, 7.3f, 6.6f, 6.8f, 6.4f, 9.2f, 9, 8.8f, 8.8f},
    {10.4f, 10.3f, 6.6f, 6.7f, 6.7f, 6.1f, 6.3f, 5.9f, 12.3f, 12.1f, 11.9f, 10.5f},
};

const TQualities NorthIslandQualities{
    {11.3f, 11.1f, 11, 11.3f, 11.7f, 11.8f, 12, 12.1f, 12, 11.9f, 11.7f, 11.6f},
    {8.2f, 8, 6.5f, 6.7f, 6.9f, 6.1f, 6.2f, 6.1f, 8.6f, 8.5f, 8.4f, 8.4f},
    {9.7f, 9.6f, 6, 6.1f, 6.3f, 5.7f, 5.8f, 5.6f, 11.6f, 11.5f, 11.3f, 10},
};

const TQualities SouthIslandQualities{
    {11.4f, 11.2f, 11.5f, 11.7f, 11.8f, 12, 12.1f, 12.1f, 12.1f, 12.1f, 11.7f, 11.6f},
    {8.3f, 8.1f, 6.8f, 6.9f, 6.9f, 6.2f, 6.3f, 6.1f, 8.7f, 8.7f, 8.4f, 8.4f},
    {9.8f, 9.7f, 6.2f, 6.3f, 6.4f, 5.8f, 5.8f, 5.6f, 11.7f, 11.7f, 11.3f, 10},
};

const TQualities KikuyuQualities{
    {10.5f, 10.2f, 10.2f, 10.8f, 11.5f, 11.8f, 12, 12.1f, 12.01f, 11.9f, 11.4f, 10.8f},
    {8.2f, 8, 6.5f, 6.7f, 6.9f, 6.1f, 6.2f, 6.1f, 8.6f, 8.5f, 8.4f, 8.4f},
    {9.4f, 9.3f, 6, 6.1f, 6.3f, 5.7f, 5.8f, 5.6f, 1.3f, 11, 10.8f, 9.5f},
};

struct TBuiltInPasture
{
    const char* Name;
    const TComposition& Make;
    const TQualities& Qualities;
};

const std::array<TBuiltInPasture, 3> DefaultPastures{{
    {"Low Quality", LowQuality, StandardQualities},
    {"Medium Quality", MediumQuality, StandardQualities},
    {"High Quality", HighQuality, StandardQualities},
}};

const std::array<TBuiltInPasture, 4> DairyPastures{{
    {"Irrigated", HighQuality, IrrigatedQualities},
    {"North Island", HighQuality, NorthIslandQualities},
    {"South Island", HighQuality, SouthIslandQualities},
    {"Kikuyu", Kikuyu, KikuyuQualities},
}};

// The words of older files' type names that pick an uncontrolled make-up,
// in the order they are tried.
struct TNamedComposition
{
    const char* Word;
    const TComposition& Make;
};

const std::array<TNamedComposition, 3> UncontrolledByWord{{
    {"Low", LowQuality},
    {"Medium", MediumQuality},
    {"High", HighQuality},
}};

// Month runs from 1 to 12; January is element 0.
float At(const TRow& Row, int Month)
{
    return Row[static_cast<std::size_t>(Month - 1)];
}

// Days of the first month of the run with calendar month Month; a common
// year's month outside a farm or when the run has no such month.
int DaysOfRunMonth(TCalendar* Cal, int Month)
{
    if (Cal) {
        const TMonthList& months = Cal->Run().Months();
        // The first match decides: a run whose first February has 29 days uses 29 for its later
        // ones too.
        for (int i = 0; i < months.Count(); ++i)
            if (months.Months(i)->Month() == Month)
                return months.Months(i)->Days();
    }
    return DaysInMonth(2001, Month);
}

void AddBuiltIn(TPastureList& List, const TBuiltInPasture& Type)
{
    TPasture* pasture = List.AddItem();
    pasture->SetName(QString::fromLatin1(Type.Name));
    pasture->SetSystem(true);
    for (int m = 1; m <= 12; ++m) {
        // Green must be set before stem. For Medium Quality's uncontrolled January, 40 green and
        // 35 stem, the type starts at 65 green and 35 dead: green 40 makes stem 25, then stem 35
        // makes dead 25. The other way round, stem 35 would push dead to 5 and green 40 would then
        // leave stem at 55.
        pasture->Controlled().SetGreen(m, At(Type.Make.ControlledGreen, m));
        pasture->Controlled().SetStem(m, At(Type.Make.ControlledStem, m));
        pasture->UnControlled().SetGreen(m, At(Type.Make.UncontrolledGreen, m));
        pasture->UnControlled().SetStem(m, At(Type.Make.UncontrolledStem, m));
        pasture->SetQualDead(m, At(Type.Qualities.Dead, m));
        pasture->SetQualGreen(m, At(Type.Qualities.Green, m));
        pasture->SetQualStem(m, At(Type.Qualities.Stem, m));
    }
}

} // namespace

TPastureTarget::TPastureTarget(TUndoObject* AParent) : TFarmObject(AParent), FGreen(this), FDead(this)
{
    TSuppressScope quiet(*this);
    for (int m = 1; m <= 12; ++m) {
        FGreen.SetValue(m, 65);
        FDead.SetValue(m, 35);
    }
}

void TPastureTarget::SetGreen(int Month, float Value)
{
    if (Value < 0) {
        NotifyChange();
        return;
    }
    Value = std::min(Value, 95.0f);
    FGreen.SetValue(Month, Value);
    // Dead is kept where it fits: green 40 with dead 35 gives stem 25. Green 90 with dead 35 asks
    // for stem -25, which SetStem raises to 0 before lowering dead to 10.
    SetStem(Month, 100 - Value - Dead(Month));
}

void TPastureTarget::SetStem(int Month, float Value)
{
    Value = std::clamp(Value, 0.0f, 95.0f);
    // Green gives way only when dead would fall under 5. From green 65, stem 20 gives dead 15 and
    // leaves green alone; stem 60 gives dead 5 and cuts green to 35.
    const float dead = std::max(100 - Green(Month) - Value, 5.0f);
    FDead.SetValue(Month, dead);
    FGreen.SetValue(Month, 100 - Value - dead);
}

// A month counts fully at its middle and half at its edges, the nearer neighbour supplying the
// rest. In a 30-day month the end of day 15 has weight 1, while the start of day 1 has weight 0.5,
// the mean with the month before. The end of that month's last day gives the same mean, so the
// curve has no jump.
template<class TShare> float TPastureTarget::ByDay(int Month, int Day, bool AtStart, TShare Share)
{
    const int days = DaysOfRunMonth(Cal(), Month);
    const float f = static_cast<float>(AtStart ? Day - 1 : Day) / static_cast<float>(days);
    int neighbour;
    float weight;
    if (f < 0.5f) {
        neighbour = Month == 1 ? 12 : Month - 1;
        weight = f + 0.5f;
    } else {
        neighbour = Month == 12 ? 1 : Month + 1;
        weight = 1.5f - f;
    }
    return Share(Month) * weight + Share(neighbour) * (1 - weight);
}

float TPastureTarget::GreenByDay(int Month, int Day, bool AtStart)
{
    return ByDay(Month, Day, AtStart, [this](int M) { return Green(M); });
}

float TPastureTarget::StemByDay(int Month, int Day, bool AtStart)
{
    return ByDay(Month, Day, AtStart, [this](int M) { return Stem(M); });
}

void TPastureTarget::SetUncontrolledDefault(const QString& TypeName)
{
    for (const TNamedComposition& named : UncontrolledByWord) {
        if (!TypeName.contains(QLatin1String(named.Word), Qt::CaseSensitive))
            continue;
        for (int m = 1; m <= 12; ++m) {
            // Green before stem, for the same reason as in AddBuiltIn.
            SetGreen(m, At(named.Make.UncontrolledGreen, m));
            SetStem(m, At(named.Make.UncontrolledStem, m));
        }
    }
}

void TPastureTarget::ReadStream(TStream& Stream)
{
    FGreen.ReadStream(Stream);
    FDead.ReadStream(Stream);
}

void TPastureTarget::WriteStream(TStream& Stream)
{
    FGreen.WriteStream(Stream);
    FDead.WriteStream(Stream);
}

TPasture::TPasture(TUndoObject* AParent)
    : TFarmObject(AParent), FSystem(this), FControlled(this), FUnControlled(this), FQualDead(this),
      FQualGreen(this), FQualStem(this)
{}

void TPasture::SetQual(TUndoSingleArray12& Quality, int Month, float Value)
{
    if (Value >= 0)
        Quality.SetValue(Month, Value);
    else
        NotifyChange();
}

void TPasture::SetQualGreen(int Month, float Value)
{
    SetQual(FQualGreen, Month, Value);
}

void TPasture::SetQualDead(int Month, float Value)
{
    SetQual(FQualDead, Month, Value);
}

void TPasture::SetQualStem(int Month, float Value)
{
    SetQual(FQualStem, Month, Value);
}

float TPasture::ControlledQualM(int Month) const
{
    // The shares are per cents, hence the division. Low Quality in January has 55 green, 25 dead
    // and 20 stem: (55 x 10.9 + 25 x 7.9 + 20 x 9.4) / 100 = 9.85.
    return (FControlled.Green(Month) * QualGreen(Month) + FControlled.Dead(Month) * QualDead(Month) +
            FControlled.Stem(Month) * QualStem(Month)) /
           100;
}

void TPasture::ReadStream(TStream& Stream)
{
    const int version = ReadingFileVersion;
    if (version > 6302)
        ReadUniqueID(Stream);
    TFarmObject::ReadStream(Stream);
    FControlled.ReadStream(Stream);
    // The fallback goes by Name(), so the base part must have been read by now.
    if (version >= 5538)
        FUnControlled.ReadStream(Stream);
    else
        FUnControlled.SetUncontrolledDefault(Name());
    // Skipped so that the qualities are read from the right place. Files from 5450 to 5537 have
    // neither these bytes nor an uncontrolled make-up.
    if (version < 5450)
        Stream.Skip(48 + 48);
    FQualGreen.ReadStream(Stream);
    FQualDead.ReadStream(Stream);
    FQualStem.ReadStream(Stream);
    FSystem.ReadStream(Stream);
}

// Writes the newest layout whatever version was read, so a field added here needs a matching
// version test in ReadStream.
void TPasture::WriteStream(TStream& Stream)
{
    WriteUniqueID(Stream);
    TFarmObject::WriteStream(Stream);
    FControlled.WriteStream(Stream);
    FUnControlled.WriteStream(Stream);
    FQualGreen.WriteStream(Stream);
    FQualDead.WriteStream(Stream);
    FQualStem.WriteStream(Stream);
    FSystem.WriteStream(Stream);
}

TPastureList::TPastureList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TPasture>()) {}

TPasture* TPastureList::AddItem()
{
    // Chosen before the new type joins the list, so that it is not weighed against itself.
    const QString name = UniqueName(QStringLiteral("Pasture"), true);
    TPasture* pasture = TTypedList::AddItem();
    pasture->SetName(name);
    NotifyChange();
    return pasture;
}

void TPastureList::NotifyChange()
{
    if (TFarm* farm = Farm())
        for (int i = 0; i < farm->Plans().Count(); ++i)
            farm->Plans().Plans(i)->TouchPastureModel();
    TTypedList::NotifyChange();
}

void TPastureList::LoadDefaults()
{
    Clear();
    for (const TBuiltInPasture& type : DefaultPastures)
        AddBuiltIn(*this, type);
}

void TPastureList::LoadDairyDefaults()
{
    Clear();
    for (const TBuiltInPasture& type : DairyPastures)
        AddBuiltIn(*this, type);
}

// This makes 245 bytes, the layout of files from 5450 to 5537 with the name at its least. Other
// versions add to it, so it holds as a lower bound for them all.
qint64 TPastureList::MinItemBytes() const
{
    // The oldest layout: name, controlled make-up, qualities and System.
    return 4 + 24 * 4 + 36 * 4 + 1;
}

bool TPasture::IsInUse()
{
    // Compares pointers, so a block that grows another type of the same name does not count.
    return AnyBlockOfFarm(Farm(), [this](TBlock& Block) { return Block.PastureOrNull() == this; });
}
