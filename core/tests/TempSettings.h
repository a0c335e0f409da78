#pragma once

#include "core/app/ProductInfo.h"
#include "core/app/RuveloPersist.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

// Points the program's edition and settings store at a fresh temporary folder
// for the lifetime of the object, and puts back what was installed before.
// The folders made from it: AppData, CommonAppData, Documents, Home and
// ExeDir (the "program folder", holding the common settings file).
class TTempSettings
{
public:
    explicit TTempSettings(TRvxProduct Product = BuiltProduct)
    {
        const QString root = FDir.path();
        Folders.AppData = root + QStringLiteral("/appdata");
        Folders.CommonAppData = root + QStringLiteral("/common");
        Folders.Documents = root + QStringLiteral("/documents");
        Folders.Home = root + QStringLiteral("/home");
        Folders.ExeDir = root + QStringLiteral("/program");
        QDir().mkpath(Folders.ExeDir);
        FPreviousInfo = SetProductInfo(std::make_unique<TProductInfo>(Product, Folders));
        ProductInfo().CreateFolders();
        FPreviousPersist = SetRuveloPersist(std::make_unique<TRuveloPersist>(ProductInfo()));
    }
    ~TTempSettings()
    {
        SetRuveloPersist(std::move(FPreviousPersist));
        SetProductInfo(std::move(FPreviousInfo));
    }
    TTempSettings(const TTempSettings&) = delete;
    TTempSettings& operator=(const TTempSettings&) = delete;

    // As the program's next start would see the files.
    void Restart() { SetRuveloPersist(std::make_unique<TRuveloPersist>(ProductInfo())); }

    QString Root() const { return FDir.path(); }

    TSystemFolders Folders;

private:
    QTemporaryDir FDir;
    std::unique_ptr<TProductInfo> FPreviousInfo;
    std::unique_ptr<TRuveloPersist> FPreviousPersist;
};
