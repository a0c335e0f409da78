#include "app/tests/layout/LookChecks.h"

#include "controls/FairReport.h"
#include "controls/fields/EditPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "lite/FrameLiteWizard.h"
#include "shell/frames/ViewHeader.h"
#include "shell/tests/PrintTestTools.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <optional>
#include <vector>

double ContrastOf(const QColor& A, const QColor& B)
{
    const auto luminance = [](const QColor& Color) {
        const auto channel = [](double Value) {
            return Value <= 0.03928 ? Value / 12.92 : std::pow((Value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(Color.redF()) + 0.7152 * channel(Color.greenF()) +
               0.0722 * channel(Color.blueF());
    };
    const double a = luminance(A);
    const double b = luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

namespace {

// The widget and the nearest of its ancestors of a class.
template<class T> T* LookUp(const QWidget* Widget)
{
    for (QWidget* w = const_cast<QWidget*>(Widget); w; w = w->parentWidget())
        if (auto* found = dynamic_cast<T*>(w))
            return found;
    return nullptr;
}

QString LookPx(double Value)
{
    return QString::number(std::round(Value * 10) / 10);
}

QRectF InWindow(const QWidget& Widget, const QRect& Rect, const QWidget& Window)
{
    return QRectF(QRect(Widget.mapTo(&Window, Rect.topLeft()), Rect.size()));
}

// How far a colour is from a grey: the spread of its channels.
int Tint(const QColor& Color)
{
    return std::max({Color.red(), Color.green(), Color.blue()}) -
           std::min({Color.red(), Color.green(), Color.blue()});
}

// A grey text on a ground without colour (the face, a window) is an item
// greyed on purpose: one not in use, which reads as such. On a coloured
// ground the same grey is lost.
bool IsGreyedOnPurpose(const QColor& Text, const QColor& Ground)
{
    constexpr int Colourless = 20;
    return Tint(Text) == 0 && Text.value() > 64 && Tint(Ground) <= Colourless;
}

// What lies under a text the user sees: the last area painted under its
// middle before it, in a solid colour. Nothing for a text out of its room,
// one painted over afterwards (not seen at all), or one on a picture.
const TDrawnFill* GroundUnder(const TTextRecorder& Recorder, const TDrawnText& Text)
{
    if (!Text.Widget || Text.Text.trimmed().isEmpty() || !Text.Color.isValid() || Text.Box.isEmpty())
        return nullptr;
    const QPointF middle = Text.Box.center();
    if (!Text.Room.isEmpty() && !Text.Room.contains(middle))
        return nullptr;
    const TDrawnFill* under = nullptr;
    for (const TDrawnFill& fill : Recorder.Fills) {
        if (!fill.Box.contains(middle))
            continue;
        if (fill.Order < Text.Order)
            under = &fill;
        else if (fill.Widget != Text.Widget)
            return nullptr;
    }
    if (!under || !under->Color.isValid() || under->Color.alpha() < 255)
        return nullptr;
    return under;
}

// A text reads faint where its colour lies near the colour painted under
// it. A disabled control's captions are meant to read faint (their own
// check is below), as are greyed ones on a plain ground.
void CheckContrast(const TTextRecorder& Recorder, const TCheckSink& Out)
{
    for (const TDrawnText& text : Recorder.Texts) {
        const QWidget* widget = text.Widget;
        if (!widget || !widget->isEnabled())
            continue;
        if (const auto* field = LookUp<TEditPanel>(widget); field && !field->Enabled())
            continue;
        const TDrawnFill* under = GroundUnder(Recorder, text);
        if (!under || IsGreyedOnPurpose(text.Color, under->Color))
            continue;
        const double contrast = ContrastOf(text.Color, under->Color);
        if (contrast < LeastContrast)
            Out.Add(
                lkFaint, LayoutPlace(widget), text.Text,
                QStringLiteral("%1 on %2: contrast %3, less than %4")
                    .arg(text.Color.name(), under->Color.name(), LookPx(contrast), LookPx(LeastContrast)));
    }
}

// Whether a widget's texts are out of use: the widget is disabled, or it
// lies in a field that its own flag disables.
bool OutOfUse(const QWidget* Widget)
{
    if (!Widget->isEnabled())
        return true;
    const auto* field = LookUp<TEditPanel>(Widget);
    return field && !field->Enabled();
}

// A disabled label, box or button reads as out of use, fainter than the
// texts in use beside it, and still reads, on whatever face the program
// paints under it (a view's bar, a page, a pane, a card): the user looks
// for it there, and learns from it what the view offers. A grid's cells
// and a list's items have looks of their own.
void CheckDisabledCaptions(const TTextRecorder& Recorder, const TCheckSink& Out)
{
    for (const TDrawnText& text : Recorder.Texts) {
        const QWidget* widget = text.Widget;
        if (!widget || !OutOfUse(widget) || LookUp<TFairReport>(widget) || LookUp<QAbstractItemView>(widget))
            continue;
        const TDrawnFill* under = GroundUnder(Recorder, text);
        if (!under)
            continue;
        const double contrast = ContrastOf(text.Color, under->Color);
        if (contrast < LeastDisabledContrast) {
            Out.Add(lkFaint, LayoutPlace(widget), text.Text,
                    QStringLiteral("disabled, %1 on %2: contrast %3, less than %4")
                        .arg(text.Color.name(), under->Color.name(), LookPx(contrast),
                             LookPx(LeastDisabledContrast)));
            continue;
        }
        // Drawn in the very colour it has in use, it fails the reading
        // checks' own test; in another, it must read fainter than that.
        const QColor inUse = widget->palette().color(QPalette::Active, widget->foregroundRole());
        const double inUseContrast = ContrastOf(inUse, under->Color);
        if (text.Color.rgb() != inUse.rgb() && contrast >= inUseContrast)
            Out.Add(lkReadsEnabled, LayoutPlace(widget), text.Text,
                    QStringLiteral("disabled, %1 on %2: contrast %3, no fainter than %4 in use (%5)")
                        .arg(text.Color.name(), under->Color.name(), LookPx(contrast), inUse.name(),
                             LookPx(inUseContrast)));
    }
}

// Whether a text a widget of a wizard's page drew is one of its captions:
// a label, a check box's or a group's text, or a field's caption; not a
// value in a field.
bool IsPageCaption(const TDrawnText& Text)
{
    const QWidget* widget = Text.Widget;
    if (LookUp<QLineEdit>(widget) || LookUp<QComboBox>(widget) || LookUp<TTavlDateEdit>(widget) ||
        LookUp<QAbstractItemView>(widget))
        return false;
    if (const auto* field = LookUp<TEditPanel>(widget))
        return field == widget && Text.Text == field->Caption();
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QGroupBox*>(widget) ||
           (qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QPushButton*>(widget));
}

// The captions of a wizard's page at the wizard's own size, whatever the
// text size.
void CheckWizardCaptions(QWidget& Window, const TTextRecorder& Recorder, const TCheckSink& Out)
{
    for (const QWidget* child : Window.findChildren<QWidget*>()) {
        const auto* wizard = dynamic_cast<const TFrameLiteWizard*>(child);
        if (!wizard)
            continue;
        if (!wizard->isVisible())
            continue;
        const double size = LayoutPoints(wizard->font());
        for (const TDrawnText& text : Recorder.Texts) {
            if (!text.Widget || !wizard->pnlPages()->isAncestorOf(text.Widget) ||
                text.Text.trimmed().isEmpty() || !IsPageCaption(text))
                continue;
            const double points = LayoutPoints(text.Font);
            if (std::abs(points - size) > 0.5)
                Out.Add(lkUnevenSizes, LayoutPlace(text.Widget), text.Text,
                        QStringLiteral("drawn at %1 pt; the wizard's captions are %2 pt")
                            .arg(LookPx(points), LookPx(size)));
        }
    }
}

// A drop-down's list opens in the size its box shows its choice in.
void CheckDropDowns(QWidget& Window, const TTextRecorder& Recorder, const TCheckSink& Out)
{
    for (const QWidget* child : Window.findChildren<QWidget*>()) {
        const auto* box = dynamic_cast<const QComboBox*>(child);
        if (!box)
            continue;
        if (!box->isVisible() || box->window() != &Window)
            continue;
        QFont shown = box->font();
        for (const TDrawnText& text : Recorder.Texts)
            if (text.Widget == box && !text.Text.trimmed().isEmpty())
                shown = text.Font;
        const double list = LayoutPoints(box->view()->font());
        const double field = LayoutPoints(shown);
        if (std::abs(list - field) > 0.5)
            Out.Add(
                lkUnevenSizes, LayoutPlace(box), box->currentText(),
                QStringLiteral("its list in %1 pt under a box in %2 pt").arg(LookPx(list), LookPx(field)));
    }
}

// A field's own texts: its value in the middle of its box from top to
// bottom, its unit beside the box rather than in it.
void CheckFields(QWidget& Window, const TTextRecorder& Recorder, const TCheckSink& Out)
{
    for (const QWidget* child : Window.findChildren<QWidget*>()) {
        const auto* field = dynamic_cast<const TEditPanel*>(child);
        if (!field)
            continue;
        if (!field->isVisible() || field->window() != &Window || field->HideText())
            continue;
        const TFieldBox frame = field->FieldFrame();
        const QRectF box =
            InWindow(*field, QRect(frame.Left, frame.Top, frame.Width(), frame.Height()), Window);
        for (const TDrawnText& text : Recorder.Texts) {
            if (text.Widget != field || text.Text.trimmed().isEmpty() || text.Text == field->Caption())
                continue;
            const bool unit = (!field->Prefix().isEmpty() && text.Text == field->Prefix()) ||
                              (!field->Suffix().isEmpty() && text.Text == field->Suffix());
            const QRectF inside = text.Box.intersected(box);
            if (unit && inside.width() > 1 && inside.height() > 1) {
                Out.Add(lkMisplaced, LayoutPlace(field), text.Text,
                        QStringLiteral("a unit drawn inside its field"));
                continue;
            }
            if (unit || text.Box.bottom() < box.top() || text.Box.top() > box.bottom())
                continue;
            const double above = text.Box.top() - box.top();
            const double below = box.bottom() - text.Box.bottom();
            if (std::abs(above - below) > std::max(3.0, 0.2 * box.height()))
                Out.Add(lkMisplaced, LayoutPlace(field), text.Text,
                        QStringLiteral("%1 px below its box's top, %2 px above its bottom")
                            .arg(LookPx(above), LookPx(below)));
        }
    }
}

// The part of a widget that its parents leave in sight, in the window: a
// scroll area's page shows only within its viewport.
QRectF SeenInWindow(const QWidget& Widget, const QWidget& Window)
{
    QRect seen(Widget.mapTo(&Window, QPoint(0, 0)), Widget.size());
    for (const QWidget* parent = Widget.parentWidget(); parent && parent != &Window;
         parent = parent->parentWidget())
        seen &= QRect(parent->mapTo(&Window, QPoint(0, 0)), parent->size());
    return QRectF(seen);
}

// The box a field shows its value in, in the window: a field's sunken box
// beside its caption, a line edit's, a drop-down's or a spin box's own
// rectangle. None for a widget that is no field, or an editor that works
// inside another field or a grid's cell.
std::optional<QRectF> FieldBoxOf(const QWidget& Widget, const QWidget& Window)
{
    if (const auto* field = dynamic_cast<const TEditPanel*>(&Widget)) {
        const TFieldBox frame = field->FieldFrame();
        return InWindow(*field, QRect(frame.Left, frame.Top, frame.Width(), frame.Height()), Window);
    }
    const bool box = qobject_cast<const QLineEdit*>(&Widget) || qobject_cast<const QComboBox*>(&Widget) ||
                     qobject_cast<const QAbstractSpinBox*>(&Widget);
    if (!box || LookUp<TFairReport>(&Widget) || LookUp<QAbstractItemView>(&Widget))
        return std::nullopt;
    for (const QWidget* up = Widget.parentWidget(); up && up != &Window; up = up->parentWidget())
        if (dynamic_cast<const TEditPanel*>(up) || qobject_cast<const QComboBox*>(up) ||
            qobject_cast<const QAbstractSpinBox*>(up) || dynamic_cast<const TTavlDateEdit*>(up))
            return std::nullopt;
    return InWindow(Widget, Widget.rect(), Window);
}

// Fields one above the other, their boxes side by side across, each box
// clear of the other. Boxes that share an edge are a table's rows (a mob's
// breeds, the mating figures), which the program sets so on purpose.
void CheckFieldRows(QWidget& Window, const TCheckSink& Out)
{
    struct TShownField
    {
        const QWidget* Widget;
        QRectF Box;
    };
    std::vector<TShownField> fields;
    for (const QWidget* child : Window.findChildren<QWidget*>()) {
        if (!child->isVisible() || child->window() != &Window)
            continue;
        const std::optional<QRectF> box = FieldBoxOf(*child, Window);
        // Only a box the user sees: one a scroll area keeps out of its
        // viewport shows beside nothing.
        if (box && box->width() > 0 && box->height() > 0 && SeenInWindow(*child, Window).intersects(*box))
            fields.push_back({child, *box});
    }
    const auto caption = [](const QWidget* Widget) {
        const auto* field = dynamic_cast<const TEditPanel*>(Widget);
        return field ? field->Caption() : QString();
    };
    for (std::size_t i = 0; i < fields.size(); ++i)
        for (std::size_t j = i + 1; j < fields.size(); ++j) {
            const bool firstAbove = fields[i].Box.top() <= fields[j].Box.top();
            const TShownField& upper = firstAbove ? fields[i] : fields[j];
            const TShownField& lower = firstAbove ? fields[j] : fields[i];
            const QRectF both = upper.Box.intersected(lower.Box);
            if (both.width() > 1 && both.height() > 0)
                Out.Add(lkFieldOverlap, LayoutPlace(upper.Widget), caption(upper.Widget),
                        QStringLiteral("its box and %1's overlap by %2 x %3 px")
                            .arg(LayoutPlace(lower.Widget), LookPx(both.width()), LookPx(both.height())));
        }
}

// A view's title clear of the buttons at the ends of its header, and
// within what the user sees of the header: a header on a page wider than
// its pane, or on a view set in a panel narrower than itself, is fitted to
// the part in sight, not cut bare at the pane's edge.
void CheckHeaders(QWidget& Window, const TTextRecorder& Recorder, const TCheckSink& Out)
{
    for (const QWidget* child : Window.findChildren<QWidget*>()) {
        const auto* header = dynamic_cast<const TViewHeader*>(child);
        if (!header)
            continue;
        if (!header->isVisible() || header->window() != &Window)
            continue;
        const QRectF seen = SeenInWindow(*header, Window);
        for (const TDrawnText& text : Recorder.Texts) {
            if (text.Widget != header || text.Text.trimmed().isEmpty())
                continue;
            if (seen.height() > 0 && text.Box.bottom() > seen.top() && text.Box.top() < seen.bottom()) {
                const double past = std::max(seen.left() - text.Box.left(), text.Box.right() - seen.right());
                if (past > 1)
                    Out.Add(lkCutBare, LayoutPlace(header), text.Text,
                            QStringLiteral("%1 px of it past the edge in sight, of %2 px shown")
                                .arg(LookPx(past), LookPx(seen.width())));
            }
            for (const QWidget* button : header->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!button->isVisible())
                    continue;
                const QRectF under = text.Box.intersected(InWindow(*button, button->rect(), Window));
                if (under.width() > 1 && under.height() > 1)
                    Out.Add(lkCovered, LayoutPlace(header), text.Text,
                            QStringLiteral("%1 px of it under %2")
                                .arg(LookPx(under.width()), LayoutPlace(button)));
            }
        }
    }
}

} // namespace

void CheckLooks(QWidget& Window, const TTextRecorder& Recorder, std::vector<TLayoutFault>& Faults,
                const TLayoutFault& Where)
{
    const TCheckSink out{Faults, Where};
    CheckContrast(Recorder, out);
    CheckDisabledCaptions(Recorder, out);
    CheckWizardCaptions(Window, Recorder, out);
    CheckDropDowns(Window, Recorder, out);
    CheckFields(Window, Recorder, out);
    CheckFieldRows(Window, out);
    CheckHeaders(Window, Recorder, out);
}
