#include <QApplication>
#include <QLocale>
#include <QThreadPool>

#include <gtest/gtest.h>

// User-interface tests run headless with a pinned locale; the cells name
// Arial, which fontconfig maps to the metric-compatible Liberation Sans.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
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
