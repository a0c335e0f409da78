/*
 * Clears, reads and writes a contact by walking the array that Texts() returns, so the three
 * operations cover the same twelve fields.
 */
#include "core/farm/Contact.h"

TContact::TContact(TUndoObject* AParent)
    : TFarmObject(AParent), FAddress1(this), FAddress2(this), FAddress3(this), FAddress4(this), FEmail(this),
      FPhone(this), FFax(this), FMobile(this), FFirstName(this), FLastName(this), FComment(this),
      FPosition(this)
{}

std::array<TUndoString*, 12> TContact::Texts()
{
    // The stream carries no field names, so a text is known by its place here: Phone comes sixth
    // when written and must come sixth when read.
    return {&FAddress1, &FAddress2, &FAddress3,  &FAddress4, &FEmail,   &FPhone,
            &FFax,      &FMobile,   &FFirstName, &FLastName, &FComment, &FPosition};
}

void TContact::Clear()
{
    for (TUndoString* text : Texts())
        text->SetValue(QString());
}

void TContact::ReadStream(TStream& Stream)
{
    for (TUndoString* text : Texts())
        text->ReadStream(Stream);
}

void TContact::WriteStream(TStream& Stream)
{
    for (TUndoString* text : Texts())
        text->WriteStream(Stream);
}

TContactList::TContactList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TContact>()) {}
