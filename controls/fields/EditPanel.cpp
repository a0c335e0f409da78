/*
 * Draws a caption and a sunken value box, and carries the events of an editor that a descendant
 * may lay over the box. Setters compare first, then either only repaint or, where the editor or
 * the ellipsis button may be affected, go through Repaint, which places both again. Geometry is
 * worked out in steps: FieldFrame takes off the units, FieldTextRect the button and InnerRect the
 * border, and painting and placing share these results. Edits travel from ConnectEdit to the Raise
 * methods and Validate, with FChanged telling whether leaving the editor still has something to
 * commit. FDestroying silences the handlers during destruction.
 */
#include "controls/fields/EditPanel.h"

#include "controls/fields/FieldEdit.h"
#include "controls/widgets/Faces.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

// Three middle dots.
const QString DefaultEllipsisText = QStringLiteral("\u00B7\u00B7\u00B7");

// Text drawn with its top at Top.
void DrawTextAt(QPainter& Canvas, const TControlFont& Font, const QColor& Color, int X, int Top,
                const QString& Text)
{
    // drawText places the baseline, so the ascent is added to the top: top 3 with an ascent of 12
    // draws at 15.
    const QFontMetrics metrics(Font.Font, Canvas.device());
    Canvas.setFont(Font.Font);
    Canvas.setPen(Color);
    Canvas.drawText(X, Top + metrics.ascent(), Text);
}

int TextWidth(const TControlFont& Font, const QString& Text)
{
    return Text.isEmpty() ? 0 : QFontMetrics(Font.Font).horizontalAdvance(Text);
}

// The top of a line of the font in the middle of a field Height high.
int MiddleTop(const TControlFont& Font, int Height)
{
    return (Height - QFontMetrics(Font.Font).height()) / 2;
}

} // namespace

QFont FieldCaptionFont()
{
    return ArialFont(8);
}

TEditPanel::TEditPanel(QWidget* Parent) : QWidget(Parent)
{
    // The value fonts start as the font the control inherits; the caption
    // then takes Arial 8.
    FFieldFont.Font = font();
    FReadOnlyFont.Font = font();
    // Order matters here: after setFont below, font() would return the caption's font, so the
    // value fonts are taken first.
    FFont.Font = FieldCaptionFont();
    setFont(FFont.Font);
    resize(140, 21);

    FSpeedButton = new QToolButton(this);
    FSpeedButton->setText(DefaultEllipsisText);
    FSpeedButton->setFont(ArialFont(7, true));
    FSpeedButton->setAutoRaise(true);
    // Without this a click on the button would take the focus from the editor and set off its exit
    // handling.
    FSpeedButton->setFocusPolicy(Qt::NoFocus);
    FSpeedButton->hide();
    QObject::connect(FSpeedButton, &QToolButton::clicked, this, [this] {
        if (FOnEllipsisClick)
            FOnEllipsisClick(this);
    });
    // A hidden widget gets its resize event only when it is shown, so the button gets its first
    // place here.
    PlaceEllipsis();
}

TEditPanel::~TEditPanel()
{
    FDestroying = true;
}

void TEditPanel::Repaint()
{
    // PlaceEditor is virtual and does nothing in this class; a descendant's editor follows changes
    // of font, colour, units or state through this call.
    PlaceEllipsis();
    PlaceEditor();
    update();
}

void TEditPanel::SetCaption(const QString& Value)
{
    if (FCaption != Value) {
        FCaption = Value;
        update();
    }
}

void TEditPanel::SetColor(TColor Value)
{
    if (FColor != Value) {
        FColor = Value;
        update();
    }
}

void TEditPanel::SetEnabled(bool Value)
{
    // This flag is separate from QWidget's own enabled state, which a parent can change;
    // paintEvent looks at both.
    if (FEnabled != Value) {
        FEnabled = Value;
        FCaptionColor = Value ? FFont.Color : clGrayText;
        UpdateFocusPolicy();
        Repaint();
    }
}

void TEditPanel::UpdateFocusPolicy()
{
    const bool readOnly = FEnabled && FReadOnly;
    setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::NoFocus);
    // A selection belongs to an enabled read-only field only, so leaving that state drops it.
    if (!readOnly)
        FValueSelected = false;
}

bool TEditPanel::ReadOnlyKey(const QKeyEvent& Key)
{
    return Key.matches(QKeySequence::SelectAll) || Key.matches(QKeySequence::Copy);
}

