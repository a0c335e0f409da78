/*
 * Keeps the program's stock class schemes, the built-in one at position 0 and one of them current,
 * and moves them between memory and the scheme folder. InUse gives the current scheme, or a
 * patched copy when some of its lines cannot name their animals. SaveAll makes each file name from
 * the scheme's name, which is why new and changed names go through UniqueName. Code that destroys
 * a scheme must also move FCurrent off it and drop what InUse remembers.
 */
#include "livestock/StockClassSchemeList.h"

#include "core/app/ProductInfo.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "core/stream/Errors.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

TStockClassSchemeList StockClassSchemes;

TStockClassSchemeList::TStockClassSchemeList()
{
    FCurrent = BuildDefaultScheme();
}

TStockClassSchemeList::~TStockClassSchemeList() = default;

TStockClassScheme* TStockClassSchemeList::Add()
{
    FList.push_back(std::make_unique<TStockClassScheme>(this));
    return FList.back().get();
}

TStockClassScheme* TStockClassSchemeList::BuildDefaultScheme()
{
    TStockClassScheme* scheme = Add();
    scheme->SetName(QStringLiteral("Ruvelo Default"));
    scheme->SetLocked(true);
    scheme->AssignBuiltIn();
    return scheme;
}

const TStockClassScheme* TStockClassSchemeList::InUse() const
{
    const TStockClassScheme* classic = Classic();
    if (!FCurrent || !classic || FCurrent == classic)
        return FCurrent;
    // An empty FInUse with a matching key means the check was made and found nothing, so a
    // complete scheme is not checked again on each call. A change of a rule moves the revision and
    // brings a new check.
    if (FInUseOf == FCurrent && FInUseRevision == FCurrent->Revision())
        return FInUse ? FInUse.get() : FCurrent;
    FInUseOf = FCurrent;
    FInUseRevision = FCurrent->Revision();
    FInUse.reset();
    const std::vector<TLineLeftOut> leftOut = FCurrent->LinesLeftOut(*classic);
    if (leftOut.empty())
        return FCurrent;
    // The classic lines go into a copy, so the current scheme's own lines stay as they were for
    // editing and saving. The next rebuild, Clear or DeleteScheme destroys this copy and with it
    // the pointer handed out.
    FInUse = std::make_unique<TStockClassScheme>();
    FInUse->Assign(*FCurrent);
    for (const TLineLeftOut& line : leftOut)
        FInUse->Lines(line.Line)->Assign(*classic->Lines(line.Line));
    return FInUse.get();
}

QString TStockClassSchemeList::LeftOutMessage() const
{
    const TStockClassScheme* classic = Classic();
    if (!FCurrent || !classic || FCurrent == classic)
        return QString();
    return FCurrent->LeftOutMessage(FCurrent->LinesLeftOut(*classic));
}

// Pointer and revision alone could match wrongly after a scheme is destroyed: a new one may get
// the same address and count the same number of changes. So this has to run whenever schemes are
// destroyed.
void TStockClassSchemeList::ForgetInUse()
{
    FInUse.reset();
    FInUseOf = nullptr;
}

void TStockClassSchemeList::Clear()
{
    ForgetInUse();
    if (FList.size() > 1)
        FList.erase(FList.begin() + 1, FList.end());
    FCurrent = Classic();
}

void TStockClassSchemeList::DeleteScheme(TStockClassScheme* AScheme)
{
    if (!AScheme || AScheme == Classic())
        return;
    if (FCurrent == AScheme)
        FCurrent = Classic();
    ForgetInUse();
    std::erase_if(FList, [AScheme](const auto& scheme) { return scheme.get() == AScheme; });
}

// AScheme must not be null. The choice is saved by name, so a new name for the current scheme has
// to come through here again, as Rename does.
void TStockClassSchemeList::MakeCurrent(TStockClassScheme* AScheme)
{
    FCurrent = AScheme;
    RuveloPersist().SetAsString(QStringLiteral("StockClassScheme"), AScheme->Name());
}

void TStockClassSchemeList::SetCurrentByName(const QString& AName)
{
    for (const auto& scheme : FList)
        if (scheme->Name() == AName)
            MakeCurrent(scheme.get());
}

