#include "controls/FairReport.h"

#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

TEST(Probe, Fonts)
{
    QFont f("Arial");
    f.setPointSize(8);
    QFontInfo info(f);
    qDebug() << info.family() << info.pixelSize();
    TFairReport r;
    r.resize(300, 200);
    r.show();
    qDebug() << r.PaintPanel()->logicalDpiY() << r.PaintPanel()->size();
    QImage img(10, 10, QImage::Format_RGB32);
    qDebug() << img.logicalDpiY();
}
