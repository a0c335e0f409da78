#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString HelpFile(const QString& Name)
{
    return QFileInfo(QStringLiteral(RUVELO_PROGRAM)).dir().filePath(QStringLiteral("Help/") + Name);
}

QString Text(const QString& Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The body's text size a style sheet sets, in points; 0 for none.
int BodyPoints(const QString& Sheet)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("body\\s*\\{[^}]*font-size:\\s*(\\d+)pt")).match(Sheet);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The help pane reads the pages beside the program: the index, the style
// sheet the pages link to, and a variant of it for each text size, larger
// for each larger size.
TEST(HelpFolder, BesideTheProgramAreTheIndexAndTheStyleOfEachTextSize)
{
    const QString index = Text(HelpFile(QStringLiteral("index.htm")));
    ASSERT_FALSE(index.isEmpty()) << HelpFile(QStringLiteral("index.htm")).toStdString();
    EXPECT_TRUE(index.contains(QLatin1String("href=\"rvxhlp.css\"")));
    const int base = BodyPoints(Text(HelpFile(QStringLiteral("rvxhlp.css"))));
    EXPECT_GT(base, 0);
    int previous = 0;
    for (int n = 1; n <= 5; ++n) {
        const int points = BodyPoints(Text(HelpFile(QStringLiteral("rvxhlp%1.css").arg(n))));
        EXPECT_GT(points, previous) << "variant " << n;
        previous = points;
    }
    EXPECT_EQ(base, BodyPoints(Text(HelpFile(QStringLiteral("rvxhlp1.css"))))) << "the smallest size's";
}

} // namespace
