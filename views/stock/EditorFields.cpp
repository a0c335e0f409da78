/*
 * Builds the labelled fields, labels and rows that event editors are put together from, so that
 * they share one height and one read-only colour. The makers return plain pointers, and ownership
 * lies with the Qt parent: first the Parent given, then the row once EditorRow has taken a widget
 * in. The last two functions alter a field that already exists.
 */
#include "views/stock/EditorFields.h"

#include "controls/ReportTypes.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "shell/events/EditorLook.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Enables its label as the box it watches is enabled; a child of the
// label, so it goes with it. Greyed, the label writes in the grey its face
// asks, as a field's greyed caption does (SetFace).
class TLabelOfBox : public QObject
{
public:
    TLabelOfBox(QLabel* Label, QWidget* Box) : QObject(Label), FLabel(Label)
    {
        // The filter hears later changes alone, so the box's present state is copied to the label
        // straight after. Qt drops the filter by itself when this object is destroyed.
        Box->installEventFilter(this);
        FLabel->setEnabled(Box->isEnabled());
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        // Qt also sends this event when a parent's state changes the box's own, so the label
        // follows that too. The filter sits on the box alone, which makes the cast to QWidget
        // sound.
        if (Event->type() == QEvent::EnabledChange)
            FLabel->setEnabled(static_cast<QWidget*>(Watched)->isEnabled());
        // False lets the event go on to the box, which still has to repaint itself.
        return false;
    }

private:
    QLabel* FLabel;
};

} // namespace

TNumPanel* EditorNumField(QWidget* Parent, const char* Name, const QString& Caption, TQuantityKind Kind,
                          int Decimals, int Width, int FieldWidth)
{
    auto* field = new TNumPanel(Parent);
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->SetKind(Kind);
    field->SetDecimals(Decimals);
    field->SetReadOnlyColor(clReadOnlyField);
    field->setFixedSize(Width, EditorFieldHeight);
    field->SetFieldWidth(FieldWidth);
    return field;
}

TListPanel* EditorListField(QWidget* Parent, const char* Name, const QString& Caption, int Width,
                            int FieldWidth)
{
    auto* field = new TListPanel(Parent);
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->SetReadOnlyColor(clReadOnlyField);
    field->setFixedSize(Width, EditorFieldHeight);
    field->SetFieldWidth(FieldWidth);
    return field;
}

TStringPanel* EditorStringField(QWidget* Parent, const char* Name, const QString& Caption, int Width,
                                int FieldWidth)
{
    auto* field = new TStringPanel(Parent);
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->SetReadOnlyColor(clReadOnlyField);
    field->setFixedSize(Width, EditorFieldHeight);
    field->SetFieldWidth(FieldWidth);
    return field;
}

QLabel* EditorLabel(QWidget* Parent, const char* Name, const QString& Text)
{
    auto* label = new QLabel(Text, Parent);
    label->setObjectName(QLatin1String(Name));
    return label;
}

QLabel* EditorColumnHead(QWidget* Parent, const char* Name, const QString& Text, int BoxWidth)
{
    QLabel* label = EditorLabel(Parent, Name, Text);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(BoxWidth);
    return label;
}

void LabelFollowsBox(QLabel* Label, QWidget* Box)
{
    // The pointer is not kept because the label owns the object. A second call for the same label
    // adds a second watcher, so call it once for each pair.
    new TLabelOfBox(Label, Box);
}

QWidget* EditorRow(QWidget* Parent, const char* Name, std::initializer_list<QWidget*> Widgets)
{
    auto* row = new QWidget(Parent);
    row->setObjectName(QLatin1String(Name));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QWidget* widget : Widgets) {
        // The row becomes the parent whatever parent the widget was made with, and deletes it from
        // then on. Each entry must therefore be a live widget that no other row holds.
        widget->setParent(row);
        layout->addWidget(widget);
    }
    // The stretch takes up the spare width, which keeps the widgets together at the left.
    layout->addStretch(1);
    return row;
}

void SetFieldBold(TEditPanel* Field, bool Value)
{
    // The whole font is read, changed and set back, so that its other settings survive the change
    // of weight.
    TControlFont font = Field->FieldFont();
    font.Font.setBold(Value);
    Field->SetFieldFont(font);
}

void ShowReadOnly(TEditPanel* Field, bool ReadOnly, TColor Color)
{
    Field->SetReadOnly(ReadOnly);
    Field->SetReadOnlyColor(Color);
}
