#include "livestock/MobNameClash.h"

#include "core/app/TextRoutines.h"
#include "core/calendar/MonthCode.h"
#include "livestock/Enterprise.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

#include <set>

namespace {

// The months a stored name of the array after Code takes over at.
void AddLaterMonths(const TMonthStringArray& Names, int Code, std::set<int>& Months)
{
    for (int i = 0; i < Names.Count(); ++i)
        if (const TMonthString* item = Names.Items(i); item->Valid() && item->MonthCode() > Code)
            Months.insert(item->MonthCode());
}

// The name in force at Month (from Code on) once Value is stored at Code,
// read without storing it: a text stored later than Code and not after
// Month still holds; else Value, or for an empty Value the name before
// Code.
QString NameOnceSet(const TMonthStringArray& Names, int Code, const QString& Value, int Month)
{
    for (int i = 0; i < Names.Count(); ++i)
        if (const TMonthString* item = Names.Items(i); item->Valid() && !item->Value().isEmpty() &&
                                                       item->MonthCode() > Code && item->MonthCode() <= Month)
            return Names.MostRecent(Month);
    return Value.isEmpty() ? Names.MostRecent(PrevMonthCode(Code)) : Value;
}

} // namespace

TMobNameClash TMobNameClash::OfRename(const TMob& Mob, int Code, const QString& Value)
{
    const QString typed = TypedName(Value);
    const TMobList* mobs = Mob.MobList();
    if (!mobs)
        return {};
    // Names in force change only at a stored month: the month of the change
    // and each stored after it, of this mob and of the others, are all the
    // months there are to compare.
    std::set<int> months{Code};
    AddLaterMonths(Mob.Names(), Code, months);
    for (int i = 0; i < mobs->Count(); ++i)
        if (mobs->Mobs(i) != &Mob)
            AddLaterMonths(mobs->Mobs(i)->Names(), Code, months);
    for (const int month : months) {
        const QString name = NameOnceSet(Mob.Names(), Code, typed, month);
        if (name.isEmpty() || name == Mob.Names().MostRecent(month))
            continue;
        for (int i = 0; i < mobs->Count(); ++i)
            if (const TMob* other = mobs->Mobs(i);
                other != &Mob && NamesReadAlike(other->Names().MostRecent(month), name))
                return {other, month, name};
    }
    return {};
}

TMobNameClash TMobNameClash::OfName(const TMobList& Mobs, const QString& Name, int FromCode,
                                    const TMob* Except)
{
    const QString typed = TypedName(Name);
    if (typed.isEmpty())
        return {};
    for (int i = 0; i < Mobs.Count(); ++i) {
        const TMob* other = Mobs.Mobs(i);
        if (other == Except)
            continue;
        const TMonthStringArray& names = other->Names();
        if (NamesReadAlike(names.MostRecent(FromCode), typed))
            return {other, FromCode, typed};
        int first = 0;
        for (int j = 0; j < names.Count(); ++j)
            if (const TMonthString* item = names.Items(j); item->Valid() && item->MonthCode() > FromCode &&
                                                           NamesReadAlike(item->Value(), typed) &&
                                                           (first == 0 || item->MonthCode() < first))
                first = item->MonthCode();
        if (first != 0)
            return {other, first, typed};
    }
    return {};
}

QString TMobNameClash::Message() const
{
    if (!FOther)
        return {};
    const TEnterprise* enterprise = FOther->Enterprise();
    const QString of = enterprise ? QStringLiteral(" of ") + enterprise->Name() : QString();
    const QString shown = FOther->Name();
    const QString who = NamesReadAlike(shown, FName)
                            ? QStringLiteral("Another mob") + of + QStringLiteral(" is named \"") + FName +
                                  QStringLiteral("\".")
                            : QStringLiteral("Another mob") + of + QStringLiteral(", ") + shown +
                                  QStringLiteral(", is named \"") + FName + QStringLiteral("\" in ") +
                                  MonthCodeToStr(FMonthCode) + QLatin1Char('.');
    return who + Refusal();
}

QString TMobNameClash::Refusal()
{
    return QStringLiteral(
        " Transfers and weanings find a mob by its name, so two mobs of one enterprise cannot "
        "share one: the name is not taken. Please choose another.");
}
