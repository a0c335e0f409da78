#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QThreadPool>

#include <gtest/gtest.h>

// The layout tests run headless at 96 dots per inch, as the views' tests
// do, on a screen of 1600 x 1200 pixels: large enough that the main window
// opens at its own size (1000 x 800) and can be made 1600 x 1000.
int main(int argc, char** argv)
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty())
        platform = "offscreen";
    QString config;
    if (platform == "offscreen") {
        config = QDir::temp().filePath(
            QStringLiteral("layout-screen-%1.json").arg(QCoreApplication::applicationPid()));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(R"({"screens": [{"name": "Layout", "x": 0, "y": 0, "width": 1600, "height": 1200,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        platform += ":configfile=" + config.toLocal8Bit();
    }
    qputenv("QT_QPA_PLATFORM", platform);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
    int result = 0;
    {
        QApplication app(argc, argv);
        if (!config.isEmpty())
            QFile::remove(config);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
        // Pool threads that image drawing started would otherwise still be
        // winding down when the leak check stops every thread at exit.
        QThreadPool::globalInstance()->waitForDone();
    }
    return result;
}