bool TEditPanel::event(QEvent* Event)
{
    // Ctrl+A and Ctrl+C in a read-only field are the field's, as in any box
    // that shows a text: not the window's Add, nor another command's.
    if (Event->type() == QEvent::ShortcutOverride && FEnabled && FReadOnly &&
        ReadOnlyKey(*static_cast<QKeyEvent*>(Event))) {
        // Accepting the override makes Qt send the combination on as an ordinary key press, which
        // keyPressEvent then answers, instead of firing a shortcut.
        Event->accept();
        return true;
    }
    return QWidget::event(Event);
}

void TEditPanel::keyPressEvent(QKeyEvent* Event)
{
    if (!(FEnabled && FReadOnly && ReadOnlyKey(*Event))) {
        QWidget::keyPressEvent(Event);
        return;
    }
    if (Event->matches(QKeySequence::SelectAll)) {
        FValueSelected = true;
        update();
    } else if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        // Copies the whole value, whether or not Ctrl+A came first. Text() is virtual, so a
        // descendant's own value is what gets copied.
        clipboard->setText(Text());
    }
    Event->accept();
}

void TEditPanel::focusOutEvent(QFocusEvent* Event)
{
    QWidget::focusOutEvent(Event);
    // The exchange clears the flag and tells whether it was set, so a repaint is asked for only
    // when a highlight has to go.
    if (std::exchange(FValueSelected, false))
        update();
}

void TEditPanel::SetEllipsis(bool Value)
{
    if (FEllipsis != Value) {
        FEllipsis = Value;
        Repaint();
    }
}

void TEditPanel::SetEllipsisEnabled(bool Value)
{
    if (FEllipsisEnabled != Value) {
        FEllipsisEnabled = Value;
        Repaint();
    }
}

void TEditPanel::SetEllipsisText(const QString& Value)
{
    if (FEllipsisText != Value) {
        FEllipsisText = Value;
        Repaint();
    }
}

void TEditPanel::SetFieldColor(TColor Value)
{
    if (FFieldColor != Value) {
        FFieldColor = Value;
        Repaint();
    }
}

void TEditPanel::SetFieldFont(const TControlFont& Value)
{
    if (!(FFieldFont == Value)) {
        FFieldFont = Value;
        Repaint();
    }
}

void TEditPanel::SetFieldWidth(int Value)
{
    // Clamped to the width at the time of the call: in a panel 140 wide, 200 becomes 140 and -5
    // becomes 0. Set the panel's size first.
    const int clamped = std::clamp(Value, 0, width());
    if (FFieldWidth != clamped) {
        FFieldWidth = clamped;
        Repaint();
    }
}

void TEditPanel::SetFont(const TControlFont& Value)
{
    if (!(FFont == Value)) {
        FFont = Value;
        setFont(Value.Font);
        FCaptionColor = FEnabled ? FFont.Color : clGrayText;
        update();
    }
}

void TEditPanel::SetHideText(bool Value)
{
    if (FHideText != Value) {
        FHideText = Value;
        Repaint();
    }
}

void TEditPanel::SetPrefix(const QString& Value)
{
    if (FPrefix != Value) {
        FPrefix = Value;
        Repaint();
    }
}

void TEditPanel::SetSuffix(const QString& Value)
{
    if (FSuffix != Value) {
        FSuffix = Value;
        Repaint();
    }
}

void TEditPanel::SetReadOnly(bool Value)
{
    if (FReadOnly != Value) {
        FReadOnly = Value;
        UpdateFocusPolicy();
        Repaint();
    }
}

void TEditPanel::SetReadOnlyColor(TColor Value)
{
    if (FReadOnlyColor != Value) {
        FReadOnlyColor = Value;
        update();
    }
}

void TEditPanel::SetReadOnlyFont(const TControlFont& Value)
{
    if (!(FReadOnlyFont == Value)) {
        FReadOnlyFont = Value;
        Repaint();
    }
}

void TEditPanel::GrayIfDisabled()
{
    // Reads the flag once and does not follow it, so it has to be called again after SetEnabled.
    SetFieldColor(FEnabled ? clWindow : clBtnFace);
}

void TEditPanel::SetText(const QString& Value)
{
    if (FText != Value) {
        FText = Value;
        update();
    }
}

