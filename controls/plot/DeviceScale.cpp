/*
 * Scales screen pixels to a device by the ratio of their vertical resolutions: at 192 dots per
 * inch against a screen's 96, 3 pixels become 6.
 */
#include "controls/plot/DeviceScale.h"

#include "controls/plot/PlotTypes.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

double DeviceScale(const QPaintDevice* Device)
{
    if (!Device)
        return 1;
    // The primary screen is asked for only under a GUI application; otherwise 96 stands in.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    const double screenDpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    const int dpi = Device->logicalDpiY();
    if (dpi <= 0 || screenDpi <= 0)
        return 1;
    return dpi / screenDpi;
}

int DevicePixels(const QPaintDevice* Device, int ScreenPixels)
{
    return PixelOf(ScreenPixels * DeviceScale(Device));
}
