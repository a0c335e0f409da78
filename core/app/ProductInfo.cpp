/*
 * Turns an edition number into its names, file code and folder paths. The constructor derives the
 * paths once from the system folders it is given and stores them, while names and codes are looked
 * up in the edition table at each call. One shared slot holds the program's edition object:
 * ProductInfo() fills it when empty and SetProductInfo() swaps its content, so references taken
 * earlier still point to the replaced object.
 */
#include "core/app/ProductInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>

namespace {

struct TEdition
{
    const char* Name;
    const char* ConciseName;
    // Part of AppDir, the ini file name and the update folder, so a changed value makes the
    // program look elsewhere for existing files.
    const char* ShortName;
    const char* DataName;
    std::int32_t FileCode;
};

// In the order of TRvxProduct.
constexpr std::array<TEdition, 9> Editions{{
    {"Ruvelo Pro", "Pro", "Pro", "Ruvelo", 0},
    {"Vantoro", "Tools", "Tools", "Ruvelo", 0},
    {"Ruvelo Dairy Pro", "Dairy Pro", "DairyPro", "Ruvelo Dairy", 17},
    {"Vantoro Dairy", "Dairy Tools", "DairyTools", "Ruvelo Dairy", 17},
    {"Ruvelo Feed Wedge", "Feed Wedge", "FeedWedge", "Ruvelo Dairy", 17},
    {"Ruvelo Lite", "Lite", "Lite", "Ruvelo Lite", 42},
    {"Ruvelo Dairy Pro (Brazil)", "Brazil", "Brazil", "Ruvelo Brazil", 18},
    {"Ruvelo Pro (Science)", "Pro Science", "Science", "Ruvelo", 0},
    {"Ruvelo Dairy Pro (Science)", "Dairy Science", "DairyScience", "Ruvelo Dairy", 17},
}};

struct TFileType
{
    std::int32_t FileCode;
    const char* Name;
};

// Keyed by file code and not by edition, since editions share codes: 17 belongs to four of them.
constexpr std::array<TFileType, 4> FileTypes{{
    {0, "Ruvelo Pro"},
    {17, "Ruvelo Dairy"},
    {18, "Ruvelo Dairy (Brazil)"},
    {42, "Ruvelo Lite"},
}};

// The maker's update site; an edition's folder is its short name in lower case.
constexpr const char* UpdateWebRoot = "https://www.ruvelo.example/updates/";

// The enum value is the row index, so a new edition needs its row at the same position; at()
// throws std::out_of_range for a value past the table.
const TEdition& EditionOf(TRvxProduct Product)
{
    return Editions.at(Product);
}

QString ExecutableDir()
{
    // applicationDirPath() needs an application object; before one exists, the folder comes from
    // the Linux link to the running program.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

QString FirstSystemDataDir()
{
    // The standard locations include the user's own folder, which is skipped to find the first
    // shared one; the result is empty when there is no other.
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (dir != user)
            return dir;
    }
    return {};
}

std::unique_ptr<TProductInfo>& Installed()
{
    static std::unique_ptr<TProductInfo> info;
    return info;
}

} // namespace

TSystemFolders PlatformFolders()
{
    TSystemFolders folders;
    folders.AppData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    folders.CommonAppData = FirstSystemDataDir();
    folders.Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    folders.Home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    folders.ExeDir = ExecutableDir();
    folders.Temp = QDir::tempPath();
    return folders;
}

TProductInfo::TProductInfo(TRvxProduct Product, const TSystemFolders& Folders) : FProduct(Product)
{
    const QString shortName = ShortName();
    FAppRoot = Folders.AppData + QStringLiteral("/Ruvelo");
    FAppDir = FAppRoot + QLatin1Char('/') + shortName;
    FCommonAppDir = Folders.CommonAppData + QStringLiteral("/Ruvelo/") + shortName;
    FFixedDataDir = Folders.Home + QStringLiteral("/Ruvelo");
    // rvxScience has the same DataName as these two, yet its data goes under Documents and not
    // under the home folder.
    FDataDir = (Product == rvxPro || Product == rvxTools) ? FFixedDataDir
                                                          : Folders.Documents + QLatin1Char('/') + DataName();
    FPrintDir = FAppDir + QStringLiteral("/Printing");
    FBackupDir = FAppDir + QStringLiteral("/Backup");
    FExeDir = Folders.ExeDir;
    // "/opt/app/" becomes "/opt/app", while a lone "/" is kept by the size check.
    while (FExeDir.size() > 1 && FExeDir.endsWith(QLatin1Char('/')))
        FExeDir.chop(1);
    FTempDir = Folders.Temp;
}

QString TProductInfo::Name() const
{
    return QString::fromLatin1(EditionOf(FProduct).Name);
}

QString TProductInfo::ConciseName() const
{
    return QString::fromLatin1(EditionOf(FProduct).ConciseName);
}

QString TProductInfo::ShortName() const
{
    return QString::fromLatin1(EditionOf(FProduct).ShortName);
}

QString TProductInfo::DataName() const
{
    return QString::fromLatin1(EditionOf(FProduct).DataName);
}

std::int32_t TProductInfo::FileCode() const
{
    return EditionOf(FProduct).FileCode;
}

QString TProductInfo::FileTypeName(std::int32_t FileCode)
{
    for (const TFileType& type : FileTypes) {
        if (type.FileCode == FileCode)
            return QString::fromLatin1(type.Name);
    }
    return {};
}

QString TProductInfo::IniFileName() const
{
    return FAppDir + QLatin1Char('/') + ShortName() + QStringLiteral(".ini");
}

QString TProductInfo::UpdateWebDir() const
{
    return QString::fromLatin1(UpdateWebRoot) + ShortName().toLower();
}

bool TProductInfo::CreateFolders() const
{
    const QDir root;
    // mkpath() also succeeds for a folder that exists. In the next lines it stands before "&&
    // made", so one failure does not keep the other folders from being tried.
    bool made = root.mkpath(FAppDir);
    made = root.mkpath(FBackupDir) && made;
    made = root.mkpath(FPrintDir) && made;
    made = root.mkpath(FDataDir) && made;
    return made;
}

TProductInfo& ProductInfo()
{
    std::unique_ptr<TProductInfo>& info = Installed();
    if (!info)
        info = std::make_unique<TProductInfo>(BuiltProduct, PlatformFolders());
    return *info;
}

std::unique_ptr<TProductInfo> SetProductInfo(std::unique_ptr<TProductInfo> Info)
{
    // Moved out first, because assigning over the slot would destroy the old object. The caller
    // owns it now and can pass it back to restore it.
    std::unique_ptr<TProductInfo> previous = std::move(Installed());
    Installed() = std::move(Info);
    return previous;
}