void TEditPanel::NotifyChange()
{
    if (FDestroying)
        return;
    if (FOnChange)
        FOnChange(this);
    // Set after the handler, so during OnChange Changed() still tells the state before this edit,
    // and a handler that clears it is overruled.
    FChanged = true;
}

void TEditPanel::Validate()
{
    if (FDestroying)
        return;
    if (FOnValidate)
        FOnValidate(this);
    // Cleared after the handler, so changes that OnValidate itself makes to the value do not leave
    // the field waiting for another validation.
    FChanged = false;
}

void TEditPanel::ValidateIfChanged()
{
    if (FChanged)
        Validate();
}

TFieldBox TEditPanel::FieldTextRect() const
{
    TFieldBox box = FieldFrame();
    // Room for the ellipsis button, on the same condition that shows it in PlaceEllipsis.
    if (FEllipsis && FEnabled)
        box.Right -= 15;
    return box;
}

TFieldBox TEditPanel::FieldFrame() const
{
    // With a panel 140 wide and a field of 70, the box runs from 70 to 140. A prefix 12 wide moves
    // the left edge to 86, which leaves 2 free on both sides of the unit; a suffix works the same
    // way on the right.
    TFieldBox box{width() - FFieldWidth, 0, width(), height()};
    const int prefix = TextWidth(FReadOnlyFont, FPrefix);
    const int suffix = TextWidth(FReadOnlyFont, FSuffix);
    if (prefix > 0)
        box.Left += prefix + 4;
    if (suffix > 0)
        box.Right -= suffix + 4;
    return box;
}

TFieldBox TEditPanel::InnerRect() const
{
    const TFieldBox text = FieldTextRect();
    return {text.Left + 2, text.Top + 2, text.Right - 1, text.Bottom - 1};
}

void TEditPanel::PlaceEllipsis()
{
    const bool visible = FEnabled && FEllipsis;
    FSpeedButton->setEnabled(FEllipsisEnabled);
    FSpeedButton->setText(FEllipsisText.isEmpty() ? DefaultEllipsisText : FEllipsisText);
    // With the frame's right edge at 140 the button covers 124 to 139, starting where InnerRect
    // ends and leaving the border visible.
    FSpeedButton->setGeometry(FieldFrame().Right - 16, 2, visible ? 15 : 0, height() - 3);
    FSpeedButton->setVisible(visible);
}

void TEditPanel::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    const int w = width();
    const int h = height();
    const int fieldLeft = w - FFieldWidth;
    const TFieldBox frame = FieldFrame();
    const TFieldBox inner = InnerRect();

    // The field width is not clamped again when the panel shrinks, so fieldLeft can be negative.
    const int captionWidth = std::max(0, fieldLeft);
    // The caption's ground, and the units' beside the field's box.
    FillArea(canvas, 0, 0, w, h, FColor);
    // A field its parent disables reads greyed as one disabled by its own
    // flag does.
    const bool greyed = !isEnabled();
    const bool live = FEnabled && !greyed;
    // Worked out again here because a parent can disable the panel without passing through
    // SetEnabled.
    FCaptionColor = live ? FFont.Color : clGrayText;
    // Greyed, in the grey that reads on the field's own face.
    const QColor greyInk = live ? QColor() : GreyedTextOn(ColorToQColor(FColor));
    canvas.setFont(FFont.Font);
    canvas.setPen(live ? ColorToQColor(FFont.Color) : greyInk);
    canvas.drawText(QRect(0, 0, captionWidth, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    FCaption);

    const TColor back = FEnabled && FReadOnly ? FReadOnlyColor : clBtnFace;
    FillArea(canvas, frame.Left, 0, frame.Right, h, back);
    DrawEdge(canvas, QRect(frame.Left, 0, frame.Width(), h), clBtnShadow, clBtnHighlight);
    // An editable box gets its own colour only inside the border; read-only and disabled ones keep
    // the ground just filled.
    if (Editable())
        FillArea(canvas, inner.Left, inner.Top, inner.Right, inner.Bottom, FFieldColor);
    // A panel disabled by its own flag shows neither value nor units, though FieldFrame still
    // keeps the units' room.
    if (!FEnabled)
        return;

    const auto ink = [greyed, &greyInk](TColor Color) { return greyed ? greyInk : ColorToQColor(Color); };
    // A unit stands beside the box, in line with the value.
    if (!FPrefix.isEmpty())
        DrawTextAt(canvas, FReadOnlyFont, ink(FReadOnlyFont.Color),
                   frame.Left - 2 - TextWidth(FReadOnlyFont, FPrefix), MiddleTop(FReadOnlyFont, h), FPrefix);
    if (!FSuffix.isEmpty())
        DrawTextAt(canvas, FReadOnlyFont, ink(FReadOnlyFont.Color), frame.Right + 2,
                   MiddleTop(FReadOnlyFont, h), FSuffix);
    const TControlFont& font = FReadOnly ? FReadOnlyFont : FFieldFont;
    const TColor brush = FReadOnly ? FReadOnlyColor : FFieldColor;
    const QRect value(inner.Left, inner.Top, inner.Width(), inner.Height());
    // A read-only field with the focus shows it as a box does, and its value
    // selected after Ctrl+A.
    if (FReadOnly && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = value;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &canvas, this);
    }
    // A long value is cut at the inner box instead of running over the button or the suffix.
    canvas.setClipRect(value);
    const int top = MiddleTop(font, h);
    if (FReadOnly && FValueSelected && hasFocus() && !Text().isEmpty()) {
        const QFontMetrics metrics(font.Font, canvas.device());
        canvas.fillRect(QRect(inner.Left + 1, top, metrics.horizontalAdvance(Text()) + 2, metrics.height()),
                        palette().highlight());
        canvas.setFont(font.Font);
        canvas.setPen(palette().highlightedText().color());
        canvas.drawText(inner.Left + 2, top + metrics.ascent(), Text());
        return;
    }
    // A hidden value is still drawn, but in the colour of its background.
    DrawTextAt(canvas, font, FHideText ? ColorToQColor(brush) : ink(font.Color), inner.Left + 2, top, Text());
}

