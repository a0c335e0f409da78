/*
 * Draws a bar of push buttons that share its space in one or more rows, and keeps which of them
 * are down. The bar owns the buttons and holds settings they read through FParent, such as
 * MultiSelect, AllowAllUp and the click handler. A mouse click reaches Click, which changes the
 * state through SetDown and then calls the bar's handler; code that sets the state goes to SetDown
 * directly and the handler stays silent. SetDown keeps the face colour and raised flag in step
 * with the state, and painting reads just those. The two labels on a button hold their own copy of
 * font and colour, which PlaceLabels renews.
 */
#include "controls/widgets/ButtonBar.h"

#include "controls/widgets/Faces.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace {

// The caption broken between words into lines no wider than Room, at most
// MaxLines of them; none when it does not go into so many.
QStringList WrappedCaption(const QString& Caption, const QFontMetrics& Metrics, int Room, int MaxLines)
{
    QStringList lines;
    QString line;
    for (const QString& word : Caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (Metrics.horizontalAdvance(joined) <= Room) {
            line = joined;
            continue;
        }
        // A single word wider than Room can't be broken, so the whole wrapping is given up and the
        // caller falls back on cutting the caption.
        if (line.isEmpty() || Metrics.horizontalAdvance(word) > Room)
            return {};
        lines << line;
        line = word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines.size() <= MaxLines ? lines : QStringList{};
}

} // namespace

// Tries a break at each blank and keeps the narrowest result, where a break is as wide as the
// wider of its two lines. With words of 30, 20 and 25 pixels and blanks of 3, the whole takes 81,
// a break after the first word 48 and after the second 53, so the answer is 48. A caption without
// a blank gives its full width.
int CaptionWidthInTwoLines(const QString& Caption, const QFontMetrics& Metrics)
{
    int best = Metrics.horizontalAdvance(Caption);
    for (qsizetype blank = Caption.indexOf(QLatin1Char(' ')); blank >= 0;
         blank = Caption.indexOf(QLatin1Char(' '), blank + 1))
        best = std::min(best, std::max(Metrics.horizontalAdvance(Caption.left(blank).trimmed()),
                                       Metrics.horizontalAdvance(Caption.mid(blank + 1).trimmed())));
    return best;
}

// ---------------------------------------------------------------------------
// TButtonBarItem

TButtonBarItem::TButtonBarItem(TButtonBar* AParent)
    : QWidget(AParent), FParent(AParent), FTextColor(AParent->FFont.Color), FDownColor(AParent->FDownColor),
      FFaceColor(AParent->FColor)
{
    // The bar's font as it is now: a change of text size has grown the bar
    // and the buttons it had, and a button added since is one of them.
    setFont(AParent->font());
    FLabel1 = new QLabel(this);
    FLabel2 = new QLabel(this);
    for (QLabel* label : {FLabel1, FLabel2}) {
        label->setAlignment(Qt::AlignCenter);
        // A click on a caption is a click on the button.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setAutoFillBackground(false);
    }
}

TButtonBarItem::~TButtonBarItem() = default;

void TButtonBarItem::SetCaption(const QString& Value)
{
    if (FCaption != Value) {
        FCaption = Value;
        update();
    }
}

QString TButtonBarItem::Caption1() const
{
    return FLabel1->text();
}

void TButtonBarItem::SetCaption1(const QString& Value)
{
    FLabel1->setText(Value);
    PlaceLabels();
}

QString TButtonBarItem::Caption2() const
{
    return FLabel2->text();
}

void TButtonBarItem::SetCaption2(const QString& Value)
{
    FLabel2->setText(Value);
    PlaceLabels();
}

// While the button follows the bar, the bar's colour is read afresh here, so the button's own
// FDownColor may be out of date without harm.
TColor TButtonBarItem::EffectiveDownColor() const
{
    return FParentDownColor ? FParent->FDownColor : FDownColor;
}

void TButtonBarItem::SetDown(bool Value)
{
    FDown = Value;
    if (Value) {
        FRaised = false;
        FFaceColor = EffectiveDownColor();
        // Without MultiSelect, pressing one button releases the others. The nested call passes
        // false and so never comes back into this loop. AllowAllUp isn't looked at here: releasing
        // the last button from code is let through.
        if (!FParent->FMultiSelect) {
            for (const auto& other : FParent->FList) {
                if (other.get() != this && other->FDown)
                    other->SetDown(false);
            }
        }
    } else {
        FRaised = true;
        FFaceColor = FParent->FColor;
    }
    update();
}

void TButtonBarItem::SetEnabled(bool Value)
{
    if (FEnabled != Value) {
        FEnabled = Value;
        PlaceLabels();
        update();
    }
}

void TButtonBarItem::SetTextColor(TColor Value)
{
    if (FTextColor != Value) {
        FTextColor = Value;
        PlaceLabels();
        update();
    }
}

