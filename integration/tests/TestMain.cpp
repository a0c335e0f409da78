#include <QCoreApplication>
#include <QLocale>
#include <QThreadPool>

#include <gtest/gtest.h>

// The network's workers need an application; the locale is pinned.
int main(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Pool threads that image drawing started would otherwise still be
    // winding down when the leak check stops every thread at exit, which
    // its tracer does not survive.
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
