/*
 * Holds the text rules for farm file names: which extensions and filters an edition uses, what
 * name a save suggests, and how paths are shown in captions and lists. The functions keep no state
 * and work on the text alone, without looking at the disk. Those that treat the file part apart
 * from its folders find it through one helper, so a dot or small letter in a folder's name is left
 * alone.
 */
#include "shell/files/FileNames.h"

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "shell/files/FileDialogs.h"

namespace {

// Upper-cases the letters a to z that follow a blank, and the first one.
QString CapitaliseWords(QString Text, bool First)
{
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const bool start = (i == 0 && First) || (i > 0 && Text.at(i - 1) == QLatin1Char(' '));
        const QChar c = Text.at(i);
        if (start && c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            Text[i] = c.toUpper();
    }
    return Text;
}

qsizetype FilePartStart(const QString& Path)
{
    // Without a "/" the search gives -1, so the sum is 0 and the whole text counts as the file
    // part.
    return Path.lastIndexOf(QLatin1Char('/')) + 1;
}

} // namespace

TEditionFiles EditionFiles(TRvxProduct Product)
{
    switch (Product) {
    case rvxPro:
    case rvxScience: {
        const QString filter =
            QtFileFilter(QStringLiteral("Ruvelo files (*.rvx;*.rvd;*.tvn;*.rvxi;*.rvxg;*.tvk) "
                                        "|*.rvx;*.rvd;*.tvn;*.rvxi;*.rvxg;*.tvk"));
        return {QStringLiteral("tvn"), filter, QStringLiteral("tvn"), filter, QStringLiteral(".tvn")};
    }
    case rvxTools:
        return {QStringLiteral("rvx"), QtFileFilter(QStringLiteral("Ruvelo files (*.rvx;*.rvd)|*.rvx;*.rvd")),
                QStringLiteral("rvx"), QtFileFilter(QStringLiteral("Ruvelo files|*.rvx")),
                QStringLiteral(".rvx")};
    case rvxLite:
        // Its own farms only: a ".rvx" is almost always the full edition's,
        // which this edition refuses, and a list of every file would offer
        // them all.
        return {QStringLiteral("rvl"), QtFileFilter(QStringLiteral("Ruvelo Lite files (*.rvl) |*.rvl")),
                QStringLiteral("rvl"), QtFileFilter(QStringLiteral("Ruvelo Lite files|*.rvl")),
                QStringLiteral(".rvl")};
    // Editions not named above get one filter for both dialogs and an empty suggested extension,
    // in step with DefaultSaveName, which suggests no name for them.
    default:
        break;
    }
    const QString filter = QtFileFilter(QStringLiteral("Tavinell File (*.tvn)|*.tvn"));
    return {QStringLiteral("tvn"), filter, QStringLiteral("tvn"), filter, QString()};
}

QString DefaultSaveName(TFarm& Farm, TRvxProduct Product)
{
    if (Farm.Name().isEmpty())
        return QString();
    QString name = Farm.Name();
    // For example, "hill st. farm" with the scenario "Dry" becomes "hill st farm", then "Hill St
    // Farm", then "Hill St Farm (Dry)", before the extension is added.
    name.remove(QLatin1Char('.'));
    name = CapitaliseWords(name, true);
    const QString scenario = Farm.ScenarioName();
    // Compared in upper case, so "Base" and "base" are left out of the name as well.
    if (!scenario.isEmpty() && scenario.toUpper() != QLatin1String("BASE"))
        name += QStringLiteral(" (") + scenario + QLatin1Char(')');
    // Done after the scenario is appended so that its slashes go too; one left in would be read as
    // the end of a folder.
    name.remove(QLatin1Char('/'));
    switch (Product) {
    case rvxPro:
    case rvxScience:
        // A farm with no plan or one plan is suggested as ".tvn", one with two or more as ".rvx".
        return name + (Farm.Plans().Count() < 2 ? QStringLiteral(".tvn") : QStringLiteral(".rvx"));
    case rvxTools:
        return name + QStringLiteral(".rvx");
    case rvxLite:
        return name + QStringLiteral(".rvl");
    default:
        return QString();
    }
}

QString CapitaliseFileName(const QString& Path)
{
    const qsizetype start = FilePartStart(Path);
    return Path.left(start) + CapitaliseWords(Path.mid(start), true);
}

QString DisplayFileName(const QString& Path)
{
    QString name = Path.mid(FilePartStart(Path));
    if (const qsizetype at = name.indexOf(QLatin1String(".rvd"), 0, Qt::CaseInsensitive); at >= 0)
        name.replace(at, 4, QStringLiteral(".rvx"));
    return name;
}

QString WithoutFarmExtension(const QString& Path)
{
    // Searching from the file part skips dots in folders: "/a.b/Farm.rvx" has its dot at 9, not 2,
    // and gives "/a.b/Farm".
    const qsizetype dot = Path.indexOf(QLatin1Char('.'), FilePartStart(Path));
    if (dot < 0)
        return Path;
    QString result = Path;
    result.remove(dot, 4);
    return result;
}

TRecentEntry ParseRecentEntry(const QString& Entry)
{
    const qsizetype at = Entry.indexOf(QLatin1String("::"));
    if (at < 0)
        return {0, Entry};
    // The first "::" divides the entry: "3::/f/A.rvx" gives 3 and "/f/A.rvx", while "x::/f/A.rvx"
    // gives 0 and the same path.
    bool ok = false;
    const int tag = Entry.left(at).trimmed().toInt(&ok);
    return {ok ? tag : 0, Entry.mid(at + 2)};
}

QString RecentItemCaption(int Number, const QString& Path)
{
    QString shown = Path;
    // Shortened before each "&" is doubled, so the length is that of the real path and no doubled
    // pair is cut in half.
    if (shown.size() > 80)
        shown = shown.left(3) + QStringLiteral("...") + shown.right(77);
    // An "&" of the path is shown, not taken for the access key.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('&') + QString::number(Number) + QLatin1Char(' ') + shown;
}