void TButtonBarItem::SetDownColor(TColor Value)
{
    // A colour unlike the bar's ends the following of the bar; setting the very colour the bar has
    // leaves it on.
    if (FParentDownColor && Value != FParent->FDownColor)
        FParentDownColor = false;
    FDownColor = Value;
    if (FDown) {
        FFaceColor = EffectiveDownColor();
        update();
    }
}

void TButtonBarItem::SetParentDownColor(bool Value)
{
    FParentDownColor = Value;
    if (Value) {
        FDownColor = FParent->FDownColor;
        if (FDown) {
            FFaceColor = FDownColor;
            update();
        }
    }
}

QColor TButtonBarItem::FontColor() const
{
    // The button and its bar must both be enabled for the normal colour; the greyed one is worked
    // out against the present face.
    return FEnabled && FParent->isEnabled() ? ColorToQColor(FTextColor)
                                            : GreyedTextOn(ColorToQColor(FFaceColor));
}

void TButtonBarItem::Click()
{
    // The last button down stays down unless AllowAllUp is set; with two or more down, any of them
    // may be released.
    if (FEnabled && (!FDown || FParent->FAllowAllUp || FParent->SelCount() > 1))
        SetDown(!FDown);
    // The handler comes after the change, so it sees the new state, and it is called even when the
    // click changed nothing. It gets the bar, not the button.
    if (FParent->FOnClick)
        FParent->FOnClick(FParent);
}

void TButtonBarItem::PlaceLabels()
{
    const int middle = height() / 2;
    for (QLabel* label : {FLabel1, FLabel2}) {
        label->setFont(font());
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, FontColor());
        label->setPalette(palette);
        label->setVisible(!label->text().isEmpty());
    }
    const int h1 = FLabel1->sizeHint().height();
    const int h2 = FLabel2->sizeHint().height();
    // The labels meet at the middle and overlap by two pixels. In a button 40 high with labels of
    // 14, the first covers rows 7 to 20 and the second 19 to 32.
    FLabel1->setGeometry(1, middle - h1 + 1, width() - 2, h1);
    FLabel2->setGeometry(1, middle - 1, width() - 2, h2);
}

QString TButtonBarItem::ShownCaption() const
{
    // Captions of one bar often share their start ("Breeding Ewes - Lambs
    // Store", "... Prime"): both ends show, what is cut is the middle. A
    // button with room for only a few letters shows the middle of its
    // caption, cut at both sides, which tells more than an ellipsis.
    constexpr int FewestLetters = 6;
    const QFontMetrics metrics = fontMetrics();
    const int room = std::max(width() - 4, 0);
    if (metrics.horizontalAdvance(FCaption) <= room)
        return FCaption;
    // A button high enough for more lines breaks its caption between words
    // rather than cutting it.
    const int lines = (height() - 2) / std::max(metrics.height(), 1);
    // A button 30 high with a line height of 14 has room for 28 / 14 = 2 lines. If the words don't
    // go into the lines there are, the caption is elided below.
    if (lines >= 2)
        if (const QStringList wrapped = WrappedCaption(FCaption, metrics, room, lines); !wrapped.isEmpty())
            return wrapped.join(QLatin1Char('\n'));
    const QString elided = metrics.elidedText(FCaption, Qt::ElideMiddle, room);
    // The length counts the ellipsis too: up to six characters in all, the full caption is
    // returned, and centred painting lets both its ends run off the button.
    return elided == FCaption || elided.length() > FewestLetters ? elided : FCaption;
}

void TButtonBarItem::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.fillRect(rect(), ColorToQColor(FFaceColor));
    if (FRaised)
        DrawEdge(canvas, rect(), clBtnHighlight, clBtnShadow);
    if (!FCaption.isEmpty()) {
        canvas.setFont(font());
        canvas.setPen(FontColor());
        const QString shown = ShownCaption();
        // Qt::TextSingleLine would turn the line breaks of a wrapped caption into spaces, so it is
        // left out for one.
        const int lines = shown.contains(QLatin1Char('\n')) ? 0 : Qt::TextSingleLine;
        canvas.drawText(rect(), Qt::AlignCenter | lines, shown);
    }
}

void TButtonBarItem::resizeEvent(QResizeEvent*)
{
    PlaceLabels();
}

void TButtonBarItem::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        FPressed = true;
}

void TButtonBarItem::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    // Letting go outside the button cancels the click. The flags are read before they are cleared,
    // and cleared before Click runs the handler.
    const bool click = FPressed && !FAfterDoubleClick && rect().contains(Event->position().toPoint());
    FPressed = false;
    FAfterDoubleClick = false;
    if (click)
        Click();
}

void TButtonBarItem::mouseDoubleClickEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    // The second click of a double click acts at its press.
    FPressed = true;
    // Qt sends one more release after the double click; this flag keeps it from counting as a
    // third click.
    FAfterDoubleClick = true;
    Click();
}

// ---------------------------------------------------------------------------
// TButtonBar

TButtonBar::TButtonBar(QWidget* Parent) : QWidget(Parent)
{
    FFont.Font = ArialFont(8);
    setFont(FFont.Font);
    resize(185, 23);
}

