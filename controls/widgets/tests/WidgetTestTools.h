#pragma once

#include "controls/tests/EventWaits.h"
#include "controls/widgets/WidgetTypes.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <algorithm>

// Counts system beeps while it lives.
class TBeepCounter
{
public:
    TBeepCounter() : FPrevious(SetBeepHook([this] { ++Count; })) {}
    ~TBeepCounter() { SetBeepHook(std::move(FPrevious)); }
    TBeepCounter(const TBeepCounter&) = delete;
    TBeepCounter& operator=(const TBeepCounter&) = delete;

    int Count = 0;

private:
    TBeepHook FPrevious;
};

inline QRgb Rgb(TColor Color)
{
    return ColorToQColor(Color).rgb();
}

// The darkest grey level in a part of an image; 255 when it is all white.
inline int Darkest(const QImage& Image, const QRect& Rect)
{
    int darkest = 255;
    for (int y = Rect.top(); y <= Rect.bottom(); ++y) {
        for (int x = Rect.left(); x <= Rect.right(); ++x)
            darkest = std::min(darkest, qGray(Image.pixel(x, y)));
    }
    return darkest;
}

// The widget as painted once the events waiting are handled (scroll bars
// appear after them).
inline QImage Grab(QWidget& Widget)
{
    QApplication::processEvents();
    return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Saves a picture to look at when RUVELO_SCREENSHOT_DIR names a folder.
inline void Keep(const QImage& Image, const QString& Name)
{
    const QString folder = qEnvironmentVariable("RUVELO_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        Image.save(QDir(folder).filePath(Name + QStringLiteral(".png")));
}

// A double click as the mouse gives it: a click, then a second press that
// comes as a double click, and its release.
inline void DoubleClick(QWidget* Widget, QPoint At = QPoint())
{
    QTest::mouseClick(Widget, Qt::LeftButton, Qt::NoModifier, At);
    QTest::mouseDClick(Widget, Qt::LeftButton, Qt::NoModifier, At);
    QTest::mouseRelease(Widget, Qt::LeftButton, Qt::NoModifier, At);
}

// Shows a top-level window and makes it the active one, so that its widgets
// take the keyboard focus.
inline ::testing::AssertionResult ShowActive(QWidget& Window)
{
    Window.show();
    Window.activateWindow();
    return WaitForActive(&Window);
}
