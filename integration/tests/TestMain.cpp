#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

// The network's workers need an application; the locale is pinned.
int main(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