void TEditPanel::resizeEvent(QResizeEvent*)
{
    PlaceEllipsis();
    PlaceEditor();
}

void TEditPanel::mouseReleaseEvent(QMouseEvent* Event)
{
    // Releasing outside the panel is no click, so the user can press, drag away and let go.
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
        RaiseClick();
}

void TEditPanel::mouseDoubleClickEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        RaiseDblClick();
}

void TEditPanel::ConnectEdit(TFieldEdit* Edit)
{
    // textChanged also fires when code sets the text, so a descendant's EditChange has to tell
    // typing from its own updates.
    QObject::connect(Edit, &QLineEdit::textChanged, this, [this] { EditChange(); });
    Edit->OnExit = [this] {
        // Validation comes before the exit event, so an exit handler meets a committed value.
        // After Enter the flag is already clear and leaving does not validate again.
        ValidateIfChanged();
        RaiseExit();
    };
    Edit->OnEnter = [this] { RaiseEnter(); };
    Edit->OnKeyUp = [this](int& Key, Qt::KeyboardModifiers Shift) {
        RaiseKeyUp(Key, Shift);
        // Key is passed by reference and tested after the handler, so a handler that changes it
        // can hold back the validation. Enter validates even when nothing was changed.
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
            Validate();
    };
    Edit->OnKeyDown = [this](int& Key, Qt::KeyboardModifiers Shift) { RaiseKeyDown(Key, Shift); };
    Edit->OnDblClick = [this] { RaiseDblClick(); };
}

void TEditPanel::RaiseClick()
{
    if (FOnClick && !FDestroying)
        FOnClick(this);
}

void TEditPanel::RaiseDblClick()
{
    if (FOnDblClick && !FDestroying)
        FOnDblClick(this);
}

void TEditPanel::RaiseEnter()
{
    if (FOnEnter && !FDestroying)
        FOnEnter(this);
}

void TEditPanel::RaiseExit()
{
    if (FOnExit && !FDestroying)
        FOnExit(this);
}

void TEditPanel::RaiseKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    // The handler gets the caller's own Key and may replace it.
    if (FOnKeyDown && !FDestroying)
        FOnKeyDown(this, Key, Shift);
}

void TEditPanel::RaiseKeyPress(QChar& Key)
{
    if (FOnKeyPress && !FDestroying)
        FOnKeyPress(this, Key);
}

void TEditPanel::RaiseKeyUp(int& Key, Qt::KeyboardModifiers Shift)
{
    if (FOnKeyUp && !FDestroying)
        FOnKeyUp(this, Key, Shift);
}
