#include <QApplication>
#include <QLocale>
#include <QThreadPool>

#include <gtest/gtest.h>

// The views' tests run headless at 96 dots per inch with a pinned locale;
// the program itself leaves Qt's high-DPI scaling on.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Pool threads that image drawing started would otherwise still be
    // winding down when the leak check stops every thread at exit, which
    // its tracer does not survive.
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
