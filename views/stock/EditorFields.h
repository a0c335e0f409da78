#pragma once

#include "controls/widgets/WidgetTypes.h"
#include "core/app/QuantityKind.h"

#include <QString>

class QLabel;
class QWidget;
class TEditPanel;
class TListPanel;
class TNumPanel;
class TStringPanel;

// The labelled fields of the event editors, made alike: a name for tests
// to find them by, a caption, the read-only colour of locked editors and
// the editors' field height.
inline constexpr int EditorFieldHeight = 21;

TNumPanel* EditorNumField(QWidget* Parent, const char* Name, const QString& Caption, TQuantityKind Kind,
                          int Decimals, int Width = 200, int FieldWidth = 70);
TListPanel* EditorListField(QWidget* Parent, const char* Name, const QString& Caption, int Width = 200,
                            int FieldWidth = 120);
TStringPanel* EditorStringField(QWidget* Parent, const char* Name, const QString& Caption, int Width = 200,
                                int FieldWidth = 120);
QLabel* EditorLabel(QWidget* Parent, const char* Name, const QString& Text);
// A label heading a column of fields whose value boxes are BoxWidth wide,
// centred over them: set at the right of its grid column, as the fields
// are, two heads side by side stand as far apart as the boxes' middles,
// never run together into one phrase.
QLabel* EditorColumnHead(QWidget* Parent, const char* Name, const QString& Text, int BoxWidth);
// A label that names a box beside it reads as the box does: greyed while
// the box is disabled, from now on.
void LabelFollowsBox(QLabel* Label, QWidget* Box);

// A row of widgets, left to right, then space.
QWidget* EditorRow(QWidget* Parent, const char* Name, std::initializer_list<QWidget*> Widgets);

// The entry field that holds the form a price was entered in is bold.
void SetFieldBold(TEditPanel* Field, bool Value);
// A field read-only, in the colour that tells why.
void ShowReadOnly(TEditPanel* Field, bool ReadOnly, TColor Color);
