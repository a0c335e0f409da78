/*
 * Holds one person's ten texts and two flags as undo values and moves them to and from a stream.
 * Texts() lists the ten texts in one place, and Clear, ReadStream and WriteStream walk that list,
 * so the three stay in step. The display strings are put together from the current fields at each
 * call.
 */
#include "core/farm/BureauPerson.h"

#include "core/stream/FileVersion.h"

namespace {

// A name typed into an empty field starts with a capital letter.
QString Capitalised(const QString& Old, const QString& New)
{
    // The old value decides: "smith" typed into an empty field becomes "Smith", but typed over
    // "Jones" it stays "smith".
    if (!Old.isEmpty() || New.isEmpty())
        return New;
    QString result = New;
    const QChar first = result.front();
    // Only the letters a to z are raised; a name that begins with "é" keeps its small letter.
    if (first >= QLatin1Char('a') && first <= QLatin1Char('z'))
        result.front() = first.toUpper();
    return result;
}

QString JoinPresent(const QString& A, const QString& Separator, const QString& B)
{
    if (!A.isEmpty() && !B.isEmpty())
        return A + Separator + B;
    return A.isEmpty() ? B : A;
}

} // namespace

TBureauPerson::TBureauPerson(TUndoObject* AParent)
    : TStoreObject(AParent), FAddress1(this), FAddress2(this), FAddress3(this), FAddress4(this), FEmail(this),
      FFax(this), FFirstName(this), FIsConsultant(this), FIsFarmer(this), FMobile(this), FPhone(this),
      FSurname(this)
{
    Clear();
}

std::array<TUndoString*, 10> TBureauPerson::Texts()
{
    // This is also the order of the texts in the stream, so moving an entry would read existing
    // files into the wrong fields.
    return {&FAddress1, &FAddress2,  &FAddress3, &FAddress4, &FEmail,
            &FFax,      &FFirstName, &FMobile,   &FPhone,    &FSurname};
}

void TBureauPerson::Clear()
{
    SetIsConsultant(false);
    SetIsFarmer(false);
    for (TUndoString* text : Texts())
        text->SetValue(QString());
}

void TBureauPerson::SetFirstName(const QString& Value)
{
    FFirstName.SetValue(Capitalised(FirstName(), Value));
}

void TBureauPerson::SetSurname(const QString& Value)
{
    FSurname.SetValue(Capitalised(Surname(), Value));
}

QString TBureauPerson::FullName() const
{
    return JoinPresent(FirstName(), QStringLiteral(" "), Surname());
}

QString TBureauPerson::ID() const
{
    const QString id = JoinPresent(Surname(), QStringLiteral(", "), FirstName());
    return id.isEmpty() ? QStringLiteral("<new>") : id;
}

QString TBureauPerson::FullAddress() const
{
    if (Address1().isEmpty())
        return QString();
    QString address = Address1();
    for (const QString& line : {Address2(), Address3(), Address4()})
        if (!line.isEmpty())
            address += QStringLiteral(", ") + line;
    return address;
}

QString TBureauPerson::StatusCode() const
{
    QString code;
    if (IsConsultant())
        code += QLatin1Char('C');
    if (IsFarmer())
        code += QLatin1Char('F');
    return code;
}

void TBureauPerson::ReadStream(TStream& Stream)
{
    for (TUndoString* text : Texts())
        text->ReadStream(Stream);
    // In a file of version 5604 or earlier the record ends after the texts. Reading flags there
    // would eat bytes of whatever follows, so the flags keep the values they had.
    if (ReadingFileVersion > 5604) {
        FIsConsultant.ReadStream(Stream);
        FIsFarmer.ReadStream(Stream);
    }
}

void TBureauPerson::WriteStream(TStream& Stream)
{
    for (TUndoString* text : Texts())
        text->WriteStream(Stream);
    FIsConsultant.WriteStream(Stream);
    FIsFarmer.WriteStream(Stream);
}