TButtonBar::~TButtonBar()
{
    FOnClick = nullptr;
    // The buttons are owned by FList and are also child widgets. They go while the bar is still
    // whole, and each takes itself off its parent, so QWidget's destructor finds none to delete
    // again.
    FList.clear();
}

TButtonBarItem* TButtonBar::Add()
{
    FList.push_back(std::make_unique<TButtonBarItem>(this));
    TButtonBarItem* item = FList.back().get();
    LayoutButtons();
    // A child added to a parent already on screen stays hidden until it is shown. The pointer
    // returned remains the bar's and is good until Clear or the bar's end.
    item->show();
    return item;
}

void TButtonBar::Clear()
{
    FList.clear();
}

TButtonBarItem* TButtonBar::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("button bar item index out of range");
    return FList[static_cast<std::size_t>(Index)].get();
}

int TButtonBar::TextWidth(const QString& S) const
{
    return QFontMetrics(FFont.Font, this).horizontalAdvance(S);
}

void TButtonBar::SetFont(const TControlFont& Value)
{
    if (!(FFont == Value)) {
        FFont = Value;
        setFont(Value.Font);
        update();
    }
}

void TButtonBar::SetColor(TColor Value)
{
    if (FColor != Value) {
        FColor = Value;
        update();
    }
}

void TButtonBar::SetAllowAllUp(bool Value)
{
    if (FAllowAllUp != Value) {
        FAllowAllUp = Value;
        if (AllUp() && !FList.empty())
            FList.front()->SetDown(true);
    }
}

int TButtonBar::SelCount() const
{
    return static_cast<int>(
        std::count_if(FList.begin(), FList.end(), [](const auto& item) { return item->Down(); }));
}

void TButtonBar::SetDownColor(TColor Value)
{
    if (FDownColor != Value) {
        FDownColor = Value;
        update();
    }
}

void TButtonBar::SetEnabled(bool Value)
{
    // The bar's state must change first, since PlaceLabels takes its colour from FontColor, which
    // asks the bar. A button disabled by itself stays grey when the bar is enabled again.
    setEnabled(Value);
    for (const auto& item : FList) {
        item->PlaceLabels();
        item->update();
    }
    update();
}

// With several buttons down this is the lowest index among them; -1 means none is down.
int TButtonBar::ItemIndex() const
{
    for (std::size_t i = 0; i < FList.size(); ++i) {
        if (FList[i]->Down())
            return static_cast<int>(i);
    }
    return -1;
}

void TButtonBar::SetItemIndex(int Value)
{
    // An index out of range, -1 included, is ignored and leaves the selection as it was, whereas
    // Items throws for one.
    if (Value >= 0 && Value < Count())
        FList[static_cast<std::size_t>(Value)]->SetDown(true);
}

void TButtonBar::SetMultiSelect(bool Value)
{
    if (FMultiSelect == Value)
        return;
    FMultiSelect = Value;
    if (!Value) {
        // Releasing from the end leaves the first button that is down: with 0, 2 and 3 down, 3 and
        // then 2 go up and 0 stays.
        for (auto at = FList.rbegin(); at != FList.rend() && SelCount() > 1; ++at) {
            if ((*at)->Down())
                (*at)->SetDown(false);
        }
    }
}

void TButtonBar::SetRowCount(int Value)
{
    Value = std::max(Value, 1);
    if (FRowCount != Value) {
        FRowCount = Value;
        LayoutButtons();
    }
}

void TButtonBar::LayoutButtons()
{
    const int n = Count();
    if (n == 0)
        return;
    const int rows = std::min(FRowCount, n);
    // Rounded up, so that the last row takes what is left: 5 buttons in 2 rows make 3 and 2. The
    // early return for an empty bar keeps the divisions here from dividing by zero.
    const int perRow = (n + rows - 1) / rows;
    const int inside = width() - 2;
    const int high = height() - 2;
    for (int i = 0; i < n; ++i) {
        const int row = i / perRow;
        const int col = i % perRow;
        // Each right edge uses the same formula as the next button's left, so rounding leaves no
        // gap or overlap. In a bar 185 wide, 183 inside its edge, three to a row have edges at 1,
        // 62, 123 and 184.
        const int left = Nearest(static_cast<double>(col) * inside / perRow) + 1;
        const int right = Nearest(static_cast<double>(col + 1) * inside / perRow) + 1;
        const int top = Nearest(static_cast<double>(row) * high / rows) + 1;
        const int bottom = Nearest(static_cast<double>(row + 1) * high / rows) + 1;
        FList[static_cast<std::size_t>(i)]->setGeometry(left, top, right - left, bottom - top);
    }
}

void TButtonBar::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.fillRect(rect(), ColorToQColor(FColor));
    // The colours come in the opposite order to a raised button's, so the bar's edge is shaded the
    // other way round.
    DrawEdge(canvas, rect(), clBtnShadow, clBtnHighlight);
}

void TButtonBar::resizeEvent(QResizeEvent*)
{
    LayoutButtons();
}