// Compares file names and not the names as typed: beside "Hill/1", the name "hill1" counts as
// taken and becomes "hill1 1". Locked schemes are not saved and do not count. AExcept lets a
// scheme being renamed keep its own name.
QString TStockClassSchemeList::UniqueName(const QString& AName, const TStockClassScheme* AExcept) const
{
    const auto taken = [this, AExcept](const QString& Name) {
        const QString file = TStockClassScheme::FileSafeNameOf(Name);
        // A file that failed to load keeps its name reserved, so that SaveAll does not write
        // another scheme over it.
        if (file.isEmpty() || FSkippedFiles.contains(file + QStringLiteral(".ini"), Qt::CaseInsensitive))
            return true;
        return std::any_of(FList.begin(), FList.end(), [&](const auto& scheme) {
            return scheme.get() != AExcept && !scheme->Locked() &&
                   scheme->FileSafeName().compare(file, Qt::CaseInsensitive) == 0;
        });
    };
    if (!taken(AName))
        return AName;
    for (int i = 1;; ++i) {
        const QString candidate = AName + QLatin1Char(' ') + QString::number(i);
        if (!taken(candidate))
            return candidate;
    }
}

TStockClassScheme* TStockClassSchemeList::AddNamed(const QString& AName)
{
    const QString name = UniqueName(AName);
    TStockClassScheme* scheme = Add();
    scheme->SetName(name);
    return scheme;
}

TStockClassScheme* TStockClassSchemeList::Duplicate(const TStockClassScheme& ASource)
{
    const QString name = UniqueName(QStringLiteral("Copy of ") + ASource.Name());
    TStockClassScheme* copy = Add();
    copy->Assign(ASource);
    // Has to follow Assign, which copies the source's name too. The lock is not copied, so a copy
    // of the built-in scheme can be renamed and saved.
    copy->SetName(name);
    return copy;
}

void TStockClassSchemeList::Rename(TStockClassScheme* AScheme, const QString& AName)
{
    if (!AScheme || AScheme->Locked())
        return;
    AScheme->SetName(UniqueName(AName, AScheme));
    if (AScheme == FCurrent)
        MakeCurrent(AScheme);
}

QString TStockClassSchemeList::SchemeNameOfFile(const QString& AFileName)
{
    const QString file = QFileInfo(AFileName).fileName();
    // Cuts at the first dot, so "Hill.v2.ini" gives "Hill"; a name without a dot is kept whole, as
    // left takes -1 for everything.
    return file.left(file.indexOf(QLatin1Char('.')));
}

QString TStockClassSchemeList::Folder()
{
    return ProductInfo().AppDir() + QStringLiteral("/StockClasses");
}

namespace {

bool MakeFolder(const QString& Folder)
{
    if (QDir().mkpath(Folder))
        return true;
    UserInterface().ShowMessage(
        QStringLiteral("The folder \"%1\" for the stock class schemes could not be made.")
            .arg(QDir::toNativeSeparators(Folder)));
    return false;
}

} // namespace

bool TStockClassSchemeList::LoadAll()
{
    const QString folder = Folder();
    if (!MakeFolder(folder))
        return false;
    bool all = true;
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files)
        if (!LoadFrom(QDir(folder).filePath(file), false)) {
            FSkippedFiles.append(file);
            all = false;
        }
    return all;
}

TStockClassScheme* TStockClassSchemeList::LoadFrom(const QString& AFileName)
{
    return LoadFrom(AFileName, true);
}

TStockClassScheme* TStockClassSchemeList::LoadFrom(const QString& AFileName, bool Import)
{
    TStockClassScheme* scheme = AddNamed(SchemeNameOfFile(AFileName));
    try {
        scheme->LoadFromFile(AFileName);
    } catch (const EInOutError& error) {
        DeleteScheme(scheme);
        UserInterface().ShowMessage(QStringLiteral("The stock class scheme \"%1\" could not be loaded. %2")
                                        .arg(QDir::toNativeSeparators(AFileName), error.Message()));
        return nullptr;
    }
    // An import is not the scheme's own file: deleting the scheme must not
    // delete the file it came from.
    if (Import)
        scheme->SetFileName(QString());
    return scheme;
}

bool TStockClassSchemeList::SaveAll()
{
    const QString folder = Folder();
    if (!MakeFolder(folder))
        return false;
    bool all = true;
    for (const auto& scheme : FList) {
        if (scheme->Locked())
            continue;
        // The file is named after the present scheme name, not FileName(). A failure is reported
        // and the loop goes on, so the other schemes are still saved.
        const QString fileName = QDir(folder).filePath(scheme->FileSafeName() + QStringLiteral(".ini"));
        try {
            scheme->SaveToFile(fileName);
        } catch (const EInOutError& error) {
            all = false;
            UserInterface().ShowMessage(QStringLiteral("The stock class scheme \"%1\" could not be saved. %2")
                                            .arg(scheme->Name(), error.Message()));
        }
    }
    return all;
}
