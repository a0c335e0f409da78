#pragma once

#include "core/app/ProductInfo.h"
#include "core/app/RuveloPersist.h"
#include "shell/main/ProgramGlobals.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The program's single objects for a benchmark program, every system folder
// on one temporary folder that goes with them: the settings and files a run
// writes never reach the user's. An edition other than the built one is
// installed over the globals' own (with a settings store of its own
// folders) and taken off again before they go.
class TBenchGlobals
{
public:
    explicit TBenchGlobals(TRvxProduct Product = BuiltProduct) : FGlobals(FoldersIn(FRoot.path()))
    {
        if (Product == BuiltProduct)
            return;
        FBuiltInfo = SetProductInfo(std::make_unique<TProductInfo>(Product, FoldersIn(FRoot.path())));
        ProductInfo().CreateFolders();
        FBuiltPersist = SetRuveloPersist(std::make_unique<TRuveloPersist>(ProductInfo()));
    }
    ~TBenchGlobals()
    {
        if (!FBuiltInfo)
            return;
        SetRuveloPersist(std::move(FBuiltPersist));
        SetProductInfo(std::move(FBuiltInfo));
    }
    TBenchGlobals(const TBenchGlobals&) = delete;
    TBenchGlobals& operator=(const TBenchGlobals&) = delete;

    // A file of the temporary folder.
    QString FilePath(const QString& Name) const { return FRoot.filePath(Name); }

private:
    static TSystemFolders FoldersIn(const QString& Root)
    {
        TSystemFolders folders;
        for (QString* folder :
             {&folders.AppData, &folders.CommonAppData, &folders.Documents, &folders.Home, &folders.ExeDir})
            *folder = Root;
        return folders;
    }

    QTemporaryDir FRoot;
    TProgramGlobals FGlobals;
    // The built edition and its settings store while another is installed.
    std::unique_ptr<TProductInfo> FBuiltInfo;
    std::unique_ptr<TRuveloPersist> FBuiltPersist;
};
