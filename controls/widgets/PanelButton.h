#pragma once

#include "controls/widgets/WidgetTypes.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <vector>

class QMenu;
class QTimer;

enum TArrowStyle
{
    asSingle,
    asDouble,
    asStop,
    asFat,
    asThin,
    asMini
};

enum TArrowDir
{
    adLeft,
    adRight,
    adUp,
    adDown
};

// The arrow before or after the glyph and caption.
enum TArrowPos
{
    apLeft,
    apRight
};

// The glyph left or right of the caption, or above or below it.
enum TIconPos
{
    ipLeft,
    ipRight,
    ipTop,
    ipBottom
};

// Each of red, green and blue moved toward 255 by Percent (away from it when
// negative), halves rounding away from zero.
TColor LightenColor(TColor Color, int Percent);

// An arrow's outline as corners in percent of a square box, x to the right
// and y downwards.
std::vector<QPoint> ArrowCorners(TArrowStyle Style, TArrowDir Dir);

// The etched look of a glyph on a disabled button: dark and pure colours are
// ink and become the button shadow, the rest the face colour; a shadow pixel
// whose lower-right neighbour is not shadow becomes the highlight.
QImage MonoGlyph(const QImage& Glyph, TColor Face);

// A flat push or toggle button that draws its own glyph, caption and arrow
// and can open a pop-up menu under itself.
class TPanelButton : public QWidget
{
public:
    explicit TPanelButton(QWidget* Parent = nullptr);
    ~TPanelButton() override;

    TArrowStyle ArrowStyle() const { return FArrowStyle; }
    void SetArrowStyle(TArrowStyle Value);
    bool Arrow() const { return FArrow; }
    void SetArrow(bool Value);
    TArrowDir ArrowDir() const { return FArrowDir; }
    void SetArrowDir(TArrowDir Value);
    TColor ArrowFill() const { return FArrowFill; }
    void SetArrowFill(TColor Value);
    TColor ArrowFrame() const { return FArrowFrame; }
    void SetArrowFrame(TColor Value);
    TArrowPos ArrowPos() const { return FArrowPos; }
    void SetArrowPos(TArrowPos Value);
    // A raised bevel while up.
    bool Bevelled() const { return FBevelled; }
    void SetBevelled(bool Value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    // A copy of the image is kept. Without an alpha channel the colour of
    // the lower-left pixel is transparent.
    const QImage& Glyph() const { return FGlyph; }
    void SetGlyph(const QImage& Value);
    TIconPos IconPos() const { return FIconPos; }
    void SetIconPos(TIconPos Value);
    // Each click flips Down.
    bool Toggle() const { return FToggle; }
    void SetToggle(bool Value) { FToggle = Value; }
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    TColor DownColor() const { return FDownColor; }
    void SetDownColor(TColor Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // A click opens this menu (not owned) under the button instead.
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* Value) { FPopupMenu = Value; }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool Value);
    const TControlFont& Font() const { return FFont; }
    void SetFont(const TControlFont& Value);
    void SetOnClick(TNotifyEvent Handler) { FOnClick = std::move(Handler); }

    // Whether the raised bevel shows now.
    bool Raised() const { return FRaised; }
    // The menu was opened and closed less than 200 ms ago.
    bool MenuShowing() const { return FMenuShowing; }

    // What a click or double click does: open the menu, or toggle and raise
    // OnClick.
    void Click();
    // The menu guard's timer: 200 ms after the menu closed the next click
    // opens it again.
    void MenuTimerTick();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    void MouseUp();
    void ApplyBevel();
    const QImage& DisabledGlyph();
    void DrawArrow(QPainter& Canvas, int X, int Row, int U);
    void DrawGlyph(QPainter& Canvas, int X, int Row);
    void DrawCaption(QPainter& Canvas, int X, int Row);

    TArrowStyle FArrowStyle = asSingle;
    bool FArrow = false;
    TArrowDir FArrowDir = adLeft;
    TColor FArrowFill = clGray;
    TColor FArrowFrame = clBlack;
    TArrowPos FArrowPos = apLeft;
    bool FBevelled = true;
    QString FCaption;
    QImage FGlyph;
    QPixmap FGlyphPixmap;
    TIconPos FIconPos = ipLeft;
    QImage FMonoGlyph;
    TNotifyEvent FOnClick;
    bool FHasMono = false;
    bool FToggle = false;
    bool FDown = false;
    TColor FDownColor;
    TColor FColor = clBtnFace;
    QMenu* FPopupMenu = nullptr;
    QTimer* FMenuTimer = nullptr;
    bool FMenuShowing = false;
    TControlFont FFont;
    bool FRaised = true;
    bool FPressed = false;
    bool FAfterDoubleClick = false;
};
